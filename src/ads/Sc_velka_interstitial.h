// Network B's interstitial between a finished level and the next screen (on "star_finish"). It is
// network B's load and show listener for its placement.
#pragma once

#include <string>

#include "platform/ads/network_b.h"
#include "platform/behaviour.h"

namespace starhop::ads {

class Sc_velka_interstitial : public platform::Behaviour {
  public:
    std::string _androidAdUnitId;  // configuration
    std::string _iOsAdUnitId;      // configuration
    std::string _adUnitId;         // the one in use
    std::string scenetujuan;       // where the ad leads ("menu_main" from the first frame)
    platform::ObjRef objSoundManager;

    void on_attach() override;
    void on_first_frame() override;

    // --- Messages.
    void tampil_interstitial_ads(std::string scene);

    void LoadAd();
    void ShowAd();

    // --- Network B listener.
    void OnAdLoaded(std::string placement);
    void OnAdFailedToLoad(std::string placement, platform::network_b::LoadError error, std::string message);
    void OnShowFailure(std::string placement, platform::network_b::ShowError error, std::string message);
    void OnShowStart(std::string placement);
    void OnShowClick(std::string placement);
    void OnShowComplete(std::string placement, platform::network_b::ShowCompletionState state);
};

}  // namespace starhop::ads
