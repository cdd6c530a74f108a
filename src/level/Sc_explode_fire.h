// A fire explosion that removes itself: its own animation calls "hapus_explode_fire" on its last
// frame, so whoever spawns it sets no lifetime.
#pragma once

#include "platform/behaviour.h"

namespace starhop::level {

class Sc_explode_fire : public platform::Behaviour {
  public:
    void hapus_explode_fire();
};

}  // namespace starhop::level
