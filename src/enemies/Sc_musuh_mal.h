// The weapon thrower: it paces to and fro `jarakGerak` either side of its start (turning at the
// ends only on the ground), hops now and then, always faces the hero (by mirroring its sprite; it
// never rotates) and throws a burst of `banyakLempar` weapons, half a second apart, every 50 to 99
// frames plus its throw animation. It hurts the hero on any touch, from above too. Stomps and shots
// alike take its three hit points (half a second of blinking after each); it comes back at its
// start after any death.
#pragma once

#include "enemies/enemy_common.h"
#include "platform/anim/animator.h"
#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/sprite_renderer.h"
#include "platform/value.h"

namespace starhop::enemies {

class Sc_musuh_mal : public platform::Behaviour {
  public:
    // --- Fields, in the game's order. (scene) marks values a scene may set.
    bool gerakkanan = false;                          // (scene) pacing right
    platform::CompRef<platform::RigidBody> rb;        // own
    platform::Vec2 posAwal{0, 0};                     // start point, first frame
    float speed = 3;                                  // (scene) pacing speed
    float jarakGerak = 2;                             // (scene) half width of the pacing range
    int delayLompat = 100;                            // (scene) frames until the next hop
    bool onGround = false;                            // touching something tagged "ground"
    platform::ObjRef hero;                            // always the object named "hero"
    platform::CompRef<platform::SpriteRenderer> spr;  // own: mirrored to face the hero
    platform::CompRef<platform::Animator> anim;       // own: "isWalk", "isFire", "isDie"
    float jumpPower = 5;                              // (scene) upward speed of a hop
    bool isMove = true;                               // (scene) paces
    int delayFire = 100;                              // (scene) frames until the next throw
    bool allowLempar = true;                          // the throw counter runs
    platform::TemplateRef preSenjata;                 // (scene) the thrown weapon
    platform::ObjRef pointlempar;                     // the child "pointlempar"
    int darahMusuh = 3;                               // (scene) hit points of a fresh life
    int darah = 3;                                    // hit points left
    float jarakHidupKembali = 31;                     // (scene) revive distance from the start x
    int banyakLempar = 2;                             // (scene) weapons per throw

    void on_first_frame() override;
    void on_update() override;
    void on_contact_begin(const platform::Collision& c) override;
    void on_contact_end(const platform::Collision& c) override;

    // Messages and animation events.
    void kena_injak();
    void mati_mental();
    void selesai_lempar();
    void selesai_ambil_senjata();
    // Operations by name and delayed calls.
    void resetMusuh();
    void muncul_senjata();
    void musuh_aft_kena();
    void musuh_mati();

    bool is_dead() const;

  private:
    void pace();
    void hop();
    void face_hero();
    void hit();

    EnemyBody parts_;
    GroundContacts ground_;
    PendingHides hides_;
};

}  // namespace starhop::enemies
