// The swimming fish: a walker without a ledge probe that swims to and fro in the water, turning at
// walls (its sensor child) and at other enemies. Stomps do nothing to it; one shot kills it, it is
// hidden a second later and comes back at its start point once the hero is far from that point.
//
// Its step is the late update, after its wall sensor's update.
#pragma once

#include "enemies/enemy_common.h"
#include "platform/anim/animator.h"
#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/value.h"

namespace starhop::enemies {

class Sc_enemy_fish : public platform::Behaviour {
  public:
    using Vec3 = platform::Vec3;

    float speed = 1;                             // (scene) swimming speed, units per second
    platform::CompRef<platform::Animator> anim;  // own, unless the scene names one
    bool matiMental = false;                     // shot
    bool mulaiGerak = false;                     // activated: the hero has come within 30 once
    platform::ObjRef hero;                       // (scene) else "hero"
    Vec3 posAwalMusuh{0, 0, 0};                  // start position, first frame
    Vec3 rotAwalMusuh{0, 0, 0};                  // start local Euler angles, first frame
    float jarakHidupKembali = 31;                // (scene) revive distance from the start x

    void on_first_frame() override;
    void on_late_update() override;
    void on_contact_begin(const platform::Collision& c) override;

    // Messages.
    void kena_injak();
    void mati_mental();
    void sentuh_tembok();
    // Operations by name.
    void putarArah(float sizeY);
    void cek_jarak_hero();
    void resetMusuh();
    // Delayed call.
    void musuh_mati();

    bool is_dead() const;

  private:
    void turn();

    EnemyBody parts_;
    PendingHides hides_;
};

}  // namespace starhop::enemies
