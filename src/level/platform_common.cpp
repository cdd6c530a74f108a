/*
 * Carrying is done purely by parenting: the hero's parent is the only record used here of which
 * platform holds it, while the waypoint step just writes a position.
 */
#include "level/platform_common.h"

#include "platform/transform.h"

namespace starhop::level {

using namespace starhop::platform;

void carry_hero(GameObject& hero, GameObject& platform) {
    if (hero.parent() == &platform) return;
    hero.transform().set_parent(&platform);
}

void keep_hero_upright(GameObject& hero) {
    Vec3 e = hero.transform().euler_angles();
    if (e.z == 0) return;
    hero.transform().set_euler_angles({e.x, e.y, 0});
}

void release_hero(GameObject& hero, const GameObject& platform) {
    if (hero.parent() == &platform) drop_hero(hero);
}

void drop_hero(GameObject& hero) {
    hero.transform().set_parent(nullptr);
}

bool move_towards_waypoint(Transform& t, Vec3 target, float step) {
    Vec3 p = t.position();
    Vec2 next = approach(Vec2(p.x, p.y), Vec2(target.x, target.y), step);
    t.set_position({next.x, next.y, 0});
    // Tested after the move: from 0.25 away, a step of 0.2 leaves 0.05 and already returns true.
    return distance(next, Vec2(target.x, target.y)) < kWaypointReached;
}

}  // namespace starhop::level
