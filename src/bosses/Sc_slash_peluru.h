// The sun god's flying slash: `speed` units per second towards the side the boss faced when it
// struck. The boss spawns it turned half about the vertical axis when it faces right, so it flies
// along minus its own right axis, as the fire shots do. Hurting the hero and its lifetime are the
// template's other components.
#pragma once

#include "platform/behaviour.h"

namespace starhop::bosses {

class Sc_slash_peluru : public platform::Behaviour {
  public:
    float speed = 12;  // (scene) units per second

    void on_update() override;
};

}  // namespace starhop::bosses
