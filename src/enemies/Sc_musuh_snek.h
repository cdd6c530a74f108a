// The pop-up snake with its timer on the parent (the pipe) and its body on the child "snake"
// (capsule and Sc_snek_hit_hero): up for -`lamaMuncul` frames, down for `delayMuncul` (or a random
// time), and so on. The child's capsule is on only while the snake is up. A stomp or a shot ducks
// it early; the next rise still waits for the counter. Snakes never die.
//
// Its step is the ordinary update.
#pragma once

#include "platform/anim/animator.h"
#include "platform/behaviour.h"
#include "platform/value.h"

namespace starhop::enemies {

class Sc_musuh_snek : public platform::Behaviour {
  public:
    platform::CompRef<platform::Animator> anim;  // own: "isShow"
    int countMuncul = 0;                         // the frame counter
    bool randomDelay = false;                    // (scene) hide for 150 to 499 frames each time
    int awalMuncul = 1;                          // (scene) the counter on the first frame
    int delayMuncul = 400;                       // (scene) frames down
    int lamaMuncul = -400;                       // (scene) the counter value at which it hides
    platform::ObjRef childSnake;                 // the child "snake"

    void on_first_frame() override;
    void on_update() override;

  private:
    void snake_collider_on(bool on) const;
};

}  // namespace starhop::enemies
