// A waterfall's sound: a loop on its own channel whose volume follows the hero's horizontal
// distance, from silence at 50 units to 0.4 at 10. Outside that band the volume keeps its last
// value.
#pragma once

#include "platform/audio/audio_source.h"
#include "platform/behaviour.h"
#include "platform/value.h"

namespace starhop::level {

class Sc_suara_air_terjun : public platform::Behaviour {
  public:
    platform::CompRef<platform::AudioSource> soSfx;  // (scene) else its own channel
    platform::AudioClipRef clipAirTerjun;            // (scene) looping clip
    platform::ObjRef hero;                           // "hero"

    void on_created() override;
    void on_first_frame() override;
    void on_late_update() override;
};

}  // namespace starhop::level
