// The ladder hero: a keyboard hero for practice scenes that walks, jumps with Space and climbs
// ladders (objects tagged "tangga" on the layers of ladderMask). Holding W under a ladder starts the
// climb; while the ladder is above its head the hero hangs without gravity and the vertical keys
// move it up and down at 6 units per second, so letting go of W does not drop it: only leaving the
// ladder does. It faces by the sign of its x scale and answers no hero messages.
#pragma once

#include "platform/anim/animator.h"
#include "platform/behaviour.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/sprite_renderer.h"

namespace starhop::hero {

class Sc_hero1 : public platform::Behaviour {
  public:
    platform::CompRef<platform::Animator> anim;
    float kecepatan = 5;                                   // (scene) walking speed, units per second
    float powerLompat = 8;                                 // (scene) jump take-off speed, units per second
    platform::CompRef<platform::SpriteRenderer> bgRender;  // "bground"
    float speedBg = 0.03f;                                 // background texture scroll per second of walking
    float heroScaleX = 1;
    float heroScaleY = 1;
    platform::CompRef<platform::RigidBody> rb;
    platform::LayerMask groundMask;  // (scene)
    float h = 0;
    float v = 0;
    float DefGravScale = 1;    // the body's gravity scale at the start, given back off the ladder
    bool bgroundGerak = true;  // (scene)
    bool isHitRightWall = false;
    bool isHitLeftWall = false;
    bool isClimbing = false;
    platform::LayerMask ladderMask;  // (scene)

    void on_created() override;
    void on_first_frame() override;
    void on_update() override;

  private:
    void detect_walls();
    void walk();
    void climb();
    void ground_and_jump();
    bool wall_ray(platform::Vec2 origin, platform::Vec2 direction) const;
};

}  // namespace starhop::hero
