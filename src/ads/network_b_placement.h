// What network B's interstitial and rewarded placements (Sc_velka_interstitial,
// Sc_velka_rewardads) share: the load and show requests with the placement itself as the network's
// listener, and the log of a failed show. What differs stays with each: its other logs, and what
// a failed or finished show leads to.
#pragma once

#include <string>

#include "platform/ads/ad_callbacks.h"
#include "platform/ads/network_b.h"
#include "platform/behaviour.h"

namespace starhop::ads {

// Asks network B for an ad of `unit`; P's OnAdLoaded and OnAdFailedToLoad hear the answer.
template <class P>
void load_placement(P& p, const std::string& unit) {
    platform::network_b::LoadListener listener;
    listener.loaded = platform::ad_callback(p, &P::OnAdLoaded);
    listener.failed = platform::ad_callback(p, &P::OnAdFailedToLoad);
    p.ad_network_b().load(unit, std::move(listener));
}

// Shows the ad of `unit`; P's OnShowFailure, OnShowStart, OnShowClick and OnShowComplete hear how
// it goes.
template <class P>
void show_placement(P& p, const std::string& unit) {
    platform::network_b::ShowListener listener;
    listener.failure = platform::ad_callback(p, &P::OnShowFailure);
    listener.start = platform::ad_callback(p, &P::OnShowStart);
    listener.click = platform::ad_callback(p, &P::OnShowClick);
    listener.complete = platform::ad_callback(p, &P::OnShowComplete);
    p.ad_network_b().show(unit, std::move(listener));
}

// The log line of a show that failed (where the game goes next is the placement's own).
void log_show_failure(const platform::Behaviour& b, const std::string& placement,
                      platform::network_b::ShowError error, const std::string& message);

}  // namespace starhop::ads
