/*
 * Requests a banner, an interstitial and a rewarded ad on the first frame, as the scene flags ask,
 * and shows the last two when a message arrives. What follows a show is driven by the ad's events,
 * which load a scene or send the hero back to its checkpoint. An ad that is missing or not loaded
 * leads straight out of the level instead. Two fields, scenetujuan and dapatRewards, carry state
 * from one step to a later event.
 */
#include "ads/Sc_ads.h"

#include "ads/ads_common.h"
#include "frame/keys.h"
#include "frame/vocabulary.h"
#include "platform/ads/ad_callbacks.h"
#include "platform/ads/network_a.h"
#include "platform/project_settings.h"
#include "platform/reflection.h"
#include "platform/store.h"

namespace starhop::ads {

using namespace starhop::platform;
namespace vocab = starhop::frame;
namespace key = starhop::frame::key;
using network_a::AdRequest;

namespace {
network_a::AdNetworkA& network(const Behaviour& b) {
    return b.ad_network_a();
}
const AdNetworkASettings& ids(const Behaviour& b) {
    return b.project().ads_a;
}
}  // namespace

void Sc_ads::on_first_frame() {
    network(*this).initialize({});  // nothing waits for it
    hero = find(vocab::obj::hero);
    if (showBanner) RequestBanner();
    if (reqInterstitial) RequestInterstitial();
    if (reqReward) RequestRewardedAd();
    scenetujuan = vocab::scene::menu_main;
    objSoundManager = find(vocab::obj::sound_manager);
}

void Sc_ads::RequestBanner() {
    // All three requests overwrite this one field: with every flag on, it ends the first frame
    // holding the rewarded id.
    adUnitId = platform_id(*this, ids(*this).banner_android, ids(*this).banner_ios);
    if (bannerView) bannerView->destroy();
    bannerView =
        network(*this).create_banner(adUnitId, network_a::AdSize::Banner, network_a::AdPosition::Bottom);
    bannerView->load(AdRequest{});
    bannerView->show();
}

void Sc_ads::RequestInterstitial() {
    adUnitId = platform_id(*this, ids(*this).interstitial_android, ids(*this).interstitial_ios);
    interstitial = network(*this).create_interstitial(adUnitId);
    // Handlers are subscribed before load(), so no event of this ad can arrive without one.
    interstitial->on_closed.subscribe(ad_callback(*this, &Sc_ads::HandleOnAdClosed));
    // Without this a loaded ad that fails to show would leave the finished level on the screen.
    interstitial->on_failed_to_show.subscribe(ad_callback(*this, &Sc_ads::HandleInterstitialFailedToShow));
    interstitial->load(AdRequest{});
}

void Sc_ads::RequestRewardedAd() {
    adUnitId = platform_id(*this, ids(*this).rewarded_android, ids(*this).rewarded_ios);
    rewardedAd = network(*this).create_rewarded(adUnitId);
    rewardedAd->on_user_earned_reward.subscribe(ad_callback(*this, &Sc_ads::HandleUserEarnedReward));
    rewardedAd->on_failed_to_show.subscribe(ad_callback(*this, &Sc_ads::HandleRewardedAdFailedToShow));
    rewardedAd->on_closed.subscribe(ad_callback(*this, &Sc_ads::HandleRewardedAdClosed));
    rewardedAd->load(AdRequest{});
}

void Sc_ads::destroy_banner() {
    if (!bannerView) return;  // no banner was requested: nothing to hide
    if (showBanner) {
        bannerView->destroy();
    } else {
        bannerView->hide();
    }
}

void Sc_ads::tampil_interstitial_ads(std::string scene) {
    // Kept in a field because HandleOnAdClosed loads the scene later; the failure paths go to the
    // world map without reading it.
    scenetujuan = std::move(scene);
    hide_hud_and_stop_music(*this, objSoundManager);
    if (interstitial && interstitial->is_loaded()) {
        // Counted before show() and only for a loaded ad, so a show that then fails still counts:
        // 4 becomes 5 either way.
        store().set_int(key::count_show_rate,
                        vocab::add_saturating(store().get_int(key::count_show_rate), 1));
        interstitial->show();
    } else {
        log("Interstitial not loaded: to the world map");
        go_to_world_map();
    }
}

void Sc_ads::HandleOnAdClosed() {
    log("Interstitial closed: loading " + scenetujuan);
    load_scene(scenetujuan);
}

void Sc_ads::HandleInterstitialFailedToShow() {
    log("Interstitial failed to show: to the world map");
    go_to_world_map();
}

void Sc_ads::tampil_rewarded_ads() {
    hide_hud_and_stop_music(*this, objSoundManager);
    if (rewardedAd && rewardedAd->is_loaded()) {
        rewardedAd->show();
    } else {
        log("Rewarded ad not loaded: to the world map");
        leave_without_reward(*this);
    }
}

void Sc_ads::HandleUserEarnedReward(network_a::Reward) {
    log("Rewarded ad: reward earned");
    // Replaces rewardedAd with a new request, so a later death in this level can find an ad
    // loaded.
    RequestRewardedAd();
    if (hero) {
        // Set only when there is a hero to send back; otherwise closing the ad takes the route
        // without a reward.
        dapatRewards = true;
        send(hero, vocab::msg::restart_from_checkpoint);
    }
}

// Depends on the reward event coming before the close. Reward then close clears the flag and stays
// in the level; a close alone leaves it. Clearing the flag makes the next ad start as unrewarded.
void Sc_ads::HandleRewardedAdClosed() {
    if (dapatRewards) {
        dapatRewards = false;  // the hero has respawned already
        return;
    }
    log("Rewarded ad closed without a reward: to the world map");
    leave_without_reward(*this);
}

void Sc_ads::HandleRewardedAdFailedToShow() {
    log("Rewarded ad failed to show: to the world map");
    leave_without_reward(*this);
}

void Sc_ads::go_to_world_map() {
    load_scene(world_map_scene(*this));
}

}  // namespace starhop::ads

using starhop::ads::Sc_ads;

STARHOP_BEHAVIOUR(Sc_ads,
                  fields(adUnitId, showBanner, reqInterstitial, reqReward, scenetujuan, objSoundManager, hero,
                         dapatRewards),
                  methods(tampil_interstitial_ads, tampil_rewarded_ads, destroy_banner, RequestBanner,
                          RequestInterstitial, RequestRewardedAd));
