// The hovering worm: it hangs in the air at its place, always facing the hero. With the hero at a
// middle distance (a band either side) it waits and then, if it may move (`wormGerak`), flies at the
// hero; nearer or farther than the band it shoots an aimed bullet now and then (`wormTembak`) and
// bobs up and down (`wormNaikTurun`). A stomp kills it where it hangs; a shot makes it vanish and
// drop. Either way it comes back at its start once the hero is more than 25 units from there.
//
// Its step is the ordinary update.
#pragma once

#include "enemies/enemy_common.h"
#include "platform/anim/animator.h"
#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/value.h"

namespace starhop::enemies {

class Sc_musuh_worm : public platform::Behaviour {
  public:
    using Vec3 = platform::Vec3;

    platform::TemplateRef prePeluru;             // (scene) the bullet
    float speedWorm = 10;                        // (scene) chase speed, units per second
    platform::ObjRef hero;                       // "hero"
    int delayFire = 1;                           // frames until the next shot may come
    platform::CompRef<platform::Animator> anim;  // own: "isFire", "isDie"
    int delayKejar = 1;                          // frames of waiting in a band before a chase
    bool matiMental = false;                     // shot
    bool wormGerak = false;                      // (scene) chases; also the nearer bands
    bool wormTembak = true;                      // (scene) shoots
    bool wormNaikTurun = false;                  // (scene) bobs
    float jarakNaikTurun = 2;                    // (scene) bobbing half height
    // The bands of the hero's distance (hero x - own x) in which it waits and chases, from the
    // inner bound to the outer one; set every frame from `wormGerak`.
    float jarakMinLeft = 0, jarakMaxLeft = 0, jarakMinRight = 0, jarakMaxRight = 0;
    Vec3 posAwalMusuh{0, 0, 0};    // start position, first frame
    Vec3 rotAwalMusuh{0, 0, 0};    // start local Euler angles, first frame
    float jarakHidupKembali = 25;  // (scene) revive distance from the start x
    bool hitungJarakY = false;     // (scene) the distance in the plane, not along x
    bool naikTurunAtas = false;    // bobbing up (else down)

    void on_first_frame() override;
    void on_update() override;

    // Messages and animation events.
    void kena_injak();
    void mati_mental();
    void selesaiTembak();
    // Operations by name and delayed calls.
    void resetMusuh();
    void invisible_enemy();

    bool is_dead() const;

  private:
    bool in_band(float d) const;
    void shoot();
    void bob();

    EnemyBody parts_;
    PendingHides hides_;
    platform::ObjRef mulut_;
};

}  // namespace starhop::enemies
