// The step: forces and constraints before Box2D, frozen axes and the write-back after it.
#include <algorithm>

#include "platform/physics/physics_internal.h"

namespace starhop::platform {

void PhysicsWorld::step(float dt) {
    if (!(dt > 0)) return;
    Impl& m = *impl_;
    m.last_dt = dt;
    m.sync();
    if (m.classes_dirty) m.classify();
    m.pre_step(dt);
    m.apply_buoyancy(dt);
    // Contacts for fixtures that moved or appeared since the last step exist before Box2D
    // updates them, so a pair never misses a step because of a rebuild or a teleport.
    const_cast<b2ContactManager&>(m.world->GetContactManager()).FindNewContacts();
    m.world->Step(dt, std::max(1, settings_.velocity_iterations), std::max(1, settings_.position_iterations));
    m.post_step();
    m.diff_and_deliver();
}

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
        // A kinematic body under way moves during the step.
        if (type == b2_kinematicBody && (v.x != 0 || v.y != 0 || body->GetAngularVelocity() != 0))
            ++own_changes;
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

void PhysicsWorld::Impl::post_step() {
    for (RigidBody::Backend* b : bodies) {
        if (!b->body || !b->component) continue;
        uint32_t k = b->component->constraints();
        if (!(k & (kFreezePositionX | kFreezePositionY)) || b->body->GetType() == b2_staticBody) continue;
        b2Vec2 p = b->body->GetPosition();
        b2Vec2 held = p;
        if (k & kFreezePositionX) held.x = b->frozen_position.x;
        if (k & kFreezePositionY) held.y = b->frozen_position.y;
        if (held.x != p.x || held.y != p.y) {
            b->body->SetTransform(held, b->body->GetAngle());
            if (b->body->GetType() != b2_dynamicBody) ++own_changes;
        }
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

}  // namespace starhop::platform
