#include "enemies/Sc_musuh_kuppa.h"

#include "frame/vocabulary.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigid_body.h"
#include "platform/random.h"
#include "platform/reflection.h"
#include "platform/transform.h"

namespace starhop::enemies {

using namespace starhop::platform;
namespace vocab = starhop::frame;
namespace anim_p = starhop::frame::anim;

namespace {

constexpr float kNear = 30;
constexpr float kLedgeProbeLength = 2;
constexpr float kLedgeProbeDown = -1;
// The wait between hops on the counter, frames (the upper bound is not drawn).
constexpr int kHopWaitFrom = 200;
constexpr int kHopWaitTo = 300;
constexpr float kHideAfterStomp = 0.4f;
constexpr float kHideAfterShot = 2;

}  // namespace

void Sc_musuh_kuppa::on_first_frame() {
    anim = CompRef<Animator>(self());
    parts_ = EnemyBody::of(object());
    hero = hero_or_find(*this, hero);
    if (AudioSource* s = soSfx.get()) s->set_clip(clipJump);
    record_start(transform(), posAwalMusuh, rotAwalMusuh);
}

void Sc_musuh_kuppa::on_late_update() {
    // Active only while the hero is near: out of range it stands and its counter waits.
    cek_jarak_hero();

    if (matiMental) spin_shot(transform());

    if (!is_dead() && !matiMental && mulaiGerak) {
        walk(transform(), speed, dt());
        arahRay = arah_ray_from_facing(arahRay, transform());
        bool ledge = !ground_ahead(*this, transform().position(), arahRay, kLedgeProbeDown, kLedgeProbeLength,
                                   groundMask);
        // In the air of a hop the ground is far below the probe: no turn then.
        if (ledge && !statJump) turn();
        if (lompatTerus) {
            if (!statJump) hop();
        } else if (counted_down(delayJump)) {
            delayJump = random().range(kHopWaitFrom, kHopWaitTo);
            hop();
        }
    }

    if (is_dead() && !matiMental && hides_.none() &&
        hero_far_from_start(posAwalMusuh, hero, jarakHidupKembali))
        resetMusuh();
}

void Sc_musuh_kuppa::hop() {
    // Straight up: walking is by displacement, so the horizontal velocity stays 0.
    parts_.set_velocity({0, powerJump});
    statJump = true;
    if (AudioSource* s = soSfx.get()) s->play();
    set_anim_bool(anim, anim_p::isJump, true);
}

bool Sc_musuh_kuppa::is_dead() const {
    return anim_bool(anim, anim_p::isDie);
}

void Sc_musuh_kuppa::cek_jarak_hero() {
    mulaiGerak = hero_within(transform(), hero, kNear);
}

// ---------------------------------------------------------------------------------------------
// Stomp, shot and revive

void Sc_musuh_kuppa::kena_injak() {
    // A flung jumper has no collider for a stomp to find; a stray message must not stop it mid-air.
    if (matiMental) return;
    log("Musuh Kuppa Kena Injak");
    set_anim_bool(anim, anim_p::isDie, true);
    parts_.collider_on(false);
    if (RigidBody* b = parts_.body.get()) b->set_constraints(kFreezePositionY);
    parts_.set_kinematic(true);
    spawn_stomp_fx(*this, fxKenaInjak);
    hides_.schedule(*this, kHideAfterStomp);
}

void Sc_musuh_kuppa::mati_mental() {
    parts_.set_velocity(kFlingLeap);
    parts_.freeze_rotation(false);
    parts_.collider_on(false);
    matiMental = true;
    parts_.set_alpha(kAlphaShot);
    hides_.schedule(*this, kHideAfterShot);
}

void Sc_musuh_kuppa::musuh_mati() {
    hides_.landed();
    parts_.hide();
}

void Sc_musuh_kuppa::resetMusuh() {
    parts_.set_alpha(kAlphaNormal);
    parts_.show(true);
    back_to_start(transform(), posAwalMusuh, rotAwalMusuh);
    parts_.collider_on(true);
    parts_.set_kinematic(false);
    if (RigidBody* b = parts_.body.get()) b->set_constraints(kFreezeRotation);
    parts_.set_white();
    // The hop state is kept: the landing at the start point (its collider back on the ground) ends it.
    set_anim_bool(anim, anim_p::isJump, true);
    set_anim_bool(anim, anim_p::isDie, false);
}

// ---------------------------------------------------------------------------------------------
// Turning and landing

void Sc_musuh_kuppa::putarArah(float sizeY) {
    putar_arah(transform(), sizeY);
}

void Sc_musuh_kuppa::turn() {
    putarArah(facing_angle(transform()));
}

void Sc_musuh_kuppa::sentuh_tembok() {
    if (is_dead() || matiMental) return;
    turn();
}

void Sc_musuh_kuppa::on_contact_begin(const Collision& c) {
    if (!is_dead()) hop_contact(transform(), c.other, anim, statJump);
}

}  // namespace starhop::enemies

using starhop::enemies::Sc_musuh_kuppa;

STARHOP_BEHAVIOUR(Sc_musuh_kuppa,
                  fields(speed, anim, arahRay, groundMask, matiMental, mulaiGerak, fxKenaInjak, hero,
                         posAwalMusuh, rotAwalMusuh, jarakHidupKembali, delayJump, powerJump, statJump,
                         lompatTerus, soSfx, clipJump),
                  methods(kena_injak, mati_mental, sentuh_tembok, putarArah, cek_jarak_hero, resetMusuh,
                          musuh_mati));
