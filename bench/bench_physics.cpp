// The physics layer against plain Box2D: one step of N boxes resting on a tile floor, built once
// through our components and once directly in a b2World with the same shapes and settings; and ray
// casts and overlap queries against the same queries straight into Box2D.
//
// The layer's step includes what it adds to Box2D: checking every transform for writes, applying
// forces and constraints, writing poses back to the transforms, and finding which collider pairs
// touch to produce begin / continue / end events. "WithListeners" puts an event-counting behaviour
// on every box, so each step also builds and delivers a continue event per resting box.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/tile_map_collider.h"
#include "platform/reflection.h"
#include "platform/render/tile_map.h"
#include "platform/scene.h"
#include "platform/transform.h"

namespace starhop::platform {
namespace {

constexpr float kStep = 0.02f;
constexpr float kSpacing = 1.25f;
constexpr int kSettleSteps = 150;

class Sc_bench_contact_counter : public Behaviour {
  public:
    int contacts = 0;
    void on_contact_begin(const Collision&) override { ++contacts; }
    void on_contact_continue(const Collision&) override { ++contacts; }
};

STARHOP_REGISTER(Sc_bench_contact_counter) {}

float box_x(int i) {
    return 2.0f + kSpacing * static_cast<float>(i);
}
int floor_cells(int n) {
    return static_cast<int>(box_x(n)) + 4;
}

std::unique_ptr<Engine> make_scene(int n, bool listeners) {
    EngineConfig cfg;
    cfg.content_root = STARHOP_TEST_FIXTURES "/content";
    auto e = std::make_unique<Engine>(cfg);
    (void)e->load_project();
    Scene& s = e->scene();
    GameObject& ground = s.create_object("ground");
    auto* map = ground.add_component<TileMap>();
    map->resize(floor_cells(n), 1);
    for (int x = 0; x < map->width(); ++x)
        map->set_tile({x, 0}, 1);
    ground.add_component<TileMapCollider>();
    s.start_running(ground);
    for (int i = 0; i < n; ++i) {
        GameObject& o = s.create_object("box" + std::to_string(i));
        o.transform().set_position({box_x(i), 1.6f, 0});
        o.add_component<RigidBody>();
        o.add_component<BoxCollider>();
        if (listeners) o.attach_component(ClassRegistry::instance().create("Sc_bench_contact_counter"));
        s.start_running(o);
    }
    for (int i = 0; i < kSettleSteps; ++i)
        e->physics().step(kStep);
    return e;
}

// The same scene straight in Box2D: a static chain loop around the floor cells, unit boxes of
// density 1 (mass 1, as the layer's default), the layer's friction and no sleeping.
std::unique_ptr<b2World> make_box2d(int n) {
    auto w = std::make_unique<b2World>(b2Vec2(0, -9.81f));
    w->SetAllowSleeping(false);
    b2BodyDef gd;
    b2Body* ground = w->CreateBody(&gd);
    float len = static_cast<float>(floor_cells(n));
    b2Vec2 loop[4] = {{0, 0}, {len, 0}, {len, 1}, {0, 1}};
    b2ChainShape chain;
    chain.CreateLoop(loop, 4);
    b2FixtureDef cf;
    cf.shape = &chain;
    cf.friction = 0.4f;
    ground->CreateFixture(&cf);
    for (int i = 0; i < n; ++i) {
        b2BodyDef bd;
        bd.type = b2_dynamicBody;
        bd.allowSleep = false;
        bd.angularDamping = 0.05f;
        bd.position.Set(box_x(i), 1.6f);
        b2Body* b = w->CreateBody(&bd);
        b2PolygonShape box;
        box.SetAsBox(0.5f, 0.5f);
        b2FixtureDef fd;
        fd.shape = &box;
        fd.density = 1;
        fd.friction = 0.4f;
        b->CreateFixture(&fd);
    }
    for (int i = 0; i < kSettleSteps; ++i)
        w->Step(kStep, 8, 3);
    return w;
}

void BM_LayerStep(benchmark::State& state) {
    auto e = make_scene(static_cast<int>(state.range(0)), false);
    for (auto _ : state)
        e->physics().step(kStep);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LayerStep)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_LayerStepWithListeners(benchmark::State& state) {
    auto e = make_scene(static_cast<int>(state.range(0)), true);
    for (auto _ : state)
        e->physics().step(kStep);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LayerStepWithListeners)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_Box2DStep(benchmark::State& state) {
    auto w = make_box2d(static_cast<int>(state.range(0)));
    for (auto _ : state)
        w->Step(kStep, 8, 3);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Box2DStep)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

// Rays straight down onto the boxes and the floor from points spread along the row, through the
// layer (which first checks every transform for writes) and straight into Box2D.
void BM_LayerRaycast(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    auto e = make_scene(n, false);
    PhysicsWorld& physics = e->physics();
    const float span = box_x(n);
    int i = 0;
    int hits = 0;
    for (auto _ : state) {
        float x = 1.0f + static_cast<float>((i++ * 7919) % 10007) / 10007.0f * span;
        auto hit = physics.raycast({x, 5}, {0, -1}, 10, ~0u);
        hits += hit ? 1 : 0;
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LayerRaycast)->Arg(100)->Arg(1000);

class FirstHit : public b2RayCastCallback {
  public:
    float ReportFixture(b2Fixture*, const b2Vec2&, const b2Vec2&, float fraction) override {
        hit = true;
        return fraction;
    }
    bool hit = false;
};

void BM_Box2DRaycast(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    auto w = make_box2d(n);
    const float span = box_x(n);
    int i = 0;
    int hits = 0;
    for (auto _ : state) {
        float x = 1.0f + static_cast<float>((i++ * 7919) % 10007) / 10007.0f * span;
        FirstHit cb;
        w->RayCast(&cb, {x, 5}, {x, -5});
        hits += cb.hit ? 1 : 0;
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Box2DRaycast)->Arg(100)->Arg(1000);

// The realistic order in a frame: a behaviour moves its object, then casts. The layer pays for
// bringing that one write into Box2D before the ray.
void BM_LayerRaycastAfterWrite(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    auto e = make_scene(n, false);
    PhysicsWorld& physics = e->physics();
    std::vector<Transform*> boxes;
    for (int i = 0; i < n; ++i)
        boxes.push_back(&e->scene().find("box" + std::to_string(i))->transform());
    const float span = box_x(n);
    int i = 0;
    int hits = 0;
    for (auto _ : state) {
        Transform& t = *boxes[static_cast<size_t>(i) % boxes.size()];
        t.set_position(t.position());
        float x = 1.0f + static_cast<float>((i++ * 7919) % 10007) / 10007.0f * span;
        auto hit = physics.raycast({x, 5}, {0, -1}, 10, ~0u);
        hits += hit ? 1 : 0;
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LayerRaycastAfterWrite)->Arg(100)->Arg(1000);

// The same in plain Box2D: the body put where it is (SetTransform, as a behaviour's write comes
// down to), then the ray.
void BM_Box2DRaycastAfterSetTransform(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    auto w = make_box2d(n);
    std::vector<b2Body*> boxes;
    for (b2Body* b = w->GetBodyList(); b; b = b->GetNext()) {
        if (b->GetType() == b2_dynamicBody) boxes.push_back(b);
    }
    const float span = box_x(n);
    int i = 0;
    int hits = 0;
    for (auto _ : state) {
        b2Body* b = boxes[static_cast<size_t>(i) % boxes.size()];
        b->SetTransform(b->GetPosition(), b->GetAngle());
        float x = 1.0f + static_cast<float>((i++ * 7919) % 10007) / 10007.0f * span;
        FirstHit cb;
        w->RayCast(&cb, {x, 5}, {x, -5});
        hits += cb.hit ? 1 : 0;
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Box2DRaycastAfterSetTransform)->Arg(100)->Arg(1000);

// A box the size of two boxes and the gap between them, at points spread along the row.
Rect probe_box(int i, float span) {
    float x = 1.0f + static_cast<float>((i * 7919) % 10007) / 10007.0f * span;
    return {{x - 1, 1.2f}, {x + 1, 2.2f}};
}

void BM_LayerOverlapBox(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    auto e = make_scene(n, false);
    PhysicsWorld& physics = e->physics();
    const float span = box_x(n);
    int i = 0;
    size_t found = 0;
    for (auto _ : state)
        found += physics.overlap_box(probe_box(i++, span), ~0u).size();
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LayerOverlapBox)->Arg(100)->Arg(1000);

// Box2D's own way to the same answer: the broad phase, then an exact test per fixture.
class OverlapQuery : public b2QueryCallback {
  public:
    explicit OverlapQuery(const b2PolygonShape& box) : box_(box) { identity_.SetIdentity(); }
    bool ReportFixture(b2Fixture* f) override {
        for (int c = 0; c < f->GetShape()->GetChildCount(); ++c) {
            if (b2TestOverlap(&box_, 0, f->GetShape(), c, identity_, f->GetBody()->GetTransform())) {
                found.push_back(f);
                break;
            }
        }
        return true;
    }
    std::vector<b2Fixture*> found;

  private:
    const b2PolygonShape& box_;
    b2Transform identity_;
};

void BM_Box2DOverlapBox(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    auto w = make_box2d(n);
    const float span = box_x(n);
    int i = 0;
    size_t found = 0;
    for (auto _ : state) {
        Rect r = probe_box(i++, span);
        b2PolygonShape box;
        box.SetAsBox((r.max.x - r.min.x) / 2, (r.max.y - r.min.y) / 2,
                     {(r.min.x + r.max.x) / 2, (r.min.y + r.max.y) / 2}, 0);
        OverlapQuery q(box);
        b2AABB aabb;
        aabb.lowerBound = {r.min.x, r.min.y};
        aabb.upperBound = {r.max.x, r.max.y};
        w->QueryAABB(&q, aabb);
        found += q.found.size();
    }
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Box2DOverlapBox)->Arg(100)->Arg(1000);

}  // namespace
}  // namespace starhop::platform

BENCHMARK_MAIN();
