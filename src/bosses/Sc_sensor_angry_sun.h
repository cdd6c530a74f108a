// A tall trigger that the angry sun passes through: it sets the sun's following and swoops to this
// sensor's two flags (follow on, attacks on, both off: the level places one of each kind).
#pragma once

#include "platform/behaviour.h"

namespace starhop::bosses {

class Sc_sensor_angry_sun : public platform::Behaviour {
  public:
    bool attackActive = true;   // (scene) swoops allowed from here on
    bool followActive = false;  // (scene) following allowed from here on

    void on_overlap_begin(platform::Collider& other) override;
};

}  // namespace starhop::bosses
