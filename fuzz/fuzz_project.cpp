// Project settings: read; when they load, applied to an engine that plays a small level.
#include "fuzz_support.h"
#include "platform/project_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace starhop::fuzz;
    std::string p = content_file("fuzz_project.json");
    write_file(p, data, size);
    starhop::platform::ProjectSettings s;
    if (!starhop::platform::load_project_settings(p, s).is_ok()) return 0;
    auto& e = engine();
    e.apply_project(s);
    load_and_play(e, content_file("levels/sandbox.tmj"), 5);
    return 0;
}
