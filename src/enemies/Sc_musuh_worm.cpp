/*
 * Runs a worm as a small state machine, in which the Animator's isDie flag or matiMental means
 * dead. Alive, on_update() turns it to the hero, measures the distance and picks one branch: wait
 * and chase inside a band, shoot and bob outside. kena_injak() and mati_mental() switch its parts
 * through parts_ and book a delayed invisible_enemy() in hides_; once that has landed and the hero
 * is far off, on_update() calls resetMusuh().
 */
#include "enemies/Sc_musuh_worm.h"

#include "frame/vocabulary.h"
#include "platform/random.h"
#include "platform/reflection.h"
#include "platform/transform.h"

namespace starhop::enemies {

using namespace starhop::platform;
namespace vocab = starhop::frame;
namespace anim_p = starhop::frame::anim;

namespace {

// The bands, inner and outer bound: a worm that moves chases from nearer.
constexpr float kMovingInner = 5, kMovingOuter = 50;
constexpr float kStillInner = 15, kStillOuter = 150;
// Waits, frames (the upper bounds are not drawn).
constexpr int kChaseWaitFrom = 200, kChaseWaitTo = 400;
constexpr int kFireWaitFrom = 200, kFireWaitTo = 300;
constexpr float kBobSpeed = 2;
const Vec2 kShotLeap{0, 8};
constexpr float kHideAfterDeath = 0.4f;

}  // namespace

void Sc_musuh_worm::on_first_frame() {
    hero = find(vocab::obj::hero);
    anim = CompRef<Animator>(self());
    parts_ = EnemyBody::of(object());
    if (GameObject* m = object().find_child(vocab::obj::mulut)) mulut_ = m->ref();
    record_start(transform(), posAwalMusuh, rotAwalMusuh);
}

void Sc_musuh_worm::on_update() {
    if (is_dead() || matiMental) {
        if (hides_.none() && hero_far_from_start(posAwalMusuh, hero, jarakHidupKembali)) resetMusuh();
        return;
    }
    GameObject* h = hero.get();
    // Without a hero a living worm does nothing at all, not even count down.
    if (!h) return;
    Vec3 p = transform().position();
    Vec3 at = h->transform().position();
    set_facing(transform(), at.x > p.x);

    const float inner = wormGerak ? kMovingInner : kStillInner;
    const float outer = wormGerak ? kMovingOuter : kStillOuter;
    jarakMinLeft = -inner;
    jarakMaxLeft = -outer;
    jarakMinRight = inner;
    jarakMaxRight = outer;

    // Counts inside the bands too, so a shooting worm whose wait ran out there fires on the first
    // update outside.
    delayFire -= 1;
    // Measured in the plane the distance is never negative: only the right band can hold it.
    float d = hitungJarakY ? distance2d(at, p) : at.x - p.x;
    // For a still worm, d = -20 lies in the left band (-15 to -150) and makes it wait, while d =
    // 10 or d = 200 leads on to shooting and bobbing.
    if (in_band(d)) {
        delayKejar -= 1;
        if (delayKejar <= 0 && wormGerak) walk(transform(), speedWorm, dt());
        return;
    }
    if (wormTembak) {
        // Each chase starts only after a wait inside a band.
        if (wormGerak) delayKejar = random().range(kChaseWaitFrom, kChaseWaitTo);
        if (delayFire <= 0) shoot();
    }
    if (wormNaikTurun) bob();
}

bool Sc_musuh_worm::in_band(float d) const {
    return (d <= jarakMinLeft && d >= jarakMaxLeft) || (d >= jarakMinRight && d <= jarakMaxRight);
}

void Sc_musuh_worm::shoot() {
    set_anim_bool(anim, anim_p::isFire, true);
    GameObject* m = mulut_.get();
    // Unturned, because Sc_worm_bullet moves along its own axes and takes them for the world's.
    spawn(prePeluru, m ? m->transform().position() : transform().position(), quat_identity());
    delayFire = random().range(kFireWaitFrom, kFireWaitTo);
}

void Sc_musuh_worm::bob() {
    const float y = transform().position().y;
    // The turn is tested after the step: from a start at y 3 with jarakNaikTurun 2 it swings
    // between 1 and 5, passing each end by at most one step.
    if (naikTurunAtas) {
        transform().translate({0, kBobSpeed * dt(), 0});
        if (y >= posAwalMusuh.y + jarakNaikTurun) naikTurunAtas = false;
    } else {
        transform().translate({0, -kBobSpeed * dt(), 0});
        if (y <= posAwalMusuh.y - jarakNaikTurun) naikTurunAtas = true;
    }
}

bool Sc_musuh_worm::is_dead() const {
    return anim_bool(anim, anim_p::isDie);
}

void Sc_musuh_worm::selesaiTembak() {
    set_anim_bool(anim, anim_p::isFire, false);
}

void Sc_musuh_worm::kena_injak() {
    // Dead or shot it has no collider for a stomp to find.
    if (is_dead() || matiMental) return;
    log("Musuh Worm Kena Injak");
    set_anim_bool(anim, anim_p::isDie, true);
    parts_.collider_on(false);
    parts_.set_kinematic(true);
    parts_.set_alpha(kAlphaStomped);
    hides_.schedule(*this, kHideAfterDeath, vocab::msg::invisible_enemy);
}

void Sc_musuh_worm::mati_mental() {
    // A second hit must not get through, as it would book another hide and delay the revive.
    if (is_dead() || matiMental) return;
    log("Worm Mati Mental");
    // Dynamic first, so that the leap and gravity act on the body.
    parts_.set_kinematic(false);
    if (RigidBody* b = parts_.body.get()) b->set_velocity(kShotLeap);
    parts_.freeze_rotation(false);
    parts_.collider_on(false);
    parts_.show(false);
    matiMental = true;
    parts_.set_alpha(kAlphaShot);
    hides_.schedule(*this, kHideAfterDeath, vocab::msg::invisible_enemy);
}

void Sc_musuh_worm::invisible_enemy() {
    hides_.landed();
    // A shot worm drops unseen; held still once hidden, it does not fall for ever.
    parts_.hide();
}

void Sc_musuh_worm::resetMusuh() {
    log("RESET WORM FLY");
    parts_.set_alpha(kAlphaNormal);
    delayFire = random().range(kFireWaitFrom, kFireWaitTo);
    matiMental = false;
    parts_.show(true);
    parts_.freeze_rotation(true);
    // Moved while the collider is still off, so the worm turns solid only at its start, not where
    // it died.
    back_to_start(transform(), posAwalMusuh, rotAwalMusuh);
    parts_.collider_on(true);
    // Kinematic again, and still.
    parts_.set_kinematic(true);
    parts_.set_white();
    // With matiMental already false, clearing this lets the next update take the living branch.
    set_anim_bool(anim, anim_p::isDie, false);
}

}  // namespace starhop::enemies

using starhop::enemies::Sc_musuh_worm;

// invisible_enemy is called by name after its delay, so it has to be listed here.
STARHOP_BEHAVIOUR(Sc_musuh_worm,
                  fields(prePeluru, speedWorm, hero, delayFire, anim, delayKejar, matiMental, wormGerak,
                         wormTembak, wormNaikTurun, jarakNaikTurun, jarakMinLeft, jarakMaxLeft, jarakMinRight,
                         jarakMaxRight, posAwalMusuh, rotAwalMusuh, jarakHidupKembali, hitungJarakY,
                         naikTurunAtas),
                  methods(kena_injak, mati_mental, selesaiTembak, resetMusuh, invisible_enemy));
