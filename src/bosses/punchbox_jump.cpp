#include "bosses/punchbox_jump.h"

#include "bosses/Sc_boss_punchbox.h"
#include "frame/vocabulary.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "platform/tween/tween_system.h"

namespace starhop::bosses {

using namespace starhop::platform;
namespace anim_p = starhop::frame::anim;

namespace {

constexpr int kCrouch = 30;      // frames before it takes off
constexpr float kLandShake = 1;  // units each way, and seconds

}  // namespace

void punchbox_jump(Sc_boss_punchbox& b) {
    BossLife& life = b.life;
    auto* body = b.object().get_component<RigidBody>();
    if (!anim_bool(life.anim, anim_p::isJump)) {
        b.fist_on(false);
        b.delayJump++;
        if (b.delayJump >= kCrouch) {
            life.play(b, life.soSfx, b.clipSfxLompat);
            if (body) body->set_velocity({0, b.powerJump});
            set_anim_bool(life.anim, anim_p::isJump, true);
        }
    }
    // About 1 at take-off, -1 when falling as fast: the animation's rise and fall.
    if (Animator* a = life.anim.get(); a && body && b.powerJump != 0)
        a->set_float(anim_p::velojump, body->velocity().y / b.powerJump);
    // It drifts towards the side it faces, at its walking speed.
    if (anim_bool(life.anim, anim_p::isJump)) life.walk(b);
}

void punchbox_touch_ground(Sc_boss_punchbox& b) {
    set_anim_bool(b.life.anim, anim_p::isJump, false);
    b.delayJump = 0;
}

void punchbox_jump_landed(Sc_boss_punchbox& b) {
    BossLife& life = b.life;
    set_anim_bool(life.anim, anim_p::isJump, false);
    b.delayJump = 0;
    b.attack_done();
    if (Camera* cam = b.main_camera()) {
        b.start_tween(Tween::shake_position(cam->object().ref(), {kLandShake, kLandShake, 0}, kLandShake)
                          .with_ease(Ease::OutCubic));
    }
    life.play(b, life.soSfx, b.clipSfxJalan);
}

}  // namespace starhop::bosses
