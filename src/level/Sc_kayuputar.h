// A row of rolling logs that works as a conveyor: it spawns its logs side by side as children,
// stretches its own box over the row, turns every log on each physics step and moves a hero
// standing on it by a fixed step per physics step, so the push does not depend on the frame rate.
#pragma once

#include "platform/behaviour.h"
#include "platform/value.h"

namespace starhop::level {

// Which way the logs carry what stands on them. Stored as an int so scenes set it as 0 or 1.
struct arahKayuPutar {
    static constexpr int kiri = 0;
    static constexpr int kanan = 1;
};

class Sc_kayuputar : public platform::Behaviour {
  public:
    // --- Fields, in the game's order. (scene) marks values a scene may set.
    int arahputar = arahKayuPutar::kiri;  // (scene) arahKayuPutar::kiri or ::kanan
    float kecputar = 10;                  // (scene) degrees per physics step; the push is a hundredth of it
    float speedRotation = 0;              // the logs' turn per physics step, signed, first frame
    platform::TemplateRef kayuPutar;      // (scene) one log
    int banyakObj = 1;                    // (scene) logs in the row, one unit apart
    platform::ObjRef hero;

    void on_first_frame() override;
    void on_physics_step() override;
    void on_contact_continue(const platform::Collision& c) override;
};

}  // namespace starhop::level
