// Scenes and templates: an input with a "root" is a template, instanced by a fixed scene; any
// other input is a scene of its own.
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace starhop::fuzz;
    auto& e = engine();
    if (contains(data, size, "\"root\"")) {
        write_file(content_file("templates/fuzz_template.json"), data, size);
        static const std::string scene = [] {
            std::string p = content_file("scenes/fuzz_uses_template.json");
            std::string text = R"({"version": 1, "objects": [{"template": "fuzz_template", "name": "t"}]})";
            write_file(p, reinterpret_cast<const uint8_t*>(text.data()), text.size());
            return p;
        }();
        load_and_play(e, scene);
    } else {
        std::string p = content_file("scenes/fuzz_scene.json");
        write_file(p, data, size);
        load_and_play(e, p);
    }
    return 0;
}
