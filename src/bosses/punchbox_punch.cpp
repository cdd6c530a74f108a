/*
 * Splits the punch into a frame-driven start and an animation-driven end, joined by the isAttack
 * flag. Neither half advances delayAtk: the start only reads it and the end zeroes it, so the boss
 * has to count the frames between punches.
 */
#include "bosses/punchbox_punch.h"

#include "bosses/Sc_boss_punchbox.h"
#include "frame/vocabulary.h"
#include "platform/transform.h"

namespace starhop::bosses {

using namespace starhop::platform;
namespace anim_p = starhop::frame::anim;

namespace {

constexpr int kPunchPace = 50;  // frames from one punch to the next
constexpr float kFistAhead = 2.5f;

}  // namespace

void punchbox_punch(Sc_boss_punchbox& b) {
    BossLife& life = b.life;
    if (b.delayAtk < kPunchPace) return;
    if (GameObject* fist = b.handCollider.get())
        fist->transform().set_local_position({life.faces_right() ? kFistAhead : -kFistAhead, 0, 0});
    // isAttack stays up until the punch's end event, so later frames only reposition the fist.
    if (!anim_bool(life.anim, anim_p::isAttack)) {
        life.play(b, life.soSfx2, b.clipSfxPukul);
        set_anim_bool(life.anim, anim_p::isAttack, true);
    }
}

void punchbox_punch_done(Sc_boss_punchbox& b) {
    set_anim_bool(b.life.anim, anim_p::isAttack, false);
    b.delayAtk = 0;
    b.fist_on(false);
    b.attack_done();
}

}  // namespace starhop::bosses
