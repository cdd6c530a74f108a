// Rigid bodies: settings kept on the component and mirrored into Box2D while simulated.
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "platform/physics/physics_internal.h"

namespace starhop::platform {

namespace {

// Floor under every mass used below, so that a mass of zero or less neither divides an impulse by
// zero nor reaches Box2D.
constexpr float kMinMass = 1e-4f;

b2BodyType to_b2(BodyType t) {
    switch (t) {
        case BodyType::Dynamic:
            return b2_dynamicBody;
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Static:
            return b2_staticBody;
    }
    return b2_dynamicBody;
}

}  // namespace

const char* body_type_name(BodyType t) {
    switch (t) {
        case BodyType::Dynamic:
            return "dynamic";
        case BodyType::Kinematic:
            return "kinematic";
        case BodyType::Static:
            return "static";
    }
    return "dynamic";
}

// The pending force and the backend pointer are left at their defaults, so a copy starts with no
// accumulated force and is not tied to the simulated body of its source.
RigidBody::RigidBody(const RigidBody& o)
    : Component(o),
      type_(o.type_),
      velocity_(o.velocity_),
      angular_velocity_(o.angular_velocity_),
      gravity_scale_(o.gravity_scale_),
      mass_(o.mass_),
      linear_drag_(o.linear_drag_),
      angular_drag_(o.angular_drag_),
      constraints_(o.constraints_),
      bullet_(o.bullet_) {}

// The backend belongs to the physics world, so it is not deleted here; the world is only told that
// its component is going away.
RigidBody::~RigidBody() {
    if (Backend* b = backend()) {
        b->world->forget_component(b);
        b->world->orphans = true;
    }
}

namespace {

// Null both without a backend and with a backend that has no body yet. The setters store their
// value first and write through only when this gives a body.
b2Body* sim(const RigidBody& r) {
    RigidBody::Backend* b = r.backend();
    return b ? b->body : nullptr;
}

}  // namespace

void RigidBody::set_type(BodyType t) {
    if (type_ == t) return;
    type_ = t;
    Backend* b = backend();
    if (!b || !b->body) return;
    // Box2D recomputes the mass from the fixtures when the type changes, so apply_mass has to come
    // after this call.
    b->body->SetType(to_b2(t));
    b->apply_settings();
    b->apply_mass();
    b->world->classes_dirty = true;
    ++b->world->own_changes;
}

// While simulated, the live Box2D value wins over the stored one. A static body without a
// simulated body reports zero, whatever velocity_ holds.
Vec2 RigidBody::velocity() const {
    if (b2Body* b = sim(*this)) return from_b2(b->GetLinearVelocity());
    return type_ == BodyType::Static ? Vec2(0, 0) : velocity_;
}

void RigidBody::set_velocity(Vec2 v) {
    // Frozen axes are cleared before the value is stored, so the field and the body agree: with X
    // frozen, (3, 4) becomes (0, 4).
    if (constraints_ & kFreezePositionX) v.x = 0;
    if (constraints_ & kFreezePositionY) v.y = 0;
    velocity_ = v;
    if (b2Body* b = sim(*this)) b->SetLinearVelocity(to_b2(v));
}

float RigidBody::angular_velocity() const {
    // Box2D works in radians; this class speaks degrees on both sides.
    if (b2Body* b = sim(*this)) return b->GetAngularVelocity() * kRad2Deg;
    return angular_velocity_;
}

void RigidBody::set_angular_velocity(float deg_per_s) {
    if (constraints_ & kFreezeRotation) deg_per_s = 0;
    angular_velocity_ = deg_per_s;
    if (b2Body* b = sim(*this)) b->SetAngularVelocity(deg_per_s * kDeg2Rad);
}

void RigidBody::add_force(Vec2 f) {
    pending_force_ += f;
}

void RigidBody::add_impulse(Vec2 impulse) {
    if (type_ != BodyType::Dynamic) return;
    if (b2Body* b = sim(*this)) {
        b->ApplyLinearImpulseToCenter(to_b2(impulse), true);
    } else {
        // With no body to push, the impulse becomes stored velocity at once: (6, 0) at mass 2 adds
        // (3, 0).
        velocity_ += impulse / std::max(mass_, kMinMass);
    }
}

void RigidBody::set_gravity_scale(float g) {
    gravity_scale_ = g;
    if (b2Body* b = sim(*this)) b->SetGravityScale(g);
}

void RigidBody::set_mass(float m) {
    if (mass_ == m) return;
    // Stored as given; the floor is applied where the mass is used.
    mass_ = m;
    if (Backend* b = backend()) b->apply_mass();
}

void RigidBody::set_linear_drag(float d) {
    linear_drag_ = d;
    // A negative drag stays readable in the field but reaches Box2D as 0, since negative damping
    // would speed the body up.
    if (b2Body* b = sim(*this)) b->SetLinearDamping(std::max(0.0f, d));
}

void RigidBody::set_angular_drag(float d) {
    angular_drag_ = d;
    if (b2Body* b = sim(*this)) b->SetAngularDamping(std::max(0.0f, d));
}

void RigidBody::set_constraints(uint32_t c) {
    if (constraints_ == c) return;
    // The XOR leaves only the bits that differ: from 1 to 5 it gives 4, a rotation change, while
    // from 1 to 3 it gives 2, which is not.
    bool rotation_changed = ((constraints_ ^ c) & kFreezeRotation) != 0;
    constraints_ = c;
    b2Body* b = sim(*this);
    if (!b) return;
    b2Vec2 v = b->GetLinearVelocity();
    if (c & kFreezePositionX) v.x = 0;
    if (c & kFreezePositionY) v.y = 0;
    b->SetLinearVelocity(v);
    if (rotation_changed) {
        // This also makes Box2D recompute the mass from the fixtures, hence the apply_mass that
        // follows.
        b->SetFixedRotation((c & kFreezeRotation) != 0);
        backend()->apply_mass();
    }
}

void RigidBody::set_freeze_rotation(bool on) {
    set_constraints(on ? (constraints_ | kFreezeRotation) : (constraints_ & ~kFreezeRotation));
}

void RigidBody::set_bullet(bool on) {
    bullet_ = on;
    if (b2Body* b = sim(*this)) b->SetBullet(on);
}

void RigidBody::on_attach() {
    engine().physics().body_changed(*this);
}

void RigidBody::on_detach() {
    engine().physics().body_removed(*this);
}

void RigidBody::on_live_changed() {
    engine().physics().body_changed(*this);
}

// ---------------------------------------------------------------------------------------------
// Backend

void RigidBody::Backend::apply_settings() {
    if (!body || !component) return;
    const RigidBody& r = *component;
    body->SetGravityScale(r.gravity_scale_);
    body->SetLinearDamping(std::max(0.0f, r.linear_drag_));
    body->SetAngularDamping(std::max(0.0f, r.angular_drag_));
    body->SetFixedRotation((r.constraints_ & kFreezeRotation) != 0);
    body->SetBullet(r.bullet_);
    // Keeps a resting body awake and simulated.
    body->SetSleepingAllowed(false);
}

// Works out min_extent for every body type, then the mass data for dynamic bodies only. Call it
// again after anything that makes Box2D reset the mass. The dirty flag is cleared even when there
// is no body to update.
void RigidBody::Backend::apply_mass() {
    mass_dirty = false;
    if (!body || !component) return;
    // The smallest half size of its colliders, for the fast-body check: of each collider as a
    // whole, since a capsule's box between its round ends or a triangle of a split polygon can be
    // far thinner than the collider.
    min_extent = 0;
    for (const Collider::Backend* c : colliders) {
        // An inside-out box, so the first point replaces both corners. If it is still inside out
        // afterwards, no solid circle or polygon was found.
        b2Vec2 lo(FLT_MAX, FLT_MAX), hi(-FLT_MAX, -FLT_MAX);
        for (const b2Fixture* f : c->fixtures) {
            if (f->IsSensor()) continue;
            const b2Shape* s = f->GetShape();
            if (s->GetType() == b2Shape::e_circle) {
                const b2Vec2 p = static_cast<const b2CircleShape*>(s)->m_p;
                lo = b2Min(lo, p - b2Vec2(s->m_radius, s->m_radius));
                hi = b2Max(hi, p + b2Vec2(s->m_radius, s->m_radius));
            } else if (s->GetType() == b2Shape::e_polygon) {
                const auto* poly = static_cast<const b2PolygonShape*>(s);
                for (int i = 0; i < poly->m_count; ++i) {
                    lo = b2Min(lo, poly->m_vertices[i]);
                    hi = b2Max(hi, poly->m_vertices[i]);
                }
            }
        }
        if (lo.x > hi.x) continue;  // edges, chains or triggers only
        // A collider 2 wide and 0.5 high gives 0.25; a further circle of radius 0.1 lowers
        // min_extent to 0.1. Zero means none found so far.
        float e = 0.5f * std::min(hi.x - lo.x, hi.y - lo.y);
        min_extent = min_extent == 0 ? e : std::min(min_extent, e);
    }
    if (body->GetType() != b2_dynamicBody) return;
    // The mass is the component's; the centre and the spread of it come from the solid shapes.
    const float m = std::max(component->mass_, kMinMass);
    float total = 0;
    b2Vec2 center(0, 0);
    float inertia = 0;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        if (f->IsSensor()) continue;
        b2MassData fm;
        // Density 1 makes each mass equal to the shape's area, so larger shapes weigh more in the
        // centre. The inertia returned is about the body origin, not the shape's centre.
        f->GetShape()->ComputeMass(&fm, 1.0f);
        total += fm.mass;
        center += fm.mass * fm.center;
        inertia += fm.I;
    }
    b2MassData md;
    if (total > 0) {
        center *= 1.0f / total;
        // Moves the inertia from the origin to the centre, scales it to the wanted mass, then
        // moves it back, as b2MassData expects it about the origin. With total 2, centre (3, 0),
        // inertia 20 and m 4: 20 - 18 = 2, then 2 * 2 + 36 = 40. The small floor keeps rounding
        // from making it zero or negative.
        float about_center = inertia - total * b2Dot(center, center);
        md.mass = m;
        md.center = center;
        md.I = std::max(about_center, 1e-9f) * (m / total) + m * b2Dot(center, center);
    } else {
        // No area (no shapes, or only edges): a small disc at the origin.
        md.mass = m;
        md.center.SetZero();
        // Half of m times r squared, with a radius of 0.5.
        md.I = 0.125f * m;
    }
    body->SetMassData(&md);
}

}  // namespace starhop::platform
