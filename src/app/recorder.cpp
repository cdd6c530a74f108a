/*
 * Writes play out as a text script with a settings header, and reads that header back.
 * load_first_scene takes the header from the engine through header_of and fills in the scene that
 * loaded; Recorder::open then writes it, and later calls append lines stamped with their frame.
 * Pointer moves are held back so that a newer one can replace them, and go out before the next
 * line. finish adds the frame count and closes the file. parse_recording_header is the reverse of
 * open, so the two must agree on keys and text forms.
 */
#include "app/recorder.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/options.h"
#include "platform/engine.h"
#include "platform/render/render_services.h"
#include "platform/ui/ui_system.h"

namespace starhop::app {

using nlohmann::json;
using platform::Vec2;

// The primary pointer goes through the engine for down and up; other ids go straight to the UI. A
// touch going down also reaches the input as a press, but its moves do not set the input's pointer
// position, which follows id 0 alone.
void apply_pointer(platform::Engine& engine, PointerPhase phase, int id, Vec2 screen) {
    platform::UiSystem& ui = engine.render().ui();
    platform::Input& input = engine.input();
    switch (phase) {
        case PointerPhase::Down:
            if (id == 0) {
                engine.pointer_event(screen, true);
            } else {
                input.press_pointer(screen);
                ui.pointer_down(id, screen);
            }
            break;
        case PointerPhase::Move:
            if (id == 0) input.set_pointer_position(screen);
            ui.pointer_move(id, screen);
            break;
        case PointerPhase::Up:
            if (id == 0)
                engine.pointer_event(screen, false);
            else
                ui.pointer_up(id, screen);
            break;
    }
}

namespace {

// The shortest text that reads back as exactly this float.
std::string exact(float v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    std::string s(buf, r.ptr);
    // The text is the shortest for a float, but a reader that parses to double and then narrows
    // rounds twice and can land on a neighbouring float. In that case the digits of the widened
    // double are used, since it narrows to v without rounding.
    if (static_cast<float>(std::strtod(s.c_str(), nullptr)) == v) return s;
    r = std::to_chars(buf, buf + sizeof buf, static_cast<double>(v));
    return std::string(buf, r.ptr);
}

std::string exact(double v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

json keys_json(const std::vector<platform::Key>& keys) {
    json a = json::array();
    for (platform::Key k : keys)
        a.push_back(platform::key_name(k));
    return a;
}

// Writes w and h only once both sides pass. For "1280x720" the first number must stop exactly at
// the x, and the second must reach the end of the text. An empty side converts to 0 and so fails
// the lower limit of 16.
bool parse_size(const std::string& v, int& w, int& h) {
    size_t x = v.find('x');
    if (x == std::string::npos) return false;
    char* end = nullptr;
    long a = std::strtol(v.c_str(), &end, 10);
    if (end != v.c_str() + x) return false;
    long b = std::strtol(v.c_str() + x + 1, &end, 10);
    if (*end != '\0' || a < 16 || b < 16 || a > 8192 || b > 8192) return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

}  // namespace

bool RecordingHeader::has(const std::string& key) const {
    return std::find(present.begin(), present.end(), key) != present.end();
}

RecordingHeader header_of(platform::Engine& engine, uint64_t seed, const std::string& ads) {
    RecordingHeader h;
    h.seed = seed;
    // The inverse of the step that make_engine derives from the frame rate. A rate of 59.94 is
    // 0.06 from a whole number and stays as it is; only a difference under 0.001 is rounded away.
    h.fps = 1.0f / engine.time().unscaled_dt;
    // The frame rate is a whole number of frames a second; keep it exact.
    if (std::fabs(h.fps - std::round(h.fps)) < 1e-3f) h.fps = std::round(h.fps);
    h.platform = platform::platform_name(engine.app().platform());
    h.width = engine.app().screen_width();
    h.height = engine.app().screen_height();
    h.ads = ads;
    h.offline = !engine.app().network_reachable();
    json axes = json::object(), buttons = json::object();
    for (const auto& a : engine.input().axes())
        axes[a.name] = {{"negative", keys_json(a.negative)}, {"positive", keys_json(a.positive)}};
    for (const auto& b : engine.input().buttons())
        buttons[b.name] = keys_json(b.keys);
    h.bindings = json{{"axes", axes}, {"buttons", buttons}}.dump();
    // Text is wrapped in double quotes so that its type survives: the text 12 gets quotes and the
    // number 12 stays bare, which is how apply_set tells them apart on replay.
    for (const auto& [key, value] : engine.store().values()) {
        if (const int* i = std::get_if<int>(&value))
            h.store.emplace_back(key, std::to_string(*i));
        else
            h.store.emplace_back(key, "\"" + std::get<std::string>(value) + "\"");
    }
    return h;
}

std::string load_first_scene(platform::Engine& engine, const Options& o, RecordingHeader& header) {
    header = header_of(engine, o.seed, o.ads);
    engine.log().clear_kept();
    platform::Status s =
        o.scene_file.empty() ? engine.load_scene_now(o.scene) : engine.load_scene_file_now(o.scene_file);
    if (s) {
        if (!o.scene_file.empty()) {
            std::error_code ec;
            // Made absolute so that a replay started in another working folder finds the same
            // file.
            header.scene_file = std::filesystem::absolute(o.scene_file, ec).string();
        } else {
            header.scene = o.scene;
        }
        return "";
    }
    // The main menu is the fallback, so nothing is left to try when it was itself the scene that
    // failed. After a fallback the header needs no change, because its default scene is already
    // menu_main.
    if (o.scene_file.empty() && o.scene == "menu_main") return s.message();
    platform::Status menu = engine.load_scene_now("menu_main");
    return s.message() + (menu ? "\n(going to the main menu instead)" : "\n" + menu.message());
}

// The two kinds of false differ in error: it is untouched when the first line is not the mark, and
// filled in when a header line is bad. Values gather in h and move to out only at the end, so a
// failed parse leaves out as it was.
bool parse_recording_header(const std::string& text, RecordingHeader& out, std::string& error) {
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line != kRecordingMark) return false;
    RecordingHeader h;
    int n = 1;
    auto bad = [&](const std::string& what) {
        error = "line " + std::to_string(n) + ": " + what;
        return false;
    };
    // Goes through the whole text, not just the top, because the frames line comes last. Input
    // lines lack the leading "# " and are skipped, but they still count towards the line number in
    // an error.
    while (std::getline(in, line)) {
        ++n;
        if (line.rfind("# ", 0) != 0) continue;
        std::string rest = line.substr(2);
        size_t space = rest.find(' ');
        std::string key = rest.substr(0, space);
        std::string value = space == std::string::npos ? "" : rest.substr(space + 1);
        if (key == "seed") {
            char* end = nullptr;
            unsigned long long v = std::strtoull(value.c_str(), &end, 10);
            if (value.empty() || *end != '\0') return bad("seed: expected a whole number");
            h.seed = v;
        } else if (key == "fps") {
            char* end = nullptr;
            double v = std::strtod(value.c_str(), &end);
            // Written as a negated range so that NaN, for which both comparisons are false, is
            // refused too.
            if (value.empty() || *end != '\0' || !(v >= 1 && v <= 1000))
                return bad("fps: expected 1 to 1000");
            h.fps = static_cast<float>(v);
        } else if (key == "platform") {
            platform::Platform p;
            if (!platform::parse_platform(value, p)) return bad("platform: expected android, ios or desktop");
            h.platform = value;
        } else if (key == "scene") {
            if (value.empty()) return bad("scene: expected a scene name");
            h.scene = value;
        } else if (key == "scene-file") {
            if (value.empty()) return bad("scene-file: expected a path");
            h.scene_file = value;
        } else if (key == "size") {
            if (!parse_size(value, h.width, h.height)) return bad("size: expected WIDTHxHEIGHT");
        } else if (key == "ads") {
            std::istringstream words(value);
            std::string mode, how;
            words >> mode >> how;
            if (mode != "complete" && mode != "skip" && mode != "fail" && mode != "noload")
                return bad("ads: expected complete, skip, fail or noload");
            h.ads = mode;
            // Replaces the field's default of true: an ads line without the second word means the
            // ads did not wait.
            h.interactive_ads = how == "interactive";
        } else if (key == "network") {
            if (value != "online" && value != "offline") return bad("network: expected online or offline");
            h.offline = value == "offline";
        } else if (key == "bindings") {
            json j = json::parse(value, nullptr, false);
            if (!j.is_object()) return bad("bindings: expected a JSON object");
            h.bindings = value;
        } else if (key == "store") {
            json j = json::parse(value, nullptr, false);
            if (!j.is_array() || j.size() != 2 || !j[0].is_string() ||
                !(j[1].is_number_integer() || j[1].is_string()))
                return bad("store: expected [\"key\", int or text]");
            // Puts the value back into the --set form that apply_set takes. Store lines add up,
            // while for the other settings a later line replaces an earlier one.
            if (j[1].is_string())
                h.store.emplace_back(j[0].get<std::string>(), "\"" + j[1].get<std::string>() + "\"");
            else
                h.store.emplace_back(j[0].get<std::string>(), std::to_string(j[1].get<long long>()));
        } else if (key == "frames") {
            char* end = nullptr;
            unsigned long long v = std::strtoull(value.c_str(), &end, 10);
            if (value.empty() || *end != '\0') return bad("frames: expected a whole number");
            h.frames = v;
        }
        // Other comments are the player's or a later version's: left alone.
        h.present.push_back(key);
    }
    out = std::move(h);
    return true;
}

bool Recorder::open(const std::string& path, const RecordingHeader& h, std::string& error) {
    out_.open(path, std::ios::binary | std::ios::trunc);
    if (!out_) {
        error = "--record: cannot write '" + path + "'";
        return false;
    }
    out_ << kRecordingMark << "\n"
         << "# Replay: starhop --headless --input THIS_FILE --dump FILE (the lines below set the run)\n"
         << "# seed " << h.seed << "\n"
         << "# fps " << exact(h.fps) << "\n"
         << "# platform " << h.platform << "\n";
    if (!h.scene_file.empty())
        out_ << "# scene-file " << h.scene_file << "\n";
    else
        out_ << "# scene " << h.scene << "\n";
    out_ << "# size " << h.width << "x" << h.height << "\n"
         << "# ads " << h.ads << (h.interactive_ads ? " interactive" : "") << "\n"
         << "# network " << (h.offline ? "offline" : "online") << "\n";
    if (!h.bindings.empty()) out_ << "# bindings " << h.bindings << "\n";
    for (const auto& [key, value] : h.store) {
        // Undoes the quoting so that JSON carries the type: a quoted "12" is written as
        // ["key","12"] and a bare 12 as ["key",12]. JSON escaping also keeps text with a line
        // break on one line.
        bool text = value.size() >= 2 && value.front() == '"' && value.back() == '"';
        json v = text ? json(value.substr(1, value.size() - 2)) : json(std::stoll(value));
        out_ << "# store " << json::array({key, v}).dump() << "\n";
    }
    out_.flush();
    return static_cast<bool>(out_);
}

void Recorder::flush_move() {
    if (!move_held_) return;
    move_held_ = false;
    out_ << move_frame_ << " " << move_line_ << "\n";
    out_.flush();
}

void Recorder::line(uint64_t frame, const std::string& rest) {
    if (!out_.is_open()) return;
    // The held move is older than this line, and a press replayed before it would find the pointer
    // in the wrong place.
    flush_move();
    // Flushed line by line: a crash keeps everything up to it, which is what a bug report needs.
    out_ << frame << " " << rest << "\n";
    out_.flush();
}

void Recorder::key(uint64_t frame, platform::Key k, bool down) {
    line(frame, std::string(down ? "press " : "release ") + platform::key_name(k));
}

void Recorder::stick(uint64_t frame, Vec2 v) {
    line(frame, "stick " + exact(v.x) + " " + exact(v.y));
}

// The y is flipped: on a screen 720 high, a point 100.25 from the bottom is written as 619.75. Id
// 0 is left off the line.
void Recorder::pointer(uint64_t frame, PointerPhase phase, int id, Vec2 screen, int screen_h) {
    const char* what = phase == PointerPhase::Down ? "down" : phase == PointerPhase::Move ? "move" : "up";
    // From the top, in double: the replay turns it back into this very float.
    double from_top = static_cast<double>(screen_h) - static_cast<double>(screen.y);
    std::string rest = std::string("pointer ") + what + " " + exact(screen.x) + " " + exact(from_top);
    if (id != 0) rest += " " + std::to_string(id);
    if (phase != PointerPhase::Move) {
        line(frame, rest);
        return;
    }
    if (!out_.is_open()) return;
    // A held move is replaced only by a later one of the same pointer in the same frame. Three
    // mouse moves in frame 12 leave one line, the last; a move of touch 1 in between writes the
    // held one out first.
    if (move_held_ && (move_pointer_ != id || move_frame_ != frame)) flush_move();
    move_held_ = true;
    move_pointer_ = id;
    move_frame_ = frame;
    move_line_ = rest;
}

void Recorder::scene(uint64_t frame, const std::string& name) {
    line(frame, "scene " + name);
}

// The held move must go out before the count, which is the last line. Closing makes is_open false,
// so a second finish or a late event writes nothing.
void Recorder::finish(uint64_t frames) {
    if (!out_.is_open()) return;
    flush_move();
    out_ << "# frames " << frames << "\n";
    out_.close();
}

}  // namespace starhop::app
