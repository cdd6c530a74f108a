// The barest keyboard hero: Sc_hero2's rules without the per-frame gate (it keeps steering after
// it has fallen out), dust, slides, the sprite mask or the slide's immunity to side hits; registered
// as "Sc_hero_old". It answers only the wall and hit messages.
#pragma once

#include "hero/hero_rules.h"

namespace starhop::hero {

const HeroRules& hero_old_rules();

}  // namespace starhop::hero
