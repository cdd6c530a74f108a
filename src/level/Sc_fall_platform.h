// A platform that shakes once the hero has stood on it, falls 99 frames later and is back in its
// place 5 s after it began to fall. Stepping off does not stop it. Falling, it passes through the
// ground it meets.
#pragma once

#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"

namespace starhop::level {

class Sc_fall_platform : public platform::Behaviour {
  public:
    // --- Fields, in the game's order. (scene) marks values a scene may set.
    platform::Vec2 posAwal{0, 0};               // its place, first frame
    bool statKeInjek = false;                   // stood on
    int delayJatuh = 100;                       // (scene) frames from the first touch to the fall, plus one
    platform::CompRef<platform::RigidBody> rb;  // own, static
    platform::CompRef<platform::BoxCollider> colider;  // own
    bool isFalling = false;

    void on_first_frame() override;
    void on_update() override;
    void on_contact_begin(const platform::Collision& c) override;

    // Delayed call: back in its place, solid, waiting.
    void reset_posisi();
    void platform_zigzag_jalan();  // accepted: the platform waits for a landing instead

  private:
    void pass_through_ground();

    int delayJatuhAwal_ = 100;  // the scene's delayJatuh, for every later landing
};

}  // namespace starhop::level
