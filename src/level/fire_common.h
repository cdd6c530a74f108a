// What the fire and falling hazards share: how far the hero is, the straight flight of a fire
// shot, and the burst that ends a shot.
#pragma once

#include "platform/behaviour.h"
#include "platform/value.h"

namespace starhop::level {

// The hero's horizontal distance from `t`, or a negative value when there is no hero.
float hero_distance_x(const platform::Transform& t, platform::ObjRef hero);

// True when there is a hero and it is less than `jarak` away horizontally.
bool hero_nearer_than(const platform::Transform& t, platform::ObjRef hero, float jarak);

// A fire shot's step: along minus its own right axis, in world space, so a shot turned 0, 90, 180
// or 270 degrees about z flies left, down, right or up.
void fly_against_right(platform::Transform& t, float speed, float dt);

// Spawns `burst` where the behaviour's object is (no rotation) and destroys the object.
void burst_and_destroy(platform::Behaviour& b, const platform::TemplateRef& burst);

}  // namespace starhop::level
