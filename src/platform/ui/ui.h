// User-interface components. Every UI object carries a UiRect that places it on its canvas in
// canvas pixels of the canvas's reference resolution (y up, origin at the bottom left); the drawing
// layer scales that to the window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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
    // position relative to the anchor, and its size, all in canvas pixels. The object's local scale
    // scales the element and its children about its pivot.
    Vec2 anchor{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchored_position{0, 0};
    Vec2 size{100, 100};
    // The element's rectangle in canvas pixels (parents' rectangles, anchors and scales applied).
    Rect canvas_rect() const;
};

// Where an element sits: canvas pixels = origin + scale * (a point of the element's own unscaled
// rectangle, from its bottom-left corner); `size` is that rectangle's size.
struct UiFrame {
    Vec2 origin{0, 0};
    Vec2 scale{1, 1};
    Vec2 size{1280, 720};
    Rect rect() const;
};
// The frame of a child object inside its parent's frame (an object without a UiRect fills its
// parent).
UiFrame ui_child_frame(const UiFrame& parent, const GameObject& child);
// The frame of any object under a canvas, walking up to the canvas.
UiFrame ui_frame_of(const GameObject& obj);

// How a canvas's buttons take the keyboard and the gamepad (see UiSystem). Names are of objects
// under the canvas.
struct FocusSettings {
    // Buttons in the order the focus visits them; buttons not named follow in screen order.
    std::vector<std::string> order;
    // The back action (Escape, the gamepad's B): a click on the first of these buttons that is
    // there to press. Empty: the screen has none.
    std::vector<std::string> back;
    // The screen also plays (a world map): the arrows, WASD and Space stay with the game, and the
    // focus moves with Tab / Shift+Tab only and presses with Enter.
    bool tab_only = false;
};

// A drawing surface for UI. A screen canvas is drawn over the world, its reference resolution
// scaled to fit the screen (letterboxed); a world-space canvas is drawn in the world at its
// object's transform. A canvas that is switched off neither draws nor takes input.
class Canvas : public Component {
  public:
    STARHOP_COMPONENT(Canvas)
    FocusSettings focus;
    Vec2 reference_resolution{1280, 720};
    int sort_order = 0;
    // World-space canvases (the score label) are drawn in the world at the object's transform,
    // one canvas pixel = `world_pixel_size` units. Their rectangle is the object's UiRect size (or
    // the reference resolution) with the object's position at its pivot.
    bool world_space = false;
    float world_pixel_size = 0.01f;

    // Size of the canvas's own rectangle in canvas pixels.
    Vec2 root_size() const;
    uint64_t serial() const { return serial_.value; }
    void on_attach() override;
    void on_detach() override;

  private:
    NotCopied<uint64_t> serial_;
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

// Horizontal fills from the left, vertical from the bottom, radial clockwise from the top.
enum class FillMethod { None, Horizontal, Vertical, Radial };

class Image : public Component {
  public:
    STARHOP_COMPONENT(Image)
    SpriteRef sprite;  // empty: a plain rectangle of `color`
    Color color = Color::white();
    FillMethod fill_method = FillMethod::None;
    float fill_amount = 1;       // 0..1
    bool raycast_target = true;  // takes pointer presses (and keeps them from what lies below)
};

class RawImage : public Component {
  public:
    STARHOP_COMPONENT(RawImage)
    SpriteRef texture;  // empty: a plain rectangle of `color`
    Color color = Color::white();
    bool raycast_target = true;
};

// A pressable control. A click (press and release on it) calls `click_method` on `target`; on-screen
// controls also call `down_method` / `up_method` on pointer down and up. `mirror_button` names an
// input button ("Jump", "Fire1") whose keys press this control too.
//
// A touch control (the HUD's jump and fire buttons) is drawn only for a touch player and never
// takes the focus; a button that is not `focusable` (the body of an ad) is reached by pointer only.
class Button : public Component {
  public:
    STARHOP_COMPONENT(Button)
    bool touch_control = false;
    bool focusable = true;
    ObjRef target;
    Name click_method;
    Name down_method;
    Name up_method;
    std::string mirror_button;
    bool interactable = true;
    bool pressed = false;  // drawn pressed while held

    // The look: the Image on the button's object is multiplied by these while held / while not
    // interactable, or shows `pressed_sprite` while held when one is given.
    Color pressed_tint{0.78f, 0.78f, 0.78f, 1};
    Color disabled_tint{0.78f, 0.78f, 0.78f, 0.5f};
    SpriteRef pressed_sprite;

    void remap_refs(const RefRemap& remap) override { target = remap.map(target); }
    void on_attach() override;
    void on_detach() override;

    // The pointer went down / up on this control; click = down then up. A release away from the
    // control calls the up method but does not click. A press also gives the button the focus.
    void pointer_down();
    void pointer_up(bool over_control = true);
    void click();
    // Takes the keyboard's focus: live, interactable, no touch control, and something to call.
    bool can_focus() const;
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
    float handle_range = 1;     // knob travel as a fraction of the joystick's radius
    bool touch_control = true;  // drawn only for a touch player
    // The knob (a child with a UiRect): moved to show the value each frame.
    ObjRef knob;

    // Value of a drag to `canvas_point` (canvas pixels): the offset from the joystick's centre over
    // its radius, at most 1 long.
    Vec2 drag_value(Vec2 canvas_point) const;

    void remap_refs(const RefRemap& remap) override { knob = remap.map(knob); }
    void on_attach() override;
    void on_detach() override;

  private:
    Vec2 drag_{0, 0};
    bool dragging_ = false;
};

}  // namespace starhop::platform
