// The chain that holds an ice block under water. Each star bullet that hits it ("mati_mental")
// takes one of its darahrantai; the last frees the block (its parent: "rantai_hancur") and the
// chain is gone.
#pragma once

#include "platform/behaviour.h"

namespace starhop::level {

class Sc_ice_water_chain : public platform::Behaviour {
  public:
    int darahrantai = 3;  // (scene) hits it takes

    void mati_mental();
};

}  // namespace starhop::level
