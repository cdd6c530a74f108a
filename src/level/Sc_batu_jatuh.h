// A meteor of the meteor rain: it falls at a slant (`pos`, units per second; its downward part is
// drawn between its value and -1 on the first frame), spins, trails fire that stays upright, and
// is drawn at a random size. It passes through everything but ground, the bottom bound
// "batas_bawah" and the hero: on those it bursts (the hero is also hurt by 1). It carries the tag
// "meteor", which smashes bricks and knocks cells out of breakable tile maps.
//
// Breakable tile maps need a solid contact (its points say which cell was hit), so the template
// gives the meteor a solid collider on a layer that only meets the "ground" layer. Whatever else
// lies on that layer (a moving platform) would stop it: the meteor switches that collider off when
// it meets such a thing and on again once its trigger has left it, and keeps its body still, so it
// falls on through, undoing the step's shove.
#pragma once

#include "platform/audio/audio_source.h"
#include "platform/behaviour.h"
#include "platform/value.h"

namespace starhop::level {

class Sc_batu_jatuh : public platform::Behaviour {
  public:
    static constexpr float kScaleMin = 0.5f;
    static constexpr float kScaleMax = 1.5f;
    static constexpr float kSlowestFall = -1;   // units per second
    static constexpr float kBurstLifetime = 3;  // seconds

    platform::Vec2 pos{2, -5};           // (scene) velocity, units per second
    float rotateSpeed = -5;              // (scene) degrees per frame
    platform::TemplateRef fireFx;        // (scene) the fire trail
    platform::TemplateRef ledakkanBatu;  // (scene) the burst
    platform::ObjRef objFx;              // its fire trail
    platform::ObjRef hero;
    platform::CompRef<platform::AudioSource> soSfx;
    platform::AudioClipRef clipMeteor;  // (scene)
    platform::ObjRef objSoundManager;

    void on_created() override;
    void on_first_frame() override;
    void on_update() override;
    void on_contact_begin(const platform::Collision& c) override;
    void on_overlap_begin(platform::Collider& other) override;
    void on_overlap_end(platform::Collider& other) override;

  private:
    void touched(platform::GameObject& other);
    bool bursts_on(const platform::GameObject& other) const;
    bool burst_ = false;  // a solid contact and an overlap in one step burst it once
    // The solid collider switched off to pass through `passing_`.
    platform::CompRef<platform::Collider> passing_solid_;
    platform::ObjRef passing_;
    platform::Vec3 line_{0, 0, 0};  // where its own motion put it last
};

}  // namespace starhop::level
