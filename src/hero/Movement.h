// A practice mover: bounces inside the rectangle from minPos to maxPos, moveSpeed along each axis
// every physics step, turning back on each side it reaches.
#pragma once

#include "platform/behaviour.h"
#include "platform/math.h"

namespace starhop::hero {

class Movement : public platform::Behaviour {
  public:
    platform::Vec2 minPos{0, 0};  // (scene) lower-left corner
    platform::Vec2 maxPos{0, 0};  // (scene) upper-right corner
    float moveSpeed = 0.04f;      // units per physics step along each axis
    platform::Vec2 pos{0, 0};
    platform::Vec2 direction{1, 1};

    void on_created() override;
    void on_physics_step() override;
};

}  // namespace starhop::hero
