#include "hero/hero_shoot.h"

#include "hero/Sc_hero.h"
#include "platform/reflection.h"

namespace starhop::hero {

void HeroShoot::fire_button(Sc_hero&) {
    // Filled in with the shooting work: one star bullet per press of the on-screen fire button.
}

void HeroShoot::btnFireJoystick_down(Sc_hero& hero) {
    hero.statFireButtonDown = true;
}

void HeroShoot::btnFireJoystick_up(Sc_hero& hero) {
    hero.statFireButtonDown = false;
}

STARHOP_PART(Sc_hero, register_hero_shoot, piece(shooting, btnFireJoystick_down, btnFireJoystick_up));

}  // namespace starhop::hero
