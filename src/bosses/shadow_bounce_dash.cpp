/*
 * Chooses the wall check for the dash from the shared bounce count: 0 and 1 ask for a rebound, 2
 * asks for the ram, and with other counts the boss still runs ahead but checks no wall.
 */
#include "bosses/shadow_bounce_dash.h"

#include "bosses/Sc_boss_shadow.h"
#include "frame/vocabulary.h"
#include "platform/physics/rigid_body.h"

namespace starhop::bosses {

using namespace starhop::platform;
namespace anim_p = starhop::frame::anim;

namespace {

constexpr float kBounceFactor = 1.5f;  // the bouncing dash outruns the straight one
constexpr float kRise = 3.5f;          // up to the first rebound, units per second

}  // namespace

void shadow_bounce_dash(Sc_boss_shadow& b) {
    BossLife& life = b.life;
    set_anim_bool(life.anim, anim_p::isAttack, true);
    b.run_ahead(kBounceFactor);
    switch (life.gerakkan2noStat) {
        case 0:
            // Written again on each frame while the count is 0, which holds the rise at 3.5; from
            // the first bounce on the vertical speed is left to the physics.
            if (auto* body = b.object().get_component<RigidBody>()) body->set_velocity({0, kRise});
            b.boss_detect_collision(Sc_boss_shadow::kMantul);
            break;
        case 1:
            b.boss_detect_collision(Sc_boss_shadow::kMantul);
            break;
        case 2:
            b.boss_detect_collision(Sc_boss_shadow::kPusing);
            break;
        default:
            break;
    }
    // Latched, because the clip loops and must not restart every frame.
    if (!life.statSfxSerang) {
        life.play(b, life.soSfx, life.clipSerang, true);
        life.statSfxSerang = true;
        life.statSfxPusing = false;
    }
}

}  // namespace starhop::bosses
