// An orthographic camera looking along +z. Viewport coordinates run 0..1 from the bottom left of
// the camera's viewport rectangle; screen coordinates are pixels from the bottom left of the screen.
#pragma once

#include "platform/component.h"
#include "platform/math.h"

namespace starhop::platform {

class Camera : public Component {
  public:
    STARHOP_COMPONENT(Camera)

    // Half the view height in world units.
    float orthographic_size() const { return size_; }
    void set_orthographic_size(float s) { size_ = s; }
    // Width over height of the drawn area (screen size times the viewport rectangle).
    float aspect() const;
    // Normalised viewport rectangle on the screen: x, y, width, height.
    Rect viewport_rect() const { return viewport_; }
    void set_viewport_rect(Rect r) { viewport_ = r; }
    Color background() const { return background_; }
    void set_background(Color c) { background_ = c; }
    bool is_main() const { return main_; }
    void set_main(bool m) { main_ = m; }

    // World box the camera sees (at its current position).
    Rect view_rect() const;
    Vec3 world_to_viewport(Vec3 world) const;
    // `v.z` is the depth from the camera: the result's z is the camera's z plus that depth.
    Vec3 viewport_to_world(Vec3 v) const;
    Vec3 world_to_screen(Vec3 world) const;
    Vec3 screen_to_world(Vec3 screen) const;

    void on_attach() override;
    void on_detach() override;

  private:
    float size_ = 5;
    Rect viewport_{{0, 0}, {1, 1}};
    Color background_{0.35f, 0.6f, 0.9f, 1};
    bool main_ = false;
};

}  // namespace starhop::platform
