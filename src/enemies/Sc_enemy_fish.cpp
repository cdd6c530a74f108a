/*
 * Takes the fish through waiting, swimming, being shot, hidden and revived. The late update drives
 * it: mulaiGerak opens the swimming and is not cleared again here, so a revived fish swims at
 * once. Death is read back from the animator's isDie flag, and hides_ keeps a shot fish from
 * reviving before its delayed hide has run.
 */
#include "enemies/Sc_enemy_fish.h"

#include "frame/vocabulary.h"
#include "platform/physics/collision.h"
#include "platform/reflection.h"
#include "platform/transform.h"

namespace starhop::enemies {

using namespace starhop::platform;
namespace anim_p = starhop::frame::anim;

namespace {

constexpr float kActivation = 30;
constexpr float kAlphaDead = 0.6f;
constexpr float kHideAfterShot = 1;

}  // namespace

void Sc_enemy_fish::on_first_frame() {
    if (!anim) anim = CompRef<Animator>(self());
    parts_ = EnemyBody::of<CircleCollider>(object());
    set_anim_bool(anim, anim_p::isWalk, true);
    // The hero has to be resolved before the distance check that uses it.
    hero = hero_or_find(*this, hero);
    cek_jarak_hero();
    record_start(transform(), posAwalMusuh, rotAwalMusuh);
}

void Sc_enemy_fish::on_late_update() {
    if (!mulaiGerak) cek_jarak_hero();
    if (!is_dead() && !matiMental && mulaiGerak) walk(transform(), speed, dt());
    // Without the pending-hide test, a fish shot while the hero is far off would revive at once,
    // and the late hide would then make a living fish vanish.
    if (is_dead() && hides_.none() && hero_far_from_start(posAwalMusuh, hero, jarakHidupKembali))
        resetMusuh();
}

bool Sc_enemy_fish::is_dead() const {
    return anim_bool(anim, anim_p::isDie);
}

void Sc_enemy_fish::cek_jarak_hero() {
    if (mulaiGerak) return;
    mulaiGerak = hero_within(transform(), hero, kActivation);
}

void Sc_enemy_fish::kena_injak() {
    // Water enemies are not stomped: a hero landing on one is hurt by its contact damage instead.
    log("fish kena injak");
}

void Sc_enemy_fish::mati_mental() {
    // A second shot must not schedule another hide.
    if (is_dead()) return;
    log("Mati Mental");
    set_anim_bool(anim, anim_p::isDie, true);
    parts_.collider_on(false);
    matiMental = true;
    parts_.set_alpha(kAlphaDead);
    hides_.schedule(*this, kHideAfterShot);
}

void Sc_enemy_fish::musuh_mati() {
    // Marks the scheduled hide as done, which lets the late update consider a revive.
    hides_.landed();
    parts_.show(false);
}

void Sc_enemy_fish::resetMusuh() {
    parts_.set_alpha(kAlphaNormal);
    parts_.show(true);
    back_to_start(transform(), posAwalMusuh, rotAwalMusuh);
    parts_.collider_on(true);
    parts_.set_white();
    set_anim_bool(anim, anim_p::isWalk, true);
    set_anim_bool(anim, anim_p::isDie, false);
    // Swimming needs both isDie and matiMental down, so a revive clears the two together.
    matiMental = false;
}

void Sc_enemy_fish::putarArah(float sizeY) {
    putar_arah(transform(), sizeY);
}

void Sc_enemy_fish::turn() {
    // A dead fish lies still: turning it would only change the facing it revives with.
    if (is_dead()) return;
    putarArah(facing_angle(transform()));
}

void Sc_enemy_fish::sentuh_tembok() {
    turn();
}

void Sc_enemy_fish::on_contact_begin(const Collision& c) {
    // Other contacts are ignored; walls arrive through sentuh_tembok instead.
    if (is_enemy(c.other)) turn();
}

}  // namespace starhop::enemies

using starhop::enemies::Sc_enemy_fish;

STARHOP_BEHAVIOUR(Sc_enemy_fish,
                  fields(speed, anim, matiMental, mulaiGerak, hero, posAwalMusuh, rotAwalMusuh,
                         jarakHidupKembali),
                  methods(kena_injak, mati_mental, sentuh_tembok, putarArah, cek_jarak_hero, resetMusuh,
                          musuh_mati));
