/*
 * Answers the ad message by loading the scene it names straight away, after a log entry.
 */
#include "level/Sc_interstitial_standin.h"

#include "frame/vocabulary.h"
#include "platform/reflection.h"

namespace starhop::level {

void Sc_interstitial_standin::tampil_interstitial_ads(std::string scene) {
    log("No interstitial yet: standing in for it, loading " + scene);
    load_scene(scene);
}

}  // namespace starhop::level

using starhop::level::Sc_interstitial_standin;

STARHOP_REGISTER(Sc_interstitial_standin) {
    // Registered under the shared vocabulary constant rather than a name spelled out here.
    r.method(starhop::frame::msg::tampil_interstitial_ads, &Sc_interstitial_standin::tampil_interstitial_ads);
}
