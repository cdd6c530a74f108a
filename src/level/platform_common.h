// What the platforms share: carrying the hero, and travelling along waypoints.
//
// The hero rides a platform as its child. A platform moves by writing its transform, so a child is
// carried by exactly the same step on the same frame: nothing lags a frame behind, the hero keeps
// its place when the platform turns round or reverses, and no friction is involved, so it never
// slides. Re-parenting keeps the hero's world pose, scale included, so a stretched or turning
// platform never stretches or tilts the hero.
#pragma once

#include "platform/game_object.h"
#include "platform/math.h"

namespace starhop::level {

// The hero becomes a child of `platform` (nothing happens when it already is).
void carry_hero(platform::GameObject& hero, platform::GameObject& platform);
// The hero stands upright whatever its parent's turn: its world rotation about z goes to 0, the
// turns about x and y (its facing) are kept.
void keep_hero_upright(platform::GameObject& hero);
// The hero leaves `platform`: detached when it is that platform's child, so leaving one platform
// never drops it from another it has already stepped onto.
void release_hero(platform::GameObject& hero, const platform::GameObject& platform);
// The hero is detached from whatever carries it.
void drop_hero(platform::GameObject& hero);

// Waypoints count as reached closer than this.
inline constexpr float kWaypointReached = 0.1f;

// One frame of travel towards `target`: x and y move by at most `step`, z goes to 0. Returns true
// when the platform is then closer to the target than kWaypointReached.
bool move_towards_waypoint(platform::Transform& t, platform::Vec3 target, float step);

}  // namespace starhop::level
