#include "platform/ads/network_b.h"

#include <algorithm>
#include <cctype>

#include "platform/ads/ad_placeholder.h"
#include "platform/ads/ad_services.h"

namespace starhop::platform::network_b {

namespace {

constexpr const char* kNetwork = "network B";
constexpr const char* kBannerKey = "b";
constexpr const char* kOffline = "The device is offline";

BannerPlace place_of(BannerPosition p) {
    switch (p) {
        case BannerPosition::TopLeft:
            return {0, 1};
        case BannerPosition::TopCenter:
            return {0.5f, 1};
        case BannerPosition::TopRight:
            return {1, 1};
        case BannerPosition::BottomLeft:
            return {0, 0};
        case BannerPosition::BottomCenter:
            return {0.5f, 0};
        case BannerPosition::BottomRight:
            return {1, 0};
        case BannerPosition::Center:
            return {0.5f, 0.5f};
    }
    return {0.5f, 0};
}

constexpr BannerPosition kPositions[] = {BannerPosition::TopLeft,      BannerPosition::TopCenter,
                                         BannerPosition::TopRight,     BannerPosition::BottomLeft,
                                         BannerPosition::BottomCenter, BannerPosition::BottomRight,
                                         BannerPosition::Center};

}  // namespace

const char* error_name(InitializationError e) {
    switch (e) {
        case InitializationError::Unknown:
            return "UNKNOWN";
        case InitializationError::InternalError:
            return "INTERNAL_ERROR";
        case InitializationError::InvalidArgument:
            return "INVALID_ARGUMENT";
        case InitializationError::NetworkError:
            return "NETWORK_ERROR";
    }
    return "UNKNOWN";
}

const char* error_name(LoadError e) {
    switch (e) {
        case LoadError::Unknown:
            return "UNKNOWN";
        case LoadError::NotInitialized:
            return "NOT_INITIALIZED";
        case LoadError::InternalError:
            return "INTERNAL_ERROR";
        case LoadError::InvalidArgument:
            return "INVALID_ARGUMENT";
        case LoadError::NoFill:
            return "NO_FILL";
        case LoadError::NetworkError:
            return "NETWORK_ERROR";
    }
    return "UNKNOWN";
}

const char* error_name(ShowError e) {
    switch (e) {
        case ShowError::Unknown:
            return "UNKNOWN";
        case ShowError::NotInitialized:
            return "NOT_INITIALIZED";
        case ShowError::NotReady:
            return "NOT_READY";
        case ShowError::AlreadyShowing:
            return "ALREADY_SHOWING";
        case ShowError::InvalidArgument:
            return "INVALID_ARGUMENT";
        case ShowError::InternalError:
            return "INTERNAL_ERROR";
        case ShowError::NoConnection:
            return "NO_CONNECTION";
    }
    return "UNKNOWN";
}

const char* state_name(ShowCompletionState s) {
    switch (s) {
        case ShowCompletionState::Completed:
            return "COMPLETED";
        case ShowCompletionState::Skipped:
            return "SKIPPED";
        case ShowCompletionState::Unknown:
            return "UNKNOWN";
    }
    return "UNKNOWN";
}

const char* banner_position_name(BannerPosition p) {
    switch (p) {
        case BannerPosition::TopLeft:
            return "top_left";
        case BannerPosition::TopCenter:
            return "top_center";
        case BannerPosition::TopRight:
            return "top_right";
        case BannerPosition::BottomLeft:
            return "bottom_left";
        case BannerPosition::BottomCenter:
            return "bottom_center";
        case BannerPosition::BottomRight:
            return "bottom_right";
        case BannerPosition::Center:
            return "center";
    }
    return "bottom_center";
}

bool parse_banner_position(const std::string& text, BannerPosition& out) {
    std::string t = text;
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return std::tolower(c); });
    for (BannerPosition p : kPositions) {
        if (t == banner_position_name(p)) {
            out = p;
            return true;
        }
    }
    return false;
}

void AdNetworkB::initialize(const std::string& game_id, bool test_mode, bool,
                            InitializationListener listener) {
    if (state_ != Init::Done) state_ = Init::Pending;
    game_id_ = game_id;
    test_mode_ = test_mode;
    bool online = services_.online();
    services_.schedule(services_.timings().initialise, [this, online, game_id, l = std::move(listener)] {
        InitializationError error = InitializationError::Unknown;
        std::string message;
        if (game_id.empty()) {
            error = InitializationError::InvalidArgument;
            message = "The game id is empty";
        } else if (!online) {
            error = InitializationError::NetworkError;
            message = kOffline;
        }
        if (!message.empty()) {
            state_ = Init::Failed;
            services_.log("ads: network B failed to initialise: " + message);
            if (l.failed) services_.events().post([f = l.failed, error, message] { f(error, message); });
            return;
        }
        state_ = Init::Done;
        services_.log("ads: network B initialised with game " + game_id + (test_mode_ ? " (test mode)" : ""));
        if (l.complete) services_.events().post(l.complete);
    });
}

bool AdNetworkB::is_ready(const std::string& placement) const {
    auto it = placements_.find(placement);
    return it != placements_.end() && it->second.ready;
}

void AdNetworkB::load(const std::string& placement, LoadListener listener) {
    AdOutcome outcome = services_.outcome();
    bool online = services_.online();
    placements_[placement].loading = true;
    if (outcome == AdOutcome::NoLoad && !placement.empty()) return;  // never answers
    services_.schedule(services_.timings().load, [this, placement, outcome, online, l = std::move(listener)] {
        Placement& p = placements_[placement];
        p.loading = false;
        LoadError error = LoadError::Unknown;
        std::string message;
        if (placement.empty()) {
            error = LoadError::InvalidArgument;
            message = "The placement id is empty";
        } else if (state_ != Init::Done) {
            error = LoadError::NotInitialized;
            message = "The network is not initialised";
        } else if (!online) {
            error = LoadError::NetworkError;
            message = kOffline;
        } else if (outcome == AdOutcome::Fail) {
            error = LoadError::NoFill;
            message = "No fill for placement " + placement;
        }
        if (!message.empty()) {
            services_.log("ads: network B " + placement + " failed to load: " + message);
            if (l.failed)
                services_.events().post(
                    [f = l.failed, placement, error, message] { f(placement, error, message); });
            return;
        }
        p.ready = true;
        services_.log("ads: network B " + placement + " loaded");
        if (l.loaded) services_.events().post([f = l.loaded, placement] { f(placement); });
    });
}

void AdNetworkB::show(const std::string& placement, ShowListener listener) {
    auto fail = [this, placement, &listener](ShowError error, const std::string& message) {
        services_.log("ads: network B " + placement + " failed to show: " + message);
        if (!listener.failure) return;
        services_.schedule(0, [this, f = listener.failure, placement, error, message] {
            services_.events().post([f, placement, error, message] { f(placement, error, message); });
        });
    };
    if (state_ != Init::Done) return fail(ShowError::NotInitialized, "The network is not initialised");
    if (!is_ready(placement)) return fail(ShowError::NotReady, "Placement " + placement + " is not ready");
    placements_[placement].ready = false;  // an ad is shown once; the next one needs a load
    if (services_.outcome() == AdOutcome::ShowFail)
        return fail(ShowError::InternalError, "The ad could not be presented");

    AdShow show;
    show.network = kNetwork;
    // The network knows its placements from the project's configuration: the interstitial ones are
    // interstitials, anything else plays as a rewarded video.
    const auto& ids = services_.engine().project().ads_b;
    bool interstitial = placement == ids.interstitial_android || placement == ids.interstitial_ios;
    show.format = interstitial ? AdFormat::Interstitial : AdFormat::Rewarded;
    show.unit = placement;
    show.finished = [this, f = listener.complete, placement](bool watched) {
        if (!f) return;
        ShowCompletionState s = watched ? ShowCompletionState::Completed : ShowCompletionState::Skipped;
        services_.events().post([f, placement, s] { f(placement, s); });
    };
    show.clicked = [this, f = listener.click, placement] {
        if (f) services_.events().post([f, placement] { f(placement); });
    };
    if (!services_.begin_show(std::move(show)))
        return fail(ShowError::AlreadyShowing, "Another ad is showing");
    if (listener.start) {
        services_.schedule(0, [this, f = listener.start, placement] {
            services_.events().post([f, placement] { f(placement); });
        });
    }
}

// --- The banner

void AdNetworkB::banner_set_position(BannerPosition p) {
    banner_position_ = p;
    if (banner_visible_) show_banner_now();
}

void AdNetworkB::banner_load(const std::string& placement, BannerLoadOptions options) {
    AdOutcome outcome = services_.outcome();
    bool online = services_.online();
    banner_loading_ = true;
    if (outcome == AdOutcome::NoLoad) return;
    services_.schedule(services_.timings().load, [this, placement, outcome, online, o = std::move(options)] {
        banner_loading_ = false;
        std::string message;
        if (placement.empty())
            message = "The placement id is empty";
        else if (state_ != Init::Done)
            message = "The network is not initialised";
        else if (!online)
            message = kOffline;
        else if (outcome == AdOutcome::Fail)
            message = "No fill for banner " + placement;
        if (!message.empty()) {
            services_.log("ads: network B banner " + placement + " failed to load: " + message);
            if (o.error) services_.events().post([f = o.error, message] { f(message); });
            return;
        }
        banner_loaded_ = true;
        banner_placement_ = placement;
        services_.log("ads: network B banner " + placement + " loaded");
        if (o.loaded) services_.events().post(o.loaded);
    });
}

void AdNetworkB::banner_show(const std::string& placement, BannerShowOptions options) {
    if (!banner_loaded_ || placement != banner_placement_) {
        services_.log("ads: network B banner " + placement + " is not loaded");
        return;
    }
    banner_callbacks_ = std::move(options);
    banner_visible_ = true;
    show_banner_now();
    if (banner_callbacks_.shown) {
        services_.schedule(0, [this, f = banner_callbacks_.shown] { services_.events().post(f); });
    }
}

void AdNetworkB::banner_hide(bool destroy) {
    if (banner_visible_) {
        banner_visible_ = false;
        services_.placeholder().hide_banner(kBannerKey);
        if (banner_callbacks_.hidden) {
            services_.schedule(0, [this, f = banner_callbacks_.hidden] { services_.events().post(f); });
        }
    }
    if (destroy) {
        banner_loaded_ = false;
        banner_placement_.clear();
    }
}

void AdNetworkB::show_banner_now() {
    services_.placeholder().show_banner(kBannerKey, std::string(kNetwork) + " banner - " + banner_placement_,
                                        place_of(banner_position_));
}

}  // namespace starhop::platform::network_b
