// A crusher hung over the way: when the hero comes within jarakSerang horizontally it drops (gravity
// 3) until it meets ground, where it lands with a thump, a shake of the view and its sound; it lies
// there 100 frames, rises home at 2 units a second, and only once home can it drop again. Touching
// it hurts the hero at any time, also while it rests.
#pragma once

#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/behaviour.h"
#include "platform/physics/rigid_body.h"
#include "platform/value.h"

namespace starhop::level {

class Sc_mac : public platform::Behaviour {
  public:
    // --- Fields, in the game's order. (scene) marks values a scene may set.
    platform::ObjRef hero;
    platform::CompRef<platform::Animator> anim;
    platform::CompRef<platform::RigidBody> rb;
    platform::Vec2 posAwal{0, 0};  // home
    int hitEfc = 1;                // (scene) damage
    bool onGround = false;
    int delayOnGround = 100;                         // frames left lying on the ground
    float jarakSerang = 3;                           // (scene) horizontal reach of the hero that drops it
    platform::CompRef<platform::AudioSource> soSfx;  // (scene) own channel unless set
    platform::AudioClipRef clipSfx;                  // (scene) the landing

    void on_created() override;
    void on_first_frame() override;
    void on_update() override;
    void on_overlap_begin(platform::Collider& other) override;

  private:
    void land();
    float gravity() const;
    void set_gravity(float g);
};

}  // namespace starhop::level
