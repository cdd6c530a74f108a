// The shell enemy. It walks while the hero is within 31 of it (farther away it is held at its start
// point). A stomp turns it into a resting shell (its child "ball_bun"); the resting shell is kicked
// by a stomp (the way the hero faces) or by walking into it (its contact damage sends "bun_spin"),
// and then spins along the ground at 12 units per second, bouncing off walls and flinging every
// ordinary enemy it runs into. A stomp stops a spinning shell, and so does hurting the hero. Any
// form more than 31 from the hero goes back to walking at its start point.
//
// Its step is the late update, after the ordinary updates (its wall sensor) of the frame.
#pragma once

#include <string>

#include "enemies/enemy_common.h"
#include "platform/anim/animator.h"
#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/value.h"

namespace starhop::enemies {

class Sc_musuh_bun : public platform::Behaviour {
  public:
    using Vec3 = platform::Vec3;

    // --- Fields, in the game's order. (scene) marks values a scene may set.
    float speed = 2;                             // (scene) walking speed; a kick sets 2 (the spin is 6 x)
    platform::CompRef<platform::Animator> anim;  // own
    float arahRay = 1;                           // ledge probe: its sign follows the facing
    platform::LayerMask groundMask;              // (scene) what counts as ground for the probe
    bool bunSpin = false;                        // the shell is spinning
    std::string arahSpin;                        // where the last kick came from: "kiri" or "kanan"
    float rotateSpin = 30;                       // (scene) degrees per frame the shell picture turns
    platform::ObjRef hero;                       // "hero"
    bool matiMental = false;                     // shot: flung, gone 2 s later
    Vec3 posAwalMusuh{0, 0, 0};                  // start position, first frame
    Vec3 rotAwalMusuh{0, 0, 0};                  // start local Euler angles, first frame
    float jarakHidupKembali = 31;                // (scene) reset distance, from where it is now
    platform::TemplateRef fxKenaInjak;           // (scene) stomp effect
    platform::ObjRef objSoundManager;            // "sound_manager"

    void on_first_frame() override;
    void on_late_update() override;
    void on_contact_begin(const platform::Collision& c) override;

    // Messages.
    void kena_injak();
    void bun_spin(std::string arah);
    void hero_hit_bun_spin();
    void mati_mental();
    void sentuh_tembok();
    // Operations by name.
    void putarArah(float sizeY);
    void resetMusuh();

    bool is_dead() const;
    bool is_shell() const;  // the shell picture is shown: resting or spinning

  private:
    void turn();
    void sound(platform::Name cue) const;
    void show_shell(bool shell) const;

    EnemyBody parts_;
    platform::CompRef<platform::SpriteRenderer> ball_;
    // The walking form, as the scene made it: a reset gives it back after a stop took the speed.
    float walkSpeed_ = 2;
    float spinTurn_ = 30;
    platform::Vec2 walkOffset_{0, 0};
};

}  // namespace starhop::enemies
