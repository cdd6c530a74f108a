// Network B's rewarded video that lets a dead hero go on from the last checkpoint (on
// "star_finish"). It is network B's load and show listener for its placement.
#pragma once

#include <string>

#include "platform/ads/network_b.h"
#include "platform/behaviour.h"

namespace starhop::ads {

class Sc_velka_rewardads : public platform::Behaviour {
  public:
    std::string _androidAdUnitId;  // configuration
    std::string _iOSAdUnitId;      // configuration
    std::string _adUnitId;         // the one in use
    std::string scenetujuan;       // "menu_main" from the first frame; nothing reads it
    platform::ObjRef objSoundManager;
    platform::ObjRef hero;

    void on_attach() override;
    void on_first_frame() override;

    // --- Messages.
    void tampil_rewarded_ads();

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
