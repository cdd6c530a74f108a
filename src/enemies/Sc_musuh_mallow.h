// The ice thrower: it walks (or stands, with `bluStay`) until the hero enters its trigger area (a
// trigger collider on this object); then it stands and throws ice bullets, one per throw animation,
// for as long as the hero stays inside. Its body is the child "musuh_mallow" (animator, sprite, rigid
// body, capsule), whose Sc_musuh_mallowchild passes the stomps, shots and animation events up here;
// this object moves and turns, carrying the body. Three stomps kill it (a hit blinks it for 30
// frames and turns it to the hero); it comes back at its start with three hit points. A shot flings
// the body for good.
//
// Its step is the late update, after the ordinary updates (its wall sensor) of the frame.
#pragma once

#include <string>

#include "enemies/enemy_common.h"
#include "platform/anim/animator.h"
#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/render/sprite_renderer.h"
#include "platform/value.h"

namespace starhop::enemies {

class Sc_musuh_mallow : public platform::Behaviour {
  public:
    using Vec3 = platform::Vec3;

    // --- Fields, in the game's order. (scene) marks values a scene may set.
    float speed = 1;                                       // (scene) walking speed
    platform::CompRef<platform::Animator> anim;            // the body's: "isWalk", "isFire", "isDie"
    float arahRay = 1;                                     // probe direction: its sign follows the facing
    platform::LayerMask groundMask;                        // (scene) ledge probe
    platform::LayerMask heroMask;                          // (scene) kept for the scenes that set it
    int delayFire = 100;                                   // written after a throw, not read
    std::string stat = "patrol";                           // "patrol" or "fire"
    platform::ObjRef hero;                                 // always the object named "hero"
    platform::TemplateRef bulletIce;                       // (scene) the ice bullet
    int darahMusuh = 3;                                    // (scene) hit points left
    int delayInjak = 100;                                  // blink frames left
    platform::CompRef<platform::SpriteRenderer> spRender;  // the body's
    bool matiMental = false;                               // shot
    bool bluStay = false;                                  // (scene) stands
    Vec3 posAwalMusuh{0, 0, 0};                            // start position, first frame
    Vec3 rotAwalMusuh{0, 0, 0};                            // start local Euler angles, first frame
    float jarakHidupKembali = 31;                          // (scene) revive distance from the start x

    void on_first_frame() override;
    void on_late_update() override;
    void on_overlap_begin(platform::Collider& other) override;
    void on_overlap_end(platform::Collider& other) override;

    // Messages, passed up by the body.
    void kena_injak();
    void mati_mental();
    void sentuh_tembok();
    // The body's animation events, passed up by the body.
    void selesai_lempar();
    void selesai_ambil_senjata();
    void selesai_fire();
    // Operations by name and delayed calls.
    void putarArah(float sizeY);
    void resetMusuh();
    void musuh_mati();

    bool is_dead() const;

  private:
    void turn();
    platform::Transform* body_transform() const;

    EnemyBody parts_;  // the body child's
    PendingHides hides_;
    platform::ObjRef body_;
    platform::ObjRef pointlempar_;
};

}  // namespace starhop::enemies
