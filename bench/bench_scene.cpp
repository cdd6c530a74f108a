// Scene and scheduler costs that must grow with what changes, not with what the scene holds: due
// calls, spawning and destroying a behaviour or a sprite, finding an object by name, a component reference.
// Each runs at 100 and 1,000 (pending items or objects).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/behaviour.h"
#include "platform/engine.h"
#include "platform/reflection.h"
#include "platform/render/sprite_renderer.h"
#include "platform/sequence.h"

namespace starhop::platform {
namespace {

// Keeps calls and sequences pending: each call schedules the next one half a second on.
class Sc_bench_timer : public Behaviour {
  public:
    int ticks = 0;
    void tick() {
        ++ticks;
        invoke("tick", 0.5f);
    }
    void ping() { ++ticks; }
    Sequence loop() {
        for (;;) {
            ++ticks;
            co_await wait_seconds(0.5f);
        }
    }
};

STARHOP_REGISTER(Sc_bench_timer) {
    r.method("tick", &Sc_bench_timer::tick);
    r.method("ping", &Sc_bench_timer::ping);
}

class Sc_bench_plain : public Behaviour {
  public:
    void on_update() override {}
};

STARHOP_REGISTER(Sc_bench_plain) {}

std::unique_ptr<Engine> make_engine() {
    EngineConfig cfg;
    cfg.content_root = STARHOP_TEST_FIXTURES "/content";
    auto e = std::make_unique<Engine>(cfg);
    (void)e->load_project();
    (void)e->store().open(":memory:");
    return e;
}

GameObject& make_object(Engine& e, const std::string& name, const char* cls, GameObject* parent = nullptr) {
    GameObject& o = e.scene().create_object(name, parent);
    if (cls) o.attach_component(ClassRegistry::instance().create(cls));
    e.scene().start_running(o);
    return o;
}

// N pending items (half delayed calls, half sequence waits) spread over half a second, so a
// thirtieth of them comes due in each 60 Hz frame and is scheduled again.
void BM_DueCallsSteady(benchmark::State& state) {
    auto e = make_engine();
    const int n = static_cast<int>(state.range(0));
    GameObject& o = make_object(*e, "timers", "Sc_bench_timer");
    auto* t = o.get_component<Sc_bench_timer>();
    for (int i = 0; i < n; ++i) {
        float delay = 0.5f * static_cast<float>(i) / static_cast<float>(n);
        if (i % 2)
            t->invoke("tick", delay);
        else
            t->start_sequence(t->loop());
    }
    for (int i = 0; i < 60; ++i)
        e->run_frame();
    for (auto _ : state)
        e->run_frame();
    state.counters["pending"] = n;
}
BENCHMARK(BM_DueCallsSteady)->Arg(100)->Arg(1000);

// N delayed calls that all come due in one frame.
void BM_DueCallsBurst(benchmark::State& state) {
    auto e = make_engine();
    const int n = static_cast<int>(state.range(0));
    GameObject& o = make_object(*e, "timers", "Sc_bench_timer");
    auto* t = o.get_component<Sc_bench_timer>();
    e->run_frame();
    for (auto _ : state) {
        for (int i = 0; i < n; ++i)
            t->invoke("ping", 0);
        e->run_frame();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_DueCallsBurst)->Arg(100)->Arg(1000);

// Spawning and destroying one object with a behaviour in a scene of N others.
void BM_SpawnAndDestroy(benchmark::State& state) {
    auto e = make_engine();
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i)
        make_object(*e, "o" + std::to_string(i), "Sc_bench_plain");
    e->run_frame();
    Scene& s = e->scene();
    for (auto _ : state) {
        GameObject& o = make_object(*e, "spark", "Sc_bench_plain");
        s.destroy(o);
        s.flush_destroyed();
    }
}
BENCHMARK(BM_SpawnAndDestroy)->Arg(100)->Arg(1000);

// The same with a sprite on each object: the drawing registry joins and leaves at a cost that
// does not grow with the sprites already there (bullets and sparks among a level's thousand).
void BM_SpawnAndDestroySprite(benchmark::State& state) {
    auto e = make_engine();
    const int n = static_cast<int>(state.range(0));
    Scene& s = e->scene();
    for (int i = 0; i < n; ++i) {
        GameObject& o = s.create_object("o" + std::to_string(i));
        o.add_component<SpriteRenderer>();
        s.start_running(o);
    }
    e->run_frame();
    for (auto _ : state) {
        GameObject& o = s.create_object("spark");
        o.add_component<SpriteRenderer>();
        s.start_running(o);
        s.destroy(o);
        s.flush_destroyed();
    }
}
BENCHMARK(BM_SpawnAndDestroySprite)->Arg(100)->Arg(1000);

// Finding the object made last among N (a tenth of them under parents).
void BM_FindByName(benchmark::State& state) {
    auto e = make_engine();
    const int n = static_cast<int>(state.range(0));
    GameObject* parent = nullptr;
    for (int i = 0; i < n; ++i) {
        GameObject& o = make_object(*e, "o" + std::to_string(i), nullptr, i % 10 ? parent : nullptr);
        if (i % 10 == 0) parent = &o;
    }
    make_object(*e, "sound_manager", nullptr);
    Scene& s = e->scene();
    for (auto _ : state)
        benchmark::DoNotOptimize(s.find("sound_manager"));
}
BENCHMARK(BM_FindByName)->Arg(100)->Arg(1000);

// The last of eight components through a stored reference, on one of N objects.
void BM_ComponentRef(benchmark::State& state) {
    auto e = make_engine();
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i)
        make_object(*e, "o" + std::to_string(i), "Sc_bench_plain");
    GameObject& o = make_object(*e, "hero", nullptr);
    for (int i = 0; i < 7; ++i)
        o.attach_component(ClassRegistry::instance().create("Sc_bench_plain"));
    o.add_component<SpriteRenderer>();
    CompRef<SpriteRenderer> ref(o.ref());
    for (auto _ : state)
        benchmark::DoNotOptimize(ref.get());
}
BENCHMARK(BM_ComponentRef)->Arg(100)->Arg(1000);

}  // namespace
}  // namespace starhop::platform

BENCHMARK_MAIN();
