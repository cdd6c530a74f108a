// A spring the hero lands on. Its press animation runs while the hero stays on it, and the
// longer it stays the harder the launch: the power grows by 1.35 every physics step, from 20 up to
// the cap of 28 (one step gives 27, two or more the cap). At the end of the press ("start_bounce",
// the animation's event) a hero still on it goes straight up at that power; then the power starts
// at 20 again. The box follows the pad down and up as the press animation squeezes the sprite.
#pragma once

#include "platform/anim/animator.h"
#include "platform/behaviour.h"
#include "platform/value.h"

namespace starhop::level {

class Sc_spring : public platform::Behaviour {
  public:
    // --- Fields, in the game's order. (scene) marks values a scene may set.
    platform::ObjRef hero;  // the hero while it stands on the spring
    platform::CompRef<platform::Animator> anim;
    float powerBounce = 20;     // the launch speed it has built up
    float maxPowerBounce = 28;  // (scene) the strongest launch
    platform::ObjRef objSoundManager;

    void on_first_frame() override;
    void on_physics_step() override;
    void on_contact_begin(const platform::Collision& c) override;
    void on_contact_continue(const platform::Collision& c) override;
    void on_contact_end(const platform::Collision& c) override;

    // The press animation's last frame.
    void start_bounce();

  private:
    // The box takes the drawn size of the current frame, its bottom kept where the sprite's is.
    void fit_box_to_sprite();
};

}  // namespace starhop::level
