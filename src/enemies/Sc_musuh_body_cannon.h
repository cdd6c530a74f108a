// The cannon's body, the parent of its barrel (Sc_musuh_cannon): three stomps, on the body or on
// the barrel, blow it up with the barrel. Shots do nothing to it.
#pragma once

#include "platform/behaviour.h"
#include "platform/value.h"

namespace starhop::enemies {

class Sc_musuh_body_cannon : public platform::Behaviour {
  public:
    int darahCanon = 3;                // (scene) stomps left
    platform::TemplateRef objExplode;  // (scene) the explosion, removed by its own animation

    // Messages.
    void kena_injak();
};

}  // namespace starhop::enemies
