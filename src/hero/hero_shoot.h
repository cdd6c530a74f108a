// Shooting, a piece of Sc_hero with its own state: Sc_hero holds one as `shooting` and calls its
// step from the late update. Its messages are methods of this class that take the hero first,
// registered in hero_shoot.cpp with piece(shooting, ...). The registered fire fields (fireball,
// objFireBall, activeFireBall, bulletStar, statFireButtonDown) stay on Sc_hero, in the game's order.
//
// A press of the on-screen fire button (X, Left Ctrl and the gamepad's X press it too) fires one
// star bullet from the hero's child "posbullet" when the HUD's magazine ("cvs_ui/Panel/barFire")
// has a shot and is not reloading, and plays the empty click otherwise. Holding the button does
// not repeat. The bullet is removed 5 s later if nothing stopped it.
#pragma once

#include "platform/behaviour.h"
#include "platform/object_ref.h"

namespace starhop::hero {

class Sc_hero;
class Sc_bar_fire;

class HeroShoot {
  public:
    static constexpr float kBulletLifetime = 5;  // seconds

    // Late update, step 12: the on-screen fire button (a lighter controller's rules may name the
    // "Fire1" button, or no gun).
    void fire_button(Sc_hero& hero);

    // On-screen fire button of the HUD (messages).
    void btnFireJoystick_down(Sc_hero& hero);
    void btnFireJoystick_up(Sc_hero& hero);

  private:
    // A star bullet from "posbullet", gone after kBulletLifetime.
    void shoot(Sc_hero& hero);
    // The HUD's magazine, found on the first shot (nullptr in a scene without one).
    Sc_bar_fire* bar(Sc_hero& hero);
    platform::CompRef<Sc_bar_fire> bar_;
};

// Registers the piece's messages (Sc_hero's registration runs it).
void register_hero_shoot(platform::Registrar<Sc_hero>& r);

}  // namespace starhop::hero
