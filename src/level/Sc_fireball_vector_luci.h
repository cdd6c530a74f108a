// The sun god's fire bullet: it flies along minus its own right axis like a launcher's shot, but
// faster, through ground, and is gone 4 s after its first frame; on the hero it hurts by 1 and
// bursts into `preLedak`. The boss sets the speed on the template before copying it.
#pragma once

#include "platform/behaviour.h"
#include "platform/value.h"

namespace starhop::level {

class Sc_fireball_vector_luci : public platform::Behaviour {
  public:
    static constexpr float kLifetime = 4;  // seconds after the first frame

    float speed = 15;                // (scene) units per second
    platform::TemplateRef preLedak;  // (scene) the burst

    void on_first_frame() override;
    void on_update() override;
    void on_overlap_begin(platform::Collider& other) override;

  private:
    bool burst_ = false;
};

}  // namespace starhop::level
