// An enemy's wall sensor: every frame a short horizontal ray just ahead of the enemy, on the side it
// faces, looks for ground or a strong enemy and tells the enemy ("sentuh_tembok"), which turns. It
// usually sits on a child placed near the enemy's front, so it sends to its parent.
//
// Ordinary enemies ahead are not walls for it: walkers turn at each other by contact.
#pragma once

#include "platform/behaviour.h"
#include "platform/render/sprite_renderer.h"
#include "platform/value.h"

namespace starhop::enemies {

// Where the sensor's pivot sits on the enemy. Stored as an int so scenes set it as 0 or 1.
struct posAnchor {
    static constexpr int tengah = 0;  // the middle
    static constexpr int bawah = 1;   // the bottom: the ray is raised by half a unit
};

class Sc_detect_wall : public platform::Behaviour {
  public:
    // --- Fields, in the game's order. (scene) marks values a scene may set.
    platform::LayerMask groundMask;                         // (scene) what the ray can hit
    float panjangRay = 0.2f;                                // (scene) ray length
    int posanchor = posAnchor::tengah;                      // (scene)
    platform::CompRef<platform::SpriteRenderer> sprRender;  // own, taken on the first frame
    bool hasParent = false;                                 // (scene) tell the parent, not this object

    void on_first_frame() override;
    void on_update() override;

    // The probes, without side effects.
    bool wall_right() const;
    bool wall_left() const;

  private:
    bool probe(float side) const;
};

}  // namespace starhop::enemies
