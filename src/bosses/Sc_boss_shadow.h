// The shadow, the boss of world 5: a ground boss with three hit points that never looks at the
// hero. It walks the way it faces and dashes straight ahead until it rams a wall; it glows red and
// burns (its child "FireBall3") while it is dangerous, and when it rams a wall and turns dizzy the
// flame goes out and it turns white, the player's cue to land on it. Weakened, it mostly hops into a
// bouncing dash that rebounds off two walls and rams the third, and now and then dashes faster.
//
// The life cycle, the damage rule (solid contact only), defeat and reset are the shared BossLife's;
// its two attacks are pieces of their own (shadow_dash, shadow_bounce_dash).
#pragma once

#include "bosses/boss_life.h"
#include "platform/behaviour.h"
#include "platform/value.h"

namespace starhop::bosses {

class Sc_boss_shadow : public platform::Behaviour {
  public:
    static const BossRules kRules;
    static constexpr float kFastDash = 20;  // the faster dash at 2 and 1 hit points, kept from then on
    // The wall check's conditions: ram the wall (and turn dizzy), or rebound off it.
    static constexpr const char* kPusing = "pusing";
    static constexpr const char* kMantul = "mantul";

    Sc_boss_shadow();

    BossLife life;
    platform::ObjRef parFire;            // the child "FireBall3": burns while it is dangerous
    platform::AudioClipRef clipMeledak;  // not played

    void on_first_frame() override;
    void on_update() override;
    void on_contact_begin(const platform::Collision& c) override;

    // Messages.
    void mulai_fight();
    void reset_boss();
    void kena_injak() {}  // the hero's stomp ray, slide and star bullet do nothing to a boss
    void mati_mental() {}
    // Delayed call.
    void ledakkanBoss();
    // Steps by name.
    void reset_boss_stat();

    // The wall ray ahead: "pusing" rams (dizzy, the flame out, white), anything else rebounds.
    void boss_detect_collision(const char* condition);
    // One frame of running ahead at `factor` x speedAttack, which takes the facing's sign.
    void run_ahead(float factor);

  private:
    void walk_phase();
    void attack_phase();
};

}  // namespace starhop::bosses
