// A fireball of the sun god's fire rain: it falls at a slant, towards the side the boss faces (the
// boss drawn mirrored faces right), at a random 7 to 13 units per second, and bursts into
// `preLedak` on ground or on the hero, which it hurts by 1. It has no timer: the arena's floor
// must be tagged "ground".
#pragma once

#include "platform/behaviour.h"
#include "platform/value.h"

namespace starhop::level {

class Sc_bola_api : public platform::Behaviour {
  public:
    static constexpr float kSpeedX = 5;
    static constexpr float kSpeedYMin = 7;
    static constexpr float kSpeedYMax = 13;

    platform::TemplateRef preLedak;  // (scene) the burst
    float speedX = 5;                // set on the first frame from the boss's facing
    float speedY = 5;                // set on the first frame, at random
    platform::ObjRef boss_sunGod;

    void on_first_frame() override;
    void on_update() override;
    void on_overlap_begin(platform::Collider& other) override;

  private:
    bool burst_ = false;
};

}  // namespace starhop::level
