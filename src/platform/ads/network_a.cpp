/*
 * Simulates ad network A on top of the AdServices task list and event queue. The create methods
 * hand out shared handles; load and show go through start_load and start_show, which read the
 * configured outcome and schedule the answer. Those tasks change the handle's flags, then post its
 * events, and each posted event checks destroyed_ again because an earlier handler may have
 * destroyed the ad. Banners have no show timer: banner_ names the one that owns the screen slot,
 * and refresh brings the slot in line with its flags.
 */
#include "platform/ads/network_a.h"

#include "platform/ads/ad_placeholder.h"
#include "platform/ads/ad_services.h"

namespace starhop::platform::network_a {

namespace {

constexpr const char* kNetwork = "network A";
constexpr const char* kBannerKey = "a";

const char* offline_message() {
    return "Network error: the device is offline";
}

std::string no_fill_message(const std::string& unit) {
    return "No fill: no ad to serve for " + unit;
}

}  // namespace

void AdNetworkA::initialize(std::function<void()> on_complete) {
    // initialized_ turns true in the task, before the callback is delivered, so the callback
    // already sees it set.
    services_.schedule(services_.timings().initialise, [this, cb = std::move(on_complete)] {
        initialized_ = true;
        services_.log("ads: network A initialised");
        if (cb) services_.events().post(cb);
    });
}

std::shared_ptr<BannerView> AdNetworkA::create_banner(const std::string& unit, AdSize size,
                                                      AdPosition position) {
    auto b = std::make_shared<BannerView>(services_, unit, size, position);
    // load and show lock self_ to keep the handle alive in their tasks. A handle made without a
    // create method would give them a null pointer.
    b->self_ = b;
    return b;
}

std::shared_ptr<InterstitialAd> AdNetworkA::create_interstitial(const std::string& unit) {
    auto ad = std::make_shared<InterstitialAd>(services_, unit);
    ad->self_ = ad;
    return ad;
}

std::shared_ptr<RewardedAd> AdNetworkA::create_rewarded(const std::string& unit) {
    auto ad = std::make_shared<RewardedAd>(services_, unit);
    ad->self_ = ad;
    return ad;
}

// --- Loading, shared by the three kinds: the ad's answer after the load time, by the outcome and
// the connection at the time of the request. "noload" never answers.
template <class Ad>
void AdNetworkA::start_load(AdServices& services, const std::shared_ptr<Ad>& ad, const char* kind,
                            std::function<void()> on_loaded) {
    // Blocks a second load until the answer comes. With NoLoad it stays set, so later load calls
    // on this handle return at once.
    ad->loading_ = true;
    AdOutcome outcome = services.outcome();
    if (outcome == AdOutcome::NoLoad) return;
    bool online = services.online();
    // The captured pointer keeps the ad alive until it has answered, even if the game drops its
    // handle. Outcome and connection are those of the request, not of the answer.
    services.schedule(services.timings().load, [&services, ad, online, outcome, kind, on_loaded] {
        ad->loading_ = false;
        if (ad->destroyed_) return;
        std::string unit = ad->ad_unit_id();
        if (!online || outcome == AdOutcome::Fail) {
            // Being offline wins over Fail when both apply.
            std::string message = online ? no_fill_message(unit) : offline_message();
            services.log(std::string("ads: network A ") + kind + " " + unit + " failed to load: " + message);
            services.events().post([ad, message] {
                if (!ad->destroyed_) ad->on_failed_to_load.fire(message);
            });
            return;
        }
        ad->loaded_ = true;
        services.log(std::string("ads: network A ") + kind + " " + unit + " loaded");
        // Runs before the event is posted, so a wanted banner is on the screen by the time the
        // game hears that it loaded.
        if (on_loaded) on_loaded();
        services.events().post([ad] {
            if (!ad->destroyed_) ad->on_loaded.fire();
        });
    });
}

// --- Banner

BannerView::BannerView(AdServices& services, std::string unit, AdSize, AdPosition position)
    : services_(services), unit_(std::move(unit)), position_(position) {}

void BannerView::load(const AdRequest&) {
    if (destroyed_ || loading_ || loaded_) return;
    auto me = self_.lock();
    // The refresh covers a show that came before the load finished: wanted_ is already set, and
    // the banner appears now.
    AdNetworkA::start_load(services_, me, "banner", [me] { me->refresh(); });
}

void BannerView::show() {
    if (destroyed_) return;
    wanted_ = true;
    // Takes the slot from the banner before it, whose later refresh calls do nothing. If this one
    // is not loaded yet, refresh clears the old strip and the slot stays empty until it is.
    services_.network_a().banner_ = self_.lock();
    refresh();
}

void BannerView::hide() {
    if (destroyed_) return;
    wanted_ = false;
    refresh();
}

void BannerView::destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    wanted_ = false;
    // Must come while banner_ still points here, since refresh ignores a banner that does not own
    // the slot; the flags set above make it hide the strip.
    refresh();
    AdNetworkA& net = services_.network_a();
    if (net.banner_.get() == this) {
        // The network's hold may be the last one: let go as the very last step.
        std::shared_ptr<BannerView> last = std::move(net.banner_);
    }
}

void BannerView::refresh() {
    if (services_.network_a().banner_.get() != this) return;
    AdPlaceholder& screen = services_.placeholder();
    if (is_visible()) {
        // Centred across, with y 1 for the top edge and 0 for the bottom.
        BannerPlace place{0.5f, position_ == AdPosition::Top ? 1.0f : 0.0f};
        screen.show_banner(kBannerKey, std::string(kNetwork) + " banner - " + unit_, place);
    } else {
        screen.hide_banner(kBannerKey);
    }
}

// --- Interstitial

InterstitialAd::InterstitialAd(AdServices& services, std::string unit)
    : services_(services), unit_(std::move(unit)) {}

void InterstitialAd::load(const AdRequest&) {
    if (destroyed_ || loading_ || loaded_) return;
    AdNetworkA::start_load(services_, self_.lock(), "interstitial");
}

// The task posts the event at the start of the next frame, and the delivery of that same frame
// fires it.
template <class Ad>
void AdNetworkA::fail_to_show(AdServices& services, const std::shared_ptr<Ad>& ad, const std::string& why) {
    services.log("ads: network A " + ad->ad_unit_id() + " failed to show: " + why);
    services.schedule(0, [&services, ad] {
        services.events().post([ad] {
            if (!ad->destroyed_) ad->on_failed_to_show.fire();
        });
    });
}

// Opening at the next frame; the end when the ad is over.
template <class Ad>
void AdNetworkA::start_show(AdServices& services, const std::shared_ptr<Ad>& ad, AdFormat format,
                            std::function<void(bool)> finished) {
    if (!ad->loaded_) {
        fail_to_show(services, ad, "not loaded");
        return;
    }
    // Cleared before the checks below, so a show that fails there uses up the ad as well, and it
    // has to be loaded again.
    ad->loaded_ = false;  // an ad is shown once
    if (services.outcome() == AdOutcome::ShowFail) {
        fail_to_show(services, ad, "the ad could not be presented");
        return;
    }
    // The empty last member is clicked: a tap on this network's ads has no effect.
    AdShow show{kNetwork, format, ad->ad_unit_id(), std::move(finished), {}};
    if (!services.begin_show(std::move(show))) {
        fail_to_show(services, ad, "another ad is showing");
        return;
    }
    services.schedule(0, [&services, ad] {
        services.events().post([ad] {
            if (!ad->destroyed_) ad->on_opening.fire();
        });
    });
}

void InterstitialAd::show() {
    if (destroyed_) return;
    auto me = self_.lock();
    // Holding me keeps the ad, and with it the captured this, alive until the show is over. The
    // watched flag is ignored: an interstitial reports closed either way.
    AdNetworkA::start_show(services_, me, AdFormat::Interstitial, [this, me](bool) {
        services_.events().post([me] {
            if (!me->destroyed_) me->on_closed.fire();
        });
    });
}

// An ad already on the screen stays until its normal end; just its events are dropped.
void InterstitialAd::destroy() {
    destroyed_ = true;
    loaded_ = false;
}

// --- Rewarded

RewardedAd::RewardedAd(AdServices& services, std::string unit)
    : services_(services), unit_(std::move(unit)) {}

void RewardedAd::load(const AdRequest&) {
    if (destroyed_ || loading_ || loaded_) return;
    AdNetworkA::start_load(services_, self_.lock(), "rewarded");
}

void RewardedAd::show() {
    if (destroyed_) return;
    auto me = self_.lock();
    AdNetworkA::start_show(services_, me, AdFormat::Rewarded, [this, me](bool watched) {
        // The reward first, then the close, in one delivery.
        if (watched) {
            // A skipped video passes over this and reports closed alone.
            services_.events().post([me] {
                if (!me->destroyed_) me->on_user_earned_reward.fire(Reward{});
            });
        }
        services_.events().post([me] {
            if (!me->destroyed_) me->on_closed.fire();
        });
    });
}

// Destroying during the video also drops the reward, since both posted events check destroyed_.
void RewardedAd::destroy() {
    destroyed_ = true;
    loaded_ = false;
}

}  // namespace starhop::platform::network_a
