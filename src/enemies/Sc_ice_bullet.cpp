/*
 * Flies the bullet on every update until a stomp knocks it out, while a timer started on the first
 * frame removes it in either case.
 */
#include "enemies/Sc_ice_bullet.h"

#include "enemies/enemy_bullet.h"
#include "platform/reflection.h"
#include "platform/transform.h"

namespace starhop::enemies {

using namespace starhop::platform;

namespace {

constexpr float kLifetime = 10;

}  // namespace

void Sc_ice_bullet::on_first_frame() {
    destroy(self(), kLifetime);
}

void Sc_ice_bullet::on_update() {
    if (!statMati) fly_along_up(transform(), speedfire, dt());
}

void Sc_ice_bullet::kena_injak() {
    knock_out_bullet(*this, statMati, "Bullet ice Kena Injak");
}

// A shot is only logged: statMati stays as it is, so the bullet flies on.
void Sc_ice_bullet::mati_mental() {
    log("Ice Bullet Mati Mental");
}

}  // namespace starhop::enemies

using starhop::enemies::Sc_ice_bullet;

STARHOP_BEHAVIOUR(Sc_ice_bullet, fields(speedfire, statMati, arahPeluru), methods(kena_injak, mati_mental));
