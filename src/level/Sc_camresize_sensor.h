// A zoom area: while the hero is inside, the main camera eases towards another view size.
#pragma once

#include "platform/behaviour.h"

namespace starhop::level {

class Sc_camresize_sensor : public platform::Behaviour {
  public:
    float targetSizeCamIn = 7;   // (scene) orthographic size while the hero is inside
    float targetSizeCamOut = 5;  // (scene) size after the hero leaves

    void on_first_frame() override;
    void on_overlap_begin(platform::Collider& other) override;
    void on_overlap_end(platform::Collider& other) override;

  private:
    platform::ObjRef mainCam_;
    // The hero has two body colliders and swaps them when it slides; only the first to come in
    // and the last to go out count, so a slide inside the area does not zoom out.
    int heroColliders_ = 0;
};

}  // namespace starhop::level
