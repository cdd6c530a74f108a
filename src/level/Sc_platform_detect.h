// The riding area of a platform: a trigger child named "detect_hero" above the platform's top.
// Anything entering it wakes the platform ("platform_zigzag_jalan" to the parent); while the hero
// stays inside, it rides the platform as a child of this area, kept upright however the platform
// turns; leaving the area (or "ForceRemoveHero", the river log's end) sets it down.
#pragma once

#include "platform/behaviour.h"

namespace starhop::level {

class Sc_platform_detect : public platform::Behaviour {
  public:
    void on_overlap_begin(platform::Collider& other) override;
    void on_overlap_continue(platform::Collider& other) override;
    void on_overlap_end(platform::Collider& other) override;

    // Message: the hero is detached from any parent.
    void ForceRemoveHero();
};

}  // namespace starhop::level
