// A log drifting down a river: it fades in at its start point for a while, drifts to its end
// point, fading out over the last stretch, sets the hero down there ("ForceRemoveHero" to its
// "detect_hero" area) and starts over at the start point. The hero rides it through that area.
#pragma once

#include "platform/behaviour.h"
#include "platform/render/sprite_renderer.h"
#include "platform/value.h"

namespace starhop::level {

class Sc_kayu_air : public platform::Behaviour {
  public:
    // --- Fields, in the game's order. (scene) marks values a scene may set.
    platform::ObjRef titikAwal;   // (scene) where each trip starts
    platform::ObjRef titikAkhir;  // (scene) where it ends
    float kecJatuh = 3;           // (scene) drift speed, units per second
    int delayJatuh = 0;           // frames of fading in left
    int defDelayJatuh = 100;      // (scene) frames of fading in at the start of each trip
    platform::CompRef<platform::SpriteRenderer> spriteRender;  // own

    void on_first_frame() override;
    void on_update() override;

    void platform_zigzag_jalan();  // accepted: the log drifts anyway

  private:
    void add_alpha(float delta);
    void set_alpha(float a);
};

}  // namespace starhop::level
