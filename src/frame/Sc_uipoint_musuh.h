// The floating score label spawned where an enemy was stomped or shot: it rises for half a
// second and is gone. The spawner fills its text child "txtPointEnemy".
#pragma once

#include "platform/behaviour.h"

namespace starhop::frame {

class Sc_uipoint_musuh : public platform::Behaviour {
  public:
    static constexpr float kLifetime = 0.5f;   // seconds
    static constexpr float kRiseSpeed = 1.5f;  // world units per second

    void on_first_frame() override;
    void on_update() override;
};

}  // namespace starhop::frame
