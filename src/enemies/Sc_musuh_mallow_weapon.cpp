/*
 * Moves a projectile by two means at once: the rigid body carries the launch, and each update
 * shifts the position towards a target fixed on the first frame. Overlaps with the hero or the
 * ground end it through burst().
 */
#include "enemies/Sc_musuh_mallow_weapon.h"

#include <algorithm>

#include "enemies/enemy_common.h"
#include "frame/vocabulary.h"
#include "platform/physics/collider.h"
#include "platform/reflection.h"
#include "platform/transform.h"

namespace starhop::enemies {

using namespace starhop::platform;
namespace vocab = starhop::frame;

namespace {

constexpr float kLifetime = 3;
constexpr float kSpinPerFrame = 10;
constexpr float kBurstLife = 2;

}  // namespace

void Sc_musuh_mallow_weapon::on_first_frame() {
    rb = CompRef<RigidBody>(self());
    hero = find(vocab::obj::hero);
    if (GameObject* h = hero.get()) {
        Vec3 at = h->transform().position();
        // A hero 6 units away gives a pull of 6 units per second; one 25 away is held to the
        // default cap of 10. With no hero found the pull stays 0.
        jarakHero = std::min(distance2d(at, transform().position()), jarakMaxHero);
        targetHero = {at.x, at.y};
    }
    if (RigidBody* body = rb.get()) body->set_velocity({0, highPass});
    // Running out of time removes it without burst(), so no effect appears.
    destroy(self(), kLifetime);
}

void Sc_musuh_mallow_weapon::on_update() {
    // Per update, not scaled by dt(): the spin follows the frame rate, unlike the pull below.
    transform().rotate({0, 0, kSpinPerFrame});
    // The body launches it and gravity brings it down meanwhile: the pull only adds the way across.
    Vec3 p = transform().position();
    Vec2 next = approach(Vec2(p.x, p.y), targetHero, jarakHero * dt());
    transform().set_position({next.x, next.y, 0});
}

void Sc_musuh_mallow_weapon::on_overlap_begin(Collider& other) {
    if (spent_) return;
    GameObject& o = other.object();
    if (o.name() == vocab::obj::hero) {
        send(&o, vocab::msg::hero_get_hit, hitEfc);
        burst();
    } else if (is_ground(&o)) {
        // Anything else it overlaps is ignored, and it flies on.
        burst();
    }
}

void Sc_musuh_mallow_weapon::burst() {
    spent_ = true;
    spawn_effect(*this, preHit, transform().position(), kBurstLife);
    destroy(self());
}

}  // namespace starhop::enemies

using starhop::enemies::Sc_musuh_mallow_weapon;

STARHOP_BEHAVIOUR(Sc_musuh_mallow_weapon,
                  fields(rb, hero, highPass, jarakHero, hitEfc, jarakMaxHero, targetHero, preHit));
