// The flash of the sun god's slash: its animation's last frame removes it.
#pragma once

#include "platform/behaviour.h"

namespace starhop::bosses {

class Sc_slash_effect : public platform::Behaviour {
  public:
    void destroy_slash_effect();
};

}  // namespace starhop::bosses
