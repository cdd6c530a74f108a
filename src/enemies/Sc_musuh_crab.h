// The crab: the plainest walker. It wakes when the hero first comes within 30 and patrols for good,
// turning at walls, at other enemies and at every ledge (also while falling). A stomp squashes it;
// a shot stops it where it stands and it fades out. Either way it comes back walking at its start
// point once the hero is far from that point.
//
// Its step is the late update, after the ordinary updates (its wall sensor) of the frame.
#pragma once

#include "enemies/enemy_common.h"
#include "platform/anim/animator.h"
#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/value.h"

namespace starhop::enemies {

class Sc_musuh_crab : public platform::Behaviour {
  public:
    using Vec3 = platform::Vec3;

    // --- Fields, in the game's order. (scene) marks values a scene may set.
    float speed = 1;                             // (scene) walking speed, units per second
    platform::CompRef<platform::Animator> anim;  // own, unless the scene names one
    float arahRay = 1;                           // ledge probe: its sign follows the facing
    platform::LayerMask groundMask;              // (scene) what counts as ground for the probe
    bool matiMental = false;                     // shot: it stands and fades
    bool mulaiGerak = false;                     // activated: the hero has come near once
    platform::TemplateRef fxKenaInjak;           // (scene) stomp effect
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
    void die(float alpha, float hideAfter);

    EnemyBody parts_;
    PendingHides hides_;
};

}  // namespace starhop::enemies
