// The rolling spiked stone. While the hero is within `jarakReset` of its start point and once it
// has touched ground, it is pushed every frame the way it rolls (`gerak`), so it speeds up, and it
// turns round at walls within 2 units. Every touch and every stomp costs the hero a point of health
// and lets the hero through everything on the layer "trap" for a while. Shots do nothing to it.
// With the hero farther from its start point it waits there.
//
// Its step is the ordinary update.
#pragma once

#include "platform/audio/audio_source.h"
#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/physics/rigid_body.h"
#include "platform/value.h"

namespace starhop::enemies {

// The way the stone rolls. Stored as an int so scenes set it as 0, 1 or 2.
struct Gerak {
    static constexpr int kiri = 0;   // left
    static constexpr int kanan = 1;  // right
    static constexpr int idle = 2;   // not pushed
};

class Sc_musuh_batu_duri : public platform::Behaviour {
  public:
    // --- Fields, in the game's order. (scene) marks values a scene may set.
    platform::ObjRef hero;                           // "hero"
    platform::CompRef<platform::RigidBody> rb;       // own, or the first one below it
    bool sentuhtanah = false;                        // has touched ground since the last reset
    platform::LayerMask layermask;                   // (scene) what the wall rays see
    int gerak = Gerak::kiri;                         // (scene) the way it rolls now
    float powerPush = 2;                             // (scene) the push of every frame
    float jarakReset = 30;                           // (scene) hero to start point beyond which it waits
    int gerakDef = Gerak::kiri;                      // `gerak` as the scene set it
    int layerIdxHero = 0;                            // the layer "hero"
    int layerIdxTrap = 0;                            // the layer "trap"
    platform::Vec2 posAwal{0, 0};                    // start point, first frame
    platform::CompRef<platform::AudioSource> soSfx;  // (scene) the rolling sound's channel
    platform::AudioClipRef clipRockRolling;          // (scene)
    bool sfxPlay = false;                            // the rolling sound started since the last reset

    void on_first_frame() override;
    void on_update() override;
    void on_contact_begin(const platform::Collision& c) override;
    void on_contact_continue(const platform::Collision& c) override;

    // Messages.
    void kena_injak();
    // Delayed call.
    void nonaktifkebal();

  private:
    platform::GameObject& stone() const;  // the rolling body's object
    void hit_hero();
    void reset();
};

}  // namespace starhop::enemies
