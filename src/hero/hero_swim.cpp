#include "hero/hero_swim.h"

#include "hero/Sc_hero.h"
#include "platform/reflection.h"

namespace starhop::hero {

void HeroSwim::stroke_check(Sc_hero&) {
    // Filled in with the swimming work: the stroke animation and its splash.
}

void HeroSwim::jump_out(Sc_hero&) {
    // Filled in with the swimming work: the leap out of the water at the surface.
}

void HeroSwim::overlap_begin(Sc_hero&) {
    // Filled in with the swimming work: entering the water.
}

void HeroSwim::overlap_continue(Sc_hero&) {
    // Filled in with the swimming work: swimming while inside.
}

void HeroSwim::overlap_end(Sc_hero&) {
    // Filled in with the swimming work: leaving the water.
}

// The swimming messages go here: piece(swimming, hero_swim, ...).
STARHOP_PART(Sc_hero, register_hero_swim);

}  // namespace starhop::hero
