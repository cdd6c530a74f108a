// A fire hazard that moves by itself: a fireball flying along its own right or up axis (gone 5 s
// after the level starts), or a fire pillar that rises `jarakNaik`, falls back and rests about
// `DefDelayNaikTurun` frames before the next rise. It moves only while the hero is less than 20
// units away horizontally, so a pillar off screen freezes wherever it was. Touching it hurts the
// hero by 1; an enemy that touches it is killed as if stomped and turns black, and the fire goes on.
#pragma once

#include "platform/audio/audio_source.h"
#include "platform/behaviour.h"
#include "platform/value.h"

namespace starhop::level {

// How a fireball moves (`arah`). Stored as an int so scenes set it as 0, 1 or 2.
struct pilihanArah {
    static constexpr int kanan = 0;      // flies along its right axis
    static constexpr int atas = 1;       // flies along its up axis
    static constexpr int turunnaik = 2;  // rises and falls in place
};

class Sc_fireball : public platform::Behaviour {
  public:
    // The pillar's phase (`isNaik`).
    static constexpr int kRising = 0;
    static constexpr int kFalling = 1;
    static constexpr int kResting = 2;
    // The hero must be nearer than this, horizontally, for anything to move.
    static constexpr float kActiveDistance = 20;
    // A flying fireball is removed this long after its first frame, seconds.
    static constexpr float kFlyingLifetime = 5;

    bool isMove = false;            // (scene) moving at all
    int arah = pilihanArah::kanan;  // (scene)
    float fireballSpeed = 15;       // (scene) units per second
    int isNaik = kRising;
    float posAwalY = 0;           // the pillar's resting height
    float targetAtas = 0;         // the top of its rise
    float jarakNaik = 15;         // (scene) rise height
    int delayNaikTurun = 100;     // frames of rest left
    int DefDelayNaikTurun = 100;  // (scene) rest frames
    platform::CompRef<platform::AudioSource> soSfx;
    platform::AudioClipRef clipFire;  // (scene)
    bool statSfx = false;             // the sound has played during this rise
    platform::ObjRef hero;

    void on_created() override;
    void on_first_frame() override;
    void on_update() override;
    void on_overlap_begin(platform::Collider& other) override;

  private:
    void pillar_step(float step);
    void new_rest();
    void play_once();
    bool hero_near() const;
};

}  // namespace starhop::level
