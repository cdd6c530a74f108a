// Carried by "star_finish" until the ad behaviours exist: without a receiver for
// "tampil_interstitial_ads" an online finish would never leave the level. It loads the scene the
// interstitial would have loaded after the ad. Remove it when the ad behaviours take the message.
#pragma once

#include <string>

#include "platform/behaviour.h"

namespace starhop::level {

class Sc_interstitial_standin : public platform::Behaviour {
  public:
    void tampil_interstitial_ads(std::string scene);
};

}  // namespace starhop::level
