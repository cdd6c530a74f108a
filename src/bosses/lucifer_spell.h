// The lucifer's spell, a piece of Sc_boss_lucifer with its own state (the boss holds it as
// `spell`). The spell animation ("isAttack2") calls two events: `set_on_lightning_river` lights
// the arena's lightning river with its hum (it then stays on until a reset, also through the
// boss's defeat), and `gerak2_start_fire` throws three bolts of `senjataLightning` at the hero: one
// at his height, one 2 to 3.2 above and one 2 to 3.2 below, and counts the spell off
// `jmlSerangFire`, the spells left before the boss charges again.
#pragma once

#include "bosses/boss_life.h"
#include "platform/object_ref.h"
#include "platform/value.h"

namespace starhop::bosses {

class Sc_boss_lucifer;

class LuciferSpell {
  public:
    static constexpr int kJmlSerangFire = 3;

    platform::TemplateRef senjataLightning;  // (scene) a bolt: flies along minus its right axis
    platform::ObjRef lightningRiver;         // "lightning_river"
    BossLife::AudioChannel soSfxLoop;        // the river's hum
    platform::AudioClipRef clipMagic;        // the spell
    platform::AudioClipRef clipFire;         // the bolts
    platform::AudioClipRef clipListrik;      // the river's hum, looped
    bool listrikNyala = false;               // the river is on
    int jmlSerangFire = kJmlSerangFire;      // spells left before the next charge

    void first_frame(Sc_boss_lucifer& boss);
    // One attack frame of the spell ("gerakkan2"): starts the animation once, faces the hero.
    void gerakkan2(Sc_boss_lucifer& boss);
    // The animation's events.
    void set_on_lightning_river(Sc_boss_lucifer& boss);
    void gerak2_start_fire(Sc_boss_lucifer& boss);
    void selesai_gerakkan2(Sc_boss_lucifer&) {}
    // "reset_boss": the river off and quiet, the spells refilled.
    void reset();

  private:
    void switch_river(bool on);
};

}  // namespace starhop::bosses
