// Canvases as a whole: their layout on the screen, the order they are drawn in, and pointer input
// (presses on buttons, drags of the on-screen joystick), several pointers at once.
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

class UiSystem {
  public:
    explicit UiSystem(Engine& engine);

    Registry<Canvas>& canvases() { return canvases_; }
    Registry<Joystick>& joysticks() { return joysticks_; }

    // Live root canvases (no canvas above them), in drawing order: by sort order, then by the
    // order they joined the scene.
    std::vector<Canvas*> screen_canvases() const;
    std::vector<Canvas*> world_canvases() const;
    CanvasFit fit(const Canvas& c) const;

    // Visits the live objects of a canvas in drawing order (parents before children) with their
    // frame; skips what lies under an inactive object or a switched-off canvas.
    static void for_each_element(const Canvas& canvas,
                                 const std::function<void(GameObject&, const UiFrame&)>& fn);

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
    // Drops all pointer state (scene replaced).
    void clear();

  private:
    struct Capture {
        ObjRef object;
        bool joystick = false;
    };
    GameObject* hit(Vec2 screen) const;

    Engine& engine_;
    Registry<Canvas> canvases_;
    Registry<Joystick> joysticks_;
    std::map<int, Capture> captures_;
};

}  // namespace starhop::platform
