// The worm's bullet: flies in a straight line towards where the hero was when it appeared, and keeps
// that direction whatever the hero does next. Gone after 5 s; a stomp knocks it out of the air.
#pragma once

#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/value.h"

namespace starhop::enemies {

class Sc_worm_bullet : public platform::Behaviour {
  public:
    float speedfire = 5;                 // (scene) units per second
    platform::ObjRef targetHero;         // "hero"
    platform::Vec2 moveDirection{0, 0};  // the velocity, fixed on the first frame
    bool statMati = false;               // knocked out

    void on_first_frame() override;
    void on_update() override;

    // Messages.
    void kena_injak();
    void mati_mental();
};

}  // namespace starhop::enemies
