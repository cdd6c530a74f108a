// The keyboard's focus: a frame must not cost more for what the scene holds, and a key press costs
// in proportion to the buttons there are. Each runs at 100 and 1,000 (objects or buttons).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/behaviour.h"
#include "platform/engine.h"
#include "platform/reflection.h"
#include "platform/render/render_services.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_system.h"

namespace starhop::platform {
namespace {

class Sc_bench_menu : public Behaviour {
  public:
    int presses = 0;
    void pressed() { ++presses; }
};

STARHOP_REGISTER(Sc_bench_menu) {
    r.method("pressed", &Sc_bench_menu::pressed);
}

std::unique_ptr<Engine> make_engine() {
    EngineConfig cfg;
    cfg.content_root = STARHOP_TEST_FIXTURES "/content";
    auto e = std::make_unique<Engine>(cfg);
    (void)e->load_project();
    (void)e->store().open(":memory:");
    return e;
}

// A canvas of `buttons` buttons in rows of ten, and `others` plain objects beside it.
void make_menu(Engine& e, int buttons, int others) {
    Scene& s = e.scene();
    GameObject& menu = s.create_object("menu");
    menu.attach_component(ClassRegistry::instance().create("Sc_bench_menu"));
    menu.add_component<Canvas>();
    for (int i = 0; i < buttons; ++i) {
        GameObject& b = s.create_object("btn" + std::to_string(i), &menu);
        auto* r = b.add_component<UiRect>();
        r->anchor = r->pivot = {0, 0};
        r->anchored_position = {static_cast<float>(i % 10) * 120, static_cast<float>(i / 10) * 6};
        r->size = {100, 5};
        b.add_component<Image>();
        auto* button = b.add_component<Button>();
        button->target = menu.ref();
        button->click_method = "pressed";
    }
    s.start_running(menu);
    for (int i = 0; i < others; ++i)
        s.start_running(s.create_object("o" + std::to_string(i)));
}

// A frame with nothing pressed, a menu of four buttons and N other objects.
void BM_FocusIdleFrame(benchmark::State& state) {
    auto e = make_engine();
    make_menu(*e, 4, static_cast<int>(state.range(0)));
    e->run_frame();
    for (auto _ : state)
        e->run_frame();
}
BENCHMARK(BM_FocusIdleFrame)->Arg(100)->Arg(1000);

// Tab pressed and released, two frames, on a menu of N buttons.
void BM_FocusTabThroughButtons(benchmark::State& state) {
    auto e = make_engine();
    make_menu(*e, static_cast<int>(state.range(0)), 0);
    e->run_frame();
    Input& in = e->input();
    for (auto _ : state) {
        in.set_key(Key::Tab, true);
        e->run_frame();
        in.set_key(Key::Tab, false);
        e->run_frame();
    }
    benchmark::DoNotOptimize(e->render().ui().focused());
}
BENCHMARK(BM_FocusTabThroughButtons)->Arg(100)->Arg(1000);

// Space pressed and released, two frames, with one button mirroring Jump beside N other objects:
// the keys that press on-screen controls must not cost what the scene holds.
void BM_MirroredKeyPress(benchmark::State& state) {
    auto e = make_engine();
    make_menu(*e, 4, static_cast<int>(state.range(0)));
    Button* jump = e->scene().find("btn0")->get_component<Button>();
    jump->mirror_button = "Jump";
    e->run_frame();
    Input& in = e->input();
    for (auto _ : state) {
        in.set_key(Key::Space, true);
        e->run_frame();
        in.set_key(Key::Space, false);
        e->run_frame();
    }
    state.counters["presses"] =
        static_cast<double>(e->scene().find("menu")->get_component<Sc_bench_menu>()->presses);
}
BENCHMARK(BM_MirroredKeyPress)->Arg(100)->Arg(1000);

}  // namespace
}  // namespace starhop::platform

BENCHMARK_MAIN();
