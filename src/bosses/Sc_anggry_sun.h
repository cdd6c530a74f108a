// The angry sun, on "musuh_angry_sun": an unkillable hazard that hangs at the top edge of the view,
// follows the hero along the level and from time to time swoops at him: it takes position 10 units
// to one side of him at the top of the view, dives to his height, sweeps across at that height for
// 100 frames and climbs back. Sensors along the level (Sc_sensor_angry_sun) switch its following and
// its swoops on and off as it passes through them. Touching it costs the hero a point of health.
//
// It moves by its transform (a kinematic body, so the level's static sensors hear it) and counts
// frames, not seconds, between swoops.
#pragma once

#include <string>

#include "platform/anim/animator.h"
#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/value.h"

namespace starhop::bosses {

class Sc_anggry_sun : public platform::Behaviour {
  public:
    // The steps of a swoop (`statSerang`).
    static constexpr const char* kRandomArah = "randomArah";  // waits for swoops to be allowed, picks a side
    static constexpr const char* kSiap = "siap";              // takes position beside the hero
    static constexpr const char* kSerang = "serang";          // dives to his height
    static constexpr const char* kKejar = "kejar";            // sweeps across
    static constexpr const char* kBalik = "balik";            // climbs back
    static constexpr int kDelayAttack = 300;
    static constexpr int kLimitKejar = 100;

    platform::ObjRef hero;                       // "hero"
    bool isAttack = false;                       // a swoop is under way
    platform::Vec2 posDefault{0, 0};             // (scene: x) the rest position; y becomes the view's top
    int delayAttack = kDelayAttack;              // frames of following before the next swoop
    platform::CompRef<platform::Animator> anim;  // own
    std::string statSerang = kRandomArah;        // the step of the swoop
    int limitKejar = kLimitKejar;                // frames of the sweep left
    bool siapKiri = true;                        // takes position on the hero's left and sweeps right
    bool timeToAttack = false;                   // swoops allowed (sensors)
    bool timeToFollow = false;                   // following allowed (sensors)
    float posTopCam = 0;                         // world y of the top edge of the view, every frame

    void on_first_frame() override;
    void on_update() override;
    void on_overlap_begin(platform::Collider& other) override;

    // Messages from the sensors.
    void attackActive(bool on) { timeToAttack = on; }
    void followActive(bool on) { timeToFollow = on; }

  private:
    void update_top_of_view();
    void swoop();
    void follow();
    void random_arah();
    void siap();
    void serang();
    void kejar();
    void balik();
    platform::Vec3 hero_position() const;
    void set_xy(float x, float y);
};

}  // namespace starhop::bosses
