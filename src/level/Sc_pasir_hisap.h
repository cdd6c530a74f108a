// Quicksand. A hero that gets into it is held at the sand's top (or bottom, coming from below) and
// sinks speedHisap/100 a frame, its gravity off and its fall stopped; each jump press (the "Jump" button, or
// the on-screen jump button, whose hold flag it takes) lifts it 0.3 and gives it its gravity for that frame.
// It can walk on through the sand; it is free once it is out of it, over the top, off a side or through the
// bottom. The sand's texture flows downwards all the while.
//
// It reads and clears the hero controller's public on-screen jump flag; a hero without a controller
// sinks the same and rises on the "Jump" button alone.
#pragma once

#include "platform/behaviour.h"
#include "platform/render/sprite_renderer.h"
#include "platform/value.h"

namespace starhop::hero {
class Sc_hero;
}  // namespace starhop::hero

namespace starhop::level {

class Sc_pasir_hisap : public platform::Behaviour {
  public:
    // --- Fields, in the game's order. (scene) marks values a scene may set.
    platform::CompRef<platform::SpriteRenderer> bgRender;  // own renderer unless set
    float speedHisap = 0.7f;                               // (scene) sinking: this / 100 a frame
    float textureScaleX = 3;                               // (scene) sand texture repeats
    float textureScaleY = 3;                               // (scene)
    float sandSurface = 1;                                 // where the hero is held, its centre's height
    float topSandSurface = 0;                              // the sand's top and bottom edges
    float botoomSandSurface = 0;
    bool heroInSand = false;
    platform::ObjRef hero;
    float defGravityScale = 1;  // the hero's own gravity scale
    platform::CompRef<hero::Sc_hero> scHero;

    void on_first_frame() override;
    void on_update() override;
    void on_overlap_begin(platform::Collider& other) override;
    void on_overlap_end(platform::Collider& other) override;

  private:
    void hold_hero();
    void set_hero_gravity(float g);
};

}  // namespace starhop::level
