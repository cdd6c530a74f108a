// The spike ball itself: it spins by speedRotate degrees a frame and hurts the hero that touches it
// (no knock-back). Its parent (Sc_spike_circle) moves it along the track.
#pragma once

#include "platform/behaviour.h"

namespace starhop::level {

class Sc_spike_circle_child : public platform::Behaviour {
  public:
    float speedRotate = 5;  // (scene) degrees per frame about z

    void on_update() override;
    void on_overlap_begin(platform::Collider& other) override;
};

}  // namespace starhop::level
