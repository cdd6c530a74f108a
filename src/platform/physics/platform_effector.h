// One-way platforms: the solid colliders of its object that are marked `used_by_effector` hold up
// only what comes onto them from above. A contact that begins with the other shape's bottom below
// the collider's top (less a small slack, and what the other shape's fall covers in a step) stays
// passable until the two part: a body jumps up through the platform, walks through it from the
// side, or is overlapping it when it is switched on, and is never shoved out. Landing on it later
// is a new contact, from above, and holds. "Above" is world up: meant for level platforms.
//
// A passable contact is no contact for the events either: nothing begins until a body lands.
#pragma once

#include "platform/component.h"

namespace starhop::platform {

class PlatformEffector : public Component {
  public:
    STARHOP_COMPONENT(PlatformEffector)
    PlatformEffector() = default;
};

}  // namespace starhop::platform
