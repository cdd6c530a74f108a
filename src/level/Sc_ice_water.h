// An ice block in the water. While its chain ("chain_group", Sc_ice_water_chain) holds it, the
// block cannot be stood on: its box stays off. Once the chain is shot through ("rantai_hancur")
// it rises one unit a second until it floats with its centre its own height above the water's
// origin; a hero standing on it presses it about one unit lower, where it bobs.
#pragma once

#include "platform/behaviour.h"
#include "platform/value.h"

namespace starhop::level {

class Sc_ice_water : public platform::Behaviour {
  public:
    // --- Fields, in the game's order. (scene) marks values a scene may set.
    platform::ObjRef watergroup;   // (scene) the water ("water_group" unless set)
    platform::Vec2 IceSize{0, 0};  // its drawn size
    bool hasChain = true;          // (scene) chained
    float drownLittle = 0;         // 1 while the hero stands on it
    bool heroInjakIce = false;     // the hero stands on it

    void on_first_frame() override;
    void on_update() override;
    void on_contact_begin(const platform::Collision& c) override;
    void on_contact_end(const platform::Collision& c) override;

    // From its chain: shot through.
    void rantai_hancur();

  private:
    void set_solid(bool on);
};

}  // namespace starhop::level
