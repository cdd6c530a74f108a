// Animation controllers: read from a file, then played on an animator in a small scene.
#include "fuzz_support.h"
#include "platform/anim/animator_controller.h"
#include "platform/content/scene_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace starhop::fuzz;
    auto& e = engine();
    // A fresh name each time: controllers are cached by name.
    static int n = 0;
    std::string name = "fuzz_" + std::to_string(n++ % 2);
    write_file(content_file("anim/" + name + ".json"), data, size);
    starhop::platform::LoadReport report;
    starhop::platform::load_animator_controller(content_file("anim/" + name + ".json"), report);
    std::string scene = R"({"version": 1, "objects": [{"name": "a", "components": [
        {"type": "SpriteRenderer"}, {"type": "Animator", "controller": ")" +
                        name + R"("}]}]})";
    std::string p = content_file("scenes/fuzz_anim.json");
    write_file(p, reinterpret_cast<const uint8_t*>(scene.data()), scene.size());
    load_and_play(e, p, 30);
    return 0;
}
