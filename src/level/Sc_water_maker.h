// A level's water, the object "water_group": on its first frame it lays a row of surface tiles with
// columns of body tiles under them and gives itself one trigger box over them all, which its
// BuoyancyArea uses. Swimming moves the buoyancy surface, never the hero: the water keeps a target
// surface level (`waterSurface`), raises it by a stroke, lowers it a little every frame the hero
// moves, and the real surface follows the target smoothly, so the light hero floats up and down
// with it. The hero hears what to show (strokes, sinking, the bottom, entering) by messages.
//
// Variants by setting: poison water kills on the first touch; a tide rises and falls while the hero
// is past a marker (`Sc_batas_pasang` switches `pasangSurut`); the water can stick to the bottom of
// the view. A restart at an in-water checkpoint puts the target where the hero is.
//
// Its step is the late update, after the hero controller and the camera (it may follow the view).
#pragma once

#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/physics/buoyancy_area.h"
#include "platform/value.h"

namespace starhop::hero {
class Sc_hero;
class Sc_detect_wall_hero;
}  // namespace starhop::hero

namespace starhop::level {

class Sc_water_maker : public platform::Behaviour {
  public:
    using ObjRef = platform::ObjRef;
    using TemplateRef = platform::TemplateRef;
    using Vec3 = platform::Vec3;

    // --- Fields, in the game's order. (scene) marks values a level sets.
    TemplateRef water_piece;         // (scene) surface tile
    TemplateRef water_piece_down;    // (scene) body tile
    int banyakAir = 30;              // (scene) columns
    int kedalamanAir = 1;            // (scene) body tiles under each surface tile
    int noLayer = 6;                 // (scene) drawing order of every tile
    Vec3 waterSize{1, 1, 1};         // (scene) local scale of every tile
    float waterOpacity = 1;          // (scene) alpha of every tile's material colour
    float powerSwim = 0.6f;          // (scene) rise of the target surface per stroke
    float speedTenggelam = 0.01f;    // (scene) fall of the target surface per sinking frame
    bool isHeroInWater = false;      // the hero is inside the trigger box
    float waterSurface = 1;          // target surface, local y (the buoyancy area's frame)
    float topWaterSurface = 0;       // resting surface, first frame: half a unit below the top
    ObjRef hero;                     // "hero"
    float posYheroWhenNoSwim = 0;    // the hero's y on the last frame without a stroke
    float posAwalWater = 0;          // own y on the first frame: the middle of the tide
    bool statSurut = false;          // the tide is falling
    bool pasangSurut = false;        // the tide runs (the marker switches it)
    float maxPasang = 3;             // (scene) highest tide above posAwalWater
    float maxSurut = 1;              // (scene) lowest tide below posAwalWater
    float speedPasangSurut = 0.5f;   // (scene) tide speed, units per second
    TemplateRef preBubble;           // (scene) bubbles over poison water, one per column
    int defDelayPasang = 200;        // (scene) frames the tide rests at its lowest
    int delayPasang = 50;            // rest countdown
    bool poisonWater = false;        // (scene) kills on the first touch
    float paddingLeft = 0;           // (scene) overlap of neighbouring surface tiles
    bool isFollowBottomCam = false;  // (scene) keep the water at the bottom of the view
    platform::CompRef<hero::Sc_detect_wall_hero> scDetectWall;  // the hero's head and feet sensors
    bool statMulaiDariBawahAir = false;       // (scene) the hero starts under water; also set by a restart
    bool pertamaXinWater = false;             // the first entry after an under-water start has been seen
    platform::CompRef<hero::Sc_hero> scHero;  // the hero's on-screen jump flag and joystick

    void on_first_frame() override;
    void on_late_update() override;
    void on_overlap_begin(platform::Collider& other) override;
    void on_overlap_end(platform::Collider& other) override;

    // Messages.
    void checkpoint_dalam_air();

    platform::BuoyancyArea* buoyancy() const;

  private:
    void build_tiles();
    void tide();
    void swim();
    void follow_bottom_of_view();
    // The hero is put into the water where it stands (an under-water start or restart).
    void put_hero_under_water();
    float hero_y() const;

    platform::CompRef<platform::BuoyancyArea> area_;
};

}  // namespace starhop::level
