// A body of water: floats the dynamic bodies inside the trigger colliders of its object.
//
// The surface is a horizontal line at `surface_level` in the object's local frame, so it moves
// with the object. Below it, each solid collider of a dynamic body feels an upward force of
// density * submerged area * |gravity|, applied at the centre of the submerged part, plus drag
// and the flow, both growing with the submerged part up to full strength once a tenth of the body
// is under. A body floats where its weight

// (mass * gravity scale * |gravity|) equals that force, so light bodies ride near the surface
// and heavy ones sink.
#pragma once

#include "platform/component.h"
#include "platform/math.h"

namespace starhop::platform {

class BuoyancyArea : public Component {
  public:
    STARHOP_COMPONENT(BuoyancyArea)
    BuoyancyArea() = default;
    BuoyancyArea(const BuoyancyArea& o) = default;
    ~BuoyancyArea() override;

    // Height of the surface above the object's origin, in its local frame.
    float surface_level() const { return surface_level_; }
    void set_surface_level(float y) { surface_level_ = y; }
    // The surface in world space.
    float surface_world_y() const;

    // Mass per unit of area of the fluid.
    float density() const { return density_; }
    void set_density(float d) { density_ = d; }
    // Drag rates (1/s): how fast a body's linear and angular velocity relax in the fluid.
    float linear_damping() const { return linear_damping_; }
    void set_linear_damping(float d) { linear_damping_ = d; }
    float angular_damping() const { return angular_damping_; }
    void set_angular_damping(float d) { angular_damping_ = d; }
    // A push (force) along a world direction given in degrees, counter-clockwise from +x.
    float flow_angle() const { return flow_angle_; }
    void set_flow_angle(float deg) { flow_angle_ = deg; }
    float flow_magnitude() const { return flow_magnitude_; }
    void set_flow_magnitude(float f) { flow_magnitude_ = f; }

    void on_attach() override;
    void on_detach() override;

  private:
    float surface_level_ = 0;
    float density_ = 2;
    float linear_damping_ = 10;
    float angular_damping_ = 3;
    float flow_angle_ = 0;
    float flow_magnitude_ = 0;
};

}  // namespace starhop::platform
