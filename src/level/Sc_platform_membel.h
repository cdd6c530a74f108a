// A bouncy platform: whatever lands on it with a body of its own is launched straight up at
// powerJump, the platform wobbles, and a bounce sound plays on its own channel when it happens
// near the hero (louder for the hero itself), whatever the sound setting.
#pragma once

#include "platform/audio/audio_source.h"
#include "platform/behaviour.h"
#include "platform/sequence.h"
#include "platform/value.h"

namespace starhop::level {

class Sc_platform_membel : public platform::Behaviour {
  public:
    // --- Fields, in the game's order. (scene) marks values a scene may set.
    float powerJump = 25;                            // (scene) launch speed, units per second
    platform::CompRef<platform::AudioSource> soSFX;  // (scene) own channel unless set
    platform::AudioClipRef clipSFX;                  // (scene) the bounce
    platform::ObjRef hero;

    void on_created() override;
    void on_first_frame() override;
    void on_contact_begin(const platform::Collision& c) override;

  private:
    platform::Sequence launch(platform::ObjRef body);
};

}  // namespace starhop::level
