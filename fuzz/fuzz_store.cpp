// The progress store reading a file of any content: it opens (or sets the file aside), reads,
// writes and reopens.
#include "fuzz_support.h"
#include "platform/store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace starhop::fuzz;
    namespace fs = std::filesystem;
    std::string dir = content_file("fuzz_store");
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string p = dir + "/progress.db";
    write_file(p, data, size);
    starhop::platform::Store s;
    if (!s.open(p).is_ok()) return 0;
    for (const auto& [k, v] : s.values())
        (void)k;
    s.set_int("life_hero", 3);
    s.set_string("world1_stars1_1", "011");
    bool saved = s.last_error().empty();
    s.close();
    // What was written without a complaint is there after a reopen.
    if (!s.open(p).is_ok() || (saved && s.get_int("life_hero") != 3)) std::abort();
    return 0;
}
