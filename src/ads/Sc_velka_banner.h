// Network B's banner: loaded and shown on "LoadBanner", hidden (and kept loaded) on
// "destroy_banner", which the menus send before they leave.
#pragma once

#include <string>

#include "platform/behaviour.h"

namespace starhop::ads {

class Sc_velka_banner : public platform::Behaviour {
  public:
    // (scene) "bottom_center", "top_left" ... (network_b::parse_banner_position).
    std::string _bannerPosition = "bottom_center";
    std::string _androidAdUnitId;  // configuration
    std::string _iOsAdUnitId;      // configuration
    std::string _adUnitId;         // the one in use

    // "LoadBanner" comes from another behaviour's created call, maybe before this one's: the id
    // is chosen as soon as the behaviour joins the scene.
    void on_attach() override;

    // --- Messages.
    void LoadBanner();
    void destroy_banner();

    void ShowBannerAd();
    void OnBannerLoaded();
    void OnBannerError(std::string message);
};

}  // namespace starhop::ads
