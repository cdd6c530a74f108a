// The hero's star bullet. It flies straight the way the hero faced when it was fired, its star
// spinning (clockwise when flying right), and leaves a trail of shrinking echoes. The first enemy
// tagged "musuh" or "musuh_air" it touches is shot ("mati_mental") for 100 points; ground and boss
// bodies stop it, and a block named "batu_hancur" among them breaks. Everything else (strong
// enemies tagged "musuh_kuat", the hero, other triggers) it passes through. The hero removes it
// 5 s after the shot if nothing stopped it.
#pragma once

#include "platform/behaviour.h"
#include "platform/value.h"

namespace starhop::hero {

class Sc_star_bullet : public platform::Behaviour {
  public:
    static constexpr float kSpinPerFrame = 20;    // degrees
    static constexpr float kEchoLifetime = 0.5f;  // seconds
    static constexpr float kBurstLifetime = 4;    // seconds
    static constexpr float kBrickBurstLifetime = 3;
    static constexpr int kPoints = 100;

    float timeBtwSpawn = 0;        // seconds to the next echo
    float startTimeBtwSpawns = 0;  // (scene) echo interval, seconds
    platform::TemplateRef echo;    // (scene)
    platform::ObjRef hero;
    float arahBullet = 1;                   // +1 right, -1 left
    float speedbullet = 10;                 // (scene) units per second
    platform::TemplateRef parStarExplode;   // (scene) the burst
    platform::TemplateRef parBrickExplode;  // (scene) the burst of a broken block
    platform::TemplateRef pointMusuhInjak;  // (scene) the score pop-up
    int pointInjak = 0;                     // points this bullet scored
    platform::ObjRef cvs_ui;
    platform::ObjRef objSoundManager;

    void on_first_frame() override;
    void on_update() override;
    void on_overlap_begin(platform::Collider& other) override;

  private:
    void shoot_enemy(platform::GameObject& enemy);
    void burst_on(platform::GameObject& solid);
    platform::ObjRef star_;  // the child "bullet"
    bool done_ = false;      // it stops at the first thing that stops it, even two in one step
};

}  // namespace starhop::hero
