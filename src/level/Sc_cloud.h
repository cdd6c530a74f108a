// A drifting cloud. It floats left at its own speed; each time it leaves the view it comes back
// beyond the right edge with a new size, speed and height, so a few clouds make an endless sky.
#pragma once

#include "platform/behaviour.h"

namespace starhop::level {

class Sc_cloud : public platform::Behaviour {
  public:
    float size = 0;
    float speed = 10;  // replaced on the first frame
    float posAwalX = 0;
    float posAwalY = 0;  // height it started at; re-rolls scatter around it

    void on_first_frame() override;
    void on_update() override;
    void on_left_view() override;

    // New size and speed; the loop variant also places it just beyond the right of the view.
    void reroll(bool loop);
};

}  // namespace starhop::level
