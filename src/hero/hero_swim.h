// Swimming, a piece of Sc_hero with its own state: Sc_hero holds one as `swimming` and calls its
// steps from the late update and the water overlaps. Its messages are methods of this class that
// take the hero first, registered in hero_swim.cpp with piece(swimming, ...). The registered swim
// fields (topWaterSurface, isRenangBawah, delaySFXswim, watergroup, waterSplash, waterSplack,
// statCheckpointInWater) stay on Sc_hero, in the game's order.
//
// The water, not the hero, decides how deep the hero floats: it moves its buoyancy surface and tells
// the hero what to show. The hero's side is the swim pose and its splashes, the stroke and dive
// sounds, the light body in water, and the leap out once the water has lifted it to the top.
#pragma once

#include "platform/behaviour.h"

namespace starhop::hero {

class Sc_hero;

class HeroSwim {
  public:
    // Light in water, so the buoyancy floats it (also after a restart in water); the normal mass
    // is Sc_hero::defMassHero.
    static constexpr float kWaterMass = 0.1f;

    // Late update, step 3, while walking in water, and the water's "hero_swim" after a stroke: once
    // the stroke animation has played through (and the hero is not diving) it starts again with a
    // small splash.
    void stroke_check(Sc_hero& hero);
    // Late update, step 6, while swimming: the leap out at the surface.
    void jump_out(Sc_hero& hero);
    // Overlaps with "water_group".
    void overlap_begin(Sc_hero& hero);
    void overlap_continue(Sc_hero& hero);
    void overlap_end(Sc_hero& hero);

    // --- Messages from the water.
    // Put into the water (also without crossing the surface: an under-water start or restart).
    void hero_nyemplung_keair(Sc_hero& hero);
    // A stroke was made.
    void hero_swim(Sc_hero& hero);
    // Sinking, with the joystick's vertical value: below -0.4 it is a dive, with one splash a dive.
    void hero_swim_down(Sc_hero& hero, float r);
    // Touching ground while swimming down: the dive is over.
    void hero_swim_down_mentok_bawah(Sc_hero& hero);
    // The resting surface of the water, the height the hero may leap out from.
    void updateTopWaterSurface(Sc_hero& hero, float top);

    // --- The stroke animation's event: the stroke or dive sound and a small splash.
    void make_water_splack(Sc_hero& hero);
};

// Registers the piece's messages (Sc_hero's registration runs it).
void register_hero_swim(platform::Registrar<Sc_hero>& r);

}  // namespace starhop::hero
