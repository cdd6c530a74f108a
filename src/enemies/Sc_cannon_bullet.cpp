/*
 * Steers the bullet along its up axis each frame until statMati is set, while a timer started on
 * the first frame removes it whether or not it was stomped.
 */
#include "enemies/Sc_cannon_bullet.h"

#include "enemies/enemy_bullet.h"
#include "platform/reflection.h"
#include "platform/transform.h"

namespace starhop::enemies {

using namespace starhop::platform;

namespace {

constexpr float kLifetime = 10;

}  // namespace

void Sc_cannon_bullet::on_first_frame() {
    // At the default speed of 6, this allows a flight of about 60 units.
    destroy(self(), kLifetime);
}

void Sc_cannon_bullet::on_update() {
    if (!statMati) fly_along_up(transform(), speedfire, dt());
}

void Sc_cannon_bullet::kena_injak() {
    knock_out_bullet(*this, statMati, "Bullet Cannon Kena Injak");
}

void Sc_cannon_bullet::mati_mental() {
    log("Cannon Bullet Mati Mental");
}

}  // namespace starhop::enemies

using starhop::enemies::Sc_cannon_bullet;

STARHOP_BEHAVIOUR(Sc_cannon_bullet, fields(speedfire, statMati), methods(kena_injak, mati_mental));
