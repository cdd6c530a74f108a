// Whole frames of the game, behaviours and physics, without drawing.
//
// Mushrooms: N mushrooms of the game's template walking on one long tile floor, two units apart,
// each frame with everything the game does for them (the walk, the ledge ray, the wall sensor's ray,
// contacts, animation). Beside it, in the same binary and the same run, plain Box2D steps the same
// bodies (a capsule of the same size, mass, gravity scale and friction, walking at the same speed)
// for the same simulated time, interleaved with the game's frames; the time is the game's frame,
// the counter `x_box2d` the ratio of the two and `ns_per_mushroom` the frame's cost divided by N.
//
// Levels: w1_1 played by the scripted route of the world-1 scenario tests, and the same level with
// the hero standing still, for as many frames; items are frames.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/input_script.h"
#include "app/options.h"
#include "app/runner.h"
#include "platform/engine.h"

namespace starhop::platform {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr float kMushroomSpacing = 2;
constexpr float kFloorMargin = 4;
// A size-1 mushroom: the template's capsule (0.45 x 0.5) at the scale of 2 its first frame sets.
constexpr float kCapsuleWidth = 0.9f;
constexpr float kCapsuleHeight = 1;
constexpr float kMushroomMass = 6;
constexpr float kMushroomGravityScale = 3;
constexpr float kWalkSpeed = 1;
constexpr float kSpawnY = 1.55f;
constexpr int kWarmFrames = 30;

float mushroom_x(int i) {
    return kFloorMargin + kMushroomSpacing * static_cast<float>(i);
}
int floor_cells(int n) {
    return static_cast<int>(mushroom_x(n) + kFloorMargin);
}

std::unique_ptr<Engine> make_engine() {
    app::Options o;
    o.headless = true;
    o.offline = true;
    int code = 0;
    std::string error;
    return app::make_engine(o, STARHOP_SOURCE_CONTENT, true, code, error);
}

// A scene file with the floor and N mushrooms that walk from their first frame.
fs::path write_mushroom_scene(int n) {
    json row = json::array();
    for (int x = 0; x < floor_cells(n); ++x)
        row.push_back(1);
    json objects = json::array();
    // Every level has a hero; this one stands far off and takes no part.
    objects.push_back({{"name", "hero"}, {"position", {-1000, 0, 0}}});
    objects.push_back({{"name", "floor"},
                       {"tag", "ground"},
                       {"layer", "ground"},
                       {"components",
                        {{{"type", "TileMap"}, {"tiles", {"tiles/grass_top"}}, {"cells", {row}}},
                         {{"type", "TileMapCollider"}}}}});
    for (int i = 0; i < n; ++i) {
        objects.push_back({{"template", "enemy_funggi"},
                           {"name", "mushroom_" + std::to_string(i)},
                           {"position", {mushroom_x(i), kSpawnY, 0}},
                           {"fields", {{"Sc_enemy_funggi", {{"mulaiGerak", true}}}}}});
    }
    fs::path p = fs::temp_directory_path() / ("starhop_bench_mushrooms_" + std::to_string(n) + ".json");
    std::ofstream(p) << json{{"version", 1}, {"objects", objects}}.dump();
    return p;
}

// The same bodies straight in Box2D: the floor as one chain loop, each mushroom a box and two
// circles on a body with fixed rotation, walking by its velocity and turning at the floor's ends.
struct PlainWorld {
    std::unique_ptr<b2World> world;
    std::vector<b2Body*> bodies;
    std::vector<float> direction;
    float floor_length = 0;

    PlainWorld(int n, Vec2 gravity) : world(std::make_unique<b2World>(b2Vec2(gravity.x, gravity.y))) {
        world->SetAllowSleeping(false);
        floor_length = static_cast<float>(floor_cells(n));
        b2BodyDef gd;
        b2Body* ground = world->CreateBody(&gd);
        b2Vec2 loop[4] = {{0, 0}, {floor_length, 0}, {floor_length, 1}, {0, 1}};
        b2ChainShape chain;
        chain.CreateLoop(loop, 4);
        b2FixtureDef cf;
        cf.shape = &chain;
        cf.friction = 0.4f;
        ground->CreateFixture(&cf);

        const float r = kCapsuleWidth / 2;
        const float half_box = (kCapsuleHeight - kCapsuleWidth) / 2;
        for (int i = 0; i < n; ++i) {
            b2BodyDef bd;
            bd.type = b2_dynamicBody;
            bd.allowSleep = false;
            bd.fixedRotation = true;
            bd.gravityScale = kMushroomGravityScale;
            bd.position.Set(mushroom_x(i), kSpawnY);
            b2Body* b = world->CreateBody(&bd);
            b2PolygonShape box;
            box.SetAsBox(r - b2_polygonRadius, half_box);
            b2CircleShape top, bottom;
            top.m_radius = bottom.m_radius = r;
            top.m_p.Set(0, half_box);
            bottom.m_p.Set(0, -half_box);
            for (const b2Shape* s : {static_cast<const b2Shape*>(&box), static_cast<const b2Shape*>(&top),
                                     static_cast<const b2Shape*>(&bottom)}) {
                b2FixtureDef fd;
                fd.shape = s;
                fd.density = 1;
                fd.friction = 0.4f;
                b->CreateFixture(&fd);
            }
            b2MassData md;
            b->GetMassData(&md);
            md.mass = kMushroomMass;
            b->SetMassData(&md);
            bodies.push_back(b);
            direction.push_back(-1);
        }
    }

    void step(float dt) {
        for (size_t i = 0; i < bodies.size(); ++i) {
            b2Body* b = bodies[i];
            float x = b->GetPosition().x;
            if (x < 1) direction[i] = 1;
            if (x > floor_length - 1) direction[i] = -1;
            b->SetLinearVelocity({direction[i] * kWalkSpeed, b->GetLinearVelocity().y});
        }
        world->Step(dt, 8, 3);
    }
};

void BM_WalkingMushrooms(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    auto e = make_engine();
    fs::path scene = write_mushroom_scene(n);
    if (!e || !e->load_scene_file_now(scene.string())) {
        state.SkipWithError("the mushroom scene did not load");
        return;
    }
    fs::remove(scene);
    for (int i = 0; i < kWarmFrames; ++i)
        e->run_frame();
    // Plain Box2D runs in the same loop, a step whenever the game's frames have done one, so both
    // see the same machine (other work on it shifts both alike).
    const float dt = 1.0f / e->project().physics_rate;
    const double steps_per_frame = static_cast<double>(e->time().unscaled_dt) / dt;
    PlainWorld plain(n, e->project().gravity);
    for (int i = 0; i < kWarmFrames; ++i)
        plain.step(dt);
    using Clock = std::chrono::steady_clock;
    double layer_s = 0, plain_s = 0, due = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        e->run_frame();
        auto t1 = Clock::now();
        for (due += steps_per_frame; due >= 1; due -= 1)
            plain.step(dt);
        auto t2 = Clock::now();
        const double frame_s = std::chrono::duration<double>(t1 - t0).count();
        layer_s += frame_s;
        plain_s += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(frame_s);
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["box2d_us"] = plain_s / frames * 1e6;
    state.counters["x_box2d"] = layer_s / plain_s;
    state.counters["ns_per_mushroom"] = layer_s / frames * 1e9 / n;
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_WalkingMushrooms)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(5000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The route of w1_1 as the world-1 scenario tests play it (read from there, so the two never part).
std::string w1_1_route() {
    std::ifstream in(fs::path(STARHOP_SOURCE_CONTENT) / ".." / "tests" / "scenarios" / "world1_test.cpp");
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string src = ss.str();
    const std::string open = "kRoute_w1_1 = R\"(";
    size_t a = src.find(open);
    if (a == std::string::npos) return {};
    a += open.size();
    size_t b = src.find(")\"", a);
    return b == std::string::npos ? std::string() : src.substr(a, b - a);
}

// Each iteration plays the level from its load to `frames` (the load is not timed).
void play_w1_1(benchmark::State& state, const std::string& script_text) {
    constexpr int kFrames = 2100;  // the route reaches the star and the hero stands there
    app::InputScript script;
    if (Status s = script.parse(script_text, "route"); !s) {
        state.SkipWithError(s.message().c_str());
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto e = make_engine();
        e->set_input_feeder([&script](Engine& en, uint64_t f) { script.apply(en, f); });
        if (!e->load_scene_now("w1_1")) {
            state.SkipWithError("w1_1 did not load");
            return;
        }
        state.ResumeTiming();
        for (int f = 0; f < kFrames; ++f)
            e->run_frame();
        state.PauseTiming();
        e.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}

void BM_W1_1Route(benchmark::State& state) {
    std::string route = w1_1_route();
    if (route.empty()) {
        state.SkipWithError("no route of w1_1 in tests/scenarios/world1_test.cpp");
        return;
    }
    play_w1_1(state, route);
}
BENCHMARK(BM_W1_1Route)->Unit(benchmark::kMillisecond);

void BM_W1_1Idle(benchmark::State& state) {
    play_w1_1(state, "");
}
BENCHMARK(BM_W1_1Idle)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace starhop::platform

BENCHMARK_MAIN();
