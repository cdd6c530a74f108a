// The hero's body sensors: short rays against the ground layers that tell whether a wall is just in
// front of the hero, just behind it, just above its head or just below its feet. Every frame it also
// reports the hero crushed between two walls (and, where the scene asks for it, between a ceiling
// and a floor).
#pragma once

#include "platform/behaviour.h"
#include "platform/value.h"

namespace starhop::hero {

class Sc_detect_wall_hero : public platform::Behaviour {
  public:
    platform::LayerMask groundMask;       // (scene)
    float panjangRay = 0.2f;              // (scene) length of every sensor ray
    float lebarHero = 0;                  // sprite width, recorded on the first frame
    float panjangHero = 0;                // sprite height: where the head and feet rays start
    bool detectKejepitAtasBawah = false;  // (scene) also crush between ceiling and floor

    void on_first_frame() override;
    void on_update() override;

    // Queries: no side effects, callable by any behaviour holding the sensor.
    bool detect_wall_right() const;
    bool detect_wall_left() const;
    bool detect_wall_hero_back() const;
    bool detect_wall_top() const;
    bool detect_wall_bottom() const;

  private:
    bool facing_right() const;
    bool facing_left() const;
};

}  // namespace starhop::hero
