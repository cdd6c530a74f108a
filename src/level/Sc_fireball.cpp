/*
 * Drives a fire hazard as a flying ball or a pillar, chosen by arah. on_first_frame prepares the
 * chosen kind: a pillar records its bottom and top and rolls a rest, a ball is given a lifetime.
 * on_update moves it only while isMove is set and the hero is near, and leaves a pillar to
 * pillar_step, which cycles isNaik through rising, falling and resting. Overlaps do not depend on
 * movement, so a fire standing still also hurts.
 */
#include "level/Sc_fireball.h"

#include "frame/keys.h"
#include "frame/vocabulary.h"
#include "level/fire_common.h"
#include "platform/physics/collider.h"
#include "platform/random.h"
#include "platform/reflection.h"
#include "platform/render/sprite_renderer.h"

namespace starhop::level {

using namespace starhop::platform;
namespace vocab = starhop::frame;

namespace {

// A burnt enemy is drawn black. Its alpha is left alone: enemies keep their damage state there.
void burn(GameObject& enemy) {
    if (SpriteRenderer* s = enemy.get_component<SpriteRenderer>()) {
        Color c = s->material_color();
        s->set_material_color({0, 0, 0, c.a});
    }
}

}  // namespace

void Sc_fireball::on_created() {
    if (!soSfx) soSfx = CompRef<AudioSource>(self());
}

void Sc_fireball::on_first_frame() {
    if (arah == pilihanArah::turunnaik) {
        posAwalY = transform().position().y;
        targetAtas = posAwalY + jarakNaik;
        new_rest();
    } else {
        // The lifetime runs even while the ball waits for the hero, so a ball too far away may be
        // removed without having moved.
        destroy(self(), kFlyingLifetime);
    }
    hero = find(vocab::obj::hero);
    if (AudioSource* s = soSfx.get()) s->set_clip(clipFire);
}

void Sc_fireball::new_rest() {
    // The upper bound is excluded, so a setting of 100 gives 98, 99 or 100 frames, which keeps
    // pillars from staying in step.
    delayNaikTurun = random().range(DefDelayNaikTurun - 2, DefDelayNaikTurun + 1);
}

bool Sc_fireball::hero_near() const {
    return hero_nearer_than(transform(), hero, kActiveDistance);
}

void Sc_fireball::on_update() {
    // Returning here also stops the rest countdown, so a pillar resumes with the same frames left.
    if (!isMove || !hero_near()) return;
    float step = fireballSpeed * dt();
    switch (arah) {
        case pilihanArah::kanan:
            transform().translate({step, 0, 0});
            play_once();
            break;
        case pilihanArah::atas:
            transform().translate({0, step, 0});
            play_once();
            break;
        case pilihanArah::turunnaik:
            pillar_step(step);
            break;
        default:
            break;
    }
}

void Sc_fireball::pillar_step(float step) {
    switch (isNaik) {
        case kRising:
            transform().translate({0, step, 0});
            play_once();
            // A step seldom lands exactly on the top, hence >=: with a top of 17, a pillar at 16.9
            // moving 0.3 turns back at 17.2.
            if (transform().position().y >= targetAtas) isNaik = kFalling;
            break;
        case kFalling:
            transform().translate({0, -step, 0});
            // Cleared on the way down, so that the next rise plays the sound again.
            statSfx = false;
            if (transform().position().y <= posAwalY) isNaik = kResting;
            break;
        case kResting:
            // Counted like every frame counter: the rise starts on the frame the count was 1 (a
            // count set to 0 or less by the scene starts it at once rather than never).
            if (delayNaikTurun-- <= 1) {
                isNaik = kRising;
                // The next rest is rolled now, after the decrement, and stays untouched until the
                // pillar is back in kResting.
                new_rest();
            }
            break;
        default:
            break;
    }
}

void Sc_fireball::play_once() {
    // With sound off, statSfx stays false, so switching sound on during a rise still plays it
    // once.
    if (!vocab::sound_on(store()) || statSfx) return;
    if (AudioSource* s = soSfx.get()) s->play();
    statSfx = true;
}

void Sc_fireball::on_overlap_begin(Collider& other) {
    GameObject& o = other.object();
    if (o.tag() == vocab::tag::musuh) {
        send(&o, vocab::msg::kena_injak);
        burn(o);
    } else if (o.name() == vocab::obj::hero) {
        send(&o, vocab::msg::hero_get_hit, 1);
    }
}

}  // namespace starhop::level

using starhop::level::Sc_fireball;

STARHOP_BEHAVIOUR(Sc_fireball, fields(isMove, arah, fireballSpeed, isNaik, posAwalY, targetAtas, jarakNaik,
                                      delayNaikTurun, DefDelayNaikTurun, soSfx, clipFire, statSfx, hero));
