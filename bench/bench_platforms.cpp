// One-way platforms in the physics step: N boxes each resting on its own platform, plain or
// one-way (PlatformEffector), and N boxes passing through one-way platforms (every contact held
// passable by the rule before each solve). The rule costs a look-up per touching contact, only
// while some contact is passable, and a test when a contact begins.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/platform_effector.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene.h"
#include "platform/transform.h"

namespace starhop::platform {
namespace {

constexpr float kStep = 0.02f;
constexpr int kSettleSteps = 100;

enum class Kind { Plain, OneWayResting, OneWayPassing };

// Platforms 1.6 wide and 0.3 thick, 2 apart; each box 0.5 wide, resting on its top or, passing,
// floating inside it without gravity.
std::unique_ptr<Engine> make_scene(int n, Kind kind) {
    EngineConfig cfg;
    cfg.content_root = STARHOP_TEST_FIXTURES "/content";
    auto e = std::make_unique<Engine>(cfg);
    (void)e->load_project();
    Scene& s = e->scene();
    for (int i = 0; i < n; ++i) {
        float x = 2.0f * static_cast<float>(i);
        GameObject& p = s.create_object("platform" + std::to_string(i));
        p.transform().set_position({x, 0, 0});
        auto* box = p.add_component<BoxCollider>();
        box->set_size({1.6f, 0.3f});
        if (kind != Kind::Plain) {
            box->set_used_by_effector(true);
            p.add_component<PlatformEffector>();
        }
        s.start_running(p);
        GameObject& o = s.create_object("box" + std::to_string(i));
        bool passing = kind == Kind::OneWayPassing;
        o.transform().set_position({x, passing ? 0.1f : 0.41f, 0});
        auto* rb = o.add_component<RigidBody>();
        if (passing) rb->set_gravity_scale(0);
        o.add_component<BoxCollider>()->set_size({0.5f, 0.5f});
        s.start_running(o);
    }
    for (int i = 0; i < kSettleSteps; ++i)
        e->physics().step(kStep);
    return e;
}

void run(benchmark::State& state, Kind kind) {
    auto e = make_scene(static_cast<int>(state.range(0)), kind);
    for (auto _ : state)
        e->physics().step(kStep);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_StepOnPlainPlatforms(benchmark::State& state) {
    run(state, Kind::Plain);
}
BENCHMARK(BM_StepOnPlainPlatforms)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_StepOnOneWayPlatforms(benchmark::State& state) {
    run(state, Kind::OneWayResting);
}
BENCHMARK(BM_StepOnOneWayPlatforms)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_StepThroughOneWayPlatforms(benchmark::State& state) {
    run(state, Kind::OneWayPassing);
}
BENCHMARK(BM_StepThroughOneWayPlatforms)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace starhop::platform

BENCHMARK_MAIN();
