// A platform that bobs up and down about its start, sinking at half the speed it rises, and may
// also sway from side to side. The hero rides it while standing on it.
#pragma once

#include "platform/behaviour.h"
#include "platform/math.h"

namespace starhop::level {

class Sc_platform_turunnaik : public platform::Behaviour {
  public:
    // --- Fields, in the game's order. (scene) marks values a scene may set.
    bool isTurun = false;          // (scene) going down
    platform::Vec2 posAwal{0, 0};  // start position, first frame
    float jarakTurunNaik = 2.2f;   // (scene) vertical range each way
    float speed = 2;               // (scene) rising speed, units per second (it sinks at half)
    bool gerakKananKiri = false;   // (scene) also sway sideways
    float jarakKiriKanan = 3;      // (scene) horizontal range each way
    bool isKanan = false;          // (scene) going right

    void on_first_frame() override;
    void on_update() override;
    void on_contact_begin(const platform::Collision& c) override;
    void on_contact_end(const platform::Collision& c) override;
};

}  // namespace starhop::level
