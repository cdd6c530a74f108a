// The ice bullet of the ice shooter and the ice thrower: flies straight the way its thrower faced
// (its own up axis), for 10 s at most; a stomp knocks it out of the air.
#pragma once

#include <string>

#include "platform/behaviour.h"
#include "platform/value.h"

namespace starhop::enemies {

class Sc_ice_bullet : public platform::Behaviour {
  public:
    float speedfire = 6;     // (scene) units per second
    bool statMati = false;   // knocked out
    std::string arahPeluru;  // (scene) kept for the scenes that set it; the flight does not read it

    void on_first_frame() override;
    void on_update() override;

    // Messages.
    void kena_injak();
    void mati_mental();
};

}  // namespace starhop::enemies
