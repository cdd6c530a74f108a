/*
 * Runs a cycle of waiting, dropping, resting and rising, with its state spread over the animator's
 * isAttack flag, the body's gravity scale and onGround. on_update starts the drop and later the
 * rise, while the overlap with ground ends the fall through land(). Nonzero gravity means falling;
 * isAttack stays set from the drop until home is reached.
 */
#include "level/Sc_mac.h"

#include <cmath>
#include <limits>

#include "frame/vocabulary.h"
#include "level/platform_common.h"
#include "platform/physics/collider.h"
#include "platform/reflection.h"
#include "platform/render/camera.h"
#include "platform/tween/tween_system.h"

namespace starhop::level {

using namespace starhop::platform;
namespace vocab = starhop::frame;
namespace anim_p = starhop::frame::anim;

namespace {
constexpr float kDropGravity = 3;
constexpr int kRestFrames = 100;
constexpr float kRiseSpeed = 2;  // units per second
constexpr Vec3 kShake{0.5f, 0.5f, 0};
constexpr float kShakeTime = 0.5f;
}  // namespace

void Sc_mac::on_created() {
    if (!soSfx) soSfx = CompRef<AudioSource>(self());
}

void Sc_mac::on_first_frame() {
    hero = find(vocab::obj::hero);
    if (!anim) anim = CompRef<Animator>(self());
    if (!rb) rb = CompRef<RigidBody>(self());
    set_gravity(0);
    Vec3 p = transform().position();
    // Home is taken before any drop, while gravity is off; the rise steers back to this point.
    posAwal = {p.x, p.y};
    if (AudioSource* s = soSfx.get()) s->set_clip(clipSfx);
}

float Sc_mac::gravity() const {
    RigidBody* body = rb.get();
    return body ? body->gravity_scale() : 0;
}

void Sc_mac::set_gravity(float g) {
    if (RigidBody* body = rb.get()) body->set_gravity_scale(g);
}

void Sc_mac::on_update() {
    // 2. The hero passes under it.
    if (GameObject* h = hero.get()) {
        float dx = std::fabs(h->transform().position().x - transform().position().x);
        // Only the horizontal distance counts, whatever the hero's height. With a reach of 3, a
        // distance of 2.9 triggers and exactly 3 does not. The flag blocks a new drop during the
        // rise.
        if (dx < jarakSerang && !anim_bool(anim, anim_p::isAttack)) {
            set_anim_bool(anim, anim_p::isAttack, true);
            set_gravity(kDropGravity);
        }
    }
    // 3. Lying on the ground, then rising home.
    if (gravity() != 0 || !onGround) return;
    // The count goes on falling while the crusher waits at home. It stops at the lowest int,
    // because one less would overflow, which is undefined for signed integers.
    if (delayOnGround > std::numeric_limits<int>::min()) delayOnGround -= 1;
    // From 100, ninety-nine updates return here and the hundredth begins the rise.
    if (delayOnGround > 0) return;
    if (move_towards_waypoint(transform(), {posAwal.x, posAwal.y, 0}, kRiseSpeed * dt())) {
        set_anim_bool(anim, anim_p::isAttack, false);
        set_gravity(0);
    }
}

void Sc_mac::on_overlap_begin(Collider& other) {
    GameObject& o = other.object();
    if (o.name() == vocab::obj::hero) send(&o, vocab::msg::hero_get_hit, hitEfc);
    if (o.compare_tag(vocab::tag::ground)) land();
}

void Sc_mac::land() {
    set_gravity(0);
    onGround = true;
    delayOnGround = kRestFrames;
    // Switching gravity off ends the acceleration but not the motion, so the velocity is cleared
    // too.
    if (RigidBody* body = rb.get()) body->set_velocity({0, 0});
    if (Camera* cam = main_camera()) {
        start_tween(Tween::shake_position(cam->object_ref(), kShake, kShakeTime).with_ease(Ease::OutCubic));
    }
    if (AudioSource* s = soSfx.get()) s->play();
}

}  // namespace starhop::level

using starhop::level::Sc_mac;

STARHOP_BEHAVIOUR(Sc_mac, fields(hero, anim, rb, posAwal, hitEfc, onGround, delayOnGround, jarakSerang, soSfx,
                                 clipSfx));
