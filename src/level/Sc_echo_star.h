// The trail left by a star bullet: shrinks by 0.03 of its scale every frame. Whoever spawns it
// removes it.
#pragma once

#include "platform/behaviour.h"

namespace starhop::level {

class Sc_echo_star : public platform::Behaviour {
  public:
    void on_update() override;
};

}  // namespace starhop::level
