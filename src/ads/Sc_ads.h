// Ad network A for the game: a banner at the bottom of the screen (the menus), an interstitial
// between a finished level and the next screen, and a rewarded video that lets a dead hero go on
// from the last checkpoint. It sits on an ad carrier ("object_ads" in the menus, "star_finish" in
// a level) and answers "tampil_interstitial_ads", "tampil_rewarded_ads" and "destroy_banner".
#pragma once

#include <memory>
#include <string>

#include "platform/ads/network_a.h"
#include "platform/behaviour.h"

namespace starhop::ads {

class Sc_ads : public platform::Behaviour {
  public:
    std::string adUnitId;  // the id of the last request made
    std::shared_ptr<platform::network_a::BannerView> bannerView;
    std::shared_ptr<platform::network_a::InterstitialAd> interstitial;
    std::shared_ptr<platform::network_a::RewardedAd> rewardedAd;
    bool showBanner = false;      // (scene) a banner from the first frame
    bool reqInterstitial = true;  // (scene) an interstitial loaded on the first frame
    bool reqReward = true;        // (scene) a rewarded ad loaded on the first frame
    std::string scenetujuan;      // where the interstitial leads ("menu_main" from the first frame)
    platform::ObjRef objSoundManager;
    platform::ObjRef hero;      // absent in the menus
    bool dapatRewards = false;  // the rewarded ad showing now has earned its reward

    void on_first_frame() override;

    void RequestBanner();
    void RequestInterstitial();
    void RequestRewardedAd();

    // --- Messages.
    void tampil_interstitial_ads(std::string scene);
    void tampil_rewarded_ads();
    void destroy_banner();

    // --- Network A events.
    void HandleOnAdClosed();
    void HandleInterstitialFailedToShow();
    void HandleUserEarnedReward(platform::network_a::Reward reward);
    void HandleRewardedAdFailedToShow();
    void HandleRewardedAdClosed();

  private:
    void go_to_world_map();
};

}  // namespace starhop::ads
