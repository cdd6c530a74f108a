#include "enemies/Sc_musuh_oxy.h"

#include "frame/vocabulary.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigid_body.h"
#include "platform/reflection.h"
#include "platform/transform.h"

namespace starhop::enemies {

using namespace starhop::platform;
namespace vocab = starhop::frame;
namespace anim_p = starhop::frame::anim;

namespace {

const std::string kIdle = "idle";
const std::string kPatrol = "patrol";
const std::string kSiapSerang = "siap_serang";
const std::string kMajuSerang = "maju_serang";
constexpr float kWakeDistance = 20;
constexpr float kSight = 7;
// Its probe runs steeply down ahead, in every state.
constexpr float kLedgeProbeLength = 2;
constexpr float kLedgeProbeDown = -2;
constexpr int kBlinkFrames = 30;
constexpr float kSpeedAfterWall = 2;
constexpr int kStompDamage = 1;
constexpr float kThrow = 10;  // units per second, the hero thrown away by a stomp that hurts it
constexpr float kGoneAfterDeath = 0.4f;
constexpr float kShotAlpha = 0.7f;

}  // namespace

void Sc_musuh_oxy::on_first_frame() {
    anim = CompRef<Animator>(self());
    spRender = CompRef<SpriteRenderer>(self());
    parts_ = EnemyBody::of(object());
    hero = hero_or_find(*this, hero);
}

void Sc_musuh_oxy::on_update() {
    if (matiMental) spin_shot(transform());
    if (is_dead() || matiMental) return;

    if (stat == kIdle) {
        if (hero_within(transform(), hero, kWakeDistance)) stat = kPatrol;
    } else if (stat == kPatrol) {
        patrol();
    } else if (stat == kMajuSerang) {
        walk(transform(), speed, dt());
    }
    // The wind-up stands still until its animation says "serang_maju".

    if (!ground_ahead(*this, transform().position(), arahRay, kLedgeProbeDown, kLedgeProbeLength, groundMask))
        turn();

    if (blinking(spRender.get()) && counted_down(delayInjak)) set_alpha(spRender.get(), kAlphaNormal);
}

void Sc_musuh_oxy::patrol() {
    set_anim_bool(anim, anim_p::isWalk, true);
    walk(transform(), speed, dt());
    arahRay = arah_ray_from_facing(arahRay, transform());
    if (sees_ahead(*this, transform().position(), arahRay, kSight, heroMask)) {
        log("Hero Detected");
        stat = kSiapSerang;
        set_anim_bool(anim, anim_p::isAtk, true);
        speed = speedAttack;
        face_hero(transform(), hero);
    }
}

bool Sc_musuh_oxy::is_dead() const {
    return anim_bool(anim, anim_p::isDie);
}

bool Sc_musuh_oxy::charging() const {
    return stat == kMajuSerang;
}

// ---------------------------------------------------------------------------------------------
// Its attack animation

void Sc_musuh_oxy::serang_maju() {
    stat = kMajuSerang;
}

void Sc_musuh_oxy::selesai_attack() {
    // The speed stays what it was: after a full charge it patrols at the charging speed.
    stat = kPatrol;
}

// ---------------------------------------------------------------------------------------------
// Stomp and shot

void Sc_musuh_oxy::kena_injak() {
    log("Musuh Oxy Kena Injak");
    if (is_dead() || matiMental) return;
    if (!charging()) {
        hurt_hero();
        return;
    }
    // Charging: a hit counts when it is not blinking from the last one.
    if (!open_to_damage(spRender.get())) return;
    delayInjak = kBlinkFrames;
    darah -= 1;
    set_alpha(spRender.get(), kAlphaStomped);
    if (darah > 0) return;
    set_anim_bool(anim, anim_p::isDie, true);
    if (auto* capsule = object().get_component<CapsuleCollider>()) destroy(*capsule);
    parts_.set_kinematic(true);
    destroy(self(), kGoneAfterDeath);
}

void Sc_musuh_oxy::hurt_hero() {
    GameObject* h = hero.get();
    if (!h) return;
    // Thrown away from the charger, also when the hero ignores the hit (sliding or blinking).
    bool charger_left = transform().position().x - h->transform().position().x < 0;
    send(h, charger_left ? vocab::msg::hero_get_hit_right : vocab::msg::hero_get_hit_left, kStompDamage);
    if (RigidBody* b = h->get_component<RigidBody>()) b->set_velocity({charger_left ? kThrow : -kThrow, 0});
}

void Sc_musuh_oxy::mati_mental() {
    if (matiMental) return;
    matiMental = true;
    fling_for_good(*this, parts_, kShotAlpha);
}

// ---------------------------------------------------------------------------------------------
// Turning

void Sc_musuh_oxy::putarArah(float sizeY) {
    putar_arah(transform(), sizeY);
}

void Sc_musuh_oxy::turn() {
    putarArah(facing_angle(transform()));
}

void Sc_musuh_oxy::sentuh_tembok() {
    if (is_dead() || matiMental) return;
    if (charging()) {
        // The charge ends against the wall; the attack animation plays out and it patrols slowly.
        set_anim_bool(anim, anim_p::isAtk, false);
        speed = kSpeedAfterWall;
        return;
    }
    turn();
}

void Sc_musuh_oxy::on_contact_begin(const Collision& c) {
    if (is_enemy(c.other) && !is_dead() && !matiMental) turn();
}

}  // namespace starhop::enemies

using starhop::enemies::Sc_musuh_oxy;

STARHOP_BEHAVIOUR(Sc_musuh_oxy,
                  fields(anim, hero, stat, arahRay, matiMental, speed, speedAttack, groundMask, heroMask,
                         darah, spRender, delayInjak),
                  methods(kena_injak, mati_mental, sentuh_tembok, serang_maju, selesai_attack, putarArah));
