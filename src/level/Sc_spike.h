// Spikes: a hero landing on them is hurt at once and again every 100 contact updates while it
// stays (2 s at the physics rate, so after the invulnerable interval). The countdown runs on every
// contact update, whoever it is with; when another object's updates carry it past the hero's turn,
// the repeat stops until the hero lands again.
#pragma once

#include "platform/behaviour.h"

namespace starhop::level {

class Sc_spike : public platform::Behaviour {
  public:
    int delay = 1;  // contact updates until the next hurt

    void on_contact_begin(const platform::Collision& c) override;
    void on_contact_continue(const platform::Collision& c) override;
};

}  // namespace starhop::level
