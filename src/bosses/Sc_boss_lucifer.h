// The lucifer: a flying boss of three hit points (a kinematic body moved by its transform). Its
// charge flies up to a ceiling and dashes from wall to wall at the hero's height until it rams the
// fourth wall and is dizzy; weakened, it casts spells: the first lights the arena's lightning river
// (the object "lightning_river", off until then), later ones throw three bolts at the hero's height.
// The charge and the spell are pieces of their own (lucifer_charge, lucifer_spell); the life cycle,
// the damage rule, defeat and reset are the shared BossLife's.
#pragma once

#include "bosses/boss_life.h"
#include "bosses/lucifer_charge.h"
#include "bosses/lucifer_spell.h"
#include "platform/behaviour.h"

namespace starhop::bosses {

class Sc_boss_lucifer : public platform::Behaviour {
  public:
    static const BossRules kRules;

    Sc_boss_lucifer();

    BossLife life;
    float tinggiBoss = 0;  // the sprite's height on the first frame
    LuciferCharge charge;  // batasAtasTerbang, statGerak1, flySpeed, gerak1Loop, gerak1BatasTerbangY
    LuciferSpell spell;    // the river, the bolts, their channel and clips, listrikNyala, jmlSerangFire

    void on_first_frame() override;
    void on_update() override;
    void on_contact_begin(const platform::Collision& c) override;
    void on_overlap_begin(platform::Collider& other) override;

    // Messages.
    void mulai_fight();
    void reset_boss();
    void kena_injak() {}  // the hero's stomp ray, slide and star bullet do nothing to a boss
    void mati_mental() {}
    // Delayed call.
    void ledakkanBoss();
    // Steps by name.
    void hadap_lokasi_hero();
    void reset_boss_stat();

    // For the pieces.
    float hero_y() const;
    bool hero_is_right() const;  // the hero stands to the right of the boss
    void pick_idle();            // the animation's "idle": a new random 0 or 1

  private:
    void walk_phase();
    void attack_phase();
};

}  // namespace starhop::bosses
