// The body of the pop-up snake (the child "snake" of Sc_musuh_snek): hurts the hero on any touch,
// knocking it away sideways, and ducks when stomped or shot, switching its own capsule off. Only
// the parent's timer brings it up again.
#pragma once

#include "platform/anim/animator.h"
#include "platform/behaviour.h"
#include "platform/value.h"

namespace starhop::enemies {

class Sc_snek_hit_hero : public platform::Behaviour {
  public:
    platform::ObjRef hero;                       // "hero"
    int hitEfc = 1;                              // (scene) damage
    platform::CompRef<platform::Animator> anim;  // the parent's: "isShow"

    void on_first_frame() override;
    void on_contact_begin(const platform::Collision& c) override;

    // Messages.
    void kena_injak();
    void mati_mental();

  private:
    void duck();
};

}  // namespace starhop::enemies
