/*
 * Picks the game id for the platform, starts network B with this behaviour as listener, then asks
 * for a banner if showBanner is set. The banner message goes out right after the initialize call
 * and does not wait for OnInitializationComplete. Both outcomes of the start are only logged.
 */
#include "ads/Sc_velkaads.h"

#include "ads/ads_common.h"
#include "frame/vocabulary.h"
#include "platform/ads/ad_callbacks.h"
#include "platform/ads/network_b.h"
#include "platform/project_settings.h"
#include "platform/reflection.h"

namespace starhop::ads {

using namespace starhop::platform;
namespace vocab = starhop::frame;

void Sc_velkaads::on_attach() {
    const AdNetworkBSettings& cfg = project().ads_b;
    _gameId = configured_id(*this, _androidGameId, _iOSGameId, cfg.game_id_android, cfg.game_id_ios);
    // Either source can turn test mode on and neither can turn it off: false in the scene with
    // true in the project gives true.
    _testMode = _testMode || cfg.test_mode;
}

void Sc_velkaads::on_created() {
    InitializeAds();
    if (showBanner) send(self(), vocab::msg::LoadBanner);
}

void Sc_velkaads::InitializeAds() {
    network_b::InitializationListener listener;
    listener.complete = ad_callback(*this, &Sc_velkaads::OnInitializationComplete);
    listener.failed = ad_callback(*this, &Sc_velkaads::OnInitializationFailed);
    ad_network_b().initialize(_gameId, _testMode, true, std::move(listener));
}

void Sc_velkaads::OnInitializationComplete() {
    log("Velka Ads initialization complete.");
}

void Sc_velkaads::OnInitializationFailed(network_b::InitializationError error, std::string message) {
    log(std::string("Velka Ads Initialization Failed: ") + network_b::error_name(error) + " - " + message);
}

}  // namespace starhop::ads

using starhop::ads::Sc_velkaads;

STARHOP_BEHAVIOUR(Sc_velkaads, fields(_androidGameId, _iOSGameId, _testMode, _gameId, showBanner),
                  methods(InitializeAds));
