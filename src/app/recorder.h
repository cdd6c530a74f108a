// Recording a game played in the window as a headless input script (`--record FILE`): the
// player's input, one line per change, stamped with the frame it reached the game in, after a
// header of the settings a replay needs (seed, frame rate, platform, first scene, screen size, ads,
// network, key bindings and the whole store as it was at the start). `starhop --headless --input
// FILE` reads the header and plays the run again to the same state. The format is in
// docs/headless.md.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/input.h"
#include "platform/math.h"

namespace starhop::platform {
class Engine;
}

namespace starhop::app {

// A pointer event as the engine takes it: `id` 0 is the mouse (the primary pointer), 1 and up
// are touches. Screen points from the bottom left. The window's devices and the input script
// both apply pointers through this, so a replay hits what the player hit.
enum class PointerPhase { Down, Move, Up };
void apply_pointer(platform::Engine& engine, PointerPhase phase, int id, platform::Vec2 screen);

// The first line of every recording.
inline constexpr const char* kRecordingMark = "# starhop recording 1";

struct RecordingHeader {
    uint64_t seed = 1;
    float fps = 60;
    std::string platform = "android";
    std::string scene = "menu_main";  // or, when set, the file it was loaded from
    std::string scene_file;
    int width = 1280, height = 720;
    std::string ads = "complete";
    bool interactive_ads = true;  // the placeholder ads waited for the player's close and skip
    bool offline = false;
    // The key bindings, in the form of the "input" of the player's settings.json.
    std::string bindings;
    // The store at the start, as --set values (text in double quotes).
    std::vector<std::pair<std::string, std::string>> store;
    uint64_t frames = 0;  // from the last line; 0 when the recording did not end cleanly
    // The lines a read header had ("seed", "fps" ...): a script may give only some.
    std::vector<std::string> present;
    bool has(const std::string& key) const;
};

// The header of a recording read from the script text. False when the text is no recording (its
// first line is not the mark); a recording with a bad header line gives false and an error.
bool parse_recording_header(const std::string& text, RecordingHeader& out, std::string& error);

// The header of the engine as it stands (before the first scene runs): its seed, frame rate,
// platform, screen, network, ad outcome, bindings and store.
RecordingHeader header_of(platform::Engine& engine, uint64_t seed, const std::string& ads);

struct Options;

// The first scene of a windowed run: the header is taken before the scene's first calls can touch
// the store, the game's log starts with the scene (as a headless run's does), and the header names
// the scene that loaded (the main menu when the one asked for failed). Returns what went wrong,
// empty when the scene loaded.
std::string load_first_scene(platform::Engine& engine, const Options& o, RecordingHeader& header);

class Recorder {
  public:
    // Creates FILE and writes the header; false (and why) when it cannot be written.
    bool open(const std::string& path, const RecordingHeader& header, std::string& error);
    bool is_open() const { return out_.is_open(); }

    void key(uint64_t frame, platform::Key k, bool down);
    void stick(uint64_t frame, platform::Vec2 value);
    // `screen_h` turns the screen point into the script's pixels from the top left.
    void pointer(uint64_t frame, PointerPhase phase, int id, platform::Vec2 screen, int screen_h);
    void scene(uint64_t frame, const std::string& name);
    // The last line: how many frames ran.
    void finish(uint64_t frames);

  private:
    void line(uint64_t frame, const std::string& rest);
    void flush_move();
    std::ofstream out_;
    // Only the last move of a pointer within a frame counts: a drag writes one line a frame, not
    // one per mouse event. Held here until anything else is written.
    bool move_held_ = false;
    int move_pointer_ = 0;
    uint64_t move_frame_ = 0;
    std::string move_line_;
};

}  // namespace starhop::app
