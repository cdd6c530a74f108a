// Swimming, a piece of Sc_hero with its own state: Sc_hero holds one as `swimming` and calls its
// steps from the late update and the water overlaps. Its messages are methods of this class that
// take the hero first, registered in hero_swim.cpp with piece(swimming, ...). The registered swim
// fields (topWaterSurface, isRenangBawah, delaySFXswim, watergroup, waterSplash, waterSplack,
// statCheckpointInWater) stay on Sc_hero, in the game's order.
#pragma once

#include "platform/behaviour.h"

namespace starhop::hero {

class Sc_hero;

class HeroSwim {
  public:
    // Late update, step 3, while walking in water: the stroke check.
    void stroke_check(Sc_hero& hero);
    // Late update, step 6, while swimming: the leap out at the surface.
    void jump_out(Sc_hero& hero);
    // Overlaps with "water_group".
    void overlap_begin(Sc_hero& hero);
    void overlap_continue(Sc_hero& hero);
    void overlap_end(Sc_hero& hero);
};

// Registers the piece's messages (Sc_hero's registration runs it).
void register_hero_swim(platform::Registrar<Sc_hero>& r);

}  // namespace starhop::hero
