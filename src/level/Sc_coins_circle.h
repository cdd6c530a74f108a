// One of the three big coins of a level ("coins_circle_1" .. "coins_circle_3"). Touched, it plays
// its collect animation and, 100 frames later, lights its slot on the HUD and goes; the level finish
// saves what the lit slots show.
#pragma once

#include "platform/anim/animator.h"
#include "platform/behaviour.h"
#include "platform/value.h"

namespace starhop::level {

class Sc_coins_circle : public platform::Behaviour {
  public:
    platform::TemplateRef fxCoins;  // (scene) pickup effect
    int delayHilang = 100;          // frames between the touch and the report to the HUD
    platform::CompRef<platform::Animator> anim;
    int noCoins = 0;  // its number 1 to 3, read from the last character of its name
    platform::ObjRef objSoundManager;

    void on_first_frame() override;
    void on_update() override;
    void on_overlap_begin(platform::Collider& other) override;

    bool is_collected() const;

  private:
    platform::ObjRef cvs_ui_;
    // Mirrors "isCollect": the guard must hold even when the coin's controller lacks the parameter.
    bool collected_ = false;
    bool reported_ = false;
};

}  // namespace starhop::level
