// The tide marker: the water's tide runs only while the hero is to the right of this object, and
// pauses wherever it is otherwise.
#pragma once

#include "platform/behaviour.h"
#include "platform/value.h"

namespace starhop::level {

class Sc_water_maker;

class Sc_batas_pasang : public platform::Behaviour {
  public:
    platform::ObjRef waterGroup;                // (scene) the water, else "water_group"
    platform::CompRef<Sc_water_maker> scWater;  // its water behaviour
    platform::ObjRef hero;                      // (scene) else "hero"

    void on_first_frame() override;
    void on_update() override;
};

}  // namespace starhop::level
