/*
 * Keeps a rewarded ad preloaded and turns the way its show ends into one of two outcomes. A
 * Completed show of this unit sends restart_from_checkpoint to the hero and stays in the scene;
 * the other endings, a failed show included, go through leave_without_reward to the world map. The
 * hero and the sound manager are looked up once, on the first frame, so tampil_rewarded_ads relies
 * on that having run.
 */
#include "ads/Sc_velka_rewardads.h"

#include "ads/ads_common.h"
#include "ads/network_b_placement.h"
#include "frame/vocabulary.h"
#include "platform/ads/network_b.h"
#include "platform/project_settings.h"
#include "platform/reflection.h"

namespace starhop::ads {

using namespace starhop::platform;
namespace vocab = starhop::frame;

void Sc_velka_rewardads::on_attach() {
    const AdNetworkBSettings& cfg = project().ads_b;
    _adUnitId = configured_id(*this, _androidAdUnitId, _iOSAdUnitId, cfg.rewarded_android, cfg.rewarded_ios);
}

void Sc_velka_rewardads::on_first_frame() {
    hero = find(vocab::obj::hero);
    scenetujuan = vocab::scene::menu_main;
    objSoundManager = find(vocab::obj::sound_manager);
    LoadAd();
}

void Sc_velka_rewardads::LoadAd() {
    load_placement(*this, _adUnitId);
}

void Sc_velka_rewardads::ShowAd() {
    show_placement(*this, _adUnitId);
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
    log_show_failure(*this, placement, error, message);
    leave_without_reward(*this);
}

void Sc_velka_rewardads::OnShowStart(std::string) {}

void Sc_velka_rewardads::OnShowClick(std::string) {}

void Sc_velka_rewardads::OnShowComplete(std::string placement, network_b::ShowCompletionState state) {
    // Both conditions must hold: a completion reported for another placement earns nothing, even
    // when its state is Completed.
    if (placement == _adUnitId && state == network_b::ShowCompletionState::Completed) {
        log("Velka Ads Rewarded Ad Completed");
        // Without a hero the restart is skipped, but the next ad is still requested.
        if (hero) send(hero, vocab::msg::restart_from_checkpoint);
        // The level goes on, so another ad may be wanted here; the path that leaves the scene
        // requests none.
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
