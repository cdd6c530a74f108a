// The ice queen: a boss of three hit points who hovers in place facing the hero (a kinematic body
// moved by its transform; she is touched only through her trigger). She charges: sinks to just above
// the hero's height and rushes along her facing until she rams a wall, which leaves her dizzy and
// grey; before the next charge she rises back above her start. Weakened, she first grows ice spikes
// out of four spots of the arena floor (`locationPointAtk`) in a random pattern, three times before
// each charge. Her aura (the child "par_aura") is out while she is dizzy, the cue that she can be
// stomped. The charge and the spikes are pieces of their own (icequeen_charge, icequeen_spikes);
// the life cycle, the damage rule, defeat and reset are the shared BossLife's.
#pragma once

#include "bosses/boss_life.h"
#include "bosses/icequeen_charge.h"
#include "bosses/icequeen_spikes.h"
#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/object_ref.h"

namespace starhop::bosses {

class Sc_boss_iceQueen : public platform::Behaviour {
  public:
    static const BossRules kRules;
    static const platform::Color kRamTint;  // grey, from a ram until the dizzy spell ends

    Sc_boss_iceQueen();

    BossLife life;
    IceQueenSpikes spikes;  // locationPointAtk, iceSpike, iceSpikeShow, clipEsTerbentuk, jmlSerangEs
    IceQueenCharge charge;  // statTerjangGerakkan2, statReposition
    platform::Vec2 posAwalBoss{0, 0};  // the start (first frame); she rises to 1 above it
    platform::ObjRef parAura;          // the child "par_aura"

    void on_first_frame() override;
    void on_update() override;
    void on_overlap_begin(platform::Collider& other) override;

    // Messages.
    void mulai_fight();
    void reset_boss();
    void kena_injak() {}  // the hero's stomp ray, slide and star bullet do nothing to a boss
    void mati_mental() {}
    // Delayed call.
    void ledakkanBoss();
    // Steps by name.
    void reset_boss_stat();

    // For the pieces.
    float hero_y() const;
    void aura(bool on);
    void tint(platform::Color c);
    // One frame of rising at `speed` (quietly: the dizzy sound stops) while she is below 1 above her
    // start; false once she is there.
    bool rise_to_start(float speed);

  private:
    void walk_phase();
    void attack_phase();
    void dizzy_frame();
};

}  // namespace starhop::bosses
