/*
 * Stateless helpers that work on the transform or behaviour handed in, so the caller keeps the
 * hero reference and the speed.
 */
#include "level/fire_common.h"

#include <cmath>

#include "platform/game_object.h"
#include "platform/transform.h"

namespace starhop::level {

using namespace starhop::platform;

float hero_distance_x(const Transform& t, ObjRef hero) {
    const GameObject* h = hero.get();
    if (!h) return -1;
    return std::fabs(h->transform().position().x - t.position().x);
}

bool hero_nearer_than(const Transform& t, ObjRef hero, float jarak) {
    float d = hero_distance_x(t, hero);
    // A missing hero comes back as -1, which would pass `d < jarak` alone, so the sign is tested
    // too.
    return d >= 0 && d < jarak;
}

void fly_against_right(Transform& t, float speed, float dt) {
    t.translate(-t.right() * speed * dt, Space::World);
}

void burst_and_destroy(Behaviour& b, const TemplateRef& burst) {
    b.spawn(burst, b.transform().position(), quat_identity());
    b.destroy(b.self());
}

}  // namespace starhop::level
