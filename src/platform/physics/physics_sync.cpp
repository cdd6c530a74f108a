// Bringing Box2D up to date with the scene: bodies and colliders (re)built, transform writes
// carried over, the lists of colliders that need our own attention.
#include <algorithm>
#include <cfloat>

#include "platform/physics/physics_internal.h"
#include "platform/physics/tile_map_collider.h"
#include "platform/render/tile_map.h"

namespace starhop::platform {

// Brings the Box2D world in line with the scene by draining queues in a fixed order. Bodies are
// created or destroyed first, because that marks colliders dirty; then orphaned records go, moved
// bodies are teleported, and tile maps and moved colliders are checked. Dirty colliders are
// rebuilt after those checks, which may add to them, and the mass updates queued by rebuilds come
// last. The step calls classify afterwards if classes_dirty is set, to choose the colliders from
// which overlaps Box2D does not report are searched.
void PhysicsWorld::Impl::sync() {
    if (!dirty_bodies.empty()) {
        std::vector<RigidBody::Backend*> list;
        // Swapping the queue out means a record marked during the loop lands in the fresh queue
        // and cannot disturb this iteration.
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
        // Collected first because remove_body erases from bodies, which would invalidate a loop
        // running over it.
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
    // Transform writes: only the records their transforms queued, in registration order (the
    // order of the teleports decides the order Box2D finds new contacts in).
    auto by_serial = [](const auto* x, const auto* y) { return x->serial < y->serial; };
    if (!moved_bodies.empty()) {
        std::sort(moved_bodies.begin(), moved_bodies.end(), by_serial);
        for (RigidBody::Backend* b : moved_bodies) {
            b->moved = false;
            // write_back stores the version its own transform writes produced, so a body queued by
            // those writes alone is passed over here.
            if (b->body && b->component && b->transform->pose_version() != b->synced_version)
                check_body_pose(b);
        }
        moved_bodies.clear();
    }
    // Comes after the pose checks, since they can find a reparented body and set the flag.
    if (nesting_dirty) refresh_nesting();
    for (Collider::Backend* c : tile_maps) {
        // A dirty map is skipped because its rebuild reads the tile version anyway.
        if (c->component && !c->dirty) check_tiles(c);
    }
    if (!moved_colliders.empty()) {
        std::sort(moved_colliders.begin(), moved_colliders.end(), by_serial);
        for (Collider::Backend* c : moved_colliders) {
            c->moved = false;
            if (c->component && !c->dirty) check_collider_pose(c);
        }
        moved_colliders.clear();
    }

    if (!dirty_colliders.empty()) {
        std::vector<Collider::Backend*> list;
        list.swap(dirty_colliders);
        for (Collider::Backend* c : list) {
            c->dirty = false;
            rebuild_collider(c);
        }
    }
    // Has to follow the rebuilds: fixtures dropped or added there queue their body, and the flag
    // in mark_mass_dirty keeps it to one entry however many of its colliders changed.
    if (!mass_dirty.empty()) {
        std::vector<RigidBody::Backend*> list;
        list.swap(mass_dirty);
        for (RigidBody::Backend* b : list)
            b->apply_mass();
    }
}

// Compares whether a Box2D body should exist with whether it does, and does nothing when the two
// agree. A record without a component counts as not live.
void PhysicsWorld::Impl::update_body(RigidBody::Backend* b) {
    bool live = b->component && b->component->is_live();
    if (live && !b->body) {
        create_body(b);
    } else if (!live && b->body) {
        destroy_body(b);
        // destroy_body marks just the colliders attached to the body; this also reaches those in
        // the subtree that had no fixtures on it.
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
    // Picks up what destroy_body saved through keep_velocity, so a body taken out and put back
    // carries on at its old speed.
    def.linearVelocity = to_b2(RigidBody::Backend::stored_velocity(rb));
    // The component holds degrees per second and Box2D wants radians: 180 becomes about 3.14.
    def.angularVelocity = RigidBody::Backend::stored_angular_velocity(rb) * kDeg2Rad;
    def.allowSleep = false;
    def.awake = true;
    def.userData.pointer = reinterpret_cast<uintptr_t>(b);
    b->body = world->CreateBody(&def);
    b->apply_settings();
    // Recording the pose and version the body was built from keeps the next sync from treating it
    // as teleported.
    b->written = f;
    b->own = local_to_frame(t, f);
    b->synced_version = t.pose_version();
    // Colliders below may so far be static or without fixtures; marking them lets the rebuild
    // later in the same sync attach them to this body.
    mark_subtree_dirty(rb.object());
    mark_mass_dirty(b);
    nesting_dirty = true;
    classes_dirty = true;
}

// Everything read from the Box2D body, its velocity and its type, must be read before DestroyBody
// frees it. Clearing fixtures and body on each collider keeps the later drop_fixtures from
// destroying those fixtures a second time.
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
    if (b->body->GetType() != b2_dynamicBody) ++own_changes;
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
    // Compared with a tolerance, since recomputing the remainder after a plain move or turn can
    // differ by rounding, and that must not rebuild the shapes.
    if (!own.near(b->own)) {
        // Scaled or mirrored: its shapes change.
        b->own = own;
        for (Collider::Backend* c : b->colliders)
            mark_dirty(c);
    }
    // The new version may come from reparenting, so the parent chain is walked again. The full
    // refresh is requested only if the result differs, which spares ordinary moves a pass over all
    // bodies.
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
    // A write that leaves the planar pose alone, such as a change of z, ends here without a
    // teleport.
    if (f.position.x != b->written.position.x || f.position.y != b->written.position.y ||
        f.angle != b->written.angle) {
        if (b->body->GetType() != b2_dynamicBody) ++own_changes;
        b->body->SetTransform(f.position, f.angle);
        b->written = f;
    }
}

// Nested means that some ancestor has a simulated body, while depth counts all ancestors. A body
// two levels below a ship with a body, through a plain arm object, has depth 2 and is nested.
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
    // An ancestor always has the smaller depth, so post_step writes it before its descendants:
    // depths 3, 1, 2 become 1, 2, 3. The stable sort keeps registration order among equals.
    std::stable_sort(
        nested.begin(), nested.end(),
        [](const RigidBody::Backend* x, const RigidBody::Backend* y) { return x->depth < y->depth; });
}

// A missing map counts as version 0, the same value rebuild_collider stores, so a collider without
// a map is not rebuilt on every sync.
void PhysicsWorld::Impl::check_tiles(Collider::Backend* c) {
    const TileMap* map = static_cast<TileMapCollider&>(*c->component).tile_map();
    if ((map ? map->version() : 0) != c->tile_version) mark_dirty(c);
}

// Decides between a full rebuild and a cheap move. Storing the version before the tests means one
// transform write is looked at once.
void PhysicsWorld::Impl::check_collider_pose(Collider::Backend* c) {
    Collider& col = *c->component;
    // Out with a body that is not simulated: still looked at, in case it is moved under another body.
    bool parked = !c->body && c->rigid_body && col.is_live();
    if (!parked && !c->body) return;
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
        // Uses the Box2D pose, which sync has already teleported if the body moved. A body going
        // from x 2 to 5 with its child going from 3 to 6 keeps an offset of 1, so nothing is
        // rebuilt.
        Frame2 bf{c->body->GetPosition(), c->body->GetAngle()};
        if (!local_to_frame(t, bf).near(c->rel)) mark_dirty(c);
        return;
    }
    Frame2 f = object_frame(t);
    if (!local_to_frame(t, f).near(c->rel)) {
        mark_dirty(c);
        return;
    }
    // Only position or angle changed, so the static body is moved and its fixtures are kept.
    c->own_body->SetTransform(f.position, f.angle);
    ++own_changes;
}

// Leaves own_body alive so that a rebuild can reuse it. The owner's mass is queued before the link
// to it is cleared.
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
    // Counts the side being left, before drop_fixtures clears body; the test after the fixtures
    // are created counts the side being joined. Going from a static to a dynamic body is counted
    // here only.
    if (c->body && c->body->GetType() != b2_dynamicBody) ++own_changes;
    drop_fixtures(c);
    classes_dirty = true;
    if (!c->component) return;
    Collider& col = *c->component;
    Transform& t = col.transform();
    if (col.kind() == ColliderKind::TileMap) {
        const TileMap* map = static_cast<TileMapCollider&>(col).tile_map();
        c->tile_version = map ? map->version() : 0;
    }
    // From here to rigid_body the record takes a snapshot of the component; the layer filter and
    // the pose checks read these copies, so a change to the layer or trigger shows up only after a
    // rebuild.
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
        // True when the collider sits on a descendant of the body's object; its offset can then
        // change without the body moving, so check_collider_pose has to watch it.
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
        // CreateFixture clones the shape, so s need only live for this call.
        fd.shape = &s;
        fd.density = 1;
        // Negative values are raised to zero: a friction of -0.5 is passed on as 0.
        fd.friction = std::max(0.0f, col.friction());
        fd.restitution = std::max(0.0f, col.bounciness());
        fd.isSensor = col.is_trigger();
        fd.userData.pointer = reinterpret_cast<uintptr_t>(c);
        // Our layer filter decides pairs, so Box2D's group is free to carry the layer: queries pass
        // over shapes on other layers without a look at their records.
        fd.filter.groupIndex = static_cast<int16>(c->layer);
        c->fixtures.push_back(c->body->CreateFixture(&fd));
    });
    if (c->body->GetType() != b2_dynamicBody) ++own_changes;
    if (col.kind() == ColliderKind::TileMap) {
        // The box around the outlines in the body frame: a point outside it is in no cell.
        c->tile_bounds.lowerBound.Set(FLT_MAX, FLT_MAX);
        c->tile_bounds.upperBound.Set(-FLT_MAX, -FLT_MAX);
        for (const b2Fixture* f : c->fixtures) {
            // The cast is unchecked and depends on for_each_shape producing only chain shapes for
            // a tile map.
            const auto* chain = static_cast<const b2ChainShape*>(f->GetShape());
            for (int i = 0; i < chain->m_count; ++i) {
                c->tile_bounds.lowerBound = b2Min(c->tile_bounds.lowerBound, chain->m_vertices[i]);
                c->tile_bounds.upperBound = b2Max(c->tile_bounds.upperBound, chain->m_vertices[i]);
            }
        }
    }
}

void PhysicsWorld::Impl::classify() {
    classes_dirty = false;
    ++own_changes;
    // Two ways to find every pair Box2D leaves out (neither side dynamic, one a trigger, one with
    // a body): start from the triggers or start from the non-dynamic bodies. Take the shorter list.
    size_t triggers = 0, bodied = 0;
    // A collider without fixtures cannot overlap anything, so it is neither counted nor listed.
    auto non_dynamic = [](const Collider::Backend* c) {
        return c->body && !c->fixtures.empty() && c->body->GetType() != b2_dynamicBody;
    };
    for (const Collider::Backend* c : colliders) {
        if (!non_dynamic(c)) continue;
        if (c->trigger) ++triggers;
        if (c->owner) ++bodied;
    }
    // Each wanted pair holds both a trigger and a collider with a body, so either list reaches it.
    // With 2 triggers and 40 bodied colliders the search starts from the 2; a tie goes to the
    // triggers.
    bool by_trigger = triggers <= bodied;
    overlap_sources.clear();
    for (Collider::Backend* c : colliders) {
        if (!c->component || !non_dynamic(c)) continue;
        if (by_trigger ? c->trigger : c->owner != nullptr) overlap_sources.push_back(c);
    }
}

}  // namespace starhop::platform
