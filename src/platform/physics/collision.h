// What contact callbacks receive.
#pragma once

#include <vector>

#include "platform/math.h"

namespace starhop::platform {

class Collider;
class GameObject;
class RigidBody;

struct ContactPoint {
    Vec2 point{0, 0};
    // Points out of the receiving collider towards the other one.
    Vec2 normal{0, 0};
};

// A solid contact as seen from one side. The pointers are valid for the duration of the callback.
struct Collision {
    Collider* collider = nullptr;        // the receiver's collider
    Collider* other_collider = nullptr;  // the other side's collider
    GameObject* other = nullptr;         // the other collider's own object
    RigidBody* other_body = nullptr;
    std::vector<ContactPoint> contacts;  // empty for end events
    // Velocity of the other body relative to the receiver's, from before the step.
    Vec2 relative_velocity{0, 0};
};

}  // namespace starhop::platform
