// A region that shows or hides sprites: a sprite whose mask interaction is "visible inside" is
// drawn only where it overlaps a live mask, one that is "visible outside" only where it does not.
// The region is the mask's rectangle (its sprite's size and pivot, or its own), turned and scaled
// with its object.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/value.h"

namespace starhop::platform {

class SpriteMask : public Component {
  public:
    STARHOP_COMPONENT(SpriteMask)

    SpriteRef sprite;
    // Used when `sprite` is empty or not found; otherwise the sprite's size and pivot.
    Vec2 size{1, 1};
    Vec2 pivot{0.5f, 0.5f};

    // The four corners of the region in world space: bottom left, bottom right, top right, top left.
    void world_corners(Vec3 out[4]) const;

    void on_attach() override;
    void on_detach() override;
};

}  // namespace starhop::platform
