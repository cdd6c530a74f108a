// A platform that goes to the end of its waypoints and back, pausing a frame at each end. One that
// is stopped when the level starts waits until something enters its "detect_hero" area, and goes
// back to its first waypoint to wait again once the hero is more than 15 units away.
#pragma once

#include <vector>

#include "platform/behaviour.h"

namespace starhop::level {

class Sc_move_platform_zigzag : public platform::Behaviour {
  public:
    using ObjRef = platform::ObjRef;

    // --- Fields, in the game's order. (scene) marks values a scene may set.
    std::vector<ObjRef> point;    // (scene) the waypoints
    int speed = 2;                // (scene) units per second
    int target = 0;               // the waypoint being approached
    bool statTambah = true;       // walking the list upwards
    bool statJalan = true;        // (scene) moving; false: waits for its area
    bool awalStatusJalan = true;  // statJalan on the first frame
    ObjRef hero;

    void on_first_frame() override;
    void on_update() override;

    // Message from the "detect_hero" area.
    void platform_zigzag_jalan();

  private:
    bool hero_far() const;
    void back_to_start();
};

}  // namespace starhop::level
