// Input scripts: parsed, then their events played into an engine on a small level.
#include "app/input_script.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace starhop::fuzz;
    starhop::app::InputScript script;
    std::string text(reinterpret_cast<const char*>(data), size);
    if (!script.parse(text, "fuzz").is_ok()) return 0;
    auto& e = engine();
    static const bool loaded = e.load_scene_file_now(content_file("levels/sandbox.tmj")).is_ok();
    if (!loaded) std::abort();
    for (uint64_t f = 0; f < 8; ++f) {
        script.apply(e, f);
        e.run_frame();
    }
    return 0;
}
