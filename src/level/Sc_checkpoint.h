// A checkpoint. The first touch by the hero makes it the hero's restart point (once: touching it
// again does nothing) and spins its star in; a boss checkpoint also names the boss to reset on a
// restart, an in-water one makes the hero restart swimming.
#pragma once

#include "platform/audio/audio_source.h"
#include "platform/behaviour.h"
#include "platform/render/sprite_renderer.h"
#include "platform/value.h"

namespace starhop::level {

class Sc_checkpoint : public platform::Behaviour {
  public:
    bool statCheckpoint = false;                          // (scene) touched; a scene may preset it
    platform::CompRef<platform::SpriteRenderer> sprStar;  // child "checkpoint-star"
    platform::ObjRef hero;
    platform::Vec2 posAwal{0, 0};  // the restart point it reports
    platform::CompRef<platform::AudioSource> soSfx;
    platform::AudioClipRef clipCheckpoint;
    bool bossCheckpoint = false;  // (scene)
    platform::ObjRef boss;        // (scene)
    bool inWater = false;         // (scene)

    void on_created() override;
    void on_first_frame() override;
    void on_overlap_begin(platform::Collider& other) override;

    void touched();

  private:
    void show_star();
};

}  // namespace starhop::level
