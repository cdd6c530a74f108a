// Scene-file loader of the audio channel (keys in docs/rendering.md).
#include <nlohmann/json.hpp>

#include "platform/audio/audio_source.h"
#include "platform/render/component_keys.h"

namespace starhop::platform {

namespace {

// Each setter runs only when its key yielded a value, so an absent key leaves the component's own
// default (volume 1, no loop, no play on awake) and the initial values of the locals never reach
// it.
void load_audio_source(const nlohmann::json& j, GameObject& obj, LoadContext& ctx) {
    auto* a = obj.add_component<AudioSource>();
    ComponentKeys k(j, obj, ctx, "AudioSource");
    k.enabled(*a);
    AudioClipRef clip;
    if (k.get("clip", clip)) a->set_clip(clip);
    float v = 1;
    if (k.get_in("volume", v, 0, 1)) a->set_volume(v);
    bool b = false;
    if (k.get("loop", b)) a->set_loop(b);
    if (k.get("play_on_awake", b)) a->set_play_on_awake(b);
    k.finish();
}

}  // namespace

}  // namespace starhop::platform

STARHOP_COMPONENT_LOADER(AudioSource, starhop::platform::load_audio_source)
