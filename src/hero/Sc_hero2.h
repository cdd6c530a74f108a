// Sc_hero3's rules, lighter still: registered as "Sc_hero2". The Space key jumps, the HUD is not told
// the health (which may sink below 0 without a death), play ends only below the bottom bound, and
// there is no water, no gun and no finish.
#pragma once

#include "hero/hero_rules.h"

namespace starhop::hero {

const HeroRules& hero2_rules();

}  // namespace starhop::hero
