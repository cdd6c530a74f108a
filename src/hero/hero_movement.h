// Movement and sensors, a piece of Sc_hero (its members are declared in Sc_hero.h and defined in
// hero_movement.cpp): input, walking and turning, the jump, the ground and stomp rays, slides,
// dust, the animation messages and the on-screen jump button.
#pragma once

#include "platform/behaviour.h"
#include "platform/math.h"

namespace starhop::hero {

class Sc_hero;

// The hero faces right at the identity and left after a turn of 180 degrees about y, which mirrors
// the whole object.
inline const platform::Quat kFaceRight = platform::quat_identity();
inline const platform::Quat kFaceLeft = platform::quat_from_euler({0, 180, 0});

// Registers the piece's messages (Sc_hero's registration runs it).
void register_hero_movement(platform::Registrar<Sc_hero>& r);

}  // namespace starhop::hero
