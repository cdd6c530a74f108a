// The cannon's bullet: flies straight out of the muzzle (its own up axis, which the cannon turns
// towards the hero), for 10 s at most; a stomp knocks it out of the air.
#pragma once

#include <string>

#include "platform/behaviour.h"
#include "platform/value.h"

namespace starhop::enemies {

class Sc_cannon_bullet : public platform::Behaviour {
  public:
    float speedfire = 6;    // (scene) units per second
    bool statMati = false;  // knocked out

    void on_first_frame() override;
    void on_update() override;

    // Messages.
    void kena_injak();
    void mati_mental();
};

}  // namespace starhop::enemies
