// An ice spike that grows out of the ground and goes again, switched by its own animation: it hurts
// only while formed ("colider_active" switches its box on with the forming sound, on its own
// channel; "colider_nonactive" off again). It works placed in a level, where its animation repeats,
// and spawned (the ice queen grows them in her arena and removes each after a while).
#pragma once

#include "platform/audio/audio_source.h"
#include "platform/behaviour.h"
#include "platform/physics/collider.h"
#include "platform/value.h"

namespace starhop::level {

class Sc_IceSpike : public platform::Behaviour {
  public:
    platform::CompRef<platform::BoxCollider> boxcol;  // own box unless set
    platform::CompRef<platform::AudioSource> soSfx;   // own channel unless set
    platform::AudioClipRef clipIceJadi;               // (scene) the spike forming

    void on_created() override;
    void on_first_frame() override;
    void on_overlap_begin(platform::Collider& other) override;

    // The animation's events.
    void colider_active();
    void colider_nonactive();
};

}  // namespace starhop::level
