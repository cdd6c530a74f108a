// The meteor rain: every 70 to 119 frames (100 before the first) a meteor starts just above the
// view at a random place along its width. It rains all the time, wherever the hero is.
#pragma once

#include "platform/behaviour.h"
#include "platform/value.h"

namespace starhop::level {

class Sc_point_meteor : public platform::Behaviour {
  public:
    platform::TemplateRef meteor;  // (scene) carrying Sc_batu_jatuh
    int delay = 100;               // (scene) frames to the next meteor
    int delayFrom = 70;            // (scene) the next delays: delayFrom .. delayTo - 1
    int delayTo = 120;             // (scene)

    void on_first_frame() override;
    void on_update() override;

  private:
    // The world point of a viewport point at z = 0 (the rain point itself without a camera).
    platform::Vec3 above_view(float u) const;
};

}  // namespace starhop::level
