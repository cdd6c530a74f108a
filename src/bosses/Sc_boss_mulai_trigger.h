// A fight trigger: the hero walking into its trigger area starts the boss's fight ("mulai_fight"),
// every time he enters. It starts no boss music; a boss started this way that wants music asks
// for it itself.
#pragma once

#include "platform/behaviour.h"
#include "platform/value.h"

namespace starhop::bosses {

class Sc_boss_mulai_trigger : public platform::Behaviour {
  public:
    platform::ObjRef objBoss;  // (scene) the boss to start

    void on_overlap_begin(platform::Collider& other) override;
};

}  // namespace starhop::bosses
