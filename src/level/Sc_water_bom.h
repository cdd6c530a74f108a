// A water mine. In water (`inWAter`) it is kinematic and bobs up and down around its start point;
// otherwise it is an ordinary falling body. The hero touching an armed mine takes two points of
// damage and the mine explodes and vanishes; it is armed again once the hero is more than 30
// units away.
//
// While spent its solid collider is off and its body held still, so an invisible mine never blocks
// the hero; re-arming puts both back.
#pragma once

#include "platform/audio/audio_source.h"
#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/value.h"

namespace starhop::level {

class Sc_water_bom : public platform::Behaviour {
  public:
    platform::ObjRef hero;                           // "hero"
    bool gerakAtas = false;                          // moving up
    platform::Vec3 posAwal{0, 0, 0};                 // start position
    float speedMove = 0.5f;                          // (scene) bobbing speed, units per second
    float batasMax = 0.8f;                           // (scene) bobbing range above and below the start
    bool inWAter = false;                            // (scene) bobs in water (kinematic)
    platform::TemplateRef objExplode;                // (scene) explosion, removed after 5 s
    bool isExplode = false;                          // spent
    platform::CompRef<platform::AudioSource> soSfx;  // (scene) else its own channel
    platform::AudioClipRef clipExplosion;            // (scene)

    void on_created() override;
    void on_first_frame() override;
    void on_update() override;
    void on_late_update() override;
    void on_overlap_begin(platform::Collider& other) override;

  private:
    void set_spent(bool spent);
};

}  // namespace starhop::level
