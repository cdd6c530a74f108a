// A practice mover: slides along x with the horizontal input, 1 unit per second at full input.
#pragma once

#include "platform/behaviour.h"

namespace starhop::hero {

class Sc_move_hor : public platform::Behaviour {
  public:
    void on_update() override;
};

}  // namespace starhop::hero
