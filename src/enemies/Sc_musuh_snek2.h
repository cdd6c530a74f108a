// The pop-up snake in one object: the timer of Sc_musuh_snek, and its own box collider, which
// grows to the snake's height while it is up and shrinks back to the template's small box while
// it is down. It hurts the hero on any touch, up or down (down through the small box); a stomp or
// a shot ducks it early. Snakes never die.
//
// Its step is the ordinary update.
#pragma once

#include "platform/anim/animator.h"
#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/physics/collider.h"
#include "platform/value.h"

namespace starhop::enemies {

class Sc_musuh_snek2 : public platform::Behaviour {
  public:
    platform::CompRef<platform::Animator> anim;       // own: "isShow"
    int countMuncul = 0;                              // the frame counter
    bool randomDelay = false;                         // (scene) hide for 150 to 499 frames each time
    int awalMuncul = 1;                               // (scene) the counter on the first frame
    int delayMuncul = 400;                            // (scene) frames down
    int lamaMuncul = -400;                            // (scene) the counter value at which it hides
    int hitEfc = 1;                                   // (scene) damage
    platform::CompRef<platform::BoxCollider> boxCol;  // own
    platform::Vec2 colOffsetDef{0, 0};                // the box down, from the first frame
    platform::Vec2 colSizeDef{0, 0};

    void on_first_frame() override;
    void on_update() override;
    void on_contact_begin(const platform::Collision& c) override;

    // Messages.
    void kena_injak();
    void mati_mental();

  private:
    void show();
    void duck();
};

}  // namespace starhop::enemies
