/*
 * Resolves the banner's id on attach, then loads and shows the banner through ad network B.
 * LoadBanner only starts the work: the banner appears when the network calls OnBannerLoaded, while
 * an error is just logged and not retried. The id must be resolved before LoadBanner runs, as
 * loading and showing both use it.
 */
#include "ads/Sc_velka_banner.h"

#include "ads/ads_common.h"
#include "platform/ads/ad_callbacks.h"
#include "platform/ads/network_b.h"
#include "platform/project_settings.h"
#include "platform/reflection.h"

namespace starhop::ads {

using namespace starhop::platform;

void Sc_velka_banner::on_attach() {
    const AdNetworkBSettings& cfg = project().ads_b;
    _adUnitId = configured_id(*this, _androidAdUnitId, _iOsAdUnitId, cfg.banner_android, cfg.banner_ios);
}

void Sc_velka_banner::LoadBanner() {
    network_b::AdNetworkB& net = ad_network_b();
    // Preset because an unknown position name is only logged and the load still goes ahead.
    network_b::BannerPosition position = network_b::BannerPosition::BottomCenter;
    if (!network_b::parse_banner_position(_bannerPosition, position))
        log("Banner position '" + _bannerPosition + "' unknown: bottom centre");
    net.banner_set_position(position);
    network_b::BannerLoadOptions options;
    options.loaded = ad_callback(*this, &Sc_velka_banner::OnBannerLoaded);
    options.error = ad_callback(*this, &Sc_velka_banner::OnBannerError);
    net.banner_load(_adUnitId, std::move(options));
}

void Sc_velka_banner::OnBannerLoaded() {
    log("Banner loaded");
    ShowBannerAd();
}

void Sc_velka_banner::ShowBannerAd() {
    // Clicked, shown and hidden need nothing from the game.
    ad_network_b().banner_show(_adUnitId, network_b::BannerShowOptions{});
}

void Sc_velka_banner::OnBannerError(std::string message) {
    log("Banner Error: " + message);
}

// Only hides the banner; _adUnitId is kept, so LoadBanner can be called again afterwards.
void Sc_velka_banner::destroy_banner() {
    ad_network_b().banner_hide();
}

}  // namespace starhop::ads

using starhop::ads::Sc_velka_banner;

STARHOP_BEHAVIOUR(Sc_velka_banner, fields(_bannerPosition, _androidAdUnitId, _iOsAdUnitId, _adUnitId),
                  methods(LoadBanner, destroy_banner));
