// The lucifer's charge, a piece of Sc_boss_lucifer with its own state (the boss holds it as
// `charge`): it rises to a ceiling 2 above its start, then dashes along its facing at twice its
// attack speed while it sinks (or climbs) towards 1 above the hero's height. The wall ahead of it
// turns it three times; the fourth wall is rammed, and the ram makes it dizzy. The ray looks from
// half its height below its centre, so it finds the walls at its feet.
#pragma once

#include <string>

namespace starhop::bosses {

class Sc_boss_lucifer;

class LuciferCharge {
  public:
    static constexpr const char* kTerbangKeatas = "terbang keatas";  // flying up
    static constexpr const char* kMajuSerang = "maju serang";        // dashing
    static constexpr float kFlySpeed = -4;
    static constexpr int kGerak1Loop = 3;

    float batasAtasTerbang = 0;  // the fly-up's ceiling: start height + 2 (first frame)
    std::string statGerak1 = kTerbangKeatas;
    float flySpeed = kFlySpeed;     // vertical speed of the dash; its sign follows the hero
    int gerak1Loop = kGerak1Loop;   // wall bounces left before a wall is rammed
    float gerak1BatasTerbangY = 0;  // the dash moves vertically only while above this

    void first_frame(Sc_boss_lucifer& boss);
    // One attack frame of the charge ("gerakkan1").
    void gerakkan1(Sc_boss_lucifer& boss);
    // "reset_boss": the ceiling and the floor go to world height 0, not to their first-frame
    // values, so an arena is laid out with the boss starting 2 below height 0.
    void reset();

  private:
    void fly_up(Sc_boss_lucifer& boss);
    void dash(Sc_boss_lucifer& boss);
    void wall_check(Sc_boss_lucifer& boss);
    // Towards the hero's height: up when he is higher, else down; never below 1 above him.
    void aim(Sc_boss_lucifer& boss);
};

}  // namespace starhop::bosses
