// Starts ad network B in a scene (it is network B's initialisation listener) and, when the scene
// wants a banner, asks the banner behaviour on the same object for one ("LoadBanner").
#pragma once

#include <string>

#include "platform/ads/network_b.h"
#include "platform/behaviour.h"

namespace starhop::ads {

class Sc_velkaads : public platform::Behaviour {
  public:
    std::string _androidGameId;  // configuration
    std::string _iOSGameId;      // configuration
    bool _testMode = false;      // configuration
    std::string _gameId;         // the one in use
    bool showBanner = false;     // (scene)

    // The ids are chosen as soon as the behaviour joins the scene, before any created call.
    void on_attach() override;
    void on_created() override;

    void InitializeAds();
    void OnInitializationComplete();
    void OnInitializationFailed(platform::network_b::InitializationError error, std::string message);
};

}  // namespace starhop::ads
