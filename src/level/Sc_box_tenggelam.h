// A floating crate: it rides on the water (following the tide) and dips 0.3 quickly while the hero
// stands on it, easing back up when the hero steps off. A crate 3 or more units from where it
// should float stays where it is.
#pragma once

#include "platform/behaviour.h"
#include "platform/value.h"

namespace starhop::level {

class Sc_box_tenggelam : public platform::Behaviour {
  public:
    float speedDrownOrRise = 4;      // (scene) easing rate, per second
    platform::ObjRef objWaterGroup;  // "water_group"
    float targetPosY = 0;            // the height it eases to
    bool statDiinjak = false;        // the hero stands on it

    void on_first_frame() override;
    void on_update() override;
    void on_contact_begin(const platform::Collision& c) override;
    void on_contact_end(const platform::Collision& c) override;

  private:
    // Resting on the water: the water's y plus half the crate's drawn height.
    float floating_y() const;
};

}  // namespace starhop::level
