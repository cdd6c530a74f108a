// User-interface components. Every UI object carries a UiRect that places it on its canvas in
// canvas pixels of the canvas's reference resolution (y up, origin at the bottom left); the drawing
// layer scales that to the window.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/name.h"
#include "platform/object_ref.h"
#include "platform/value.h"

namespace starhop::platform {

class UiRect : public Component {
  public:
    STARHOP_COMPONENT(UiRect)
    // Anchor within the parent rectangle (0..1), the element's pivot (0..1 within itself), its
    // position relative to the anchor, and its size, all in canvas pixels.
    Vec2 anchor{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchored_position{0, 0};
    Vec2 size{100, 100};
    // The element's rectangle in canvas pixels (parents' rectangles, anchors and scale applied).
    Rect canvas_rect() const;
};

class Canvas : public Component {
  public:
    STARHOP_COMPONENT(Canvas)
    Vec2 reference_resolution{1280, 720};
    int sort_order = 0;
    // World-space canvases (the score label) are drawn in the world at the object's transform,
    // one canvas pixel = `world_pixel_size` units.
    bool world_space = false;
    float world_pixel_size = 0.01f;
};

enum class TextAlign { Left, Center, Right };

class Text : public Component {
  public:
    STARHOP_COMPONENT(Text)
    const std::string& text() const { return text_; }
    void set_text(std::string t) { text_ = std::move(t); }
    Color color = Color::white();
    float font_size = 32;
    TextAlign align = TextAlign::Center;

  private:
    std::string text_;
};

enum class FillMethod { None, Horizontal, Vertical, Radial };

class Image : public Component {
  public:
    STARHOP_COMPONENT(Image)
    SpriteRef sprite;
    Color color = Color::white();
    FillMethod fill_method = FillMethod::None;
    float fill_amount = 1;  // 0..1
    bool raycast_target = true;
};

class RawImage : public Component {
  public:
    STARHOP_COMPONENT(RawImage)
    SpriteRef texture;
    Color color = Color::white();
};

// A pressable control. A click (press and release on it) calls `click_method` on `target`; on-screen
// controls also call `down_method` / `up_method` on pointer down and up. `mirror_button` names an
// input button ("Jump", "Fire1") whose keys press this control too.
class Button : public Component {
  public:
    STARHOP_COMPONENT(Button)
    ObjRef target;
    Name click_method;
    Name down_method;
    Name up_method;
    std::string mirror_button;
    bool interactable = true;
    bool pressed = false;  // drawn pressed while held

    void remap_refs(const RefRemap& remap) override { target = remap.map(target); }

    // The pointer went down / up on this control; click = down then up.
    void pointer_down();
    void pointer_up();
    void click();
};

// The on-screen joystick: horizontal and vertical values from -1 to 1. A drag on the knob sets
// them; when nobody drags, they follow the input feed (arrow keys, gamepad stick, scripted stick).
class Joystick : public Component {
  public:
    STARHOP_COMPONENT(Joystick)
    float horizontal() const;
    float vertical() const;
    Vec2 value() const;
    void set_drag(Vec2 v) {
        drag_ = glm::clamp(v, Vec2(-1), Vec2(1));
        dragging_ = true;
    }
    void end_drag() {
        dragging_ = false;
        drag_ = {0, 0};
    }
    bool dragging() const { return dragging_; }
    float handle_range = 1;  // knob travel as a fraction of the joystick's radius

  private:
    Vec2 drag_{0, 0};
    bool dragging_ = false;
};

}  // namespace starhop::platform
