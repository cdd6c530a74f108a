// A small coin. Touching it (overlap or solid contact) adds one coin to the HUD's count; every
// hundredth coin becomes a life there. A floating coin hangs in the air as a trigger; any other is a
// physical coin that falls and rolls (chests throw those).
#pragma once

#include "platform/behaviour.h"
#include "platform/value.h"

namespace starhop::level {

class Sc_coins_square : public platform::Behaviour {
  public:
    platform::TemplateRef fxCoins;  // (scene) pickup effect
    bool isFloating = false;        // (scene)
    platform::ObjRef objSoundManager;

    void on_first_frame() override;
    void on_overlap_begin(platform::Collider& other) override;
    void on_contact_begin(const platform::Collision& c) override;

    void collect();

  private:
    platform::ObjRef cvs_ui_;
    // Both of the hero's colliders, or an overlap and a contact, may begin in the same step; the
    // coin is only gone at the end of the frame, and must count once.
    bool collected_ = false;
};

}  // namespace starhop::level
