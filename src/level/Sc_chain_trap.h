// A chain with a ball on its end, hung from the pivot child "pusat_chain": it spins round by speed
// degrees a frame, or swings between 90 and 270 degrees through 180 (hanging straight down), easing
// towards each end and turning back about 7 degrees before it. The ball is Sc_chain_ball.
#pragma once

#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/value.h"

namespace starhop::level {

class Sc_chain_trap : public platform::Behaviour {
  public:
    // --- Fields, in the game's order. (scene) marks values a scene may set.
    platform::ObjRef pusat;                // child "pusat_chain", the pivot
    platform::Vec3 targetPutar{0, 0, 90};  // the rotation the swing is heading for
    bool isGoyangKiri = false;             // (scene) swinging towards the 270-degree end
    float speed = 1.5f;                    // (scene) swing: easing per second; spin: degrees per frame
    bool isRotate = false;                 // (scene) spin instead of swing

    void on_first_frame() override;
    void on_update() override;
};

}  // namespace starhop::level
