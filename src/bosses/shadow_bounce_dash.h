// The shadow's bouncing dash ("gerakkan2"), a piece of Sc_boss_shadow: every attack frame it runs
// ahead at one and a half times speedAttack; until its first rebound it also rises at 3.5 units per
// second. It rebounds off the first two walls it meets (the shared wall check turns it and counts
// the bounce in gerakkan2noStat) and rams the third.
#pragma once

namespace starhop::bosses {

class Sc_boss_shadow;

void shadow_bounce_dash(Sc_boss_shadow& b);

}  // namespace starhop::bosses
