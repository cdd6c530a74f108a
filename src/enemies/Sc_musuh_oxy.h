// The charger. It stands until the hero comes within 20, then patrols; when it sees the hero straight
// ahead within 7 it turns to the hero and winds up, and its attack animation sends it charging at
// `speedAttack` (`serang_maju`) and, at its end, back to patrolling (`selesai_attack`). Only a
// charging charger can be hurt: three stomps, each after the 30-frame blink of the last, kill it.
// A stomp at any other time hurts the hero and throws it away. A shot flings it away. It never
// comes back.
//
// Its step is the ordinary update.
#pragma once

#include <string>

#include "enemies/enemy_common.h"
#include "platform/anim/animator.h"
#include "platform/behaviour.h"
#include "platform/render/sprite_renderer.h"
#include "platform/value.h"

namespace starhop::enemies {

class Sc_musuh_oxy : public platform::Behaviour {
  public:
    // --- Fields, in the game's order. (scene) marks values a scene may set.
    platform::CompRef<platform::Animator> anim;            // own
    platform::ObjRef hero;                                 // (scene) else "hero"
    std::string stat = "idle";                             // "idle", "patrol", "siap_serang", "maju_serang"
    float arahRay = 1;                                     // probes: the sign follows the facing
    bool matiMental = false;                               // shot: flung, gone 2 s later
    float speed = 1;                                       // (scene) the speed it moves at now
    float speedAttack = 8;                                 // (scene) charging speed
    platform::LayerMask groundMask;                        // (scene) what counts as ground for the probe
    platform::LayerMask heroMask;                          // (scene) what its sight sees: the hero's layer
    int darah = 3;                                         // (scene) hit points; only charging hits count
    platform::CompRef<platform::SpriteRenderer> spRender;  // own
    int delayInjak = 100;                                  // frames of blink left after a hit

    void on_first_frame() override;
    void on_update() override;
    void on_contact_begin(const platform::Collision& c) override;

    // Messages.
    void kena_injak();
    void mati_mental();
    void sentuh_tembok();
    // Animation events of its attack.
    void serang_maju();
    void selesai_attack();
    // Operation by name.
    void putarArah(float sizeY);

    bool is_dead() const;
    bool charging() const;

  private:
    void turn();
    void patrol();
    void hurt_hero();

    EnemyBody parts_;
};

}  // namespace starhop::enemies
