// The key-binding settings of the window game.
#include "app/window_settings.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace starhop::fuzz;
    std::string p = content_file("fuzz_settings.json");
    write_file(p, data, size);
    std::vector<std::string> notes;
    // The base takes the project's own axes and buttons, so the fuzzed file is read over real
    // bindings. Whatever lands in the notes is ignored.
    starhop::app::WindowSettings base;
    base.axes = engine().project().axes;
    base.buttons = engine().project().buttons;
    starhop::app::read_window_settings(p, base, notes);
    return 0;
}
