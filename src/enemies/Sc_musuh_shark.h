// The shark: it stays within 30 units of the hero (put 20 ahead when left behind) and sweeps to
// and fro across the hero along the water surface, 15 units past it each way. While the hero swims
// (and for 100 frames after it leaves the water) it hunts at double speed, heading for the hero's
// height; within 10 units it attacks, diving to where the hero was when the attack began and
// splashing. Three shots kill it; it is hidden 3 s later and comes back at its start point once
// the hero is far from that point.
//
// Its attack sound loops on its own channel while it hunts. Its step is the late update.
#pragma once

#include "enemies/enemy_common.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/value.h"

namespace starhop::enemies {

class Sc_musuh_shark : public platform::Behaviour {
  public:
    using Vec3 = platform::Vec3;

    float speed = 3;                                 // (scene) cruising speed; doubled while hunting
    platform::CompRef<platform::Animator> anim;      // own
    bool matiMental = false;                         // killed by shots
    platform::ObjRef hero;                           // "hero", found when created
    Vec3 posAwalMusuh{0, 0, 0};                      // start position, first frame
    Vec3 rotAwalMusuh{0, 0, 0};                      // start local Euler angles, first frame
    float jarakHidupKembali = 31;                    // (scene) revive distance from the start x
    platform::ObjRef waterGroup;                     // "water_group"
    float heightShark = 0;                           // its sprite's drawn height, first frame
    bool sharkGerakKanan = false;                    // swimming right
    float jarakMaxDariHero = 15;                     // (scene) how far past the hero it swims before turning
    platform::TemplateRef waterSplash;               // (scene) splash of an attack
    platform::CompRef<platform::Animator> animHero;  // the hero's: read for "isSwim"
    float targetPosYShark = 0;                       // the height it moves towards
    int darah = 3;                                   // hit points
    int delaySerang = 100;                           // frames of hunting left after the hero stops swimming
    platform::CompRef<platform::AudioSource> soSfx;  // (scene) else its own channel
    platform::AudioClipRef clipSharkAtk;             // (scene) looping attack sound
    bool suaraSfxAtk = false;                        // the attack sound is on

    void on_created() override;
    void on_first_frame() override;
    void on_late_update() override;
    void on_contact_begin(const platform::Collision& c) override;

    // Messages.
    void kena_injak();
    void mati_mental();
    void sentuh_tembok();
    // Operations by name.
    void putarArah(float sizeY);
    void resetMusuh();
    void shark_attack_hero();
    // Delayed call.
    void musuh_mati();

    bool is_dead() const;

  private:
    void leash();
    void hunt_and_sweep();
    void follow_height();
    bool hero_swims() const;
    void turn();

    EnemyBody parts_;
    PendingHides hides_;
};

}  // namespace starhop::enemies
