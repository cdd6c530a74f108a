// What the enemies' bullets share (the worm's, the cannon's and the ice bullet): they go by a
// timer of their own, a stomp knocks them out of the air and a shot leaves them flying. Their
// damage comes from the contact-damage behaviour their template carries (destroyed on its hit).
#pragma once

#include <string>

#include "platform/behaviour.h"

namespace starhop::enemies {

// Knocked out by a stomp: it stops (statMati), loses its collider, so it can hurt no more, and gets
// a dynamic body of its own, so it drops. It still goes at the end of its timer. A second stomp
// finds it already down and does nothing.
void knock_out_bullet(platform::Behaviour& b, bool& statMati, const std::string& log_line);

// One frame of flight along the own up axis, which the spawner turned the way the shot goes (a
// rotation of 90 degrees about z flies left, 270 right).
void fly_along_up(platform::Transform& t, float speed, float dt);

// The fall of a knocked-out bullet, as heavy as the enemies' own.
inline constexpr float kKnockedOutGravity = 3;

}  // namespace starhop::enemies
