// A block the hero's star bullet breaks. It only names its object "batu_hancur" on its first
// frame: the bullet destroys objects of that name that are tagged "ground" or "musuh_boss".
#pragma once

#include "platform/behaviour.h"

namespace starhop::level {

class Sc_batu_hancur : public platform::Behaviour {
  public:
    void on_first_frame() override;
};

}  // namespace starhop::level
