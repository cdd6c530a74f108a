// The map hero of a world map: stands on a level point, walks to a neighbouring point when steered
// with the on-screen joystick (never past a level that is not finished), walks straight over
// pass-through points, enters the level of its point with Jump or the Go button, and shows the
// point's title and big coins. It also opens the recurring rating prompt.
#pragma once

#include <string>

#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/behaviour.h"
#include "platform/ui/ui.h"
#include "platform/value.h"

namespace starhop::menus {

class Sc_levels_point;

class Sc_hero_maps : public platform::Behaviour {
  public:
    template <class T>
    using CompRef = platform::CompRef<T>;
    using ObjRef = platform::ObjRef;
    using AudioClipRef = platform::AudioClipRef;

    // --- Fields, in the game's order. (scene) marks values a scene may set.
    int lastPos = 1;        // number of the point the hero stands on or walks to
    ObjRef objLevelsPoint;  // (scene) parent of the points, else "levels_point"
    float sizeYhero = 0;    // height of the hero's sprite
    ObjRef targetPoint;     // the point walked to
    bool jalanToPoint = false;
    CompRef<Sc_levels_point> scLvlPoint;  // the point of lastPos
    float speedTransisi = 15;             // (scene) walking speed, units per second
    CompRef<platform::Animator> anim;
    int worldActive = 1;  // (scene) the world of this map
    int levelActive = 1;  // the level last entered on this map
    int totalStarCoins = 0;
    int totalScore = 0;
    int totalSquareCoins = 0;
    int lifeHero = 0;
    std::string posLevelPointsCurrent;       // name of the last point the hero stopped on
    CompRef<platform::Joystick> joystick;    // (scene), else the scene's first joystick
    CompRef<platform::AudioSource> soSuara;  // (scene) music
    AudioClipRef soClip;                     // (scene)
    CompRef<platform::AudioSource> soSfx;    // (scene) effects
    AudioClipRef soHeroMasuk;                // (scene) entering a level
    AudioClipRef soBtnBlock;                 // (scene) refused
    AudioClipRef soJalan;                    // (scene) walking
    AudioClipRef soButton;                   // (scene) the rating prompt's buttons; none: soSfx as it is

    // --- Engine hooks.
    void on_first_frame() override;
    void on_update() override;

    // --- Buttons.
    void btnGo_clicked();
    void back_to_mainmenu();
    void btnRateYes_clicked();
    void btnRateNo_clicked();

    // --- Steps, callable by name.
    // Starts walking to point n.
    void set_hero_points(int n);
    void close_popup_rate();
    // Test aid: back to point 1 and level 1 of this world.
    void reset_level_active();

    // May the hero walk from point c to point t? Never on from an unfinished level towards a point
    // that is not finished, looking through a pass-through point at the point beyond it.
    bool cek_boleh_jalan(int c, int t) const;
    // The point of number n among the children of "levels_point" (empty when there is none).
    Sc_levels_point* point(int n) const;

  private:
    void walk();
    void arrive();
    void stand();
    void enter_level();
    void show_stop(const Sc_levels_point& p);
    void show_rate_prompt(bool shown);

    CompRef<platform::Canvas> cvsRateus_;
    CompRef<platform::Text> txtWorld_;
};

}  // namespace starhop::menus
