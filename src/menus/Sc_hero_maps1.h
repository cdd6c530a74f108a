// A plain marker on a world map: stands on one level point. It only moves when a scene sets it
// walking, easing towards its target point.
#pragma once

#include "platform/behaviour.h"

namespace starhop::menus {

class Sc_hero_maps1 : public platform::Behaviour {
  public:
    using ObjRef = platform::ObjRef;

    // --- Fields, in the game's order. (scene) marks values a scene may set.
    int lastPos = 1;        // (scene) the point it stands on
    ObjRef objLevelsPoint;  // (scene), else "levels_point"
    float sizeYhero = 0;
    ObjRef targetPoint;         // (scene), else point lastPos
    bool jalanToPoint = false;  // (scene)

    void on_first_frame() override;
    void on_update() override;
};

}  // namespace starhop::menus
