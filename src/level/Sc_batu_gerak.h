// A stone that slides left or right at a steady speed and turns back whenever it runs into ground.
// The hero rides it through its "detect_hero" area.
//
// It needs a dynamic body (gravity off, position frozen, so only its own moves shift it) to feel
// the ground, and should float clear of the floor: it turns on every new touch of ground.
#pragma once

#include "platform/behaviour.h"

namespace starhop::level {

class Sc_batu_gerak : public platform::Behaviour {
  public:
    bool gerakkanan = false;  // (scene) moving right
    float kecepatan = 5;      // (scene) units per second

    void on_update() override;
    void on_contact_begin(const platform::Collision& c) override;

    void platform_zigzag_jalan();  // accepted: the stone slides anyway
};

}  // namespace starhop::level
