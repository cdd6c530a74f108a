/*
 * Drives network A by hand and shows what it reports as one growing line of text. The first frame
 * initialises the network, puts up the banner and clears the text; the buttons then request and
 * show an interstitial, whose events reach the Handle methods and, through append, the text.
 * RequestInterstitial has to come before show_interstitial.
 */
#include "ads/Sc_zarvo.h"

#include "ads/ads_common.h"
#include "frame/vocabulary.h"
#include "platform/ads/ad_callbacks.h"
#include "platform/ads/network_a.h"
#include "platform/project_settings.h"
#include "platform/reflection.h"
#include "platform/ui/ui.h"

namespace starhop::ads {

using namespace starhop::platform;
namespace vocab = starhop::frame;
using network_a::AdRequest;

void Sc_zarvo::on_first_frame() {
    network_a::AdNetworkA& net = ad_network_a();
    const AdNetworkASettings& ids = project().ads_a;
    net.initialize({});
    bannerView = net.create_banner(platform_id(*this, ids.banner_android, ids.banner_ios),
                                   network_a::AdSize::Banner, network_a::AdPosition::Bottom);
    bannerView->load(AdRequest{});
    bannerView->show();
    infoAds = find(vocab::obj::txtInfoAds);
    // The text object or its Text may be missing: the ads still run, and append then writes
    // nothing.
    if (GameObject* o = infoAds.get()) {
        if (auto* t = o->get_component<Text>()) t->set_text("");
    }
}

void Sc_zarvo::RequestInterstitial() {
    const AdNetworkASettings& ids = project().ads_a;
    // A second request replaces the held ad, so show_interstitial acts on the latest one.
    interstitial = ad_network_a().create_interstitial(
        platform_id(*this, ids.interstitial_android, ids.interstitial_ios));
    // Subscribed before load, so that an answer arriving at once is not missed.
    interstitial->on_loaded.subscribe(ad_callback(*this, &Sc_zarvo::HandleOnAdLoaded));
    interstitial->on_failed_to_load.subscribe(ad_callback(*this, &Sc_zarvo::HandleOnAdFailedToLoad));
    interstitial->on_opening.subscribe(ad_callback(*this, &Sc_zarvo::HandleOnAdOpened));
    interstitial->on_closed.subscribe(ad_callback(*this, &Sc_zarvo::HandleOnAdClosed));
    interstitial->on_failed_to_show.subscribe(ad_callback(*this, &Sc_zarvo::HandleOnAdFailedToShow));
    interstitial->load(AdRequest{});
}

void Sc_zarvo::show_interstitial() {
    // Pressed before any request: there is nothing to show.
    if (interstitial) interstitial->show();
}

// Writes the old text back with the new piece at its end, so events stay in order: a load and an
// opening give " | Ad Loaded event received | Ad Opened".
void Sc_zarvo::append(const std::string& text) const {
    GameObject* o = infoAds.get();
    auto* t = o ? o->get_component<Text>() : nullptr;
    if (t) t->set_text(t->text() + text);
}

void Sc_zarvo::HandleOnAdLoaded() {
    append(" | Ad Loaded event received");
}

void Sc_zarvo::HandleOnAdFailedToLoad(std::string message) {
    append(" | HandleFailedToReceiveAd event received with message: " + message);
}

void Sc_zarvo::HandleOnAdOpened() {
    append(" | Ad Opened");
}

void Sc_zarvo::HandleOnAdClosed() {
    append(" | Ad Close");
}

void Sc_zarvo::HandleOnAdFailedToShow() {
    append(" | Failed To Show");
}

}  // namespace starhop::ads

using starhop::ads::Sc_zarvo;

STARHOP_BEHAVIOUR(Sc_zarvo, fields(infoAds), methods(RequestInterstitial, show_interstitial));
