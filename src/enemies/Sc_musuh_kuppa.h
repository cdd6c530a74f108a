// The jumper: a walker that hops. It walks only while the hero is within 30 (out of range it stands
// and its hop counter waits), hops straight up on a frame counter (the first after `delayJump`
// frames, then every 200 to 299) or, with `lompatTerus`, again as soon as it lands. A ledge turns
// it only between hops. A stomp squashes it and it comes back at its start once the hero is far
// from there; a shot flings it away spinning for good.
//
// Its step is the late update, after the ordinary updates (its wall sensor) of the frame.
#pragma once

#include "enemies/enemy_common.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/value.h"

namespace starhop::enemies {

class Sc_musuh_kuppa : public platform::Behaviour {
  public:
    using Vec3 = platform::Vec3;

    // --- Fields, in the game's order. (scene) marks values a scene may set.
    float speed = 2;                                 // (scene) walking speed, units per second
    platform::CompRef<platform::Animator> anim;      // own
    float arahRay = 1;                               // ledge probe: its sign follows the facing
    platform::LayerMask groundMask;                  // (scene) what counts as ground for the probe
    bool matiMental = false;                         // shot: flung and spinning
    bool mulaiGerak = false;                         // the hero is within 30 this frame
    platform::TemplateRef fxKenaInjak;               // (scene) stomp effect
    platform::ObjRef hero;                           // (scene) else "hero"
    Vec3 posAwalMusuh{0, 0, 0};                      // start position, first frame
    Vec3 rotAwalMusuh{0, 0, 0};                      // start local Euler angles, first frame
    float jarakHidupKembali = 31;                    // (scene) revive distance from the start x
    int delayJump = 200;                             // (scene) active frames until the next hop
    float powerJump = 12;                            // (scene) upward speed of a hop
    bool statJump = false;                           // a hop is in progress (take-off to landing)
    bool lompatTerus = false;                        // (scene) hop again as soon as it lands
    platform::CompRef<platform::AudioSource> soSfx;  // (scene) the hop's channel
    platform::AudioClipRef clipJump;                 // (scene) the hop sound

    void on_first_frame() override;
    void on_late_update() override;
    void on_contact_begin(const platform::Collision& c) override;

    // Messages.
    void kena_injak();
    void mati_mental();
    void sentuh_tembok();
    // Operations by name.
    void putarArah(float sizeY);
    void cek_jarak_hero();
    void resetMusuh();
    // Delayed call.
    void musuh_mati();

    bool is_dead() const;

  private:
    void turn();
    void hop();

    EnemyBody parts_;
    PendingHides hides_;
};

}  // namespace starhop::enemies
