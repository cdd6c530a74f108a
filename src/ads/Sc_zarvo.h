// A diagnostic panel for ad network A (the test scene "test_ads"): a bottom banner, and an
// interstitial requested and shown by two buttons, every event of which is written into the text
// line "txtInfoAds".
#pragma once

#include <memory>
#include <string>

#include "platform/ads/network_a.h"
#include "platform/behaviour.h"

namespace starhop::ads {

class Sc_zarvo : public platform::Behaviour {
  public:
    std::shared_ptr<platform::network_a::BannerView> bannerView;
    std::shared_ptr<platform::network_a::InterstitialAd> interstitial;
    platform::ObjRef infoAds;  // "txtInfoAds"

    void on_first_frame() override;

    // Buttons of the test screen.
    void RequestInterstitial();
    void show_interstitial();

    // --- Network A events.
    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad(std::string message);
    void HandleOnAdOpened();
    void HandleOnAdClosed();
    void HandleOnAdFailedToShow();

  private:
    void append(const std::string& text) const;
};

}  // namespace starhop::ads
