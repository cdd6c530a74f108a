// An enemy's eye: a trigger area child that tells its parent whether the hero is inside it
// ("hero_terlihat" with true on entry, false on exit).
//
// The eye should carry its own kinematic body: a trigger without one belongs to the enemy's body,
// and its overlaps would also reach the enemy's own contact damage.
#pragma once

#include "platform/behaviour.h"
#include "platform/value.h"

namespace starhop::enemies {

class Sc_mata_musuh : public platform::Behaviour {
  public:
    platform::ObjRef hero;  // "hero", found on the first frame

    void on_first_frame() override;
    void on_overlap_begin(platform::Collider& other) override;
    void on_overlap_end(platform::Collider& other) override;
};

}  // namespace starhop::enemies
