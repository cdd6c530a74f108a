// A platform on a fixed cycle from the level start, whatever the hero does: it shows up (drawn and
// solid) in a one-second window near the start of each cycle and vanishes in another one later;
// between the windows it keeps its state. With the defaults: 4 s there, 11 s gone, every 15 s.
#pragma once

#include "platform/behaviour.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite_renderer.h"

namespace starhop::level {

class Sc_platform_hilang : public platform::Behaviour {
  public:
    // --- Fields, in the game's order. (scene) marks values a scene may set.
    int waktuDef = 15;     // (scene) cycle length, seconds
    int waktuMuncul = 14;  // (scene) it shows up while between this and one second more remain
    int waktuHilang = 10;  // (scene) it vanishes while between this and one second more remain
    float countWaktu = 0;  // seconds left in the cycle
    platform::CompRef<platform::SpriteRenderer> spr;  // own
    platform::CompRef<platform::BoxCollider> col;     // own

    void on_first_frame() override;
    void on_physics_step() override;

  private:
    void show(bool on);
};

}  // namespace starhop::level
