// A practice mover: slides along x with the horizontal input, 3 units per second at full input.
// `target` is there for scenes to point at something; the mover does not use it.
#pragma once

#include "platform/behaviour.h"

namespace starhop::hero {

class Sc_latihan : public platform::Behaviour {
  public:
    platform::ObjRef target;  // (scene)

    void on_update() override;
};

}  // namespace starhop::hero
