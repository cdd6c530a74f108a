// A brick that a meteor smashes: it bursts into debris, vanishes and stops holding anything up.
// It comes back whole once the hero is more than 20 units away horizontally, so the player never
// sees it return.
#pragma once

#include "platform/behaviour.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite_renderer.h"
#include "platform/value.h"

namespace starhop::level {

class Sc_brick_hancur : public platform::Behaviour {
  public:
    static constexpr float kReturnDistance = 20;
    static constexpr float kDebrisLifetime = 2;  // seconds

    platform::TemplateRef fxStoneDestroy;              // (scene) the debris
    platform::CompRef<platform::SpriteRenderer> spr;   // its own, unless the scene names one
    platform::CompRef<platform::BoxCollider> colider;  // its own, unless the scene names one
    platform::ObjRef hero;

    void on_first_frame() override;
    void on_late_update() override;
    void on_contact_begin(const platform::Collision& c) override;
    void on_overlap_begin(platform::Collider& other) override;

  private:
    void touched(const platform::GameObject& other);
    void show(bool whole);
    bool smashed_ = false;
};

}  // namespace starhop::level
