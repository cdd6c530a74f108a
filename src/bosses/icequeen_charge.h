// The ice queen's charge, a piece of Sc_boss_iceQueen with its own state (she holds it as
// `charge`): after a ram she first rises back to 1 above her start (`statReposition`), and that
// charge ends there; otherwise she sinks at 4 units per second to 1.4 above the hero's height and
// rushes along her facing at speedWalk × (6 − hit points): 12, 16 and 25 units per second at 3, 2
// and 1 hit points, sinking on while above that height, until the wall ahead is rammed.
#pragma once

namespace starhop::bosses {

class Sc_boss_iceQueen;

class IceQueenCharge {
  public:
    bool statTerjangGerakkan2 = false;  // the rush has begun
    bool statReposition = false;        // after a ram: rise back before the next charge

    // One attack frame of the charge ("gerakkan2").
    void gerakkan2(Sc_boss_iceQueen& queen);
    void reset();

  private:
    void reposition(Sc_boss_iceQueen& queen);
    void rush(Sc_boss_iceQueen& queen);
    void ram(Sc_boss_iceQueen& queen);
};

}  // namespace starhop::bosses
