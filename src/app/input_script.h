// The scripted input timeline of headless runs: one event per line, "FRAME VERB ARGS", '#' starts a
// comment. Frames count from 0; an event of frame F applies at the start of frame F, that is after F
// frames have run.
//
//   press KEY | release KEY | tap KEY     KEY: left right up down space lshift w a s d escape enter
//                                          x z lctrl, or the logical buttons jump and fire
//   stick X Y                              on-screen joystick value, held until changed
//   down NAME | up NAME | click NAME       the UI control on the object named NAME
//   pointer X Y                            a press of the primary pointer at screenshot pixels
//                                          (from the top left)
//   pointer down|move|up X Y [ID]          one pointer event there; ID 0 (default) is the mouse,
//                                          1 and up are touches (recordings use these)
//   scene NAME                             asks for scene NAME, as the pause menu's Quit to menu
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/math.h"
#include "platform/result.h"

namespace starhop::platform {
class Engine;
}

namespace starhop::app {

struct ScriptEvent {
    enum class Verb { Press, Release, Stick, Down, Up, Click, PointerDown, PointerUp, Pointer, Scene };
    Verb verb = Verb::Press;
    bool logical = false;  // "jump" / "fire": the button itself, no key
    platform::Key key = platform::Key::Space;
    std::string name;  // logical button or UI object name
    platform::Vec2 value{0, 0};
    int line = 0;
    // Verb::Pointer: the phase (0 down, 1 move, 2 up), the pointer, and its point kept in double
    // so the pixels from the top turn back into the recorded float exactly.
    int phase = 0;
    int pointer = 0;
    double x = 0, y = 0;
};

class InputScript {
  public:
    // Parses the text; every bad line is reported as "FILE:LINE: what".
    platform::Status parse(const std::string& text, const std::string& file);
    platform::Status load(const std::string& path);
    // The text of a script file, at most 4 MiB (so a pipe or a device that never ends is refused).
    static platform::Status read(const std::string& path, std::string& text);
    // Applies the events of `frame` to the engine (called at the start of each frame).
    void apply(platform::Engine& engine, uint64_t frame) const;
    size_t event_count() const;

  private:
    std::map<uint64_t, std::vector<ScriptEvent>> events_;
};

}  // namespace starhop::app
