// Private to the physics layer: the Box2D-side records behind RigidBody, Collider and
// PhysicsWorld. Nothing outside src/platform/physics/ includes this header.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics/buoyancy_area.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

namespace starhop::platform {

class TileMap;

// A 2D affine map p' = ex * p.x + ey * p.y + t.
struct Affine2 {
    b2Vec2 ex{1, 0};
    b2Vec2 ey{0, 1};
    b2Vec2 t{0, 0};

    b2Vec2 apply(b2Vec2 p) const { return {ex.x * p.x + ey.x * p.y + t.x, ex.y * p.x + ey.y * p.y + t.y}; }
    b2Vec2 apply(Vec2 p) const { return apply(b2Vec2(p.x, p.y)); }
    float det() const { return ex.x * ey.y - ex.y * ey.x; }
    bool near(const Affine2& o) const;
};

// Where a body sits in the plane: origin and angle. Mirroring and scale are not part of it; they
// are baked into the shapes (see local_to_frame).
struct Frame2 {
    b2Vec2 position{0, 0};
    float angle = 0;  // radians, counter-clockwise
};

// The frame of an object: its world x, y and the on-screen angle of its local x axis (of its
// local -x axis when the object is mirrored by a turn about y or by a negative scale).
Frame2 object_frame(const Transform& t);
// Maps the object's local plane into `frame` (scale, mirroring and offsets included).
Affine2 local_to_frame(const Transform& t, const Frame2& frame);

inline b2Vec2 to_b2(Vec2 v) {
    return {v.x, v.y};
}
inline Vec2 from_b2(b2Vec2 v) {
    return {v.x, v.y};
}

// The record behind a fixture (every fixture of ours carries one).
inline Collider::Backend* rec_of(const b2Fixture* f) {
    return reinterpret_cast<Collider::Backend*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

inline uint32_t layer_bit(int layer) {
    return layer >= 0 && layer < 32 ? (1u << layer) : 0u;
}

// Broad-phase query handing each overlapping proxy (fixture and child index) to `fn`, which
// returns false to stop.
template <class F>
struct ProxyQuery {
    const b2BroadPhase* bp;
    F* fn;
    bool QueryCallback(int32 id) {
        const auto* p = static_cast<const b2FixtureProxy*>(bp->GetUserData(id));
        return (*fn)(p->fixture, p->childIndex);
    }
};

template <class F>
void query(const b2World& w, const b2AABB& box, F fn) {
    const b2BroadPhase& bp = w.GetContactManager().m_broadPhase;
    ProxyQuery<F> q{&bp, &fn};
    bp.Query(&q, box);
}

// Emits the Box2D shapes of a collider, with its local plane mapped by `m` into the body frame.
// Degenerate shapes (zero size, collapsed by a zero scale) emit nothing.
void for_each_shape(const Collider& c, const Affine2& m, const std::function<void(const b2Shape&)>& emit);
// A polygon outline of the collider in world space (empty for edges and tile maps), for
// buoyancy.
void world_outline(const Collider& c, std::vector<Vec2>& out);
// Whether a world point lies inside the solid cells of a tile-map collider.
bool tile_map_contains(const Collider& c, Vec2 world);
// Whether any solid cell of a tile-map collider overlaps a world box.
bool tile_map_overlaps(const Collider& c, const Rect& box);
// The one-way rule of PlatformEffector (physics_one_way.cpp); `step` is the world's last step time.
std::unique_ptr<b2ContactListener> make_one_way_rule(const float& step);

}  // namespace starhop::platform

namespace starhop::platform {

// Both records listen to their transform: a pose written queues the record for the next sync.
struct RigidBody::Backend final : PoseListener {
    void pose_changed() override;

    PhysicsWorld::Impl* world = nullptr;
    RigidBody* component = nullptr;  // null once the component is gone
    const Transform* transform = nullptr;
    uint64_t serial = 0;
    b2Body* body = nullptr;   // while simulated
    bool dirty = false;       // queued for a structural update
    bool moved = false;       // queued for a pose check
    bool mass_dirty = false;  // its shapes changed since the mass was last applied
    bool nested = false;      // another simulated body sits above it in the hierarchy
    int depth = 0;
    uint64_t synced_version = 0;  // transform pose version the body last agreed with
    Frame2 written;               // pose last read from or written to the transform
    Affine2 own;                  // the object's own plane in its frame (scale, mirror)
    b2Vec2 prestep_velocity{0, 0};
    b2Vec2 frozen_position{0, 0};
    float min_extent = 0;  // smallest half size of its shapes (bullet mode threshold)
    std::vector<Collider::Backend*> colliders;

    // Private parts of the component, for the world.
    static Vec2 take_force(RigidBody& r) {
        Vec2 f = r.pending_force_;
        r.pending_force_ = {0, 0};
        return f;
    }
    static void keep_velocity(RigidBody& r, Vec2 v, float w) {
        r.velocity_ = v;
        r.angular_velocity_ = w;
    }
    static Vec2 stored_velocity(const RigidBody& r) { return r.velocity_; }
    static float stored_angular_velocity(const RigidBody& r) { return r.angular_velocity_; }
    void apply_mass();
    void apply_settings();
};

struct Collider::Backend final : PoseListener {
    void pose_changed() override;

    PhysicsWorld::Impl* world = nullptr;
    Collider* component = nullptr;  // null once the component is gone
    uint64_t serial = 0;
    RigidBody::Backend* owner = nullptr;  // the body the fixtures hang on; null when on own_body
    RigidBody* rigid_body = nullptr;      // the RigidBody it belongs to (even when not simulated)
    b2Body* body = nullptr;               // the Box2D body holding the fixtures
    b2Body* own_body = nullptr;           // a static body of its own, for colliders without a body
    std::vector<b2Fixture*> fixtures;
    bool compound = false;  // on a descendant of its body's object
    bool dirty = false;
    bool moved = false;  // queued for a pose check
    bool trigger = false;
    int layer = 0;
    Affine2 rel;  // the collider's local plane in the body frame, as built
    uint64_t synced_version = 0;
    uint64_t tile_version = 0;
    b2AABB tile_bounds;  // a tile map's outlines in the body frame
    // Buoyancy bookkeeping (per step).
    uint64_t stamp = 0;
    uint64_t sub_stamp = 0;
    const BuoyancyArea* area = nullptr;
    float submerged = 0;
    Vec2 submerged_centroid{0, 0};
    float full_area = 0;
    uint64_t query_stamp = 0;  // found by the query of that stamp (each collider once)
    uint64_t wants_stamp = 0;  // `wants` holds for the events of that stamp
    bool wants = false;        // its object or its body's has a behaviour
};

struct PhysicsWorld::Impl {
    Impl(PhysicsWorld& owner, Engine& engine);
    ~Impl();

    struct Pair {
        uint64_t lo = 0, hi = 0;
        bool trigger = false;
        Collider::Backend* a = nullptr;  // serial lo
        Collider::Backend* b = nullptr;  // serial hi
        bool operator<(const Pair& o) const {
            if (lo != o.lo) return lo < o.lo;
            if (hi != o.hi) return hi < o.hi;
            return trigger < o.trigger;
        }
        bool same(const Pair& o) const { return lo == o.lo && hi == o.hi && trigger == o.trigger; }
    };
    struct Touch {
        Pair pair;
        uint32_t order = 0;
        b2Contact* contact = nullptr;  // null for overlaps found by our own test
    };
    struct PointRec {
        b2Vec2 point;
        b2Vec2 normal;  // out of pair.a towards pair.b
    };
    struct Event {
        ContactPhase phase;
        Pair pair;
        uint32_t points_begin = 0, points_end = 0;
    };

    void make_world();
    void clear_all();

    // Registration.
    RigidBody::Backend* add_body(RigidBody& rb);
    void remove_body(RigidBody::Backend* b);
    Collider::Backend* add_collider(Collider& c);
    void remove_collider(Collider::Backend* c);
    void mark_dirty(RigidBody::Backend* b);
    void mark_dirty(Collider::Backend* c);
    void mark_subtree_dirty(GameObject& obj);
    void mark_mass_dirty(RigidBody::Backend* b);
    // The component is going (detached or destroyed): stop listening to its transform.
    void forget_component(RigidBody::Backend* b);
    void forget_component(Collider::Backend* c);

    // Bringing Box2D up to date with the scene.
    void sync();
    void update_body(RigidBody::Backend* b);
    void create_body(RigidBody::Backend* b);
    void destroy_body(RigidBody::Backend* b);
    void check_body_pose(RigidBody::Backend* b);
    void rebuild_collider(Collider::Backend* c);
    void drop_fixtures(Collider::Backend* c);
    void check_collider_pose(Collider::Backend* c);
    void check_tiles(Collider::Backend* c);
    void refresh_nesting();
    void classify();

    // Queries: the colliders whose area contains `p` (the solid cells of simulated tile maps, the
    // inside of boxes, circles and polygons), in registration order.
    void containing(Vec2 p, uint32_t mask, std::vector<Collider::Backend*>& out);
    // The same for the tile maps alone.
    void tiles_containing(Vec2 p, uint32_t mask, std::vector<Collider::Backend*>& out);

    // The step.
    void pre_step(float dt);
    void apply_buoyancy(float dt);
    void post_step();
    void write_back(RigidBody::Backend* b);
    void collect_touches();
    void own_overlaps();
    void diff_and_deliver();
    void deliver(const Event& e, const std::vector<PointRec>& points);
    void deliver_side(ContactPhase phase, Collider::Backend* self, Collider::Backend* other, bool trigger,
                      const PointRec* pts, size_t n, float sign, bool skip_dying);
    bool wants_events(Collider::Backend* c);

    PhysicsWorld& owner;
    Engine& engine;
    std::unique_ptr<b2World> world;
    std::unique_ptr<b2ContactFilter> filter;
    float last_dt = 0.02f;
    std::unique_ptr<b2ContactListener> one_way;

    std::vector<RigidBody::Backend*> bodies;
    std::vector<Collider::Backend*> colliders;
    std::vector<RigidBody::Backend*> dirty_bodies;
    std::vector<Collider::Backend*> dirty_colliders;
    std::vector<RigidBody::Backend*> mass_dirty;
    // Records whose transform was written since the last sync; only these are looked at.
    std::vector<RigidBody::Backend*> moved_bodies;
    std::vector<Collider::Backend*> moved_colliders;
    std::vector<BuoyancyArea*> areas;
    uint64_t next_serial = 1;
    bool nesting_dirty = true;
    bool classes_dirty = true;
    std::vector<RigidBody::Backend*> nested;
    // Colliders that need our own overlap test (Box2D never pairs two non-dynamic bodies), and the
    // pairs it found. Anything that may change them (a non-dynamic body or collider moved, built,
    // dropped, a body type or the layer matrix changed) counts in own_changes.
    std::vector<Collider::Backend*> overlap_sources;
    std::vector<std::pair<Collider::Backend*, Collider::Backend*>> own_pairs;
    uint64_t own_changes = 1;
    uint64_t own_seen = 0;
    // Tile-map colliders, in serial order: their maps are checked for changed cells before each
    // step and query, and queries test their cells, since the chains only outline them.
    std::vector<Collider::Backend*> tile_maps;
    bool orphans = false;  // a record lost its component without being detached

    std::vector<Pair> active;  // sorted
    std::vector<Touch> touches;
    std::vector<Pair> current;
    std::vector<Event> events;
    std::vector<PointRec> points;
    std::vector<Collider::Backend*> buoyant;
    std::vector<Vec2> outline, clipped;
    uint64_t stamp = 0;
    uint64_t sub_stamp = 0;
    uint64_t query_stamp = 0;
    uint64_t event_stamp = 0;
    std::vector<Collider::Backend*> found;  // a query's answer before it is handed out
    int delivering = 0;
};

}  // namespace starhop::platform
