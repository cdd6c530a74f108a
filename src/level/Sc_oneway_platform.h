// A platform the hero can jump up through and land on: its collider is on only while the hero is
// above it. The collider is also one-way in the physics (a PlatformEffector on the object, the box
// marked used_by_effector), so switching it on while the hero is still passing through, or walking
// into its side, never shoves the hero: a contact that starts from below or the side stays passable
// until the two part.
#pragma once

#include "platform/behaviour.h"
#include "platform/physics/collider.h"

namespace starhop::level {

class Sc_oneway_platform : public platform::Behaviour {
  public:
    platform::ObjRef hero;
    platform::CompRef<platform::BoxCollider> col;  // own

    void on_first_frame() override;
    void on_update() override;
};

}  // namespace starhop::level
