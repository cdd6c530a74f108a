// The flying fish: it flies leftwards across the view in hops from the water line, tilted nose up
// while it rises and down as it falls, with a splash at every take-off. Leaving the view on the
// left it comes back on the right at the same height on screen. A stomp or a shot makes it vanish
// in a puff and come back from beyond the right edge; it never dies. With `randSpeed` every start
// and every comeback after a hit draws a new speed and leap power.
//
// Its step is the ordinary update.
#pragma once

#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/physics/rigid_body.h"
#include "platform/value.h"

namespace starhop::enemies {

class Sc_musuh_flyfish : public platform::Behaviour {
  public:
    float speed = 5;                            // (scene) units per second along its own -x
    bool randSpeed = false;                     // (scene) draw speed and leap power at random
    float randJumpPower = 20;                   // (scene) leap speed, unless drawn
    float posAwalY = 0;                         // its y on the first frame: the water line
    platform::CompRef<platform::RigidBody> rb;  // own
    platform::TemplateRef poof;                 // (scene) puff when hit
    platform::Vec2 posFishOnCam{0, 0};          // its last place in the view (viewport, 0..1 across)
    platform::TemplateRef waterSplash;          // (scene) splash at every take-off

    void on_first_frame() override;
    void on_update() override;

    // Messages.
    void kena_injak();
    void mati_mental();

  private:
    void draw_settings();
    // Puts it at the world point of this viewport position, on the level's plane.
    void place_at_viewport(platform::Vec2 v);
};

}  // namespace starhop::enemies
