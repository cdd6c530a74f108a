// The level camera: keeps the view inside the rectangle of the four bound objects and follows the
// hero inside it, horizontally at once and vertically with an eased speed that depends on where the
// hero stands in the view. Auto-scroll levels push the view right or up instead and drag the bound
// objects (and, going up, the death line) along. Zoom sensors change the view size smoothly.
//
// It runs in the late update, after the hero controller has moved the hero, and reads the hero's
// public fields directly (dead flag, last ground height).
#pragma once

#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/render/camera.h"

namespace starhop::hero {
class Sc_hero;
}

namespace starhop::level {

// Direction of an auto-scroll. Stored as an int so scenes set it as 0 or 1.
struct camMovDir {
    static constexpr int right = 0;
    static constexpr int top = 1;
};

class Sc_camera : public platform::Behaviour {
  public:
    using ObjRef = platform::ObjRef;
    using Vec2 = platform::Vec2;

    // --- Fields, in the game's order. (scene) marks per-level settings.
    bool camMove = false;               // (scene) auto-scroll on
    int CamMoveDir = camMovDir::right;  // (scene) camMovDir::right or camMovDir::top
    float kecCamMove = 2;               // (scene) auto-scroll speed, units per second
    ObjRef hero;                        // "hero"
    float minPosX = 0;                  // limits of the camera centre, from the bounds
    float maxPosX = 0;
    float minPosY = 0;
    float maxPosY = 0;
    platform::CompRef<::starhop::hero::Sc_hero> scHero;  // the hero's controller
    Vec2 posBatasKiri{0, 0};                             // bound positions as last read
    Vec2 posBatasKanan{0, 0};
    Vec2 posBatasAtas{0, 0};
    Vec2 posBatasBawah{0, 0};
    float speedYCam = 10;     // current vertical follow speed, units per second
    float speedYCamUp = 2;    // (scene) base speed while the hero is above the reference height
    float speedYCamDown = 5;  // (scene) base speed while the hero is below it
    float yLama = 0;          // reference height for choosing the up or down speed
    ObjRef objBatasKiri;
    ObjRef objBatasKanan;
    ObjRef objBatasAtas;
    ObjRef objBatasBawah;
    ObjRef objDieLine;
    bool changeCamSize = false;  // a zoom is in progress
    float targetCam = 5;         // orthographic size the zoom moves towards
    bool camFollowHeroX = true;  // (scene) false: the view's left edge sits on "batas_kiri"
    float CamHeight = 0;         // view height in world units (2 x orthographic size)
    float CamWidth = 0;          // view width (height x aspect)
    platform::CompRef<platform::Camera> cam;
    bool camSorotBawahHero = false;        // (scene) aim a quarter view above the hero
    bool onGroundHeroFollow = false;       // (scene) aim at the hero's last ground height
    float batasAtasViewHeroInCam = 0.7f;   // (scene) viewport height that boosts the upward speed
    float batasBawahViewHeroInCam = 0.3f;  // (scene) viewport height that boosts the downward speed

    // --- Engine hooks.
    void on_first_frame() override;
    void on_update() override;       // the zoom
    void on_late_update() override;  // placement

    // --- Messages.
    void change_target_cam(float size);
    void update_batas();
    void place_scroll_bounds();  // from a respawn: the dragged bounds and death line to the view now

  private:
    // Limits of a side whose bound object has never been found stay open.
    bool haveKiri_ = false;
    bool haveKanan_ = false;
    bool haveAtas_ = false;
    bool haveBawah_ = false;
};

}  // namespace starhop::level
