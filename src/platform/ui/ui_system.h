// Canvases as a whole: their layout on the screen, the order they are drawn in, pointer input
// (presses on buttons, drags of the on-screen joystick, several pointers at once) and the focus of
// the keyboard and the gamepad.
//
// Focus: the topmost screen canvas with a button to focus (or a back action) owns the focus, so a
// popup takes it and the screen below gets its own back when the popup goes. Its buttons are
// visited in its focus order (FocusSettings::order, then screen order: rows from the top, each from
// the left) by the arrows, WASD, Tab / Shift+Tab and the gamepad's stick; Enter and Space press
// the focused button with the very call a click makes; Escape takes the canvas's back action. The
// keys it uses are taken from the game until they are released (Input::take). A canvas with
// `tab_only` leaves the arrows, WASD and Space to the game. The highlight is drawn for keyboard and
// gamepad players only.
//
// Screen points are pixels of the game's screen (AppServices::screen_width/height) from the
// bottom left.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "platform/math.h"
#include "platform/object_ref.h"
#include "platform/render/render_services.h"
#include "platform/ui/ui.h"

namespace starhop::platform {

class Engine;

// A screen canvas's reference resolution fitted into the screen, centred (letterboxed):
// screen = offset + scale * canvas.
struct CanvasFit {
    float scale = 1;
    Vec2 offset{0, 0};
    Vec2 to_screen(Vec2 canvas) const { return offset + canvas * scale; }
    Vec2 to_canvas(Vec2 screen) const { return (screen - offset) / scale; }
};
CanvasFit fit_canvas(Vec2 reference, Vec2 screen);

class UiSystem : public FrameHook {
  public:
    explicit UiSystem(Engine& engine);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    Registry<Canvas>& canvases() { return canvases_; }
    Registry<Joystick>& joysticks() { return joysticks_; }
    Registry<Button>& buttons() { return buttons_; }

    // Live root canvases (no canvas above them), in drawing order: by sort order, then by the
    // order they joined the scene.
    std::vector<Canvas*> screen_canvases() const;
    std::vector<Canvas*> world_canvases() const;
    CanvasFit fit(const Canvas& c) const;

    // Visits the live objects of a canvas in drawing order (parents before children) with their
    // frame; skips what lies under an inactive object or a switched-off canvas, and the touch
    // controls while they are hidden (unless `hidden_too`: they still take presses).
    static void for_each_element(const Canvas& canvas,
                                 const std::function<void(GameObject&, const UiFrame&)>& fn,
                                 bool hidden_too = false);

    // Pointer input. `id` tells pointers apart (the mouse is 0, touches count from 1).
    void pointer_down(int id, Vec2 screen);
    void pointer_move(int id, Vec2 screen);
    void pointer_up(int id, Vec2 screen);
    // The object of the control (button or joystick) a press at this point would reach; null when
    // the press lands on nothing or on an element that is no control.
    GameObject* control_at(Vec2 screen) const;
    // Releases every pointer (focus lost, pause).
    void release_all();

    // Moves joystick knobs to show their values (end of every frame).
    void update_knobs();
    // Drops all pointer state and every remembered focus (scene replaced).
    void clear();

    // --- Focus.
    // The canvas that owns the focus; null when no canvas has a button to focus or a back action.
    Canvas* focus_canvas() const;
    // The focusable buttons of a canvas, in focus order.
    std::vector<GameObject*> focus_order(const Canvas& canvas) const;
    // The focused button of the focus canvas: the one it remembers while that can take the focus,
    // else the first in its order.
    GameObject* focused() const;
    // Gives the button the focus of its canvas (a press does this too).
    void set_focus(GameObject& button);
    // The canvas's back button to press now; null when it has none there.
    GameObject* back_button(const Canvas& canvas) const;
    // Where to draw the focus highlight on this canvas (canvas pixels); false when there is none to
    // draw (another canvas owns the focus, or the player is on a pointer).
    bool highlight(const Canvas& canvas, Rect& out) const;

    // Carries out what the keys of this frame asked of the focus (phase 1, after input).
    void on_frame_start() override;

  private:
    struct Capture {
        ObjRef object;
        bool joystick = false;
    };
    enum class Command { None, Next, Previous, Press, Back };
    GameObject* hit(Vec2 screen) const;
    // The key filter: what the focus does with this frame's keys, and the keys it takes.
    void read_keys(Input& in);

    Engine& engine_;
    Registry<Canvas> canvases_;
    Registry<Joystick> joysticks_;
    Registry<Button> buttons_;
    std::map<int, Capture> captures_;
    // Remembered focus per canvas (by its serial).
    std::map<uint64_t, ObjRef> focus_;
    Command command_ = Command::None;
    ObjRef command_canvas_;
    int last_direction_ = 0;  // of the stick and the direction keys, last frame
};

}  // namespace starhop::platform
