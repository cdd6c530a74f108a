// The jumping fish: it waits in the water while the hero is within 31 units, leaps out on a frame
// counter and falls back nose down, with a sound as it leaves and as it enters the water. The
// water's buoyancy catches it under the water line. Stomps do nothing to it; a shot flings it and
// it is gone 2 s later.
//
// Its step is the ordinary update.
#pragma once

#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/behaviour.h"
#include "platform/physics/rigid_body.h"
#include "platform/value.h"

namespace starhop::enemies {

class Sc_musuh_fish : public platform::Behaviour {
  public:
    int delayLompat = 50;                            // (scene) frames to the next leap
    platform::CompRef<platform::RigidBody> rb;       // own
    float powerJump = 23;                            // (scene) leap speed, units per second
    platform::CompRef<platform::Animator> anim;      // own: "isJump"
    bool matiMental = false;                         // shot
    platform::ObjRef hero;                           // "hero"
    float posYawal = 0;                              // its y on the first frame: the water line
    platform::CompRef<platform::AudioSource> soSfx;  // (scene) else its own channel
    platform::AudioClipRef clipKeluarAir;            // (scene) leaving the water
    platform::AudioClipRef clipMasukAir;             // (scene) entering it
    bool statSuaraMasukAir = false;                  // the entering sound was the last one played
    bool statSuaraKelauarAir = false;                // the leaving sound was the last one played

    void on_created() override;
    void on_first_frame() override;
    void on_update() override;

    // Messages.
    void kena_injak();
    void mati_mental();

  private:
    void play(const platform::AudioClipRef& clip);
};

}  // namespace starhop::enemies
