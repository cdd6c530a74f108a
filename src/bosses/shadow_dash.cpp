/*
 * Runs the dash at factor 1, starts its looping sound once behind the statSfxSerang latch, and
 * gives the wall check the ramming condition from the first frame.
 */
#include "bosses/shadow_dash.h"

#include "bosses/Sc_boss_shadow.h"
#include "frame/vocabulary.h"

namespace starhop::bosses {

using namespace starhop::platform;
namespace anim_p = starhop::frame::anim;

void shadow_dash(Sc_boss_shadow& b) {
    BossLife& life = b.life;
    set_anim_bool(life.anim, anim_p::isAttack, true);
    b.run_ahead(1);
    if (!life.statSfxSerang) {
        life.play(b, life.soSfx, life.clipSerang, true);
        life.statSfxSerang = true;
    }
    b.boss_detect_collision(Sc_boss_shadow::kPusing);
}

}  // namespace starhop::bosses
