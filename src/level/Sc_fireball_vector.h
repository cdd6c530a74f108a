// A straight fire shot of a fire launcher: it flies along minus its own right axis (the launcher
// turns it to fly up, down, left or right) and bursts into `preLedak` on the hero, which it hurts
// by 1, or on ground. Its launcher removes it after a while if it meets neither.
#pragma once

#include "platform/behaviour.h"
#include "platform/value.h"

namespace starhop::level {

class Sc_fireball_vector : public platform::Behaviour {
  public:
    float speed = 7;                 // (scene) units per second
    platform::TemplateRef preLedak;  // (scene) the burst

    void on_update() override;
    void on_overlap_begin(platform::Collider& other) override;

  private:
    bool burst_ = false;  // the hero and the ground in one step burst it once
};

}  // namespace starhop::level
