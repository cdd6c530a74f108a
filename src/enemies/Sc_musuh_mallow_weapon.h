// The weapon thrower's thrown weapon: launched straight up by its body, spinning, and drawn in a
// straight line towards where the hero was when it appeared, at the distance to the hero per
// second (at most `jarakMaxHero`), so it arcs onto that point in about a second. It hurts the hero
// itself and bursts on the hero or on the ground; gone after 3 s in any case.
#pragma once

#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/physics/rigid_body.h"
#include "platform/value.h"

namespace starhop::enemies {

class Sc_musuh_mallow_weapon : public platform::Behaviour {
  public:
    platform::CompRef<platform::RigidBody> rb;  // own
    platform::ObjRef hero;                      // "hero"
    float highPass = 15;                        // (scene) upward launch speed
    float jarakHero = 0;                        // pull speed, set on the first frame
    int hitEfc = 1;                             // (scene) damage
    float jarakMaxHero = 10;                    // (scene) cap of the pull speed
    platform::Vec2 targetHero{0, 0};            // the hero's position on the first frame
    platform::TemplateRef preHit;               // (scene) burst

    void on_first_frame() override;
    void on_update() override;
    void on_overlap_begin(platform::Collider& other) override;

  private:
    void burst();

    bool spent_ = false;  // burst already: a second overlap in the same step does nothing
};

}  // namespace starhop::enemies
