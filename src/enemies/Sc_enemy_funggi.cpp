#include "enemies/Sc_enemy_funggi.h"

#include <string>

#include "frame/vocabulary.h"
#include "platform/physics/collision.h"
#include "platform/reflection.h"
#include "platform/transform.h"

namespace starhop::enemies {

using namespace starhop::platform;
namespace vocab = starhop::frame;
namespace anim_p = starhop::frame::anim;

namespace {

// Long enough to find the floor just ahead of the front edge for every size class (centre up to
// 1.5 above the floor for size 3).
constexpr float kLedgeProbeLength = 2.2f;
constexpr float kLedgeProbeDown = -1;
// The shot's one push up; with the template's mass it leaves at about 10 units per second.
const Vec2 kShotForce{0, 3000};
constexpr float kHideAfterStomp = 0.4f;
constexpr float kHideAfterShot = 2;
constexpr float kBlinkTime = 0.2f;

}  // namespace

// ---------------------------------------------------------------------------------------------
// First frame and the late update

void Sc_enemy_funggi::on_first_frame() {
    if (!anim) anim = CompRef<Animator>(self());
    parts_ = EnemyBody::of(object());
    set_anim_bool(anim, anim_p::isWalk, true);
    hero = hero_or_find(*this, hero);
    cek_jarak_hero();
    record_start(transform(), posAwalMusuh, rotAwalMusuh);
    // The size class sets the hit points and the drawn size.
    darah = sizeFunggi;
    float s = 2.0f * static_cast<float>(sizeFunggi);
    transform().set_local_scale({s, s, 0});
}

void Sc_enemy_funggi::on_late_update() {
    if (!mulaiGerak) cek_jarak_hero();

    if (!is_dead() && !matiMental && mulaiGerak) {
        walk(transform(), speed, dt());
        arahRay = arah_ray_from_facing(arahRay, transform());
        bool ledge = !ground_ahead(*this, transform().position(), arahRay, kLedgeProbeDown, kLedgeProbeLength,
                                   groundMask);
        // Airborne (just walked off, or landing) it never turns at a ledge.
        if (ledge && onGround && !bisaJatuh) turn();
    }

    if (matiMental) spin_shot(transform());

    // A shot mushroom never returns, even if it was squashed before the shot; a squashed one comes
    // back only once it has been hidden.
    if (is_dead() && !matiMental && hides_.none() &&
        hero_far_from_start(posAwalMusuh, hero, jarakHidupKembali)) {
        resetMusuh();
    }
}

bool Sc_enemy_funggi::is_dead() const {
    // The dead state lives in the animator, read back every frame.
    return anim_bool(anim, anim_p::isDie);
}

void Sc_enemy_funggi::cek_jarak_hero() {
    // Once near, it walks for good; a revive does not put it back to sleep.
    if (mulaiGerak) return;
    mulaiGerak = hero_within(transform(), hero, jarakMulaiGerak);
}

// ---------------------------------------------------------------------------------------------
// Stomp and shot

void Sc_enemy_funggi::kena_injak() {
    // A flung mushroom has no collider for a stomp to find; a stray message must not stop it mid-air.
    if (matiMental) return;
    parts_.set_alpha(kAlphaStomped);
    darah -= 1;
    log("darah funggi: " + std::to_string(darah));
    if (darah != 0) {
        // No invulnerable window of its own: the hero's stomp cool-down limits the rate.
        invoke(vocab::msg::reset_alpha, kBlinkTime);
        return;
    }
    set_anim_bool(anim, anim_p::isDie, true);
    parts_.collider_on(false);
    parts_.set_kinematic(true);
    spawn_stomp_fx(*this, fxKenaInjak);
    hides_.schedule(*this, kHideAfterStomp);
}

void Sc_enemy_funggi::mati_mental() {
    parts_.add_force(kShotForce);
    parts_.freeze_rotation(false);
    parts_.collider_on(false);
    matiMental = true;
    parts_.set_alpha(kAlphaShot);
    hides_.schedule(*this, kHideAfterShot);
}

void Sc_enemy_funggi::musuh_mati() {
    hides_.landed();
    // Held still as well: a flung mushroom falls through the floor and would go on for ever.
    parts_.hide();
}

void Sc_enemy_funggi::reset_alpha() {
    // The end of a blink. A mushroom that died or was shot meanwhile keeps the alpha of that state.
    if (is_dead() || matiMental) return;
    parts_.set_alpha(kAlphaNormal);
}

// ---------------------------------------------------------------------------------------------
// Revive

void Sc_enemy_funggi::resetMusuh() {
    parts_.set_alpha(kAlphaNormal);
    darah = sizeFunggi;
    parts_.show(true);
    parts_.freeze_rotation(true);
    back_to_start(transform(), posAwalMusuh, rotAwalMusuh);
    parts_.collider_on(true);
    parts_.set_kinematic(false);
    parts_.set_white();
    set_anim_bool(anim, anim_p::isWalk, true);
    set_anim_bool(anim, anim_p::isDie, false);
}

// ---------------------------------------------------------------------------------------------
// Turning and the ground flag

void Sc_enemy_funggi::putarArah(float sizeY) {
    putar_arah(transform(), sizeY);
}

void Sc_enemy_funggi::turn() {
    putarArah(facing_angle(transform()));
}

void Sc_enemy_funggi::sentuh_tembok() {
    // A flung mushroom falls through the floor past walls: turning would undo its spin every frame.
    if (matiMental) return;
    turn();
}

void Sc_enemy_funggi::on_contact_begin(const Collision& c) {
    if (is_enemy(c.other)) {
        if (!matiMental) turn();
    } else if (is_ground(c.other)) {
        onGround = ground_.begin();
    }
}

void Sc_enemy_funggi::on_contact_end(const Collision& c) {
    if (is_ground(c.other)) onGround = ground_.end();
}

}  // namespace starhop::enemies

using starhop::enemies::Sc_enemy_funggi;

STARHOP_BEHAVIOUR(Sc_enemy_funggi,
                  fields(speed, anim, arahRay, groundMask, matiMental, mulaiGerak, fxKenaInjak, hero,
                         jarakMulaiGerak, posAwalMusuh, rotAwalMusuh, jarakHidupKembali, onGround, bisaJatuh,
                         sizeFunggi, darah),
                  methods(kena_injak, mati_mental, sentuh_tembok, putarArah, cek_jarak_hero, resetMusuh,
                          musuh_mati, reset_alpha));
