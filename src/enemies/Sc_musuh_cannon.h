// The cannon's barrel (a child of Sc_musuh_body_cannon): while the hero is within 15 units it
// turns towards the hero, a little of the remaining angle each frame, and fires a bullet out of its
// muzzle "ujung" every `defDelayTembak` frames, the first `delayTembak` frames after the hero came
// in range; after each shot it holds still for 100 frames. Its muzzle side is its own -x.
//
// A stomp on the barrel counts for the body; shots do nothing to a cannon.
//
// Its step is the ordinary update.
#pragma once

#include "platform/audio/audio_source.h"
#include "platform/behaviour.h"
#include "platform/value.h"

namespace starhop::enemies {

class Sc_musuh_cannon : public platform::Behaviour {
  public:
    platform::ObjRef targetHero;                     // "hero"
    float speedPutar = 1;                            // (scene) fraction of the remaining angle per second
    int delayTembak = 100;                           // (scene) frames in range to the next shot
    int defDelayTembak = 200;                        // (scene) frames between shots
    platform::TemplateRef prePeluru;                 // (scene) the bullet
    int delayAfterTembak = 100;                      // frames before the barrel turns again
    float arahMoncongAwal = 0;                       // (scene) 0: the muzzle starts left, else right
    platform::TemplateRef fxLedakkan;                // (scene) muzzle flash
    bool putarSelongsong = true;                     // (scene) the barrel turns towards the hero
    platform::CompRef<platform::AudioSource> soSfx;  // (scene) else its own channel
    platform::AudioClipRef clipTembak;               // (scene) the shot

    void on_created() override;
    void on_first_frame() override;
    void on_update() override;

    // Messages.
    void kena_injak();
    void mati_mental();

  private:
    void aim(platform::Vec3 at);
    void fire();

    platform::ObjRef ujung_;
};

}  // namespace starhop::enemies
