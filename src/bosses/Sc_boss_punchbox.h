// The punch box, the boss of world 4: a heavy ground boss with three hit points, crackling with
// electricity (its child "par_listrik"). It walks up to the hero and, once close enough, either
// jumps at him (a crouch, a jump that drifts towards him, a landing that shakes the camera) or
// punches with its fist (the child "handcollider", a box that is solid only during the punch). It
// does not ram walls: it turns dizzy after a number of attacks that grows as it weakens (3, then 4,
// then 5), and only then can the hero land on it. Its sounds play whatever the sound setting, and it
// asks for the boss music itself when its fight starts, so a fight trigger can start it.
//
// The life cycle, the damage rule (solid contact only, the fist included), defeat and reset are the
// shared BossLife's; its two attacks are pieces of their own (punchbox_jump, punchbox_punch).
#pragma once

#include "bosses/boss_life.h"
#include "platform/behaviour.h"
#include "platform/physics/collider.h"
#include "platform/value.h"

namespace starhop::bosses {

class Sc_boss_punchbox : public platform::Behaviour {
  public:
    static const BossRules kRules;
    static constexpr float kPowerJump = 10;
    static constexpr float kJarakBatasBossAction = 3.3f;
    static constexpr int kBatasSerang = 3;

    Sc_boss_punchbox();

    BossLife life;
    // --- Its own fields, in the game's order (after the shared `hero`).
    int delayAtk = 0;               // frames since the last punch; a punch needs 50
    platform::ObjRef handCollider;  // the child "handcollider" (the fist)
    platform::CompRef<platform::BoxCollider> coliderHandBoss;  // the fist's box: off but in a punch
    float powerJump = kPowerJump;                              // take-off speed, units per second
    int delayJump = 0;                                         // crouch frames; it jumps at 30
    float jarakBatasBossAction = kJarakBatasBossAction;        // this near the hero it stops and attacks
    int batasSerang = kBatasSerang;                            // attacks left before it turns dizzy
    platform::ObjRef par_listrik;                              // the child "par_listrik" (electricity)
    float targetHeroPos = 0;                                   // not used
    bool statBossInAction = false;                             // attacking, not approaching
    platform::AudioClipRef clipSfxJalan;                       // the landing
    platform::AudioClipRef clipSfxLompat;                      // the jump
    platform::AudioClipRef clipSfxMendarat;                    // not played
    platform::AudioClipRef clipSfxPukul;                       // the punch

    void on_first_frame() override;
    void on_update() override;
    void on_contact_begin(const platform::Collision& c) override;

    // Messages.
    void mulai_fight();
    void reset_boss();
    void kena_injak() {}  // the hero's stomp ray, slide and star bullet do nothing to a boss
    void mati_mental() {}
    // Animation events.
    void enabled_handcollider_boss();
    void selesai_atk_gerakan1();
    void mendarat_selesai_lompat();
    // Delayed call.
    void ledakkanBoss();
    // Steps by name.
    void cek_batas_serang();
    void reset_boss_stat();

    // For the attack pieces.
    void fist_on(bool on);
    // The end of an attack (a landing or a punch): a walk of 150 frames before the next draw of
    // the approach distance, a new draw of the attack, one attack fewer, approaching again.
    void attack_done();

  private:
    void approach();
    void attack_phase();
    void dizzy_extras();
};

}  // namespace starhop::bosses
