// The mushroom: the model walker. It stands still until the hero first comes near, then patrols,
// turning at walls (its sensor child), at other enemies and at ledges while it stands on ground.
// Stomps take its hit points (one per size class); the last one squashes it, and it is hidden a
// moment later. A shot or a slide flings it up spinning through the floor for good. A squashed
// mushroom comes back walking at its start point once the hero is far from that point.
//
// Its step is the late update, after the ordinary updates (its wall sensor) of the frame.
#pragma once

#include "enemies/enemy_common.h"
#include "platform/anim/animator.h"
#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/value.h"

namespace starhop::enemies {

class Sc_enemy_funggi : public platform::Behaviour {
  public:
    using Vec3 = platform::Vec3;

    // --- Fields, in the game's order. (scene) marks values a scene may set.
    float speed = 1;                             // (scene) walking speed, units per second
    platform::CompRef<platform::Animator> anim;  // own, unless the scene names one
    float arahRay = 1;                           // ledge probe: its sign follows the facing
    platform::LayerMask groundMask;              // (scene) what counts as ground for the probe
    bool matiMental = false;                     // shot: flung and spinning
    bool mulaiGerak = false;                     // activated: the hero has come near once
    platform::TemplateRef fxKenaInjak;           // (scene) stomp effect
    platform::ObjRef hero;                       // (scene) else "hero"
    float jarakMulaiGerak = 30;                  // (scene) activation distance, horizontal
    Vec3 posAwalMusuh{0, 0, 0};                  // start position, first frame
    Vec3 rotAwalMusuh{0, 0, 0};                  // start local Euler angles, first frame
    float jarakHidupKembali = 31;                // (scene) revive distance from the start x
    bool onGround = false;                       // standing on something tagged "ground"
    bool bisaJatuh = false;                      // (scene) walks off ledges
    int sizeFunggi = 1;                          // (scene) size class: scale and hit points
    int darah = 1;                               // hit points left

    void on_first_frame() override;
    void on_late_update() override;
    void on_contact_begin(const platform::Collision& c) override;
    void on_contact_end(const platform::Collision& c) override;

    // Messages.
    void kena_injak();
    void mati_mental();
    void sentuh_tembok();
    // Operations by name.
    void putarArah(float sizeY);
    void cek_jarak_hero();
    void resetMusuh();
    // Delayed calls.
    void musuh_mati();
    void reset_alpha();

    bool is_dead() const;

  private:
    void turn();

    EnemyBody parts_;
    GroundContacts ground_;
    PendingHides hides_;  // a revive waits for the hide of the death before it
};

}  // namespace starhop::enemies
