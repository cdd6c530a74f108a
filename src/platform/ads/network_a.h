// Ad network A: initialisation, a banner, and interstitial and rewarded ads for ad unit ids, each
// with its events. Every event arrives on the main thread at the start of a frame, never inside
// the call that caused it (see ad_services.h). Handles are shared: an ad whose handle the game has
// replaced still reports to the handlers subscribed on it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ads/ad_callbacks.h"

namespace starhop::platform {
class AdServices;
enum class AdFormat;
}  // namespace starhop::platform

namespace starhop::platform::network_a {

// Every load takes a request; the game always sends the default, empty one.
struct AdRequest {};

enum class AdSize { Banner };  // the standard banner
enum class AdPosition { Top, Bottom };

struct Reward {
    std::string type = "coins";
    double amount = 1;
};

class BannerView {
  public:
    BannerView(AdServices& services, std::string unit, AdSize size, AdPosition position);
    AdEvent<> on_loaded;
    AdEvent<std::string> on_failed_to_load;

    const std::string& ad_unit_id() const { return unit_; }
    void load(const AdRequest& request);
    // Shown once loaded (at once when it already is).
    void show();
    void hide();
    // Gone for good: no more events, nothing shown.
    void destroy();

    bool is_loaded() const { return loaded_; }
    bool is_visible() const { return loaded_ && wanted_ && !destroyed_; }
    bool is_destroyed() const { return destroyed_; }

  private:
    void refresh();
    AdServices& services_;
    std::string unit_;
    AdPosition position_;
    bool loading_ = false, loaded_ = false, wanted_ = false, destroyed_ = false;
    std::weak_ptr<BannerView> self_;
    friend class AdNetworkA;
};

class InterstitialAd {
  public:
    InterstitialAd(AdServices& services, std::string unit);
    AdEvent<> on_loaded;
    AdEvent<std::string> on_failed_to_load;  // the network's message
    AdEvent<> on_opening;
    AdEvent<> on_closed;
    AdEvent<> on_failed_to_show;

    const std::string& ad_unit_id() const { return unit_; }
    void load(const AdRequest& request);
    bool is_loaded() const { return loaded_; }
    // Shows a loaded ad once; an ad that is not loaded reports "failed to show".
    void show();
    void destroy();

  private:
    AdServices& services_;
    std::string unit_;
    bool loading_ = false, loaded_ = false, destroyed_ = false;
    std::weak_ptr<InterstitialAd> self_;
    friend class AdNetworkA;
};

class RewardedAd {
  public:
    RewardedAd(AdServices& services, std::string unit);
    AdEvent<> on_loaded;
    AdEvent<std::string> on_failed_to_load;
    AdEvent<> on_opening;
    // Arrives before "closed" when the video was watched to the end.
    AdEvent<Reward> on_user_earned_reward;
    AdEvent<> on_closed;
    AdEvent<> on_failed_to_show;

    const std::string& ad_unit_id() const { return unit_; }
    void load(const AdRequest& request);
    bool is_loaded() const { return loaded_; }
    void show();
    void destroy();

  private:
    AdServices& services_;
    std::string unit_;
    bool loading_ = false, loaded_ = false, destroyed_ = false;
    std::weak_ptr<RewardedAd> self_;
    friend class AdNetworkA;
};

class AdNetworkA {
  public:
    explicit AdNetworkA(AdServices& services) : services_(services) {}

    // The completion call comes at the next frame.
    void initialize(std::function<void()> on_complete);
    bool initialized() const { return initialized_; }

    std::shared_ptr<BannerView> create_banner(const std::string& unit, AdSize size, AdPosition position);
    std::shared_ptr<InterstitialAd> create_interstitial(const std::string& unit);
    std::shared_ptr<RewardedAd> create_rewarded(const std::string& unit);

    // The banner on the screen, if any. Like a real banner it stays there, across scenes, until it
    // is hidden or destroyed, even when the game has let go of its handle; a newer banner shown
    // takes its place.
    const BannerView* banner() const { return banner_.get(); }

  private:
    friend class BannerView;
    friend class InterstitialAd;
    friend class RewardedAd;
    // The steps the three kinds share.
    template <class Ad>
    static void start_load(AdServices& services, const std::shared_ptr<Ad>& ad, const char* kind,
                           std::function<void()> on_loaded = {});
    template <class Ad>
    static void fail_to_show(AdServices& services, const std::shared_ptr<Ad>& ad, const std::string& why);
    template <class Ad>
    static void start_show(AdServices& services, const std::shared_ptr<Ad>& ad, AdFormat format,
                           std::function<void(bool watched)> finished);

    AdServices& services_;
    bool initialized_ = false;
    std::shared_ptr<BannerView> banner_;
};

}  // namespace starhop::platform::network_a
