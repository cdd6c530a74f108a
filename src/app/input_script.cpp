/*
 * Reads a text timeline into a map from frame number to a list of events, then plays it into the
 * engine one frame at a time. load fetches the text through read and passes it to parse, which
 * checks each line and stores its events; apply looks up a single frame and drives the engine's
 * input, controls, pointers or scene change. Format checks happen while parsing, so apply can act
 * on the stored events directly. Bad lines do not remove good ones from the map, so the returned
 * status must be checked before events are applied.
 */
#include "app/input_script.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "app/recorder.h"
#include "platform/content/json_file.h"
#include "platform/engine.h"

namespace starhop::app {

using platform::Status;

namespace {

// Scripts are small; anything larger is not a script (a device that never ends, a wrong file).
constexpr std::uintmax_t kMaxScriptBytes = 4u << 20;
// Failures past this number are counted but not listed: 25 bad lines give 20 messages and a final
// line that speaks of 5 more.
constexpr int kMaxReported = 20;

// A finite number of reasonable size: stick values are -1..1, pointers screen pixels.
bool parse_number(const std::string& s, double& out) {
    // The end pointer must reach the end of the word, so "1.5x" is refused. from_chars also
    // accepts "inf" and "nan", which is why the result is tested for being finite.
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out) &&
           std::fabs(out) <= 1e6;
}

// Only plain digits pass, so a sign or a decimal point is refused. Twelve digits fit easily in 64
// bits, so stoull cannot overflow and the later frame + 1 cannot wrap.
bool parse_frame(const std::string& s, uint64_t& out) {
    if (s.empty() || s.size() > 12) return false;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
    }
    out = std::stoull(s);
    return true;
}

}  // namespace

// The reader's error text is used to finish the sentence "the input script is ...". The case of a
// file that cannot be opened is picked out by its exact wording, so that string must stay the same
// as the reader's.
Status InputScript::read(const std::string& path, std::string& text) {
    std::string err;
    if (!platform::read_capped_file(path, kMaxScriptBytes, text, err)) {
        if (err == "cannot be opened") return Status::error(path + ": cannot open the input script");
        return Status::error(path + ": the input script is " + err);
    }
    return Status::ok();
}

// The path also serves as the file name in front of parse errors.
Status InputScript::load(const std::string& path) {
    std::string text;
    if (Status s = read(path, text); !s) return s;
    return parse(text, path);
}

// Adds to the events already held without clearing them, so parsing a second text merges the two.
// Events of one frame keep the order of their lines, which is also the order they are applied in;
// the frames themselves may come in any order.
Status InputScript::parse(const std::string& text, const std::string& file) {
    std::istringstream in(text);
    std::string line;
    int n = 0;
    std::string errors;
    int failures = 0;
    // Captures the line counter by reference, so a message carries the number of the line being
    // read at that moment.
    auto fail = [&](const std::string& what) {
        if (++failures > kMaxReported) return;
        if (!errors.empty()) errors += "\n";
        errors += file + ":" + std::to_string(n) + ": " + platform::clip(what, 200);
    };
    while (std::getline(in, line)) {
        ++n;
        // The comment is cut before the line is split, so it may follow an event on the same line.
        // It also means that no name can contain '#'.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        // Splitting on white space also drops the carriage return of Windows line endings.
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string x; words >> x;)
            w.push_back(x);
        if (w.empty()) continue;
        uint64_t frame = 0;
        if (!parse_frame(w[0], frame)) {
            fail("expected a frame number first, got '" + w[0] + "'");
            continue;
        }
        if (w.size() < 2) {
            fail(
                "expected a verb after the frame number (press, release, tap, stick, down, up, click, "
                "pointer, scene)");
            continue;
        }
        const std::string& verb = w[1];
        ScriptEvent e;
        e.line = n;
        if (verb == "press" || verb == "release" || verb == "tap") {
            if (w.size() != 3) {
                fail(verb + ": expected one key");
                continue;
            }
            const std::string& k = w[2];
            // These two names are tested before the key table, so they drive the logical button
            // and leave e.key unused.
            if (k == "jump" || k == "fire") {
                e.logical = true;
                e.name = k == "jump" ? "Jump" : "Fire1";
            } else if (!platform::parse_key(k, e.key)) {
                fail(
                    "unknown key '" + k +
                    "' (keys: left right up down space lshift w a s d escape enter x z lctrl, or jump fire)");
                continue;
            }
            // One line becomes two events: "10 tap jump" presses at the start of frame 10 and
            // releases at the start of frame 11, so the button is down for one frame.
            if (verb == "tap") {
                e.verb = ScriptEvent::Verb::Press;
                events_[frame].push_back(e);
                e.verb = ScriptEvent::Verb::Release;
                events_[frame + 1].push_back(e);
            } else {
                e.verb = verb == "press" ? ScriptEvent::Verb::Press : ScriptEvent::Verb::Release;
                events_[frame].push_back(e);
            }
        } else if (verb == "pointer" && w.size() >= 3 && (w[2] == "down" || w[2] == "move" || w[2] == "up")) {
            // The third word selects this form. "5 pointer down 100 200 1" has six words with the
            // pointer number last; without that number it has five and the pointer is 0. "5
            // pointer 100 200" does not match and goes to the shorter form further down.
            double x = 0, y = 0, id = 0;
            if (w.size() < 5 || w.size() > 6 || !parse_number(w[3], x) || !parse_number(w[4], y) ||
                (w.size() == 6 && (!parse_number(w[5], id) || id < 0 || id > 99 || id != std::floor(id)))) {
                fail("pointer " + w[2] + ": expected X Y and an optional pointer number 0 to 99");
                continue;
            }
            e.verb = ScriptEvent::Verb::Pointer;
            e.phase = w[2] == "down" ? 0 : w[2] == "move" ? 1 : 2;
            e.pointer = static_cast<int>(id);
            e.x = x;
            e.y = y;
            events_[frame].push_back(e);
        } else if (verb == "scene") {
            if (w.size() != 3) {
                fail("scene: expected one scene name");
                continue;
            }
            e.verb = ScriptEvent::Verb::Scene;
            e.name = w[2];
            events_[frame].push_back(e);
        } else if (verb == "stick" || verb == "pointer") {
            double x = 0, y = 0;
            if (w.size() != 4 || !parse_number(w[2], x) || !parse_number(w[3], y)) {
                fail(verb + ": expected two numbers X Y (finite, at most 1000000 in size)");
                continue;
            }
            e.value = {static_cast<float>(x), static_cast<float>(y)};
            if (verb == "stick") {
                // The number check above allows values up to a million, which suits pixels; a
                // stick needs this narrower range.
                if (x < -1 || x > 1 || y < -1 || y > 1) {
                    fail("stick: values must lie in -1..1");
                    continue;
                }
                e.verb = ScriptEvent::Verb::Stick;
                events_[frame].push_back(e);
            } else {
                // The short form is a whole press at one point: "7 pointer 100 200" goes down in
                // frame 7 and up in frame 8.
                e.verb = ScriptEvent::Verb::PointerDown;
                events_[frame].push_back(e);
                e.verb = ScriptEvent::Verb::PointerUp;
                events_[frame + 1].push_back(e);
            }
        } else if (verb == "down" || verb == "up" || verb == "click") {
            if (w.size() < 3) {
                fail(verb + ": expected an object name");
                continue;
            }
            // Object names may contain spaces ("Main Camera"): the rest of the line is the name.
            std::string name = w[2];
            // The words are joined with single spaces, whatever spacing the line had between them.
            for (size_t i = 3; i < w.size(); ++i)
                name += " " + w[i];
            e.name = name;
            e.verb = verb == "down" ? ScriptEvent::Verb::Down
                     : verb == "up" ? ScriptEvent::Verb::Up
                                    : ScriptEvent::Verb::Click;
            events_[frame].push_back(e);
        } else {
            fail("unknown verb '" + verb + "' (press, release, tap, stick, down, up, click, pointer, scene)");
        }
    }
    if (failures > kMaxReported)
        errors += "\n" + file + ": and " + std::to_string(failures - kMaxReported) + " more lines like these";
    return errors.empty() ? Status::ok() : Status::error(errors);
}

// Counts stored events, not lines, so a tap or a short pointer press adds two.
size_t InputScript::event_count() const {
    size_t n = 0;
    for (const auto& [f, list] : events_)
        n += list.size();
    return n;
}

// Only events of exactly this frame are applied. A frame number that is passed over loses its
// events, and one passed twice plays them twice.
void InputScript::apply(platform::Engine& engine, uint64_t frame) const {
    auto it = events_.find(frame);
    if (it == events_.end()) return;
    platform::Input& input = engine.input();
    for (const ScriptEvent& e : it->second) {
        switch (e.verb) {
            case ScriptEvent::Verb::Press:
            case ScriptEvent::Verb::Release: {
                bool down = e.verb == ScriptEvent::Verb::Press;
                if (e.logical)
                    input.set_logical_button(e.name, down);
                else
                    input.set_key(e.key, down);
                break;
            }
            case ScriptEvent::Verb::Stick:
                input.set_script_stick(e.value);
                break;
            case ScriptEvent::Verb::Down:
            case ScriptEvent::Verb::Up:
            case ScriptEvent::Verb::Click: {
                // A press on a named control is an on-screen press: the player is on touch.
                input.note_device(platform::InputDevice::Touch);
                bool found = e.verb == ScriptEvent::Verb::Down ? engine.ui_down(e.name)
                             : e.verb == ScriptEvent::Verb::Up ? engine.ui_up(e.name)
                                                               : engine.ui_click(e.name);
                // A missing control is not an error: the script line goes to the debug log and the
                // run continues.
                if (!found)
                    engine.debug("input script line " + std::to_string(e.line) +
                                 ": no active control named '" + e.name + "'");
                break;
            }
            case ScriptEvent::Verb::PointerDown:
            case ScriptEvent::Verb::PointerUp: {
                // Script pixels count from the top and the engine is given the distance from the
                // bottom: on a screen 720 high, Y 100 becomes 620.
                float h = static_cast<float>(engine.app().screen_height());
                engine.pointer_event({e.value.x, h - e.value.y}, e.verb == ScriptEvent::Verb::PointerDown);
                break;
            }
            case ScriptEvent::Verb::Pointer: {
                // The height stays in double, so the flip is rounded once, when the result is
                // narrowed to float.
                double h = engine.app().screen_height();
                PointerPhase phase = e.phase == 0   ? PointerPhase::Down
                                     : e.phase == 1 ? PointerPhase::Move
                                                    : PointerPhase::Up;
                apply_pointer(engine, phase, e.pointer,
                              {static_cast<float>(e.x), static_cast<float>(h - e.y)});
                break;
            }
            case ScriptEvent::Verb::Scene:
                engine.request_scene(e.name);
                break;
        }
    }
}

}  // namespace starhop::app
