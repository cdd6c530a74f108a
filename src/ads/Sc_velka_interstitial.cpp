/*
 * Preloads a network B ad on the first frame and, on tampil_interstitial_ads, shows it with the
 * HUD and music off before the game moves on. The destination waits in scenetujuan while the ad
 * runs: OnShowComplete loads it, whereas OnShowFailure goes to the world map. on_attach has to
 * settle the unit id first, since LoadAd and ShowAd pass it on as it is.
 */
#include "ads/Sc_velka_interstitial.h"

#include "ads/ads_common.h"
#include "ads/network_b_placement.h"
#include "frame/vocabulary.h"
#include "platform/ads/network_b.h"
#include "platform/project_settings.h"
#include "platform/reflection.h"

namespace starhop::ads {

using namespace starhop::platform;
namespace vocab = starhop::frame;

void Sc_velka_interstitial::on_attach() {
    // An id set in the scene wins; configured_id fills an empty one from these settings, in the
    // field itself.
    const AdNetworkBSettings& cfg = project().ads_b;
    _adUnitId =
        configured_id(*this, _androidAdUnitId, _iOsAdUnitId, cfg.interstitial_android, cfg.interstitial_ios);
}

void Sc_velka_interstitial::on_first_frame() {
    scenetujuan = vocab::scene::menu_main;
    objSoundManager = find(vocab::obj::sound_manager);
    LoadAd();
}

void Sc_velka_interstitial::LoadAd() {
    log("Loading Ad: " + _adUnitId);
    load_placement(*this, _adUnitId);
}

void Sc_velka_interstitial::ShowAd() {
    log("Showing Ad: " + _adUnitId);
    show_placement(*this, _adUnitId);
}

void Sc_velka_interstitial::tampil_interstitial_ads(std::string scene) {
    // Stored before ShowAd because OnShowComplete reads it; set later, a finished ad could lead to
    // the previous destination.
    scenetujuan = std::move(scene);
    hide_hud_and_stop_music(*this, objSoundManager);
    ShowAd();
    LoadAd();  // the next one, at once
}

void Sc_velka_interstitial::OnAdLoaded(std::string) {}

void Sc_velka_interstitial::OnAdFailedToLoad(std::string placement, network_b::LoadError error,
                                             std::string message) {
    // The show that follows fails in its turn and leads to the world map.
    log("Error loading Ad Unit: " + placement + " - " + network_b::error_name(error) + " - " + message);
}

void Sc_velka_interstitial::OnShowFailure(std::string placement, network_b::ShowError error,
                                          std::string message) {
    // The scene asked for in tampil_interstitial_ads is dropped on this path.
    log_show_failure(*this, placement, error, message);
    load_scene(world_map_scene(*this));
}

void Sc_velka_interstitial::OnShowStart(std::string) {}

void Sc_velka_interstitial::OnShowClick(std::string) {}

void Sc_velka_interstitial::OnShowComplete(std::string, network_b::ShowCompletionState) {
    // Watched or skipped alike.
    load_scene(scenetujuan);
}

}  // namespace starhop::ads

using starhop::ads::Sc_velka_interstitial;

STARHOP_BEHAVIOUR(Sc_velka_interstitial,
                  fields(_androidAdUnitId, _iOsAdUnitId, _adUnitId, scenetujuan, objSoundManager),
                  methods(tampil_interstitial_ads, LoadAd, ShowAd));
