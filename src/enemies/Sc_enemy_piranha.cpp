/*
 * Each late update moves the piranha by chase or by patrol, as statKejarHero says, once it is
 * activated and while it lives. That flag is written by the eye's message and by a shot it
 * survives. The animator's isDie bool is the record of death: mati_mental sets it and schedules
 * the hide, musuh_mati reports the hide as landed, and only then can resetMusuh clear it.
 */
#include "enemies/Sc_enemy_piranha.h"

#include "frame/vocabulary.h"
#include "platform/physics/collision.h"
#include "platform/reflection.h"
#include "platform/transform.h"

namespace starhop::enemies {

using namespace starhop::platform;
namespace vocab = starhop::frame;
namespace anim_p = starhop::frame::anim;

namespace {

constexpr float kActivation = 30;
constexpr float kPatrolRange = 5;
constexpr float kBiteRange = 3;
constexpr int kHitPoints = 3;
constexpr float kAlphaHit = 0.7f;
constexpr float kAlphaDead = 0.4f;
constexpr float kBlinkTime = 0.3f;
constexpr float kHideAfterDeath = 1;

}  // namespace

void Sc_enemy_piranha::on_first_frame() {
    if (!anim) anim = CompRef<Animator>(self());
    parts_ = EnemyBody::of<CircleCollider>(object());
    set_anim_bool(anim, anim_p::isWalk, true);
    // The hero must be resolved before cek_jarak_hero, which can activate the piranha on this very
    // frame.
    hero = hero_or_find(*this, hero);
    cek_jarak_hero();
    record_start(transform(), posAwalMusuh, rotAwalMusuh);
}

void Sc_enemy_piranha::on_late_update() {
    if (!mulaiGerak) cek_jarak_hero();
    if (!is_dead() && !matiMental && mulaiGerak) {
        if (statKejarHero)
            chase();
        else
            patrol();
    }
    // A hide still pending would land after the revive and switch the living piranha off again, so
    // the revive waits for it.
    if (is_dead() && hides_.none() && hero_far_from_start(posAwalMusuh, hero, jarakHidupKembali))
        resetMusuh();
}

void Sc_enemy_piranha::chase() {
    GameObject* h = hero.get();
    if (!h) return;
    Vec3 p = transform().position();
    Vec3 target = h->transform().position();
    // At the defaults this is 1 x 5 = 5 units per second. The step is taken at bite range too, so
    // it keeps closing in while it bites.
    Vec2 next = approach(Vec2(p.x, p.y), Vec2(target.x, target.y), speed * speedKejar * dt());
    transform().set_position({next.x, next.y, 0});
    set_facing(transform(), target.x >= next.x);
    float d = distance(next, Vec2(target.x, target.y));
    set_anim_bool(anim, anim_p::isWalk, d > kBiteRange);
    set_anim_bool(anim, frame::anim::isAttack, d <= kBiteRange);
}

void Sc_enemy_piranha::patrol() {
    set_anim_bool(anim, anim_p::isWalk, true);
    set_anim_bool(anim, frame::anim::isAttack, false);
    const float x = transform().position().x;
    if (patrolKiri) {
        set_facing(transform(), false);
        // With a start x of 10 it turns at 5 and at 15. The flag flips after the facing is set, so
        // the frame that reaches an edge still walks outward and the next one turns back.
        if (x <= posAwalMusuh.x - kPatrolRange) patrolKiri = false;
    } else {
        set_facing(transform(), true);
        if (x >= posAwalMusuh.x + kPatrolRange) patrolKiri = true;
    }
    walk(transform(), speed, dt());
}

bool Sc_enemy_piranha::is_dead() const {
    return anim_bool(anim, anim_p::isDie);
}

void Sc_enemy_piranha::cek_jarak_hero() {
    if (mulaiGerak) return;
    // Latched: resetMusuh leaves it set, so a revived piranha moves without a new approach.
    mulaiGerak = hero_within(transform(), hero, kActivation);
}

void Sc_enemy_piranha::hero_terlihat(bool stat) {
    // The last writer wins: the eye's false on exit also ends a chase begun by a shot.
    statKejarHero = stat;
}

void Sc_enemy_piranha::kena_injak() {
    log("piranha kena injak");
}

void Sc_enemy_piranha::mati_mental() {
    if (is_dead()) return;
    // From 3 points, two shots leave 2 and then 1; the third finds 1, skips this branch and kills.
    if (darahPiranha > 1) {
        darahPiranha -= 1;
        parts_.set_alpha(kAlphaHit);
        // A hit piranha goes for the hero, seen or not.
        statKejarHero = true;
        invoke(vocab::msg::normal_aft_hit, kBlinkTime);
        return;
    }
    log("Mati Mental");
    set_anim_bool(anim, anim_p::isDie, true);
    parts_.collider_on(false);
    matiMental = true;
    parts_.set_alpha(kAlphaDead);
    hides_.schedule(*this, kHideAfterDeath);
}

void Sc_enemy_piranha::normal_aft_hit() {
    // A piranha killed during the blink keeps the dead alpha.
    if (is_dead()) return;
    parts_.set_alpha(kAlphaNormal);
}

void Sc_enemy_piranha::musuh_mati() {
    hides_.landed();
    parts_.collider_on(false);
    parts_.show(false);
}

void Sc_enemy_piranha::resetMusuh() {
    back_to_start(transform(), posAwalMusuh, rotAwalMusuh);
    parts_.set_white();
    parts_.collider_on(true);
    parts_.set_alpha(kAlphaNormal);
    parts_.show(true);
    set_anim_bool(anim, anim_p::isWalk, true);
    // From here is_dead is false, so the next late update moves it again and sets isAttack afresh.
    set_anim_bool(anim, anim_p::isDie, false);
    matiMental = false;
    darahPiranha = kHitPoints;
}

void Sc_enemy_piranha::putarArah(float sizeY) {
    putar_arah(transform(), sizeY);
}

void Sc_enemy_piranha::turn() {
    if (is_dead()) return;
    putarArah(facing_angle(transform()));
}

void Sc_enemy_piranha::sentuh_tembok() {
    turn();
}

void Sc_enemy_piranha::on_contact_begin(const Collision& c) {
    if (is_enemy(c.other)) turn();
}

}  // namespace starhop::enemies

using starhop::enemies::Sc_enemy_piranha;

STARHOP_BEHAVIOUR(Sc_enemy_piranha,
                  fields(speed, anim, matiMental, mulaiGerak, hero, posAwalMusuh, rotAwalMusuh,
                         jarakHidupKembali, statKejarHero, patrolKiri, darahPiranha, speedKejar),
                  methods(kena_injak, mati_mental, hero_terlihat, sentuh_tembok, putarArah, cek_jarak_hero,
                          resetMusuh, musuh_mati, normal_aft_hit));
