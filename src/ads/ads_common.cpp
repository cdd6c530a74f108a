/*
 * Stateless helpers that reach services and scene objects through the behaviour passed in; only
 * configured_id writes to its arguments.
 */
#include "ads/ads_common.h"

#include "frame/keys.h"
#include "frame/vocabulary.h"
#include "platform/app_services.h"
#include "platform/game_object.h"
#include "platform/store.h"
#include "platform/ui/ui.h"

namespace starhop::ads {

namespace vocab = starhop::frame;

std::string world_map_scene(const platform::Behaviour& b) {
    return vocab::scene::world_map(b.store().get_int(vocab::key::world_active));
}

void leave_without_reward(const platform::Behaviour& b) {
    // Sent before the scene change, as the receiver is looked up in the scene being left.
    b.send(b.find(vocab::obj::cvs_ui), vocab::msg::save_squarecoins_lifehero);
    b.load_scene(world_map_scene(b));
}

void hide_hud_and_stop_music(const platform::Behaviour& b, platform::ObjRef sound_manager) {
    if (platform::GameObject* hud = b.find(vocab::obj::cvs_ui).get()) {
        // Only the canvas is disabled; the object stays, so leave_without_reward can still message
        // it.
        if (auto* canvas = hud->get_component<platform::Canvas>()) canvas->set_enabled(false);
    }
    b.send(sound_manager, vocab::msg::stop_music);
}

// The result refers to one of the two arguments and lives no longer than it does.
const std::string& platform_id(const platform::Behaviour& b, const std::string& android,
                               const std::string& ios) {
    return b.app().platform() == platform::Platform::IPhone ? ios : android;
}

std::string configured_id(const platform::Behaviour& b, std::string& android, std::string& ios,
                          const std::string& configured_android, const std::string& configured_ios) {
    // Each id is filled on its own: "a" and "" with settings "x" and "y" become "a" and "y".
    if (android.empty()) android = configured_android;
    if (ios.empty()) ios = configured_ios;
    return platform_id(b, android, ios);
}

}  // namespace starhop::ads
