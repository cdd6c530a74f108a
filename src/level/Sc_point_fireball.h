// A fire launcher: every `defDelayFire` frames (or a few frames more or less, with
// `randDelayFire`) it fires a straight fire shot up, down, left or right (`Arah`), each removed
// `waktuDestroy` seconds later. It counts only while the hero is less than 30 units away
// horizontally. With `isFollowRightCam` it rides just right of the view at the hero's height, so
// shots come in from the edge of the screen (at a random height between -2 and 2 with `randomPos`).
#pragma once

#include "platform/audio/audio_source.h"
#include "platform/behaviour.h"
#include "platform/value.h"

namespace starhop::level {

// Which way the shots fly (`Arah`). Stored as an int so scenes set it as 0 to 3.
struct arah {
    static constexpr int atas = 0;
    static constexpr int bawah = 1;
    static constexpr int kiri = 2;
    static constexpr int kanan = 3;
};

class Sc_point_fireball : public platform::Behaviour {
  public:
    static constexpr float kActiveDistance = 30;
    static constexpr float kVolume = 0.6f;

    platform::TemplateRef preFireVector;  // (scene) the shot, carrying Sc_fireball_vector
    bool isFollowRightCam = false;        // (scene)
    int delayFire = 250;                  // frames to the next shot
    int defDelayFire = 250;               // (scene) frames between shots
    bool randDelayFire = false;           // (scene) vary the interval by -3 .. +1 frames
    bool randomPos = false;               // (scene) random height; only with isFollowRightCam
    platform::ObjRef hero;
    int Arah = arah::kiri;   // (scene)
    float waktuDestroy = 4;  // (scene) shot lifetime, seconds
    platform::CompRef<platform::AudioSource> soSfx;
    platform::AudioClipRef clipFire;  // (scene)

    void on_created() override;
    void on_first_frame() override;
    void on_update() override;
    void on_late_update() override;

    // The rotation about z that sends a shot the way `Arah` names.
    static float shot_angle(int arah);

  private:
    void fire();
};

}  // namespace starhop::level
