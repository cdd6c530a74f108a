// The shadow's straight dash ("gerakkan1"), a piece of Sc_boss_shadow: every attack frame it runs
// ahead at speedAttack (15, or 20 once a fast dash has been chosen) with its looping dash sound, and
// rams the first wall it meets.
#pragma once

namespace starhop::bosses {

class Sc_boss_shadow;

void shadow_dash(Sc_boss_shadow& b);

}  // namespace starhop::bosses
