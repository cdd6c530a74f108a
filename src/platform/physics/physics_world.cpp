// The physics world on Box2D.
//
// The scene stays the source of truth: before every step and every query the world brings Box2D
// up to date with it (bodies and colliders added, removed, enabled or disabled; transforms written
// by behaviours; shapes resized), steps, writes the poses of moving bodies back to their
// transforms, and then works out which collider pairs touch. Events come from comparing that set
// with the one of the previous step, so every pair gets exactly one begin, a continue on every
// step while it lasts and one end, whatever changed in between; they are delivered after the
// Box2D step, when the world is unlocked and handlers may change anything.
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/collision.h"
#include "platform/physics/physics_internal.h"
#include "platform/physics/tile_map_collider.h"
#include "platform/render/tile_map.h"

namespace starhop::platform {

namespace {

Collider::Backend* rec_of(const b2Fixture* f) {
    return reinterpret_cast<Collider::Backend*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

// Submerged fraction at which a buoyancy area's drag is at full strength.
constexpr float kFullDragFraction = 0.1f;

uint32_t layer_bit(int layer) {
    return layer >= 0 && layer < 32 ? (1u << layer) : 0u;
}

class LayerFilter : public b2ContactFilter {
  public:
    explicit LayerFilter(const PhysicsWorld& w) : world_(w) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        const Collider::Backend* ra = rec_of(a);
        const Collider::Backend* rb = rec_of(b);
        return ra && rb && world_.layers_collide(ra->layer, rb->layer);
    }

  private:
    const PhysicsWorld& world_;
};

// Broad-phase query handing each overlapping proxy (fixture and child index) to `fn`.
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

bool has_behaviour(const GameObject& o) {
    for (const auto& c : o.components()) {
        if (c->as_behaviour()) return true;
    }
    return false;
}

bool shape_contains(const b2Fixture* f, b2Vec2 p) {
    b2Shape::Type t = f->GetType();
    if (t != b2Shape::e_polygon && t != b2Shape::e_circle) return false;
    return f->TestPoint(p);
}

// Clips a polygon to a box (Sutherland-Hodgman, one side at a time).
void clip_to_rect(const std::vector<Vec2>& in, const Rect& r, std::vector<Vec2>& out) {
    std::vector<Vec2> cur = in, next;
    for (int side = 0; side < 4 && !cur.empty(); ++side) {
        auto inside = [&](Vec2 p) {
            switch (side) {
                case 0:
                    return p.x >= r.min.x;
                case 1:
                    return p.x <= r.max.x;
                case 2:
                    return p.y >= r.min.y;
                default:
                    return p.y <= r.max.y;
            }
        };
        auto cut = [&](Vec2 a, Vec2 b) {
            float t;
            switch (side) {
                case 0:
                    t = (r.min.x - a.x) / (b.x - a.x);
                    break;
                case 1:
                    t = (r.max.x - a.x) / (b.x - a.x);
                    break;
                case 2:
                    t = (r.min.y - a.y) / (b.y - a.y);
                    break;
                default:
                    t = (r.max.y - a.y) / (b.y - a.y);
                    break;
            }
            return a + (b - a) * t;
        };
        next.clear();
        for (size_t i = 0, n = cur.size(); i < n; ++i) {
            Vec2 a = cur[i], b = cur[(i + 1) % n];
            bool ia = inside(a), ib = inside(b);
            if (ia) next.push_back(a);
            if (ia != ib) next.push_back(cut(a, b));
        }
        cur.swap(next);
    }
    out.swap(cur);
}

// Area (unsigned) and centroid of a polygon.
float area_centroid(const std::vector<Vec2>& p, Vec2& centroid) {
    float a = 0;
    Vec2 c{0, 0};
    for (size_t i = 0, n = p.size(); i < n; ++i) {
        const Vec2& u = p[i];
        const Vec2& v = p[(i + 1) % n];
        float cr = u.x * v.y - v.x * u.y;
        a += cr;
        c += (u + v) * cr;
    }
    if (std::fabs(a) < 1e-12f) {
        centroid = p.empty() ? Vec2(0, 0) : p[0];
        return 0;
    }
    centroid = c / (3.0f * a);
    return std::fabs(0.5f * a);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Impl: life cycle and registration

PhysicsWorld::Impl::Impl(PhysicsWorld& o, Engine& e) : owner(o), engine(e) {
    filter = std::make_unique<LayerFilter>(owner);
    make_world();
}

PhysicsWorld::Impl::~Impl() {
    clear_all();
}

void PhysicsWorld::Impl::make_world() {
    world = std::make_unique<b2World>(to_b2(owner.settings_.gravity));
    // A body at rest must keep reporting its contacts every step.
    world->SetAllowSleeping(false);
    world->SetContactFilter(filter.get());
    world->SetContinuousPhysics(true);
}

void PhysicsWorld::Impl::clear_all() {
    for (RigidBody::Backend* b : bodies) {
        if (b->component) b->component->set_backend(nullptr);
        delete b;
    }
    for (Collider::Backend* c : colliders) {
        if (c->component) c->component->set_backend(nullptr);
        delete c;
    }
    bodies.clear();
    colliders.clear();
    dirty_bodies.clear();
    dirty_colliders.clear();
    mass_dirty.clear();
    nested.clear();
    overlap_sources.clear();
    tile_colliders.clear();
    watched.clear();
    areas.clear();

    active.clear();
    touches.clear();
    current.clear();
    events.clear();
    points.clear();
    buoyant.clear();
    world.reset();
    make_world();
    nesting_dirty = true;
    classes_dirty = true;
}

RigidBody::Backend* PhysicsWorld::Impl::add_body(RigidBody& rb) {
    auto* b = new RigidBody::Backend;
    b->world = this;
    b->component = &rb;
    b->transform = &rb.transform();
    b->serial = next_serial++;
    rb.set_backend(b);
    bodies.push_back(b);
    mark_dirty(b);
    return b;
}

void PhysicsWorld::Impl::remove_body(RigidBody::Backend* b) {
    if (b->body) destroy_body(b);
    // Colliders that belonged to it find their new body (or become static) at the next update.
    for (Collider::Backend* c : colliders) {
        if (c->rigid_body && c->rigid_body == b->component) {
            c->rigid_body = nullptr;
            mark_dirty(c);
        }
    }
    if (b->component) b->component->set_backend(nullptr);
    auto erase = [b](std::vector<RigidBody::Backend*>& v) {
        v.erase(std::remove(v.begin(), v.end(), b), v.end());
    };
    erase(bodies);
    erase(dirty_bodies);
    erase(mass_dirty);
    erase(nested);
    delete b;
    nesting_dirty = true;
    classes_dirty = true;
}

Collider::Backend* PhysicsWorld::Impl::add_collider(Collider& c) {
    auto* r = new Collider::Backend;
    r->world = this;
    r->component = &c;
    r->serial = next_serial++;
    c.set_backend(r);
    colliders.push_back(r);
    mark_dirty(r);
    return r;
}

void PhysicsWorld::Impl::remove_collider(Collider::Backend* c) {
    // Its pairs end now, while both sides still exist.
    std::vector<Pair> ended;
    auto keep = std::remove_if(active.begin(), active.end(), [&](const Pair& p) {
        if (p.a != c && p.b != c) return false;
        ended.push_back(p);
        return true;
    });
    active.erase(keep, active.end());

    drop_fixtures(c);
    if (c->own_body) {
        world->DestroyBody(c->own_body);
        c->own_body = nullptr;
    }
    auto erase = [c](std::vector<Collider::Backend*>& v) {
        v.erase(std::remove(v.begin(), v.end(), c), v.end());
    };
    erase(colliders);
    erase(dirty_colliders);
    erase(overlap_sources);
    erase(tile_colliders);
    erase(watched);
    erase(buoyant);
    Collider* comp = c->component;
    if (comp) comp->set_backend(nullptr);

    if (comp) {
        for (const Pair& p : ended) {
            if (!p.a->component || !p.b->component) continue;
            deliver_side(ContactPhase::End, p.a, p.b, p.trigger, nullptr, 0, 1, true);
            deliver_side(ContactPhase::End, p.b, p.a, p.trigger, nullptr, 0, -1, true);
        }
    }
    delete c;
}

void PhysicsWorld::Impl::mark_dirty(RigidBody::Backend* b) {
    classes_dirty = true;
    if (b->dirty) return;
    b->dirty = true;
    dirty_bodies.push_back(b);
}

void PhysicsWorld::Impl::mark_dirty(Collider::Backend* c) {
    if (c->dirty) return;
    c->dirty = true;
    dirty_colliders.push_back(c);
}

void PhysicsWorld::Impl::mark_mass_dirty(RigidBody::Backend* b) {
    if (b->mass_dirty) return;
    b->mass_dirty = true;
    mass_dirty.push_back(b);
}

void PhysicsWorld::Impl::mark_subtree_dirty(GameObject& root) {
    // The colliders that belong to a body on `root`: its own and those of descendants up to the
    // next object with a body of its own.
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (o != &root && o->get_component<RigidBody>()) continue;
        for (Collider* c : o->get_components<Collider>()) {
            if (Collider::Backend* r = c->backend()) mark_dirty(r);
        }
        for (GameObject* ch : o->transform().children())
            stack.push_back(ch);
    }
}

// ---------------------------------------------------------------------------------------------
// Impl: bringing Box2D up to date

void PhysicsWorld::Impl::sync() {
    if (!dirty_bodies.empty()) {
        std::vector<RigidBody::Backend*> list;
        list.swap(dirty_bodies);
        for (RigidBody::Backend* b : list) {
            b->dirty = false;
            update_body(b);
        }
    }
    // Records whose component vanished without being detached; never while events are going out,
    // since those may still name them.
    if (orphans && delivering == 0) {
        orphans = false;
        std::vector<RigidBody::Backend*> gone_bodies;
        for (RigidBody::Backend* b : bodies)
            if (!b->component) gone_bodies.push_back(b);
        for (RigidBody::Backend* b : gone_bodies)
            remove_body(b);
        std::vector<Collider::Backend*> gone;
        for (Collider::Backend* c : colliders)
            if (!c->component) gone.push_back(c);
        for (Collider::Backend* c : gone)
            remove_collider(c);
    }
    // Transform writes: one version check per body, and per collider that moves on its own.
    for (RigidBody::Backend* b : bodies) {
        if (b->body && b->component && b->transform->pose_version() != b->synced_version) check_body_pose(b);
    }
    if (nesting_dirty) refresh_nesting();
    for (Collider::Backend* c : watched) {
        if (c->component && !c->dirty) check_collider_pose(c);
    }

    if (!dirty_colliders.empty()) {
        std::vector<Collider::Backend*> list;
        list.swap(dirty_colliders);
        for (Collider::Backend* c : list) {
            c->dirty = false;
            rebuild_collider(c);
        }
    }
    if (!mass_dirty.empty()) {
        std::vector<RigidBody::Backend*> list;
        list.swap(mass_dirty);
        for (RigidBody::Backend* b : list)
            b->apply_mass();
    }
    if (classes_dirty) classify();
}

void PhysicsWorld::Impl::update_body(RigidBody::Backend* b) {
    bool live = b->component && b->component->is_live();
    if (live && !b->body) {
        create_body(b);
    } else if (!live && b->body) {
        destroy_body(b);
        if (b->component) mark_subtree_dirty(b->component->object());
    }
}

void PhysicsWorld::Impl::create_body(RigidBody::Backend* b) {
    RigidBody& rb = *b->component;
    Transform& t = rb.transform();
    Frame2 f = object_frame(t);
    b2BodyDef def;
    switch (rb.type()) {
        case BodyType::Dynamic:
            def.type = b2_dynamicBody;
            break;
        case BodyType::Kinematic:
            def.type = b2_kinematicBody;
            break;
        case BodyType::Static:
            def.type = b2_staticBody;
            break;
    }
    def.position = f.position;
    def.angle = f.angle;
    def.linearVelocity = to_b2(RigidBody::Backend::stored_velocity(rb));
    def.angularVelocity = RigidBody::Backend::stored_angular_velocity(rb) * kDeg2Rad;
    def.allowSleep = false;
    def.awake = true;
    def.userData.pointer = reinterpret_cast<uintptr_t>(b);
    b->body = world->CreateBody(&def);
    b->apply_settings();
    b->written = f;
    b->own = local_to_frame(t, f);
    b->synced_version = t.pose_version();
    mark_subtree_dirty(rb.object());
    mark_mass_dirty(b);
    nesting_dirty = true;
    classes_dirty = true;
}

void PhysicsWorld::Impl::destroy_body(RigidBody::Backend* b) {
    if (b->component) {
        RigidBody::Backend::keep_velocity(*b->component, from_b2(b->body->GetLinearVelocity()),
                                          b->body->GetAngularVelocity() * kRad2Deg);
    }
    for (Collider::Backend* c : b->colliders) {
        // Box2D destroys the fixtures with the body.
        c->fixtures.clear();
        c->body = nullptr;
        c->owner = nullptr;
        mark_dirty(c);
    }
    b->colliders.clear();
    world->DestroyBody(b->body);
    b->body = nullptr;
    nesting_dirty = true;
    classes_dirty = true;
}

void PhysicsWorld::Impl::check_body_pose(RigidBody::Backend* b) {
    Transform& t = b->component->transform();
    uint64_t v = t.pose_version();

    // Written by a behaviour, by a parent moving, or reparented: teleport, keeping the velocity.
    b->synced_version = v;
    Frame2 f = object_frame(t);
    Affine2 own = local_to_frame(t, f);
    if (!own.near(b->own)) {
        // Scaled or mirrored: its shapes change.
        b->own = own;
        for (Collider::Backend* c : b->colliders)
            mark_dirty(c);
    }
    bool was_nested = b->nested;
    int old_depth = b->depth;
    b->nested = false;
    b->depth = 0;
    for (GameObject* o = b->component->object().parent(); o; o = o->parent()) {
        ++b->depth;
        if (RigidBody* up = o->get_component<RigidBody>(); up && up->backend() && up->backend()->body)
            b->nested = true;
    }
    if (b->nested != was_nested || b->depth != old_depth) nesting_dirty = true;
    if (f.position.x != b->written.position.x || f.position.y != b->written.position.y ||
        f.angle != b->written.angle) {
        b->body->SetTransform(f.position, f.angle);
        b->written = f;
    }
}

void PhysicsWorld::Impl::refresh_nesting() {
    nesting_dirty = false;
    nested.clear();
    for (RigidBody::Backend* b : bodies) {
        if (!b->body || !b->component) continue;
        b->nested = false;
        b->depth = 0;
        for (GameObject* o = b->component->object().parent(); o; o = o->parent()) {
            ++b->depth;
            if (RigidBody* up = o->get_component<RigidBody>(); up && up->backend() && up->backend()->body)
                b->nested = true;
        }
        if (b->nested) nested.push_back(b);
    }
    std::stable_sort(
        nested.begin(), nested.end(),
        [](const RigidBody::Backend* x, const RigidBody::Backend* y) { return x->depth < y->depth; });
}

void PhysicsWorld::Impl::check_collider_pose(Collider::Backend* c) {
    Collider& col = *c->component;
    if (col.kind() == ColliderKind::TileMap) {
        const TileMap* map = static_cast<TileMapCollider&>(col).tile_map();
        uint64_t tv = map ? map->version() : 0;
        if (tv != c->tile_version) {
            mark_dirty(c);
            return;
        }
    }
    if (c->owner && !c->compound) return;  // moves with its body, which checks the transform
    Transform& t = col.transform();
    uint64_t v = t.pose_version();
    if (v == c->synced_version) return;
    c->synced_version = v;
    // Reparented under another body (or out from under one)?
    if (col.object().get_component_in_parent<RigidBody>() != c->rigid_body) {
        mark_dirty(c);
        return;
    }
    if (!c->body) return;
    if (c->owner) {
        Frame2 bf{c->body->GetPosition(), c->body->GetAngle()};
        if (!local_to_frame(t, bf).near(c->rel)) mark_dirty(c);
        return;
    }
    Frame2 f = object_frame(t);
    if (!local_to_frame(t, f).near(c->rel)) {
        mark_dirty(c);
        return;
    }
    c->own_body->SetTransform(f.position, f.angle);
}

void PhysicsWorld::Impl::drop_fixtures(Collider::Backend* c) {
    if (c->body) {
        for (b2Fixture* f : c->fixtures)
            c->body->DestroyFixture(f);
    }
    c->fixtures.clear();
    if (c->owner) {
        auto& list = c->owner->colliders;
        list.erase(std::remove(list.begin(), list.end(), c), list.end());
        mark_mass_dirty(c->owner);
    }
    c->owner = nullptr;
    c->body = nullptr;
}

void PhysicsWorld::Impl::rebuild_collider(Collider::Backend* c) {
    drop_fixtures(c);
    classes_dirty = true;
    if (!c->component) return;
    Collider& col = *c->component;
    Transform& t = col.transform();
    if (col.kind() == ColliderKind::TileMap) {
        const TileMap* map = static_cast<TileMapCollider&>(col).tile_map();
        c->tile_version = map ? map->version() : 0;
    }
    c->synced_version = t.pose_version();
    c->layer = col.object().layer();
    c->trigger = col.is_trigger();
    RigidBody* rb = col.object().get_component_in_parent<RigidBody>();
    c->rigid_body = rb;
    auto release_own = [&] {
        if (c->own_body) {
            world->DestroyBody(c->own_body);
            c->own_body = nullptr;
        }
    };
    if (!col.is_live()) {
        release_own();
        return;
    }
    Frame2 frame;
    if (rb) {
        release_own();
        RigidBody::Backend* ob = rb->backend();
        // A body that is not simulated takes its colliders out with it.
        if (!ob || !ob->body) return;
        c->owner = ob;
        c->body = ob->body;
        c->compound = &rb->object() != &col.object();
        ob->colliders.push_back(c);
        mark_mass_dirty(ob);
        frame = {ob->body->GetPosition(), ob->body->GetAngle()};
    } else {
        frame = object_frame(t);
        if (!c->own_body) {
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position = frame.position;
            def.angle = frame.angle;
            c->own_body = world->CreateBody(&def);
        } else {
            c->own_body->SetTransform(frame.position, frame.angle);
        }
        c->body = c->own_body;
        c->compound = false;
    }
    c->rel = local_to_frame(t, frame);
    for_each_shape(col, c->rel, [&](const b2Shape& s) {
        b2FixtureDef fd;
        fd.shape = &s;
        fd.density = 1;
        fd.friction = std::max(0.0f, col.friction());
        fd.restitution = std::max(0.0f, col.bounciness());
        fd.isSensor = col.is_trigger();
        fd.userData.pointer = reinterpret_cast<uintptr_t>(c);
        c->fixtures.push_back(c->body->CreateFixture(&fd));
    });
}

void PhysicsWorld::Impl::classify() {
    classes_dirty = false;
    // Two ways to find every pair Box2D leaves out (neither side dynamic, one a trigger, one with
    // a body): start from the triggers or start from the non-dynamic bodies. Take the shorter list.
    size_t triggers = 0, bodied = 0;
    auto non_dynamic = [](const Collider::Backend* c) {
        return c->body && !c->fixtures.empty() && c->body->GetType() != b2_dynamicBody;
    };
    for (const Collider::Backend* c : colliders) {
        if (!non_dynamic(c)) continue;
        if (c->trigger) ++triggers;
        if (c->owner) ++bodied;
    }
    bool by_trigger = triggers <= bodied;
    overlap_sources.clear();
    tile_colliders.clear();
    watched.clear();
    for (Collider::Backend* c : colliders) {
        if (!c->component) continue;
        bool tiles = c->component->kind() == ColliderKind::TileMap;
        // Out with a body that is not simulated: watched in case it is moved under another body.
        bool parked = !c->body && c->rigid_body && c->component->is_live();
        if (tiles || parked || (c->body && (!c->owner || c->compound))) watched.push_back(c);

        if (c->body && !c->fixtures.empty() && c->component->kind() == ColliderKind::TileMap)
            tile_colliders.push_back(c);
        if (!non_dynamic(c)) continue;
        if (by_trigger ? c->trigger : c->owner != nullptr) overlap_sources.push_back(c);
    }
}

// ---------------------------------------------------------------------------------------------
// Impl: the step

void PhysicsWorld::Impl::pre_step(float dt) {
    for (RigidBody::Backend* b : bodies) {
        if (!b->body || !b->component) continue;
        RigidBody& rb = *b->component;
        b2Body* body = b->body;
        Vec2 force = RigidBody::Backend::take_force(rb);
        b2BodyType type = body->GetType();
        if (type == b2_staticBody) {
            b->prestep_velocity.SetZero();
            continue;
        }
        b2Vec2 v = body->GetLinearVelocity();
        b->prestep_velocity = v;
        if (type == b2_dynamicBody && (force.x != 0 || force.y != 0))
            body->ApplyForceToCenter(to_b2(force), true);
        uint32_t k = rb.constraints();
        if (k & (kFreezePositionX | kFreezePositionY)) {
            if (k & kFreezePositionX) v.x = 0;
            if (k & kFreezePositionY) v.y = 0;
            body->SetLinearVelocity(v);
            b->frozen_position = body->GetPosition();
        }
        if ((k & kFreezeRotation) && type != b2_dynamicBody) body->SetAngularVelocity(0);
        if (type == b2_dynamicBody && !rb.bullet()) {
            // Continuous collision against other moving bodies once it moves more than half its
            // size in a step (against static ground Box2D always sweeps).
            float reach = b->min_extent;
            bool fast = reach > 0 && v.LengthSquared() * dt * dt > reach * reach;
            if (fast != body->IsBullet()) body->SetBullet(fast);
        }
    }
}

void PhysicsWorld::Impl::apply_buoyancy(float) {
    if (areas.empty()) return;
    ++stamp;
    buoyant.clear();
    const b2Vec2 gravity = world->GetGravity();
    for (BuoyancyArea* area : areas) {
        if (!area->is_live()) continue;
        const float surface = area->surface_world_y();
        for (Collider* t : area->object().get_components<Collider>()) {
            Collider::Backend* tr = t->backend();
            if (!t->is_trigger() || !t->is_live() || !tr || tr->fixtures.empty()) continue;
            Rect region = t->bounds();
            region.max.y = std::min(region.max.y, surface);
            if (region.max.y <= region.min.y) continue;
            ++sub_stamp;
            b2AABB box;
            box.lowerBound = to_b2(region.min);
            box.upperBound = to_b2(region.max);
            query(*world, box, [&](b2Fixture* g, int32) {
                Collider::Backend* rg = rec_of(g);
                if (!rg || !rg->component || rg->trigger || rg->sub_stamp == sub_stamp) return true;
                if (g->GetBody()->GetType() != b2_dynamicBody) return true;
                if (!owner.layers_collide(tr->layer, rg->layer)) return true;
                rg->sub_stamp = sub_stamp;
                world_outline(*rg->component, outline);
                if (outline.size() < 3) return true;
                Vec2 whole_c;
                float whole = area_centroid(outline, whole_c);
                clip_to_rect(outline, region, clipped);
                if (clipped.size() < 3) return true;
                Vec2 c;
                float a = area_centroid(clipped, c);
                if (rg->stamp != stamp) {
                    rg->stamp = stamp;
                    rg->submerged = 0;
                    buoyant.push_back(rg);
                }
                if (a > rg->submerged) {
                    rg->submerged = a;
                    rg->submerged_centroid = c;
                    rg->full_area = whole;
                    rg->area = area;
                }
                return true;
            });
        }
    }
    for (Collider::Backend* rg : buoyant) {
        if (rg->submerged <= 0 || !rg->body || !rg->area) continue;
        const BuoyancyArea& area = *rg->area;
        b2Body* body = rg->body;
        float fraction = rg->full_area > 0 ? std::min(1.0f, rg->submerged / rg->full_area) : 1.0f;
        // Drag reaches full strength once a tenth of the body is under: a floating body, mostly
        // above the surface, must still settle instead of bobbing.
        float drag = std::min(1.0f, fraction / kFullDragFraction);
        b2Vec2 at = to_b2(rg->submerged_centroid);
        b2Vec2 force = -area.density() * rg->submerged * gravity;
        force -= area.linear_damping() * drag * body->GetMass() * body->GetLinearVelocityFromWorldPoint(at);
        float flow = area.flow_angle() * kDeg2Rad;
        force += area.flow_magnitude() * drag * b2Vec2(std::cos(flow), std::sin(flow));

        body->ApplyForce(force, at, true);
        body->ApplyTorque(-area.angular_damping() * drag * body->GetInertia() * body->GetAngularVelocity(),
                          true);
    }
}

void PhysicsWorld::Impl::post_step() {
    for (RigidBody::Backend* b : bodies) {
        if (!b->body || !b->component) continue;
        uint32_t k = b->component->constraints();
        if (!(k & (kFreezePositionX | kFreezePositionY)) || b->body->GetType() == b2_staticBody) continue;
        b2Vec2 p = b->body->GetPosition();
        b2Vec2 held = p;
        if (k & kFreezePositionX) held.x = b->frozen_position.x;
        if (k & kFreezePositionY) held.y = b->frozen_position.y;
        if (held.x != p.x || held.y != p.y) b->body->SetTransform(held, b->body->GetAngle());
        b2Vec2 v = b->body->GetLinearVelocity();
        if (k & kFreezePositionX) v.x = 0;
        if (k & kFreezePositionY) v.y = 0;
        b->body->SetLinearVelocity(v);
    }
    // Parents before children, so a body below another ends where its own simulation put it.
    for (RigidBody::Backend* b : bodies) {
        if (!b->nested) write_back(b);
    }
    for (RigidBody::Backend* b : nested)
        write_back(b);
}

void PhysicsWorld::Impl::write_back(RigidBody::Backend* b) {
    if (!b->body || !b->component || b->body->GetType() == b2_staticBody) return;
    Transform& t = b->component->transform();
    b2Vec2 p = b->body->GetPosition();
    float a = b->body->GetAngle();
    bool carried = t.pose_version() != b->synced_version;
    bool moved = p.x != b->written.position.x || p.y != b->written.position.y;
    float turn = a - b->written.angle;
    if (carried) {
        // A parent written just before moved it: put it back where the simulation has it.
        moved = true;
        turn = a - object_frame(t).angle;
    }
    if (!moved && turn == 0) return;
    if (moved) {
        Vec3 wp = t.position();
        t.set_position({p.x, p.y, wp.z});
    }
    // Only the turn in the screen plane comes from physics; the rest of the rotation is kept.
    if (turn != 0) t.set_rotation(quat_angle_axis(turn * kRad2Deg, {0, 0, 1}) * t.rotation());
    b->written = {p, a};
    b->synced_version = t.pose_version();
}

void PhysicsWorld::Impl::collect_touches() {
    touches.clear();
    uint32_t order = 0;
    auto add = [&](Collider::Backend* x, Collider::Backend* y, b2Contact* k) {
        Touch t;
        if (x->serial < y->serial) {
            t.pair = {x->serial, y->serial, x->trigger || y->trigger, x, y};
        } else {
            t.pair = {y->serial, x->serial, x->trigger || y->trigger, y, x};
        }
        t.order = order++;
        t.contact = k;
        touches.push_back(t);
    };
    for (b2Contact* k = world->GetContactList(); k; k = k->GetNext()) {
        if (!k->IsTouching() || !k->IsEnabled()) continue;
        Collider::Backend* ra = rec_of(k->GetFixtureA());
        Collider::Backend* rb = rec_of(k->GetFixtureB());
        if (!ra || !rb || ra == rb) continue;
        add(ra, rb, k);
    }
    // Pairs Box2D never makes: two non-dynamic bodies where one side is a trigger and at least
    // one side has a rigid body (kinematic against static, kinematic against kinematic ...).
    for (Collider::Backend* src : overlap_sources) {
        if (!src->body || src->body->GetType() == b2_dynamicBody) continue;
        const b2Transform& xa = src->body->GetTransform();
        for (b2Fixture* f : src->fixtures) {
            const int n = f->GetShape()->GetChildCount();
            for (int i = 0; i < n; ++i) {
                query(*world, f->GetAABB(i), [&](b2Fixture* g, int32 j) {
                    Collider::Backend* rg = rec_of(g);
                    if (!rg || rg == src) return true;
                    b2Body* gb = g->GetBody();
                    if (gb == src->body || gb->GetType() == b2_dynamicBody) return true;
                    if (!src->trigger && !rg->trigger) return true;
                    if (!src->owner && !rg->owner) return true;
                    if (!owner.layers_collide(src->layer, rg->layer)) return true;
                    if (!b2TestOverlap(f->GetShape(), i, g->GetShape(), j, xa, gb->GetTransform()))
                        return true;
                    add(src, rg, nullptr);
                    return true;
                });
            }
        }
    }
    std::sort(touches.begin(), touches.end(), [](const Touch& x, const Touch& y) {
        if (!x.pair.same(y.pair)) return x.pair < y.pair;
        return x.order < y.order;
    });
}

bool PhysicsWorld::Impl::wants_events(const Collider::Backend* c) const {
    if (!c->component) return false;
    const GameObject& o = c->component->object();
    if (has_behaviour(o)) return true;
    return c->rigid_body && &c->rigid_body->object() != &o && has_behaviour(c->rigid_body->object());
}

void PhysicsWorld::Impl::diff_and_deliver() {
    collect_touches();
    current.clear();
    events.clear();
    points.clear();
    // Group the touches by pair; begin/continue events with their contact points.
    std::vector<Event> ends;
    size_t ai = 0;
    auto emit_points = [&](size_t from, size_t to, const Pair& p, Event& e) {
        e.points_begin = static_cast<uint32_t>(points.size());
        if (!p.trigger && (wants_events(p.a) || wants_events(p.b))) {
            for (size_t k = from; k < to; ++k) {
                b2Contact* contact = touches[k].contact;
                if (!contact) continue;
                b2WorldManifold wm;
                contact->GetWorldManifold(&wm);
                int n = contact->GetManifold()->pointCount;
                bool a_first = rec_of(contact->GetFixtureA()) == p.a;
                b2Vec2 normal = a_first ? wm.normal : -wm.normal;
                for (int i = 0; i < n; ++i)
                    points.push_back({wm.points[i], normal});
            }
        }
        e.points_end = static_cast<uint32_t>(points.size());
    };
    for (size_t i = 0; i < touches.size();) {
        size_t j = i + 1;
        while (j < touches.size() && touches[j].pair.same(touches[i].pair))
            ++j;
        const Pair& p = touches[i].pair;
        while (ai < active.size() && active[ai] < p) {
            ends.push_back({ContactPhase::End, active[ai], 0, 0});
            ++ai;
        }
        Event e{ContactPhase::Begin, p, 0, 0};
        if (ai < active.size() && active[ai].same(p)) {
            e.phase = ContactPhase::Continue;
            ++ai;
        }
        current.push_back(p);
        if (wants_events(p.a) || wants_events(p.b)) {
            emit_points(i, j, p, e);
            events.push_back(e);
        }
        i = j;
    }
    for (; ai < active.size(); ++ai)
        ends.push_back({ContactPhase::End, active[ai], 0, 0});
    active.swap(current);

    // Separations first, then new and lasting contacts, each in pair order.
    ++delivering;
    for (const Event& e : ends)
        deliver(e, points);
    for (const Event& e : events)
        deliver(e, points);
    --delivering;
}

void PhysicsWorld::Impl::deliver(const Event& e, const std::vector<PointRec>& pts) {
    if (!e.pair.a->component || !e.pair.b->component) return;
    const PointRec* p = pts.data() + e.points_begin;
    size_t n = e.points_end - e.points_begin;
    deliver_side(e.phase, e.pair.a, e.pair.b, e.pair.trigger, p, n, 1, false);
    if (!e.pair.a->component || !e.pair.b->component) return;
    deliver_side(e.phase, e.pair.b, e.pair.a, e.pair.trigger, p, n, -1, false);
}

void PhysicsWorld::Impl::deliver_side(ContactPhase phase, Collider::Backend* self, Collider::Backend* other,
                                      bool trigger, const PointRec* pts, size_t n, float sign,
                                      bool skip_dying) {
    Collider& me = *self->component;
    Collider& them = *other->component;
    GameObject& obj = me.object();
    GameObject* body_obj = self->rigid_body ? &self->rigid_body->object() : nullptr;
    if (body_obj == &obj) body_obj = nullptr;
    bool to_obj = !(skip_dying && obj.destroy_pending());
    bool to_body = body_obj && !(skip_dying && body_obj->destroy_pending());
    if (trigger) {
        if (to_obj) engine.deliver_overlap(obj, phase, them);
        if (to_body) engine.deliver_overlap(*body_obj, phase, them);
        return;
    }
    if (!to_obj && !to_body) return;
    Collision col;
    col.collider = &me;
    col.other_collider = &them;
    col.other = &them.object();
    col.other_body = other->rigid_body;
    col.contacts.reserve(n);
    for (size_t i = 0; i < n; ++i)
        col.contacts.push_back({from_b2(pts[i].point), from_b2(pts[i].normal) * sign});
    b2Vec2 vs = self->owner ? self->owner->prestep_velocity : b2Vec2(0, 0);
    b2Vec2 vo = other->owner ? other->owner->prestep_velocity : b2Vec2(0, 0);
    col.relative_velocity = from_b2(vo - vs);
    if (to_obj) engine.deliver_contact(obj, phase, col);
    if (to_body) engine.deliver_contact(*body_obj, phase, col);
}

// ---------------------------------------------------------------------------------------------
// PhysicsWorld

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine) {
    layer_matrix_ = settings_.layer_matrix;
    impl_ = std::make_unique<Impl>(*this, engine_);
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::configure(const PhysicsSettings& s) {
    settings_ = s;
    layer_matrix_ = s.layer_matrix;
    impl_->world->SetGravity(to_b2(s.gravity));
    impl_->classes_dirty = true;
}

void PhysicsWorld::step(float dt) {
    if (!(dt > 0)) return;
    Impl& m = *impl_;
    m.last_dt = dt;
    m.sync();
    m.pre_step(dt);
    m.apply_buoyancy(dt);
    // Contacts for fixtures that moved or appeared since the last step exist before Box2D
    // updates them, so a pair never misses a step because of a rebuild or a teleport.
    const_cast<b2ContactManager&>(m.world->GetContactManager()).FindNewContacts();
    m.world->Step(dt, std::max(1, settings_.velocity_iterations), std::max(1, settings_.position_iterations));
    m.post_step();
    m.diff_and_deliver();
}

void PhysicsWorld::sync() {
    impl_->sync();
}

namespace {

class ClosestRay : public b2RayCastCallback {
  public:
    explicit ClosestRay(uint32_t mask) : mask_(mask) {}
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        Collider::Backend* r = rec_of(f);
        if (!r || !r->component || !(mask_ & layer_bit(r->layer))) return -1;
        if (!hit || fraction < best_fraction || (fraction == best_fraction && r->serial < best->serial)) {
            hit = true;
            best = r;
            best_fraction = fraction;
            best_point = point;
            best_normal = normal;
        }
        return fraction;
    }
    bool hit = false;
    Collider::Backend* best = nullptr;
    float best_fraction = 1;
    b2Vec2 best_point, best_normal;

  private:
    uint32_t mask_;
};

class AllRay : public b2RayCastCallback {
  public:
    explicit AllRay(uint32_t mask) : mask_(mask) {}
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        Collider::Backend* r = rec_of(f);
        if (!r || !r->component || !(mask_ & layer_bit(r->layer))) return -1;
        for (Hit& h : hits) {
            if (h.rec == r) {
                if (fraction < h.fraction) h = {r, point, normal, fraction};
                return 1;
            }
        }
        hits.push_back({r, point, normal, fraction});
        return 1;
    }
    struct Hit {
        Collider::Backend* rec;
        b2Vec2 point, normal;
        float fraction;
    };
    std::vector<Hit> hits;

  private:
    uint32_t mask_;
};

// Colliders whose area contains `p`, by registration order.
std::vector<Collider::Backend*> containing(const b2World& w, const std::vector<Collider::Backend*>& tiles,
                                           b2Vec2 p, uint32_t mask) {
    std::vector<Collider::Backend*> out;
    for (Collider::Backend* t : tiles) {
        if (t->component && (mask & layer_bit(t->layer)) && tile_map_contains(*t->component, from_b2(p)))
            out.push_back(t);
    }
    b2AABB box;
    box.lowerBound = p - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = p + b2Vec2(1e-4f, 1e-4f);
    query(w, box, [&](b2Fixture* f, int32) {
        Collider::Backend* r = rec_of(f);
        if (!r || !r->component || !(mask & layer_bit(r->layer))) return true;
        if (r->component->kind() == ColliderKind::TileMap) return true;  // tested above
        if (std::find(out.begin(), out.end(), r) != out.end()) return true;
        if (shape_contains(f, p)) out.push_back(r);
        return true;
    });
    std::sort(out.begin(), out.end(),
              [](const Collider::Backend* a, const Collider::Backend* b) { return a->serial < b->serial; });
    return out;
}

}  // namespace

std::optional<RayHit> PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float length, uint32_t mask) {
    float dl = glm::length(direction);
    if (!(dl > 0) || !std::isfinite(dl) || !(length >= 0)) return std::nullopt;
    Vec2 d = direction / dl;
    impl_->sync();
    const b2World& w = *impl_->world;
    std::vector<Collider::Backend*> inside = containing(w, impl_->tile_colliders, to_b2(origin), mask);
    if (!inside.empty()) {
        Collider* c = inside.front()->component;
        return RayHit{c, &c->object(), origin, -d, 0, 0};
    }
    if (length <= 0) return std::nullopt;
    ClosestRay cb(mask);
    w.RayCast(&cb, to_b2(origin), to_b2(origin + d * length));
    if (!cb.hit) return std::nullopt;
    Collider* c = cb.best->component;
    return RayHit{c,
                  &c->object(),
                  from_b2(cb.best_point),
                  from_b2(cb.best_normal),
                  cb.best_fraction * length,
                  cb.best_fraction};
}

std::vector<RayHit> PhysicsWorld::raycast_all(Vec2 origin, Vec2 direction, float length, uint32_t mask) {
    std::vector<RayHit> out;
    float dl = glm::length(direction);
    if (!(dl > 0) || !std::isfinite(dl) || !(length >= 0)) return out;
    Vec2 d = direction / dl;
    impl_->sync();
    const b2World& w = *impl_->world;
    std::vector<Collider::Backend*> inside = containing(w, impl_->tile_colliders, to_b2(origin), mask);
    std::vector<std::pair<uint64_t, RayHit>> hits;
    for (Collider::Backend* r : inside)
        hits.push_back({r->serial, RayHit{r->component, &r->component->object(), origin, -d, 0, 0}});
    if (length > 0) {
        AllRay cb(mask);
        w.RayCast(&cb, to_b2(origin), to_b2(origin + d * length));
        for (const AllRay::Hit& h : cb.hits) {
            if (std::find(inside.begin(), inside.end(), h.rec) != inside.end()) continue;
            hits.push_back(
                {h.rec->serial, RayHit{h.rec->component, &h.rec->component->object(), from_b2(h.point),
                                       from_b2(h.normal), h.fraction * length, h.fraction}});
        }
    }
    std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) {
        if (a.second.distance != b.second.distance) return a.second.distance < b.second.distance;
        return a.first < b.first;
    });
    out.reserve(hits.size());
    for (auto& h : hits)
        out.push_back(h.second);
    return out;
}

std::vector<Collider*> PhysicsWorld::overlap_point(Vec2 point, uint32_t mask) {
    impl_->sync();
    std::vector<Collider*> out;
    for (Collider::Backend* r : containing(*impl_->world, impl_->tile_colliders, to_b2(point), mask))
        out.push_back(r->component);
    return out;
}

std::vector<Collider*> PhysicsWorld::overlap_box(const Rect& box, uint32_t mask) {
    impl_->sync();
    Rect r{glm::min(box.min, box.max), glm::max(box.min, box.max)};
    b2Vec2 center = to_b2(r.center());
    b2Vec2 half = to_b2(r.extents());
    b2PolygonShape shape;
    // A box of no area still probes a line or a point.
    half.x = std::max(half.x, b2_linearSlop);
    half.y = std::max(half.y, b2_linearSlop);
    shape.SetAsBox(half.x, half.y, center, 0);
    b2AABB aabb;
    aabb.lowerBound = to_b2(r.min);
    aabb.upperBound = to_b2(r.max);
    b2Transform identity;
    identity.SetIdentity();
    std::vector<Collider::Backend*> found;
    for (Collider::Backend* t : impl_->tile_colliders) {
        if (t->component && (mask & layer_bit(t->layer)) && tile_map_overlaps(*t->component, r))
            found.push_back(t);
    }
    query(*impl_->world, aabb, [&](b2Fixture* f, int32 child) {
        Collider::Backend* rec = rec_of(f);
        if (!rec || !rec->component || !(mask & layer_bit(rec->layer))) return true;
        if (rec->component->kind() == ColliderKind::TileMap) return true;  // tested above
        if (std::find(found.begin(), found.end(), rec) != found.end()) return true;
        if (b2TestOverlap(&shape, 0, f->GetShape(), child, identity, f->GetBody()->GetTransform()))
            found.push_back(rec);
        return true;
    });

    std::sort(found.begin(), found.end(),
              [](const Collider::Backend* a, const Collider::Backend* b) { return a->serial < b->serial; });
    std::vector<Collider*> out;
    for (Collider::Backend* rec : found)
        out.push_back(rec->component);
    return out;
}

void PhysicsWorld::set_layers_collide(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    if (layers_collide(a, b) == collide) return;
    auto bit = [](int n) { return 1u << n; };
    if (collide) {
        layer_matrix_[static_cast<size_t>(a)] |= bit(b);
        layer_matrix_[static_cast<size_t>(b)] |= bit(a);
    } else {
        layer_matrix_[static_cast<size_t>(a)] &= ~bit(b);
        layer_matrix_[static_cast<size_t>(b)] &= ~bit(a);
    }
    // Existing contacts are filtered again at the next step; pairs switched back on are found again.
    for (Collider::Backend* c : impl_->colliders) {
        if (c->layer != a && c->layer != b) continue;
        for (b2Fixture* f : c->fixtures)
            f->Refilter();
    }
}

bool PhysicsWorld::layers_collide(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (layer_matrix_[static_cast<size_t>(a)] >> b) & 1u;
}

void PhysicsWorld::reset() {
    impl_->clear_all();
    layer_matrix_ = settings_.layer_matrix;
}

void PhysicsWorld::body_changed(RigidBody& body) {
    if (RigidBody::Backend* b = body.backend()) {
        impl_->mark_dirty(b);
    } else {
        impl_->add_body(body);
    }
}

void PhysicsWorld::body_removed(RigidBody& body) {
    if (RigidBody::Backend* b = body.backend()) impl_->remove_body(b);
}

void PhysicsWorld::collider_changed(Collider& collider) {
    if (Collider::Backend* c = collider.backend()) {
        impl_->mark_dirty(c);
    } else {
        impl_->add_collider(collider);
    }
}

void PhysicsWorld::collider_removed(Collider& collider) {
    if (Collider::Backend* c = collider.backend()) impl_->remove_collider(c);
}

void PhysicsWorld::area_added(BuoyancyArea& area) {
    auto& v = impl_->areas;
    if (std::find(v.begin(), v.end(), &area) == v.end()) v.push_back(&area);
}

void PhysicsWorld::area_removed(BuoyancyArea& area) {
    auto& v = impl_->areas;
    v.erase(std::remove(v.begin(), v.end(), &area), v.end());
    for (Collider::Backend* c : impl_->buoyant) {
        if (c->area == &area) c->area = nullptr;
    }
    for (Collider::Backend* c : impl_->colliders) {
        if (c->area == &area) c->area = nullptr;
    }
}

// ---------------------------------------------------------------------------------------------
// Buoyancy area

BuoyancyArea::~BuoyancyArea() = default;

float BuoyancyArea::surface_world_y() const {
    return transform().transform_point({0, surface_level_, 0}).y;
}

void BuoyancyArea::on_attach() {
    engine().physics().area_added(*this);
}

void BuoyancyArea::on_detach() {
    engine().physics().area_removed(*this);
}

}  // namespace starhop::platform
