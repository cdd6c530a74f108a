// The hero controller: turns input into walking, turning, a jump that rises longer while held,
// stomps with a bounce and a rising chain score, slides down steep slopes, the scrolling
// background, the dust effects and the animation parameters. Its step is the late update, so every
// ordinary update of the frame (the body sensors, the quicksand) has run before it.
//
// The same behaviour carries the hero's damage, death and respawn: health, the invulnerable
// interval after a hit (the sprite's material alpha is the damage state: 1 vulnerable, 0.8
// invulnerable until told otherwise, 0.5 invulnerable for delayGetHit frames, 0.4 dead), the
// knock-back of side hits, death by health, by the death line or by being crushed, the way out of a
// death (continue dialog, world map or game over) and the respawn at the last checkpoint.
//
// One class in pieces by concern (docs/hero.md); each piece registers its own messages:
//   Sc_hero.cpp        set-up, the late update's steps in order, contacts, shared helpers, the fields
//   hero_movement.*    walking, jumping, the ground and stomp rays, slides, the animation messages
//   hero_damage.*      health, invulnerability, hits, death and its way out, respawn
//   hero_swim.*        swimming: HeroSwim, held as `swimming`, with its own state
//   hero_shoot.*       shooting: HeroShoot, held as `shooting`, with its own state
//
// The lighter controllers Sc_hero3, Sc_hero2 and Sc_hero_old are this class under other names, with
// other rules (hero_rules.h) that the pieces consult where they differ.
#pragma once

#include <optional>

#include "hero/hero_rules.h"
#include "hero/hero_shoot.h"
#include "hero/hero_swim.h"
#include "platform/anim/animator.h"
#include "platform/behaviour.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/ui.h"
#include "platform/value.h"

namespace starhop::hero {

class Sc_detect_wall_hero;

class Sc_hero : public platform::Behaviour {
  public:
    template <class T>
    using CompRef = platform::CompRef<T>;
    using ObjRef = platform::ObjRef;
    using TemplateRef = platform::TemplateRef;
    using LayerMask = platform::LayerMask;

    // --- Fields, in the game's order. (scene) marks values a scene may set.
    CompRef<platform::Animator> anim;
    float kecepatan = 5;                         // (scene) walking speed, units per second
    float powerLompat = 20;                      // (scene) jump take-off speed, units per second
    CompRef<platform::ParticleSystem> dust;      // (scene) walking dust
    CompRef<platform::ParticleSystem> dustJump;  // (scene) jump dust
    TemplateRef waterSplash;                     // (scene) big splash
    TemplateRef waterSplack;                     // (scene) small splash
    float lompatAfterInjak = 1.7f;               // (scene) stomp bounce = powerLompat * this
    CompRef<platform::SpriteRenderer> bgRender;  // "bground"
    float speedBg = 0.03f;                       // background texture scroll per second of walking
    float heroScaleX = 1;
    float heroScaleY = 1;  // height of the stomp ray below the hero
    CompRef<platform::RigidBody> rb;
    CompRef<platform::CapsuleCollider> colBigFriction;  // (scene) normal contact
    CompRef<platform::CapsuleCollider> colLowFriction;  // (scene) sliding
    LayerMask groundMask;                               // (scene)
    LayerMask musuhMask;                                // (scene)
    bool isInjakTanah = false;
    float DefGravScale = 1;
    bool statRun = false;  // Left Shift held: run animation
    float h = 0;
    float v = 0;
    CompRef<Sc_detect_wall_hero> scDetectWall;
    float panjangRay = 1;  // ground and stomp rays
    int darahHero = 3;
    int delayGetHit = 100;
    CompRef<platform::SpriteRenderer> spRender;
    TemplateRef pointMusuhInjak;  // (scene) score pop-up
    int pointInjak = 0;           // points of the last stomp of the chain
    int delayInjak = 10;          // stomp cool-down, frames
    int defDelayInjak = 10;
    bool bolehInjak = true;
    ObjRef batasBawah;
    float newPosYHero = 0;     // height at the last ground contact (the camera follows it)
    bool bgroundGerak = true;  // (scene)
    int delayDust = 0;         // frames of continuous walking
    bool statMati = false;
    bool isAnimCinmeatic = false;
    bool levelFinished = false;
    int statSlide = 0;         // 1: the slope under the hero falls to the right, -1: to the left, 0: none
    bool heroSliding = false;  // the player asked for a slide
    float angleTanahMiring = 0;
    int delayPerosot = 0;  // frames on flat ground while sliding
    static constexpr float defMassHero = 50;
    float topWaterSurface = 0;
    ObjRef cvs_ui;
    ObjRef watergroup;
    ObjRef die_line;
    TemplateRef fireball;
    ObjRef objFireBall;
    bool activeFireBall = false;
    bool isRenangBawah = false;
    TemplateRef bulletStar;  // (scene)
    float jumpTime = 0.2f;   // longest time a held jump keeps its take-off speed, seconds
    float jumpTimeCounter = 0;
    bool isJumping = false;
    int layerIdxHero = -1;
    int layerIdxMusuh = -1;
    int layerIdxMusuhFix = -1;
    int layerIdxTrap = -1;
    float timeScale = 1;
    int delayForceIsHit = 50;              // hit-animation watchdog, frames
    CompRef<platform::Joystick> joystick;  // (scene), else found under "cvs_ui"
    int statJumpButtonUpDown = 0;          // on-screen jump: 1 pressed, 0 released
    bool statJumpButtonHold = false;
    bool statFireButtonDown = false;
    ObjRef objSoundManager;
    bool statSfxPersot = false;  // the slide sound played for this slide
    int delaySFXswim = 30;
    platform::Vec2 posLastCheckPoint{0, 0};
    TemplateRef cvsTransisi;  // (scene)
    ObjRef checkpointBoss;
    bool statCheckpointInWater = false;

    // The pieces with state of their own.
    HeroSwim swimming;
    HeroShoot shooting;

    // The rules this controller follows: the full hero's, or a lighter variant's. Setting them also
    // sets the stomp cool-down's defaults.
    const HeroRules& rules() const { return *rules_; }
    void set_rules(const HeroRules& r);

    // --- Engine hooks (Sc_hero.cpp).
    void on_created() override;
    void on_first_frame() override;
    void on_late_update() override;
    void on_physics_step() override;
    void on_contact_begin(const platform::Collision& c) override;
    void on_contact_continue(const platform::Collision& c) override;
    void on_overlap_begin(platform::Collider& other) override;
    void on_overlap_continue(platform::Collider& other) override;
    void on_overlap_end(platform::Collider& other) override;

    // --- Movement and sensors (hero_movement.cpp): messages.
    void setAnimCinematic(bool on);
    void setAnimSpeed(bool running);
    void forceStopDust();
    void sentuh_tembok();
    // On-screen jump button of the HUD.
    void btnJumpJoystick_down();
    void btnJumpJoystick_up();
    // The ground ray: true when the hero stands on ground; records the slope under it.
    bool detect_ground_below();
    // Ends a slide: normal collider and mass again.
    void reset_perosot();

    // --- Damage, death and respawn (hero_damage.cpp): messages; the last three are also delayed
    // calls.
    void hero_get_hit(int damage);
    // Side and downward hits knock the hero back while it survives; a sliding hero ignores them.
    void hero_get_hit_left(int damage);
    void hero_get_hit_right(int damage);
    void hero_get_hit_down(int damage);
    void hero_kebal_aktif();
    void hero_kebal_nonaktif();
    void hero_kejepit_ground();
    void tambah_darah(int n);
    void level_finished();
    void update_pos_checkpoint(platform::Vec2 point);
    void isi_boss_checkpoint(ObjRef boss);
    void checkpoint_in_water();
    void restart_from_checkpoint();
    void cancel_ads_rewards();
    // The end of a hit: "isHit" off, vulnerable again.
    void selesai_kena_musuh();
    // Dies once: a life is taken, then the continue dialog, the world map or the game over.
    void hero_mati();
    void back_to_worldmap();
    void tampil_scene_gameover();
    // The world map of "world_active", whatever the lives left (the fall of Sc_hero3).
    void tampil_worldmap();

  private:
    friend class HeroSwim;
    friend class HeroShoot;

    // --- Shared helpers (Sc_hero.cpp).
    void set_sprite_mask(bool shown);
    bool swims() const;
    void send_sound(platform::Name cue);

    // --- Movement and sensors (hero_movement.cpp): the late update's steps.
    void read_input();
    void walk_animation_and_dust();
    void face_and_walk();
    void jump();
    // The ground a resting hero stands on at a corner its centre's ray passes; none while rising.
    std::optional<platform::RayHit> corner_under_feet(platform::Vec3 at) const;
    // A solid contact of the last physics step: walls the capsule presses against at its sides.
    void note_wall_contact(const platform::Collision& c);
    // This frame's take-off input, by the rules' jump control.
    bool jump_pressed() const;
    void stomp_ray();
    void stomp_cool_down();
    void slide();
    void hit_animation_watchdog();
    void show_score_popup(platform::Vec3 at);

    // --- Damage, death and respawn (hero_damage.cpp).
    // First frame, step 7: any invulnerability ends (layer collisions on, sprite alpha 1).
    void invulnerability_off();
    // Collisions of "hero" with "musuh", "musuhFix" and "trap" off for the scene, sprite alpha 0.8.
    void invulnerability_on();
    // Late update, step 9: the invulnerable interval after a hit counts down.
    void invulnerability_countdown();
    // A solid contact with "die_line".
    void touched_die_line();
    // The variants that end below the bottom bound: past it, play stops.
    void check_fall_below_bottom();
    // A side or downward hit: `word` names the side in the log, `knock` is the knock-back velocity.
    void directional_hit(int damage, const char* word, platform::Vec2 knock);
    // Shows the continue dialog; false when the scene has none to show.
    bool show_continue_dialog();
    // The damage state: the sprite's material alpha (a hero without a sprite keeps it here).
    float damage_alpha() const;
    void set_damage_alpha(float a);
    float alphaWithoutSprite_ = 1;
    // The capsule touched a wall at its right or left side in the last physics step, where the
    // sensor's front ray, at the centre's height, may pass over the wall's top.
    bool wallAtRight_ = false;
    bool wallAtLeft_ = false;
    const HeroRules* rules_ = &kFullHero;
};

}  // namespace starhop::hero
