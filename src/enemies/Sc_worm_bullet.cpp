#include "enemies/Sc_worm_bullet.h"

#include "enemies/enemy_bullet.h"
#include "frame/vocabulary.h"
#include "platform/reflection.h"
#include "platform/transform.h"

namespace starhop::enemies {

using namespace starhop::platform;
namespace vocab = starhop::frame;

namespace {

constexpr float kLifetime = 5;

}  // namespace

void Sc_worm_bullet::on_first_frame() {
    targetHero = find(vocab::obj::hero);
    if (GameObject* h = targetHero.get()) {
        // Normalised in 3D, so the hero's depth (it is drawn in front, at z -1) takes a little of
        // the speed when the hero is near; only x and y are kept.
        Vec3 d = safe_normalize(h->transform().position() - transform().position()) * speedfire;
        moveDirection = {d.x, d.y};
    }
    destroy(self(), kLifetime);
}

void Sc_worm_bullet::on_update() {
    if (statMati) return;
    // Spawned unturned, its own axes are the world's.
    transform().translate({moveDirection.x * dt(), moveDirection.y * dt(), 0}, Space::Self);
}

void Sc_worm_bullet::kena_injak() {
    knock_out_bullet(*this, statMati, "Bullet Worm Kena Injak");
}

void Sc_worm_bullet::mati_mental() {
    log("Worm Bullet Mati Mental");
}

}  // namespace starhop::enemies

using starhop::enemies::Sc_worm_bullet;

STARHOP_BEHAVIOUR(Sc_worm_bullet, fields(speedfire, targetHero, moveDirection, statMati),
                  methods(kena_injak, mati_mental));
