#include "enemies/Sc_musuh_mal.h"

#include "frame/vocabulary.h"
#include "platform/physics/collision.h"
#include "platform/random.h"
#include "platform/reflection.h"
#include "platform/transform.h"

namespace starhop::enemies {

using namespace starhop::platform;
namespace vocab = starhop::frame;
namespace anim_p = starhop::frame::anim;

namespace {

// Waits, frames (the upper bounds are not drawn).
constexpr int kHopWaitFrom = 100, kHopWaitTo = 200;
constexpr int kThrowWaitFrom = 50, kThrowWaitTo = 100;
constexpr float kBurstGap = 0.5f;      // seconds between the weapons of one throw
constexpr float kThrowPointAhead = 1;  // the throw point, beside it on the hero's side
constexpr float kBlinkTime = 0.5f;
constexpr float kHideAfterDeath = 0.4f;
constexpr int kContactDamage = 1;

}  // namespace

void Sc_musuh_mal::on_first_frame() {
    rb = CompRef<RigidBody>(self());
    Vec3 p = transform().position();
    posAwal = {p.x, p.y};
    hero = find(vocab::obj::hero);
    if (!spr) spr = CompRef<SpriteRenderer>(self());
    if (!anim) anim = CompRef<Animator>(self());
    parts_ = EnemyBody::of(object());
    parts_.sprite = spr;
    if (GameObject* t = object().find_child(vocab::obj::pointlempar)) pointlempar = t->ref();
    darah = darahMusuh;
    set_anim_bool(anim, anim_p::isWalk, isMove);
}

void Sc_musuh_mal::on_update() {
    if (is_dead()) {
        if (hides_.none() && hero_far_from_start({posAwal.x, posAwal.y, 0}, hero, jarakHidupKembali))
            resetMusuh();
        return;
    }
    if (isMove) pace();
    hop();
    face_hero();
    if (allowLempar && counted_down(delayFire)) set_anim_bool(anim, anim_p::isFire, true);
}

void Sc_musuh_mal::pace() {
    const float x = transform().position().x;
    // In the air it keeps its way: it turns only where it can push off.
    if (gerakkanan) {
        transform().translate({speed * dt(), 0, 0});
        if (x > posAwal.x + jarakGerak && onGround) gerakkanan = false;
    } else {
        transform().translate({-speed * dt(), 0, 0});
        if (x < posAwal.x - jarakGerak && onGround) gerakkanan = true;
    }
}

void Sc_musuh_mal::hop() {
    // In the air the counter runs on below 0 and the hop comes on landing.
    delayLompat -= 1;
    if (delayLompat > 0 || !onGround) return;
    delayLompat = random().range(kHopWaitFrom, kHopWaitTo);
    if (RigidBody* body = rb.get()) body->set_velocity({0, jumpPower});
}

void Sc_musuh_mal::face_hero() {
    GameObject* h = hero.get();
    if (!h) return;
    Vec3 p = transform().position();
    const float hx = h->transform().position().x;
    // The sprite is drawn facing left.
    if (SpriteRenderer* s = spr.get()) s->set_flip_x(hx >= p.x);
    if (GameObject* t = pointlempar.get()) {
        float side = hx < p.x ? -kThrowPointAhead : kThrowPointAhead;
        t->transform().set_position({p.x + side, p.y, 0});
    }
}

bool Sc_musuh_mal::is_dead() const {
    return anim_bool(anim, anim_p::isDie);
}

// ---------------------------------------------------------------------------------------------
// Throws

void Sc_musuh_mal::selesai_lempar() {
    set_anim_bool(anim, anim_p::isFire, false);
    for (int i = 0; i < banyakLempar; ++i)
        invoke(vocab::msg::muncul_senjata, static_cast<float>(i) * kBurstGap);
}

void Sc_musuh_mal::muncul_senjata() {
    // A burst cut short by a death: the rest of it stays in hand.
    if (is_dead()) return;
    GameObject* t = pointlempar.get();
    spawn(preSenjata, t ? t->transform().position() : transform().position(), quat_identity());
}

void Sc_musuh_mal::selesai_ambil_senjata() {
    allowLempar = true;
    delayFire = random().range(kThrowWaitFrom, kThrowWaitTo);
}

// ---------------------------------------------------------------------------------------------
// Contacts, stomps and shots

void Sc_musuh_mal::on_contact_begin(const Collision& c) {
    if (is_ground(c.other)) onGround = ground_.begin();
    // Also a hero landing on it: the stomp that comes with the landing costs a hit point as well.
    if (c.other && c.other->name() == vocab::obj::hero) hit_hero_sideways(*this, *c.other, kContactDamage);
}

void Sc_musuh_mal::on_contact_end(const Collision& c) {
    if (is_ground(c.other)) onGround = ground_.end();
}

void Sc_musuh_mal::kena_injak() {
    hit();
}

void Sc_musuh_mal::mati_mental() {
    hit();
}

void Sc_musuh_mal::hit() {
    if (is_dead() || !open_to_damage(spr.get())) return;
    darah -= 1;
    parts_.set_alpha(kAlphaStomped);
    if (darah > 0) {
        invoke(vocab::msg::musuh_aft_kena, kBlinkTime);
        return;
    }
    set_anim_bool(anim, anim_p::isDie, true);
    parts_.collider_on(false);
    parts_.set_kinematic(true);
    hides_.schedule(*this, kHideAfterDeath);
}

void Sc_musuh_mal::musuh_aft_kena() {
    // The end of a blink; a thrower that died meanwhile keeps its dead look.
    if (is_dead()) return;
    parts_.set_alpha(kAlphaNormal);
}

void Sc_musuh_mal::musuh_mati() {
    hides_.landed();
    parts_.hide();
}

void Sc_musuh_mal::resetMusuh() {
    parts_.set_alpha(kAlphaNormal);
    parts_.show(true);
    parts_.freeze_rotation(true);
    transform().set_position({posAwal.x, posAwal.y, 0});
    parts_.collider_on(true);
    parts_.set_kinematic(false);
    parts_.set_white();
    allowLempar = true;
    darah = darahMusuh;
    set_anim_bool(anim, anim_p::isWalk, isMove);
    set_anim_bool(anim, anim_p::isDie, false);
}

}  // namespace starhop::enemies

using starhop::enemies::Sc_musuh_mal;

STARHOP_BEHAVIOUR(Sc_musuh_mal,
                  fields(gerakkanan, rb, posAwal, speed, jarakGerak, delayLompat, onGround, hero, spr, anim,
                         jumpPower, isMove, delayFire, allowLempar, preSenjata, pointlempar, darahMusuh,
                         darah, jarakHidupKembali, banyakLempar),
                  methods(kena_injak, mati_mental, selesai_lempar, selesai_ambil_senjata, resetMusuh,
                          muncul_senjata, musuh_aft_kena, musuh_mati));
