// What the ice shooter (Sc_musuh_blu) and the ice thrower (Sc_musuh_mallow) share: they walk or
// stand, take a few hit points with a blink between them, die by stomps and come back at their
// start, or are flung by a shot for good. The two differ in where their parts sit (the thrower's
// body is a child), how long a blink lasts and how they notice the hero; those stay in their files.
#pragma once

#include <string>

#include "enemies/enemy_common.h"
#include "platform/anim/animator.h"
#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/value.h"

namespace starhop::enemies {

// The tint of the weaker (two hit points) and the standing variants, and of the standing shooter's
// bullets: a full yellow, so the variant reads at a glance.
inline constexpr platform::Color kYellowTint{1, 1, 0, 1};

// The words of `stat`.
inline constexpr const char* kStatPatrol = "patrol";
inline constexpr const char* kStatFire = "fire";

// One patrol frame of `mover`: standing (`stay`, "isWalk" off) or walking at `speed` ("isWalk"
// on); the ledge probe's sign follows the facing either way.
void patrol_walk(platform::Behaviour& b, platform::Transform& mover,
                 platform::CompRef<platform::Animator> anim, bool stay, float speed, float& arahRay);

// The blink after a hit: while the alpha is exactly 0.5 the counter runs, and on the frame it was 1
// the alpha goes back to 1.
void blink_tick(const EnemyBody& parts, int& delayInjak);

// A stomp that counts only above alpha 0.9: one hit point, a blink of `blinkFrames`, and the enemy
// turns to shooting. True when it counted; `darah` then tells whether it died.
bool take_hit(const EnemyBody& parts, int& darah, int& delayInjak, int blinkFrames, std::string& stat);

// The stomp death: "isDie", the collider off, held still where it died, hidden after 0.4 s.
void die_stomped(platform::Behaviour& b, const EnemyBody& parts, platform::CompRef<platform::Animator> anim,
                 PendingHides& hides);

// The shot: flung up at 8 with its rotation free and its capsule gone, alpha 0.8, hidden after 2 s.
// It never revives, so the capsule is destroyed rather than switched off.
void fling_shot(platform::Behaviour& b, const EnemyBody& parts, PendingHides& hides);

// The revive at the start point (`mover` is what moved), with `darah` hit points.
void revive_walker(platform::Transform& mover, const EnemyBody& parts,
                   platform::CompRef<platform::Animator> anim, platform::Vec3 posAwalMusuh,
                   platform::Vec3 rotAwalMusuh, bool stay);

// A shard spawned at `at` flying the way `facing` (0 left, 180 right) looks: its own up axis turned
// by facing + 90 degrees about z.
platform::ObjRef spawn_facing_shot(const platform::Behaviour& b, const platform::TemplateRef& bullet,
                                   platform::Vec3 at, float facing);

}  // namespace starhop::enemies
