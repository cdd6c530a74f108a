// The ice thrower's body (the child "musuh_mallow" of Sc_musuh_mallow): stomps and shots land on
// its capsule and its animator's events fire here, so it passes each of them up to the thrower.
#pragma once

#include "platform/behaviour.h"

namespace starhop::enemies {

class Sc_musuh_mallowchild : public platform::Behaviour {
  public:
    void kena_injak();
    void mati_mental();
    void selesai_lempar();
    void selesai_ambil_senjata();

  private:
    void pass_up(platform::Name message) const;
};

}  // namespace starhop::enemies
