/*
 * Runs a walker through waiting, patrol, death and revival. Each late update first looks whether
 * the hero has come near, then walks, probes for a ledge and turns, and last decides whether a
 * dead crab may come back. Stomp and shot both go through die(), which sets the animator flag
 * isDie that is_dead() reads back as the death state; musuh_mati later hides the body and
 * resetMusuh restores the walker.
 */
#include "enemies/Sc_musuh_crab.h"

#include "frame/vocabulary.h"
#include "platform/physics/collision.h"
#include "platform/reflection.h"
#include "platform/transform.h"

namespace starhop::enemies {

using namespace starhop::platform;
namespace vocab = starhop::frame;
namespace anim_p = starhop::frame::anim;

namespace {

constexpr float kWakeDistance = 30;
constexpr float kLedgeProbeLength = 2;
constexpr float kLedgeProbeDown = -1;
constexpr float kHideAfterStomp = 0.4f;
constexpr float kHideAfterShot = 2;

}  // namespace

void Sc_musuh_crab::on_first_frame() {
    if (!anim) anim = CompRef<Animator>(self());
    parts_ = EnemyBody::of(object());
    set_anim_bool(anim, anim_p::isWalk, true);
    hero = hero_or_find(*this, hero);
    cek_jarak_hero();
    record_start(transform(), posAwalMusuh, rotAwalMusuh);
}

void Sc_musuh_crab::on_late_update() {
    if (!mulaiGerak) cek_jarak_hero();

    if (!is_dead() && !matiMental && mulaiGerak) {
        walk(transform(), speed, dt());
        // Refreshed before the probe, since a wall or another enemy may have turned the crab since
        // the last step; the probe then looks ahead from the position just walked to.
        arahRay = arah_ray_from_facing(arahRay, transform());
        // No ground condition: a falling crab turns at the missing ledge too.
        if (!ground_ahead(*this, transform().position(), arahRay, kLedgeProbeDown, kLedgeProbeLength,
                          groundMask))
            turn();
    }

    // Either death revives, once the hide has landed.
    if (is_dead() && hides_.none() && hero_far_from_start(posAwalMusuh, hero, jarakHidupKembali))
        resetMusuh();
}

bool Sc_musuh_crab::is_dead() const {
    return anim_bool(anim, anim_p::isDie);
}

// One-way: once set, the flag stays set, so the hero going away again does not stop the patrol.
void Sc_musuh_crab::cek_jarak_hero() {
    if (mulaiGerak) return;
    mulaiGerak = hero_within(transform(), hero, kWakeDistance);
}

// ---------------------------------------------------------------------------------------------
// Stomp, shot and revive

void Sc_musuh_crab::die(float alpha, float hideAfter) {
    set_anim_bool(anim, anim_p::isDie, true);
    // With its collider off the body would fall through the ground, so it is made kinematic as
    // well.
    parts_.collider_on(false);
    parts_.set_kinematic(true);
    parts_.set_alpha(alpha);
    hides_.schedule(*this, hideAfter);
}

void Sc_musuh_crab::kena_injak() {
    die(kAlphaStomped, kHideAfterStomp);
    spawn_stomp_fx(*this, fxKenaInjak);
}

void Sc_musuh_crab::mati_mental() {
    // Not flung: it stops where it stands and fades out.
    matiMental = true;
    die(kAlphaShot, kHideAfterShot);
}

// The revive waits until no hide is pending; one landing after it would make the living crab
// vanish.
void Sc_musuh_crab::musuh_mati() {
    hides_.landed();
    parts_.hide();
}

void Sc_musuh_crab::resetMusuh() {
    parts_.set_alpha(kAlphaNormal);
    parts_.show(true);
    back_to_start(transform(), posAwalMusuh, rotAwalMusuh);
    parts_.collider_on(true);
    parts_.set_kinematic(false);
    parts_.set_white();
    set_anim_bool(anim, anim_p::isWalk, true);
    // This ends the revive condition too; left set, the crab would be put back on every frame
    // while the hero is far.
    set_anim_bool(anim, anim_p::isDie, false);
    // mulaiGerak stays true, so the crab walks at once, although the hero is by default over 31
    // away and it first woke at 30.
    matiMental = false;
}

// ---------------------------------------------------------------------------------------------
// Turning

void Sc_musuh_crab::putarArah(float sizeY) {
    putar_arah(transform(), sizeY);
}

void Sc_musuh_crab::turn() {
    putarArah(facing_angle(transform()));
}

void Sc_musuh_crab::sentuh_tembok() {
    // A dead crab lying at a wall would flip every frame its sensor sees the wall.
    if (is_dead()) return;
    turn();
}

void Sc_musuh_crab::on_contact_begin(const Collision& c) {
    if (is_enemy(c.other) && !is_dead()) turn();
}

}  // namespace starhop::enemies

using starhop::enemies::Sc_musuh_crab;

STARHOP_BEHAVIOUR(Sc_musuh_crab,
                  fields(speed, anim, arahRay, groundMask, matiMental, mulaiGerak, fxKenaInjak, hero,
                         posAwalMusuh, rotAwalMusuh, jarakHidupKembali),
                  methods(kena_injak, mati_mental, sentuh_tembok, putarArah, cek_jarak_hero, resetMusuh,
                          musuh_mati));
