#include "ads/Sc_velka_rewardads.h"

#include "ads/ads_common.h"
#include "frame/vocabulary.h"
#include "platform/ads/ad_callbacks.h"
#include "platform/ads/network_b.h"
#include "platform/project_settings.h"
#include "platform/reflection.h"

namespace starhop::ads {

using namespace starhop::platform;
namespace vocab = starhop::frame;

void Sc_velka_rewardads::on_attach() {
    const AdNetworkBSettings& cfg = project().ads_b;
    fill_if_empty(_androidAdUnitId, cfg.rewarded_android);
    fill_if_empty(_iOSAdUnitId, cfg.rewarded_ios);
    _adUnitId = platform_id(*this, _androidAdUnitId, _iOSAdUnitId);
}

void Sc_velka_rewardads::on_first_frame() {
    hero = find(vocab::obj::hero);
    scenetujuan = vocab::scene::menu_main;
    objSoundManager = find(vocab::obj::sound_manager);
    LoadAd();
}

void Sc_velka_rewardads::LoadAd() {
    network_b::LoadListener listener;
    listener.loaded = ad_callback(*this, &Sc_velka_rewardads::OnAdLoaded);
    listener.failed = ad_callback(*this, &Sc_velka_rewardads::OnAdFailedToLoad);
    ad_network_b().load(_adUnitId, std::move(listener));
}

void Sc_velka_rewardads::ShowAd() {
    network_b::ShowListener listener;
    listener.failure = ad_callback(*this, &Sc_velka_rewardads::OnShowFailure);
    listener.start = ad_callback(*this, &Sc_velka_rewardads::OnShowStart);
    listener.click = ad_callback(*this, &Sc_velka_rewardads::OnShowClick);
    listener.complete = ad_callback(*this, &Sc_velka_rewardads::OnShowComplete);
    ad_network_b().show(_adUnitId, std::move(listener));
}

void Sc_velka_rewardads::tampil_rewarded_ads() {
    hide_hud_and_stop_music(*this, objSoundManager);
    ShowAd();
}

void Sc_velka_rewardads::OnAdLoaded(std::string placement) {
    log("Ad Loaded: " + placement);
}

void Sc_velka_rewardads::OnAdFailedToLoad(std::string placement, network_b::LoadError error,
                                          std::string message) {
    log("Error loading Ad Unit " + placement + ": " + network_b::error_name(error) + " - " + message);
}

void Sc_velka_rewardads::OnShowFailure(std::string placement, network_b::ShowError error,
                                       std::string message) {
    log("Error showing Ad Unit " + placement + ": " + network_b::error_name(error) + " - " + message);
    leave_without_reward(*this);
}

void Sc_velka_rewardads::OnShowStart(std::string) {}

void Sc_velka_rewardads::OnShowClick(std::string) {}

void Sc_velka_rewardads::OnShowComplete(std::string placement, network_b::ShowCompletionState state) {
    if (placement == _adUnitId && state == network_b::ShowCompletionState::Completed) {
        log("Velka Ads Rewarded Ad Completed");
        if (hero) send(hero, vocab::msg::restart_from_checkpoint);
        LoadAd();
        return;
    }
    // Skipped, or an ending the network does not name: no reward.
    leave_without_reward(*this);
}

}  // namespace starhop::ads

using starhop::ads::Sc_velka_rewardads;

STARHOP_BEHAVIOUR(Sc_velka_rewardads,
                  fields(_androidAdUnitId, _iOSAdUnitId, _adUnitId, scenetujuan, objSoundManager, hero),
                  methods(tampil_rewarded_ads, LoadAd, ShowAd));
