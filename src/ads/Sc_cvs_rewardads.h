// The continue dialog of a level (the canvas "Cvs_rewardads"). The hero shows it when it dies
// with lives left and the device is online: watching a rewarded ad brings the hero back at the
// last checkpoint, declining returns to the world map.
#pragma once

#include "platform/behaviour.h"

namespace starhop::ads {

class Sc_cvs_rewardads : public platform::Behaviour {
  public:
    platform::ObjRef hero;

    void on_first_frame() override;

    // --- Buttons.
    void btnWatchAds();
    void btnNo();

  private:
    void hide();
};

}  // namespace starhop::ads
