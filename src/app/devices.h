// The player's devices in the window: keyboard, gamepads (through SDL's game-controller mapping),
// mouse and touch. Events are queued as they arrive and handed to the engine at the start of the
// next frame (its input feeder), so a frame sees them exactly as the headless script's events; a
// recorder, when given, writes each one as it reaches the game.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/math.h"
#include "platform/render/frame_builder.h"

union SDL_Event;
struct _SDL_GameController;

namespace starhop::platform {
class Engine;
}

namespace starhop::app {

class Recorder;

class Devices {
  public:
    explicit Devices(platform::Engine& engine);
    ~Devices();
    Devices(const Devices&) = delete;
    Devices& operator=(const Devices&) = delete;

    // Where the game's screen sits in the renderer's output, and the window to output pixel ratio.
    void set_mapping(const platform::ScreenMapping& m, platform::Vec2 window_to_output);
    // Takes a game input event (keys the window keeps for itself never get here).
    void handle(const SDL_Event& e);
    // Applies the queued events (the engine calls this at the start of a frame). A key or pointer
    // that went down and up between two frames is released a frame later, so the game sees it.
    void feed(platform::Engine& engine);
    // Every key, button and pointer up at once (focus lost, pause).
    void release_all();
    // A scene change asked for outside the game (the pause menu's Quit to menu), made at the next
    // frame like the input, so a recording replays it.
    void request_scene(const std::string& name);
    // Writes everything fed to the game from now on.
    void set_recorder(Recorder* r) { recorder_ = r; }

    // A window point in SDL window coordinates as a point of the game's screen; false in the bars.
    bool to_screen(platform::Vec2 window, platform::Vec2& screen) const;

  private:
    struct Event {
        enum class Kind { Key, PointerDown, PointerMove, PointerUp, Stick, Hover, Scene };
        Kind kind = Kind::Key;
        platform::Key key = platform::Key::Space;
        bool down = false;
        platform::InputDevice from = platform::InputDevice::Keyboard;
        int pointer = 0;
        platform::Vec2 pos{0, 0};
        std::string scene;
    };
    void set_source_key(int source, platform::Key k, bool down);
    platform::Key bound_key(const char* button, platform::Key fallback) const;
    void stick(float x, float y);
    int touch_id(int64_t finger, bool create);

    platform::Engine& engine_;
    platform::ScreenMapping mapping_;
    platform::Vec2 window_to_output_{1, 1};
    std::vector<Event> queue_;
    // Held state per source (0 keyboard, 1 gamepad), so one letting go does not release the other.
    std::array<std::array<bool, static_cast<size_t>(platform::Key::Count)>, 2> held_{};
    std::map<int32_t, _SDL_GameController*> pads_;
    std::map<int64_t, int> touches_;
    bool mouse_down_ = false;
    bool hovered_ = false;
    platform::Vec2 pad_stick_{0, 0};
    Recorder* recorder_ = nullptr;
};

}  // namespace starhop::app
