// Stand-in for the physics layer: bodies keep their values, nothing is simulated, rays hit nothing.
#include "platform/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

namespace starhop::platform {

// Implements the physics classes without a simulation: setters write the component's own fields
// and getters read them back, while the step does nothing and the queries return empty results.
// The layer matrix is the one piece of world state that is kept up, through configure,
// set_layers_collide and reset. Impl and the two Backend types are empty but still defined, since
// a smart pointer such as std::unique_ptr can only destroy a complete type.
struct PhysicsWorld::Impl {};
struct RigidBody::Backend {};
struct Collider::Backend {};

const char* body_type_name(BodyType t) {
    switch (t) {
        case BodyType::Dynamic:
            return "dynamic";
        case BodyType::Kinematic:
            return "kinematic";
        case BodyType::Static:
            return "static";
    }
    // Reached only by a value outside the enumerators, such as a cast integer. With no default
    // case in the switch, compilers can warn when a new enumerator is not handled.
    return "dynamic";
}

const char* collider_kind_name(ColliderKind k) {
    switch (k) {
        case ColliderKind::Box:
            return "box";
        case ColliderKind::Circle:
            return "circle";
        case ColliderKind::Capsule:
            return "capsule";
        case ColliderKind::Polygon:
            return "polygon";
        case ColliderKind::Edge:
            return "edge";
        case ColliderKind::TileMap:
            return "tilemap";
    }
    return "box";
}

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine) {}
PhysicsWorld::~PhysicsWorld() = default;
// Replaces the live matrix as well as the settings, so pairs switched earlier with
// set_layers_collide are lost.
void PhysicsWorld::configure(const PhysicsSettings& s) {
    settings_ = s;
    layer_matrix_ = s.layer_matrix;
}
void PhysicsWorld::step(float) {}
std::optional<RayHit> PhysicsWorld::raycast(Vec2, Vec2, float, uint32_t) {
    return std::nullopt;
}
std::vector<RayHit> PhysicsWorld::raycast_all(Vec2, Vec2, float, uint32_t) {
    return {};
}
std::vector<Collider*> PhysicsWorld::overlap_point(Vec2, uint32_t) {
    return {};
}
std::vector<Collider*> PhysicsWorld::overlap_box(const Rect&, uint32_t) {
    return {};
}
// Writes both rows to keep the matrix symmetric: for layers 3 and 5, row 3 changes bit 5 and row 5
// changes bit 3. A layer outside 0 to 31 leaves everything as it was.
void PhysicsWorld::set_layers_collide(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    // The unsigned 1u keeps the shift well defined up to bit 31.
    auto bit = [](int n) { return 1u << n; };
    if (collide) {
        layer_matrix_[static_cast<size_t>(a)] |= bit(b);
        layer_matrix_[static_cast<size_t>(b)] |= bit(a);
    } else {
        layer_matrix_[static_cast<size_t>(a)] &= ~bit(b);
        layer_matrix_[static_cast<size_t>(b)] &= ~bit(a);
    }
}
// Looks at row a only, which relies on both rows agreeing; a matrix given to configure is taken as
// it comes.
bool PhysicsWorld::layers_collide(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (layer_matrix_[static_cast<size_t>(a)] >> b) & 1u;
}
void PhysicsWorld::reset() {
    layer_matrix_ = settings_.layer_matrix;
}
void PhysicsWorld::body_changed(RigidBody&) {}
void PhysicsWorld::body_removed(RigidBody&) {}
void PhysicsWorld::collider_changed(Collider&) {}
void PhysicsWorld::collider_removed(Collider&) {}

// Members not listed here, such as pending_force_, get their defaults, so a copy does not inherit
// force gathered by the source.
RigidBody::RigidBody(const RigidBody& o)
    : Component(o),
      type_(o.type_),
      velocity_(o.velocity_),
      gravity_scale_(o.gravity_scale_),
      mass_(o.mass_),
      linear_drag_(o.linear_drag_),
      angular_drag_(o.angular_drag_),
      constraints_(o.constraints_),
      bullet_(o.bullet_) {}
RigidBody::~RigidBody() = default;
void RigidBody::set_type(BodyType t) {
    type_ = t;
}
Vec2 RigidBody::velocity() const {
    return velocity_;
}
void RigidBody::set_velocity(Vec2 v) {
    velocity_ = v;
}
float RigidBody::angular_velocity() const {
    return angular_velocity_;
}
void RigidBody::set_angular_velocity(float d) {
    angular_velocity_ = d;
}
// Only adds to the sum; velocity_ stays as it is because step integrates nothing.
void RigidBody::add_force(Vec2 f) {
    pending_force_ += f;
}
// Takes effect at once, unlike a force: an impulse of 6 on a mass of 2 adds 3 to the velocity.
void RigidBody::add_impulse(Vec2 i) {
    velocity_ += i / mass_;
}
void RigidBody::set_gravity_scale(float g) {
    gravity_scale_ = g;
}
void RigidBody::set_mass(float m) {
    mass_ = m;
}
void RigidBody::set_linear_drag(float d) {
    linear_drag_ = d;
}
void RigidBody::set_angular_drag(float d) {
    angular_drag_ = d;
}
void RigidBody::set_constraints(uint32_t c) {
    constraints_ = c;
}
// Touches the rotation flag alone, so frozen position axes stay frozen.
void RigidBody::set_freeze_rotation(bool on) {
    constraints_ = on ? (constraints_ | kFreezeRotation) : (constraints_ & ~kFreezeRotation);
}
void RigidBody::set_bullet(bool on) {
    bullet_ = on;
}
void RigidBody::on_attach() {}
void RigidBody::on_detach() {}
void RigidBody::on_live_changed() {}

Collider::~Collider() = default;
void Collider::set_trigger(bool on) {
    trigger_ = on;
}
void Collider::set_offset(Vec2 o) {
    offset_ = o;
}
void Collider::set_friction(float f) {
    friction_ = f;
}
void Collider::set_bounciness(float b) {
    bounciness_ = b;
}
Rect Collider::bounds() const {
    return {};
}
// Answered from the scene hierarchy, so it needs no simulated record.
RigidBody* Collider::attached_body() const {
    return object().get_component_in_parent<RigidBody>();
}
void Collider::on_attach() {}
void Collider::on_detach() {}
void Collider::on_live_changed() {}
void Collider::shape_changed() {}
void BoxCollider::set_size(Vec2 s) {
    size_ = s;
}
void CircleCollider::set_radius(float r) {
    radius_ = r;
}
void CapsuleCollider::set_size(Vec2 s) {
    size_ = s;
}
void CapsuleCollider::set_direction(CapsuleDirection d) {
    direction_ = d;
}
void PolygonCollider::set_points(std::vector<Vec2> p) {
    points_ = std::move(p);
}
void EdgeCollider::set_points(std::vector<Vec2> p) {
    points_ = std::move(p);
}

}  // namespace starhop::platform
