// A row of snow effects: copies of one template spread along the level at a fixed height.
#pragma once

#include "platform/behaviour.h"
#include "platform/value.h"

namespace starhop::level {

class Sc_particle_snow : public platform::Behaviour {
  public:
    platform::TemplateRef objDuplicate;  // (scene) the snow effect to copy
    int jmlx = 10;                       // (scene) number of copies
    float jarakAntarClone = 30;          // (scene) horizontal spacing
    float posY = 10;                     // (scene) height of the row

    void on_first_frame() override;
};

}  // namespace starhop::level
