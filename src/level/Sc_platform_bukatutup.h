// A board that swings open about its hinge (its own origin) once the hero comes within reach: up
// to a quarter turn and it stays open, or, looping, open and shut again for good. The first phase
// (opening) lasts delayBukaTutup frames, every later one defDelayBukaTutup. Steps are not clamped:
// a speed that does not divide 90 ends a little past open or shut.
#pragma once

#include "platform/behaviour.h"

namespace starhop::level {

// Which way the board swings. Stored as an int so scenes set it as 0 or 1.
struct arahBukaTutup {
    static constexpr int atas = 0;   // to -90 degrees about z
    static constexpr int bawah = 1;  // to +90 degrees about z
};

class Sc_platform_bukatutup : public platform::Behaviour {
  public:
    // --- Fields, in the game's order. (scene) marks values a scene may set.
    int Arah = arahBukaTutup::atas;  // (scene) arahBukaTutup::atas or ::bawah
    float putaran = 0;               // current turn about z, degrees
    platform::ObjRef hero;
    bool mulaiPutar = false;      // activated (for good)
    float jarakMulaiPutar = 10;   // (scene) horizontal reach of the hero that starts it
    float speedPutar = 10;        // (scene) degrees per frame
    bool loop = false;            // (scene) keep opening and shutting
    bool isBuka = false;          // in the shutting phase
    int delayBukaTutup = 100;     // (scene) frames left in the current phase; the first phase's length
    int defDelayBukaTutup = 200;  // (scene) frames of every later phase

    void on_first_frame() override;
    void on_update() override;

  private:
    void open_step();
    void shut_step();
    void apply_turn();
};

}  // namespace starhop::level
