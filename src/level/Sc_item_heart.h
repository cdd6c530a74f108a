// A heart. Touching it gives the hero one point of health.
#pragma once

#include "platform/behaviour.h"
#include "platform/value.h"

namespace starhop::level {

class Sc_item_heart : public platform::Behaviour {
  public:
    platform::ObjRef hero;
    platform::TemplateRef objParticle;  // (scene) pickup effect
    platform::ObjRef objSoundManager;

    void on_first_frame() override;
    void on_contact_begin(const platform::Collision& c) override;

    void collect();

  private:
    bool collected_ = false;  // two contacts in one step must not heal twice
};

}  // namespace starhop::level
