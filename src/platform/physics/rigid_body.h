// A 2D rigid body on a scene object. Colliders on the object and on descendants without a body of
// their own belong to it.
#pragma once

#include <cstdint>

#include "platform/component.h"
#include "platform/math.h"

namespace starhop::platform {

enum class BodyType { Dynamic, Kinematic, Static };

const char* body_type_name(BodyType t);

// Constraint bits.
enum Constraint : uint32_t {
    kFreezeNone = 0,
    kFreezePositionX = 1u << 0,
    kFreezePositionY = 1u << 1,
    kFreezeRotation = 1u << 2,
};

class PhysicsWorld;

class RigidBody : public Component {
  public:
    STARHOP_COMPONENT(RigidBody)
    RigidBody() = default;
    RigidBody(const RigidBody& o);
    ~RigidBody() override;

    BodyType type() const { return type_; }
    void set_type(BodyType t);
    bool is_kinematic() const { return type_ == BodyType::Kinematic; }

    Vec2 velocity() const;
    void set_velocity(Vec2 v);
    float angular_velocity() const;  // degrees per second, counter-clockwise
    void set_angular_velocity(float deg_per_s);
    // Accumulated until the next physics step, then applied over that step (dv = F * step / mass).
    void add_force(Vec2 f);
    // An instant change of momentum (dv = impulse / mass).
    void add_impulse(Vec2 impulse);

    float gravity_scale() const { return gravity_scale_; }
    void set_gravity_scale(float g);
    float mass() const { return mass_; }
    void set_mass(float m);
    float linear_drag() const { return linear_drag_; }
    void set_linear_drag(float d);
    float angular_drag() const { return angular_drag_; }
    void set_angular_drag(float d);

    uint32_t constraints() const { return constraints_; }
    void set_constraints(uint32_t c);
    bool freeze_rotation() const { return (constraints_ & kFreezeRotation) != 0; }
    void set_freeze_rotation(bool on);

    // Continuous collision for fast bodies (bullets, the flung shell).
    bool bullet() const { return bullet_; }
    void set_bullet(bool on);

    void on_attach() override;
    void on_detach() override;
    void on_live_changed() override;

    // Backend state, owned by the physics world.
    struct Backend;
    Backend* backend() const { return backend_.value; }
    void set_backend(Backend* b) { backend_.value = b; }

  private:
    friend class PhysicsWorld;
    BodyType type_ = BodyType::Dynamic;
    Vec2 velocity_{0, 0};
    float angular_velocity_ = 0;
    Vec2 pending_force_{0, 0};
    float gravity_scale_ = 1;
    float mass_ = 1;
    float linear_drag_ = 0;
    float angular_drag_ = 0.05f;
    uint32_t constraints_ = kFreezeNone;
    bool bullet_ = false;
    NotCopied<Backend*> backend_;
};

}  // namespace starhop::platform
