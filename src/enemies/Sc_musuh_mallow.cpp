/*
 * Drives an enemy made of two objects: this one keeps the state, walks and turns, while a child
 * found on the first frame supplies the sprite, animator and throw point. Overlaps with the hero
 * switch `stat`, which the late update reads to choose between walking and standing; the bullet
 * itself comes from the animation callbacks. Stomps and shots hand over to shared helpers that use
 * hides_, and the late update revives a stomped enemy only after that hide has run.
 */
#include "enemies/Sc_musuh_mallow.h"

#include "enemies/ice_walker.h"
#include "frame/vocabulary.h"
#include "platform/physics/collider.h"
#include "platform/random.h"
#include "platform/reflection.h"
#include "platform/transform.h"

namespace starhop::enemies {

using namespace starhop::platform;
namespace vocab = starhop::frame;
namespace anim_p = starhop::frame::anim;

namespace {

constexpr float kLedgeProbeLength = 2;
constexpr float kLedgeProbeDown = -2;
constexpr int kBlinkFrames = 30;
constexpr int kRevivedHitPoints = 3;
constexpr int kWeakHitPoints = 2;
constexpr int kFireWaitFrom = 100, kFireWaitTo = 200;  // the upper bound is not drawn

bool is_hero(const Collider& c) {
    return c.object().name() == vocab::obj::hero;
}

}  // namespace

void Sc_musuh_mallow::on_first_frame() {
    // Without this child body_ stays empty: the ledge probe and the bullet then start from this
    // object, and the spin of a shot is skipped.
    if (GameObject* b = object().find_child(vocab::obj::musuh_mallow)) {
        body_ = b->ref();
        parts_ = EnemyBody::of(*b);
        if (GameObject* p = b->find_child(vocab::obj::pointlempar)) pointlempar_ = p->ref();
    }
    if (!anim) {
        if (auto* a = object().get_component_in_children<Animator>())
            anim = CompRef<Animator>(a->object().ref());
    }
    set_anim_bool(anim, anim_p::isWalk, true);
    hero = find(vocab::obj::hero);
    if (!spRender) {
        if (auto* s = object().get_component_in_children<SpriteRenderer>())
            spRender = CompRef<SpriteRenderer>(s->object().ref());
    }
    parts_.sprite = spRender;
    // Tested only here, on the scene's value: one placed with 2 hit points is tinted and starts
    // with its walk animation off, while one stomped from 3 down to 2 is not tinted.
    if (darahMusuh <= kWeakHitPoints) {
        if (SpriteRenderer* s = spRender.get()) s->set_color(kYellowTint);
        set_anim_bool(anim, anim_p::isWalk, false);
    }
    record_start(transform(), posAwalMusuh, rotAwalMusuh);
}

void Sc_musuh_mallow::on_late_update() {
    // Only the body spins, so this object's own rotation, from which the facing is read, is left
    // alone. Nothing in this class sets the flag back to false.
    if (matiMental) {
        if (Transform* t = body_transform()) spin_shot(*t);
    }
    if (!is_dead() && !matiMental) {
        // Throwing, it stands where it is.
        if (stat != kStatFire) {
            patrol_walk(*this, transform(), anim, bluStay, speed, arahRay);
            // The probe starts at the body, after this frame's step, so a ledge is judged from
            // where the enemy now stands.
            Transform* t = body_transform();
            Vec3 from = t ? t->position() : transform().position();
            if (!ground_ahead(*this, from, arahRay, kLedgeProbeDown, kLedgeProbeLength, groundMask)) turn();
        }
        // Outside the `stat` test, so a blink also runs down while it stands throwing.
        blink_tick(parts_, delayInjak);
    }
    // Reviving with a hide still pending would let that late call hide the enemy that had just
    // come back.
    if (is_dead() && hides_.none() && hero_far_from_start(posAwalMusuh, hero, jarakHidupKembali))
        resetMusuh();
}

Transform* Sc_musuh_mallow::body_transform() const {
    GameObject* b = body_.get();
    return b ? &b->transform() : nullptr;
}

bool Sc_musuh_mallow::is_dead() const {
    return anim_bool(anim, anim_p::isDie);
}

// ---------------------------------------------------------------------------------------------
// The trigger area and the throws

void Sc_musuh_mallow::on_overlap_begin(Collider& other) {
    if (!is_hero(other)) return;
    stat = kStatFire;
    set_anim_bool(anim, anim_p::isWalk, false);
    set_anim_bool(anim, anim_p::isFire, true);
}

void Sc_musuh_mallow::on_overlap_end(Collider& other) {
    if (!is_hero(other)) return;
    stat = kStatPatrol;
    set_anim_bool(anim, anim_p::isWalk, true);
    set_anim_bool(anim, anim_p::isFire, false);
}

// Keeps the throws going: selesai_lempar clears isFire, and this callback sets it again as long as
// `stat` is still fire. Once the hero has left, it does nothing and the cycle ends.
void Sc_musuh_mallow::selesai_ambil_senjata() {
    if (stat != kStatFire) return;
    set_anim_bool(anim, anim_p::isWalk, false);
    set_anim_bool(anim, anim_p::isFire, true);
}

void Sc_musuh_mallow::selesai_lempar() {
    // The throw under way when the hero left still ends with its bullet.
    set_anim_bool(anim, anim_p::isFire, false);
    // Comes after isFire is cleared, so a death in mid-throw drops the bullet but does not leave
    // the flag set.
    if (is_dead() || matiMental) return;
    GameObject* p = pointlempar_.get();
    Vec3 at = p ? p->transform().position() : transform().position();
    spawn_facing_shot(*this, bulletIce, at, facing_angle(transform()));
}

void Sc_musuh_mallow::selesai_fire() {
    set_anim_bool(anim, anim_p::isFire, false);
    delayFire = random().range(kFireWaitFrom, kFireWaitTo);
}

// ---------------------------------------------------------------------------------------------
// Stomp, shot, hide and revive

void Sc_musuh_mallow::kena_injak() {
    if (matiMental || is_dead()) return;
    // When take_hit returns false the stomp ends here, with neither a turn nor a death. From 3 hit
    // points, accepted hits leave 2, then 1, and turn it to the hero; the third leaves 0 and falls
    // through to die_stomped.
    if (!take_hit(parts_, darahMusuh, delayInjak, kBlinkFrames, stat)) return;
    if (darahMusuh > 0) {
        if (GameObject* h = hero.get())
            set_facing(transform(), h->transform().position().x >= transform().position().x);
        return;
    }
    die_stomped(*this, parts_, anim, hides_);
}

void Sc_musuh_mallow::mati_mental() {
    // A second shot, or one on an enemy already stomped dead, must not start another fling and
    // hide on top of the first.
    if (matiMental || is_dead()) return;
    log("Mallow Mati Mental");
    matiMental = true;
    fling_shot(*this, parts_, hides_);
}

// The delayed end of a death. landed() tells hides_ that the call has arrived, which the revive
// test in the late update waits for.
void Sc_musuh_mallow::musuh_mati() {
    hides_.landed();
    log("Mallow matiiiii!!!");
    parts_.hide();
}

void Sc_musuh_mallow::resetMusuh() {
    revive_walker(transform(), parts_, anim, posAwalMusuh, rotAwalMusuh, bluStay);
    // A fixed count, not the scene's value: an enemy placed with 2 hit points returns with 3.
    darahMusuh = kRevivedHitPoints;
}

// ---------------------------------------------------------------------------------------------
// Turning

void Sc_musuh_mallow::putarArah(float sizeY) {
    putar_arah(transform(), sizeY);
}

void Sc_musuh_mallow::turn() {
    putarArah(facing_angle(transform()));
}

// A wall message must not turn it away in the middle of a throw, since the bullet takes its
// direction from the facing.
void Sc_musuh_mallow::sentuh_tembok() {
    if (matiMental || is_dead() || stat == kStatFire) return;
    turn();
}

}  // namespace starhop::enemies

using starhop::enemies::Sc_musuh_mallow;

STARHOP_BEHAVIOUR(Sc_musuh_mallow,
                  fields(speed, anim, arahRay, groundMask, heroMask, delayFire, stat, hero, bulletIce,
                         darahMusuh, delayInjak, spRender, matiMental, bluStay, posAwalMusuh, rotAwalMusuh,
                         jarakHidupKembali),
                  methods(kena_injak, mati_mental, sentuh_tembok, selesai_lempar, selesai_ambil_senjata,
                          selesai_fire, putarArah, resetMusuh, musuh_mati));
