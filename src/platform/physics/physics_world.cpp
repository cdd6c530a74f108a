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

#include "platform/physics/collision.h"
#include "platform/physics/physics_internal.h"
#include "platform/physics/tile_map_collider.h"
#include "platform/render/tile_map.h"

namespace starhop::platform {

namespace {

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
    one_way = make_one_way_rule(last_dt);
    world->SetContactListener(one_way.get());
    world->SetContinuousPhysics(true);
}

void PhysicsWorld::Impl::clear_all() {
    for (RigidBody::Backend* b : bodies) {
        if (b->component) b->component->set_backend(nullptr);
        forget_component(b);
        delete b;
    }
    for (Collider::Backend* c : colliders) {
        if (c->component) c->component->set_backend(nullptr);
        forget_component(c);
        delete c;
    }
    bodies.clear();
    colliders.clear();
    dirty_bodies.clear();
    dirty_colliders.clear();
    mass_dirty.clear();
    moved_bodies.clear();
    moved_colliders.clear();
    nested.clear();
    overlap_sources.clear();
    own_pairs.clear();
    ++own_changes;
    tile_maps.clear();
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
    rb.transform().add_pose_listener(b);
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
    forget_component(b);
    auto erase = [b](std::vector<RigidBody::Backend*>& v) {
        v.erase(std::remove(v.begin(), v.end(), b), v.end());
    };
    erase(bodies);
    erase(dirty_bodies);
    erase(mass_dirty);
    erase(moved_bodies);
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
    c.transform().add_pose_listener(r);
    colliders.push_back(r);
    if (c.kind() == ColliderKind::TileMap) tile_maps.push_back(r);
    mark_dirty(r);
    return r;
}

void PhysicsWorld::Impl::remove_collider(Collider::Backend* c) {
    ++own_changes;  // and never a stale pointer in own_pairs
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
    erase(moved_colliders);
    erase(overlap_sources);
    erase(tile_maps);
    erase(buoyant);
    Collider* comp = c->component;
    if (comp) {
        comp->set_backend(nullptr);
        comp->transform().remove_pose_listener(c);
    }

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

void PhysicsWorld::Impl::forget_component(RigidBody::Backend* b) {
    if (b->component) b->component->transform().remove_pose_listener(b);
    b->component = nullptr;
}

void PhysicsWorld::Impl::forget_component(Collider::Backend* c) {
    if (c->component) c->component->transform().remove_pose_listener(c);
    c->component = nullptr;
}

void RigidBody::Backend::pose_changed() {
    if (moved) return;
    moved = true;
    world->moved_bodies.push_back(this);
}

void Collider::Backend::pose_changed() {
    if (moved) return;
    moved = true;
    world->moved_colliders.push_back(this);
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
void PhysicsWorld::sync() {
    impl_->sync();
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
    ++impl_->own_changes;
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

}  // namespace starhop::platform
