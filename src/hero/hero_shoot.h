// Shooting, a piece of Sc_hero with its own state: Sc_hero holds one as `shooting` and calls its
// step from the late update. Its messages are methods of this class that take the hero first,
// registered in hero_shoot.cpp with piece(shooting, ...). The registered fire fields (fireball,
// objFireBall, activeFireBall, bulletStar, statFireButtonDown) stay on Sc_hero, in the game's order.
#pragma once

#include "platform/behaviour.h"

namespace starhop::hero {

class Sc_hero;

class HeroShoot {
  public:
    // Late update, step 12: the on-screen fire button.
    void fire_button(Sc_hero& hero);

    // On-screen fire button of the HUD (messages).
    void btnFireJoystick_down(Sc_hero& hero);
    void btnFireJoystick_up(Sc_hero& hero);
};

// Registers the piece's messages (Sc_hero's registration runs it).
void register_hero_shoot(platform::Registrar<Sc_hero>& r);

}  // namespace starhop::hero
