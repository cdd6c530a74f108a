// The game-over screen: on arrival the lives are refilled and the highest reached world's progress
// is taken back (its finished levels, its place on the map and the big coins collected in it); a
// tap returns to the main menu.
#pragma once

#include "platform/behaviour.h"

namespace starhop::menus {

class Sc_menu_gameover : public platform::Behaviour {
  public:
    int jumlahWorld = 5;     // (scene) number of worlds
    int levelTerbanyak = 8;  // (scene) highest level whose finished mark is cleared

    void on_first_frame() override;
    void on_update() override;
};

}  // namespace starhop::menus
