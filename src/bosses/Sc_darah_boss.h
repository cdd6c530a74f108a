// The boss's hit points on the HUD: on the canvas "cvs_ui", next to Sc_cvs_ui, so that what the
// bosses send to the HUD reaches it. The panel "hpBoss" (a child of the canvas) stays hidden
// until a fight starts; then it shows one pip per hit point the boss began with, lit while the
// boss still has it. It hides again when the boss explodes or is reset.
#pragma once

#include <array>

#include "platform/behaviour.h"
#include "platform/value.h"

namespace starhop::bosses {

class Sc_darah_boss : public platform::Behaviour {
  public:
    static constexpr int kPips = 5;

    platform::ObjRef panel;                       // "hpBoss"
    std::array<platform::ObjRef, kPips> icoBoss;  // "hpBoss"/"icoBoss" + 1..5
    int darahBossMax = 0;                         // the most it has been told since it was last hidden
    int darahBoss = 0;                            // what it shows

    void on_first_frame() override;

    void update_darah_boss(int darah);
    void hide_darah_boss();

  private:
    void resolve();
};

}  // namespace starhop::bosses
