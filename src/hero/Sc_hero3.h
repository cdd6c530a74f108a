// The lightest of the keyboard heroes: Sc_hero registered as "Sc_hero3" with lighter rules. No
// on-screen controls, the walk follows how far the stick is pushed, a jump without the held rise,
// no sounds, every hit costs one point of health and never kills, and the death line takes a life
// and goes back to the world map. It still swims (without sounds) and shoots with "Fire1", without
// a magazine. Sc_hero2 and Sc_hero_old start from these rules.
#pragma once

#include "hero/hero_rules.h"

namespace starhop::hero {

const HeroRules& hero3_rules();

}  // namespace starhop::hero
