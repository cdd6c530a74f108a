// The ball on a chain trap's end: touching it hurts the hero and knocks it away from the ball's
// side (straight under or over the ball: no knock-back).
#pragma once

#include "platform/behaviour.h"

namespace starhop::level {

class Sc_chain_ball : public platform::Behaviour {
  public:
    void on_overlap_begin(platform::Collider& other) override;
};

}  // namespace starhop::level
