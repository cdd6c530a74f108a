// The piranha: patrols 5 units either side of its start point and, while its eye child sees the
// hero ("hero_terlihat"), chases the hero straight through the water and bites within 3 units. A
// shot chases it at the hero too, whatever the eye saw. Three shots kill it; it is hidden a second
// later and comes back at its start point once the hero is far from that point.
//
// It faces the way it goes every frame, so a turn by its wall sensor or another enemy only lasts
// until the next frame. Its step is the late update.
#pragma once

#include "enemies/enemy_common.h"
#include "platform/anim/animator.h"
#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/value.h"

namespace starhop::enemies {

class Sc_enemy_piranha : public platform::Behaviour {
  public:
    using Vec3 = platform::Vec3;

    float speed = 1;                             // (scene) patrol speed, units per second
    platform::CompRef<platform::Animator> anim;  // own, unless the scene names one
    bool matiMental = false;                     // killed by shots
    bool mulaiGerak = false;                     // activated: the hero has come within 30 once
    platform::ObjRef hero;                       // (scene) else "hero"
    Vec3 posAwalMusuh{0, 0, 0};                  // start position, first frame
    Vec3 rotAwalMusuh{0, 0, 0};                  // start local Euler angles, first frame
    float jarakHidupKembali = 31;                // (scene) revive distance from the start x
    bool statKejarHero = false;                  // chasing: the eye sees the hero, or it was hit
    bool patrolKiri = false;                     // (scene) patrolling left
    int darahPiranha = 3;                        // hit points
    float speedKejar = 5;                        // (scene) chase speed = speed x this

    void on_first_frame() override;
    void on_late_update() override;
    void on_contact_begin(const platform::Collision& c) override;

    // Messages.
    void kena_injak();
    void mati_mental();
    void hero_terlihat(bool stat);
    void sentuh_tembok();
    // Operations by name.
    void putarArah(float sizeY);
    void cek_jarak_hero();
    void resetMusuh();
    // Delayed calls.
    void musuh_mati();
    void normal_aft_hit();

    bool is_dead() const;

  private:
    void chase();
    void patrol();
    void turn();

    EnemyBody parts_;
    PendingHides hides_;
};

}  // namespace starhop::enemies
