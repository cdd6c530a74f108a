// A drill that shoots out of a wall: a tip ("skew_bor_ujung") with a body of panjangBody segments
// behind it, pointing the way Arah says. Once the hero has been within jarakHeroMulaiSerang for
// delayMuncul frames (the countdown waits while the hero is away) it spins up and drives forward
// at DefKecSkew until it meets ground or an object tagged "trap_skew"; there it stops with a crash
// and a shake of the view, and half a second later it winds back home at 3 units a second, spinning
// backwards, ready to count down again. The hero it touches is hurt and knocked away from the
// drill's side.
#pragma once

#include "platform/audio/audio_source.h"
#include "platform/behaviour.h"
#include "platform/value.h"

namespace starhop::level {

// The drill's states (stored as ints so scenes and dumps read them as numbers).
struct statmuncul {
    static constexpr int awal = 0;    // home, waiting for the hero
    static constexpr int serang = 1;  // driving out
    static constexpr int balik = 2;   // winding back home
};

// Which way it points: where it drives.
struct arah {
    static constexpr int kiri = 0;
    static constexpr int kanan = 1;
    static constexpr int atas = 2;
    static constexpr int bawah = 3;
};

class Sc_skew_rotate : public platform::Behaviour {
  public:
    using ObjRef = platform::ObjRef;

    // --- Fields, in the game's order. (scene) marks values a scene may set.
    int isMuncul = statmuncul::awal;
    float delayMuncul = 100;          // (scene) frames the hero must be near before it drives out
    float defDelayMuncul = 100;       // (scene) the countdown's start after each return
    int panjangBody = 5;              // (scene) body segments
    platform::TemplateRef skewBody;   // (scene) one body segment
    ObjRef skewUjung;                 // child "skew_bor_ujung", the tip
    float sizeAllChild = 0;           // length of tip and body
    platform::Vec2 posAwal{0, 0};     // home
    float jarakHeroMulaiSerang = 20;  // (scene) how near the hero must be
    bool mulaiSerang = false;         // the hero is that near
    ObjRef hero;
    float DefKecSkew = 8;                            // (scene) driving speed, units per second
    float kecSkew = 4;                               // the current speed
    int Arah = arah::bawah;                          // (scene) arah::kiri, kanan, atas or bawah
    platform::CompRef<platform::AudioSource> soSfx;  // (scene) own channel unless set
    platform::AudioClipRef clipBor;                  // (scene) drilling, a loop
    platform::AudioClipRef clipTabrak;               // (scene) the crash

    void on_created() override;
    void on_first_frame() override;
    void on_update() override;
    void on_overlap_begin(platform::Collider& other) override;

    // Delayed call: wind back home.
    void balik();

  private:
    void build_body();
    void wait_for_hero();
    void drive();
    void wind_back();
    void hit_stop();
    // The "speed" of every part's animation.
    void set_spin(float speed);
};

}  // namespace starhop::level
