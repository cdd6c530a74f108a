// An effect that removes itself: its own animation calls "destroy_delay" when it has played, so
// whoever spawns it sets no lifetime.
#pragma once

#include "platform/behaviour.h"

namespace starhop::level {

class Sc_destroy_delay : public platform::Behaviour {
  public:
    void destroy_delay();
};

}  // namespace starhop::level
