// The splitter: a walker that bounces without pause from its first frame, turning at walls, at
// other enemies and at ledges between bounces. A stomp splits a big one into two small copies (its
// `musuhPopKecil` template) that fly apart, one each way, and the big one is gone 0.4 s later; a
// small copy (`popChild`) only goes. A shot flings it away spinning. It never comes back.
//
// Its step is the late update, after the ordinary updates (its wall sensor) of the frame.
#pragma once

#include "enemies/enemy_common.h"
#include "platform/anim/animator.h"
#include "platform/behaviour.h"
#include "platform/value.h"

namespace starhop::enemies {

class Sc_musuh_pop : public platform::Behaviour {
  public:
    // --- Fields, in the game's order. (scene) marks values a scene may set.
    float speed = 2;                             // (scene) walking speed, units per second
    platform::CompRef<platform::Animator> anim;  // own
    float arahRay = 1;                           // ledge probe: its sign follows the facing
    platform::LayerMask groundMask;              // (scene) what counts as ground for the probe
    bool matiMental = false;                     // shot: flung and spinning
    float powerJump = 7;                         // (scene) upward speed of a bounce
    bool statJump = false;                       // a bounce is in progress (take-off to landing)
    platform::TemplateRef musuhPopKecil;         // (scene) the small copy a stomp leaves two of
    bool popChild = false;                       // (scene) this is a small copy: it does not split

    void on_first_frame() override;
    void on_late_update() override;
    void on_contact_begin(const platform::Collision& c) override;

    // Messages.
    void kena_injak();
    void mati_mental();
    void sentuh_tembok();
    // Operations by name.
    void putarArah(float sizeY);

    bool is_dead() const;

  private:
    void turn();
    void split();

    EnemyBody parts_;
};

}  // namespace starhop::enemies
