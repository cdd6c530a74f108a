// A square that spins about its centre by a fixed angle every frame. The hero rides it through its
// "detect_hero" area and stays upright while it turns.
#pragma once

#include "platform/behaviour.h"

namespace starhop::level {

class Sc_square_platform : public platform::Behaviour {
  public:
    float arahPutaran = -0.5f;  // (scene) degrees per frame about z; negative turns clockwise

    void on_update() override;

    // Message from the "detect_hero" area: the square spins anyway.
    void platform_zigzag_jalan();
};

}  // namespace starhop::level
