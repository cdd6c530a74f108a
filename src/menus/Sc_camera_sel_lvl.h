// The world map's camera: follows the map hero, kept inside the map's four bound objects.
#pragma once

#include "platform/behaviour.h"

namespace starhop::menus {

class Sc_camera_sel_lvl : public platform::Behaviour {
  public:
    using ObjRef = platform::ObjRef;

    // --- Fields, in the game's order. (scene) marks values a scene may set.
    ObjRef hero;  // "hero_maps"
    float minPosX = 0;
    float maxPosX = 0;
    float minPosY = 0;
    float maxPosY = 0;
    ObjRef posBatasKiri;   // (scene), else "batas_kiri"
    ObjRef posBatasKanan;  // (scene), else "batas_kanan"
    ObjRef posBatasAtas;   // (scene), else "batas_atas"
    ObjRef posBatasBawah;  // (scene), else "batas_bawah"

    void on_first_frame() override;
    // After the hero's update, so the view never lags a frame behind its walk.
    void on_late_update() override;

    // Recomputes the limits of the camera centre from the bounds and the view size.
    void update_batas();
};

}  // namespace starhop::menus
