// Damage, death and respawn, a piece of Sc_hero (its members are declared in Sc_hero.h and defined
// in hero_damage.cpp): health, the damage state in the sprite's alpha, invulnerability, hits and
// knock-back, checkpoints, death and its way out, the respawn.
#pragma once

#include "platform/behaviour.h"

namespace starhop::hero {

class Sc_hero;

// Registers the piece's messages and delayed calls (Sc_hero's registration runs it).
void register_hero_damage(platform::Registrar<Sc_hero>& r);

}  // namespace starhop::hero
