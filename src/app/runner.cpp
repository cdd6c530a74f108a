/*
 * Builds an engine from the options and runs the game without a window. run_headless first merges
 * a recording's header into a copy of the options, since make_engine needs the seed, frame rate
 * and store values from it. Then it sets the bindings, parses the script, installs it as the input
 * feeder and loads the scene. After that it runs the asked number of frames and writes dumps and
 * screenshots along the way and at the end. The windowed game starts from make_engine too, with
 * headless false.
 */
#include "app/runner.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/dump.h"
#include "app/input_script.h"
#include "app/recorder.h"
#include "app/window_settings.h"
#include "platform/ads/ad_services.h"
#include "platform/engine.h"
#include "platform/render/screenshot.h"

#ifndef STARHOP_SOURCE_CONTENT
#define STARHOP_SOURCE_CONTENT "content"
#endif

namespace starhop::app {

namespace fs = std::filesystem;
using namespace starhop::platform;

// For an executable in /opt/game/bin the walk tries /opt/game/bin, /opt/game and /opt, and stops
// before the root. With neither the link nor argv0 to go by, exe stays empty and the loop does not
// run.
std::string find_content_root(const Options& o, const char* argv0) {
    if (!o.content.empty()) return o.content;
    if (fs::exists("content/project.json")) return "content";
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec && argv0) exe = fs::absolute(argv0, ec);
    for (fs::path dir = exe.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path()) {
        if (fs::exists(dir / "content" / "project.json")) return (dir / "content").string();
    }
    return STARHOP_SOURCE_CONTENT;
}

void apply_set(Engine& engine, const std::string& key, const std::string& value) {
    // At most ten characters keep std::stoll far from overflow. A value such as 4000000000 passes
    // the digit test, fails the int range below and is stored as text. A lone minus sign is text
    // as well.
    bool is_int = !value.empty() && value.size() <= 10;
    for (size_t i = 0; i < value.size() && is_int; ++i) {
        char c = value[i];
        if (!(c >= '0' && c <= '9') && !(c == '-' && i == 0 && value.size() > 1)) is_int = false;
    }
    if (is_int) {
        long long v = std::stoll(value);
        if (v >= INT32_MIN && v <= INT32_MAX) {
            engine.store().set_int(key, static_cast<int>(v));
            return;
        }
    }
    std::string text = value;
    // One outer pair of quotes comes off, so "12" in quotes is stored as the text 12 and not as a
    // number.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
    engine.store().set_string(key, text);
}

std::unique_ptr<Engine> make_engine(const Options& o, const std::string& content, bool headless,
                                    int& exit_code, std::string& error) {
    if (!fs::is_directory(content)) {
        exit_code = kExitBadArguments;
        error = "content folder '" + content + "' does not exist (use --content DIR)";
        return nullptr;
    }
    EngineConfig cfg;
    cfg.content_root = content;
    cfg.seed = o.seed;
    cfg.keep_log_lines = headless;
    auto engine = std::make_unique<Engine>(cfg);
    if (Status s = engine->load_project(); !s) {
        exit_code = kExitContentError;
        error = s.message();
        return nullptr;
    }
    // Needs the loaded project, whose frame rate applies when the option is 0. At 60 both steps
    // become 1/60 of a second.
    float fps = o.fps > 0 ? o.fps : engine->project().frame_rate;
    engine->time().unscaled_dt = 1.0f / fps;
    engine->time().dt = engine->time().unscaled_dt;
    // The log opens before the store so that a recovery note from the store can still be written
    // to it.
    if (!o.log.empty() && !engine->log().open(o.log)) {
        exit_code = kExitBadArguments;
        error = "--log: cannot write '" + o.log + "'";
        return nullptr;
    }
    // A headless run without --save works in memory and so leaves the player's own store alone.
    std::string save = o.save.empty() ? (headless ? ":memory:" : Store::default_path()) : o.save;
    if (Status s = engine->store().open(save); !s) {
        exit_code = kExitBadArguments;
        error = "--save: " + s.message();
        return nullptr;
    }
    // A refused write is told once, where the player and the log reader look.
    engine->store().on_write_error([e = engine.get()](const std::string& m) {
        // The pointer held here is the engine's own address, which stays the same when the
        // unique_ptr is handed on to the caller.
        std::cerr << "starhop: " << m << "\n";
        e->debug(m);
    });
    if (!engine->store().recovery_note().empty()) {
        std::cerr << "starhop: " << engine->store().recovery_note() << "\n";
        engine->debug(engine->store().recovery_note());
    }
    // Applied after the store has opened, so they override saved values, and in list order, which
    // apply_recording_header relies on.
    for (const auto& [k, v] : o.sets)
        apply_set(*engine, k, v);
    engine->app().set_network_reachable(!o.offline);
    engine->app().set_ad_outcome(o.ads);
    engine->app().set_screen_size(o.width, o.height);
    if (!o.platform.empty()) {
        Platform p;
        if (parse_platform(o.platform, p)) engine->app().set_platform(p);
    }
    exit_code = kExitOk;
    return engine;
}

bool apply_recording_header(const std::string& text, Options& o, bool& interactive_ads, std::string& bindings,
                            std::string& error) {
    RecordingHeader h;
    std::string why;
    if (!parse_recording_header(text, h, why)) {
        // No message means the script is not a recording: a plain input script is accepted and
        // leaves the options as given.
        if (why.empty()) return true;
        error = why;
        return false;
    }
    // A header line sets its option unless the command line names the flag.
    auto use = [&](const char* key, const char* flag) { return h.has(key) && !o.was_given(flag); };
    if (use("seed", "--seed")) o.seed = h.seed;
    if (use("fps", "--fps")) o.fps = h.fps;
    if (use("platform", "--platform")) o.platform = h.platform;
    // The two scene options are one choice. Naming either on the command line drops both header
    // lines; otherwise both fields are copied, so an empty scene_file clears one left in o.
    if ((h.has("scene") || h.has("scene-file")) && !o.was_given("--scene") && !o.was_given("--scene-file")) {
        o.scene = h.scene;
        o.scene_file = h.scene_file;
    }
    if (use("size", "--size")) {
        o.width = h.width;
        o.height = h.height;
    }
    if (use("ads", "--ads")) o.ads = h.ads;
    if (use("network", "--offline")) o.offline = h.offline;
    if (use("frames", "--frames")) o.frames = h.frames;
    std::vector<std::pair<std::string, std::string>> sets = h.store;
    // With the recorded values in front, a --set for the same key is applied after them and wins.
    sets.insert(sets.end(), o.sets.begin(), o.sets.end());
    o.sets = std::move(sets);
    // The header's default is true, so without the check for an ads line a script that has none
    // would leave ads waiting for a player who is not there.
    interactive_ads = h.has("ads") && h.interactive_ads;
    bindings = h.bindings;
    return true;
}

int run_headless(const Options& given, const std::string& content) {
    Options o = given;
    bool interactive_ads = false;
    std::string bindings;
    std::string text;  // read once, within the script's size cap (a pipe or /dev/zero must end)
    if (!o.input_file.empty()) {
        if (Status s = InputScript::read(o.input_file, text); !s) {
            std::cerr << "starhop: " << s.message() << "\n";
            return kExitBadArguments;
        }
        std::string why;
        if (!apply_recording_header(text, o, interactive_ads, bindings, why)) {
            std::cerr << "starhop: " << o.input_file << ": " << why << "\n";
            return kExitBadArguments;
        }
    }
    int code = 0;
    std::string error;
    std::unique_ptr<Engine> engine = make_engine(o, content, true, code, error);
    if (!engine) {
        std::cerr << "starhop: " << error << "\n";
        return code;
    }
    // A recorded run: the ads waited for the player, and the keys were the player's.
    engine->ads().set_interactive(interactive_ads);
    if (!bindings.empty()) {
        // The recorded bindings are wrapped as the text of a settings file, so the parser for the
        // player's settings reads them over the project's own.
        WindowSettings base;
        base.axes = engine->project().axes;
        base.buttons = engine->project().buttons;
        std::vector<std::string> notes;
        WindowSettings s = parse_window_settings("{\"input\": " + bindings + "}", o.input_file, base, notes);
        for (const std::string& n : notes)
            std::cerr << "starhop: " << n << "\n";
        if (!base.axes.empty() || !base.buttons.empty()) engine->input().set_bindings(s.axes, s.buttons);
    }
    InputScript script;
    if (!o.input_file.empty()) {
        if (Status s = script.parse(text, o.input_file); !s) {
            std::cerr << "starhop: " << s.message() << "\n";
            return kExitBadArguments;
        }
    }
    // Holds script by reference, so script must stay alive for as long as frames are run.
    engine->set_input_feeder([&script](Engine& e, uint64_t frame) { script.apply(e, frame); });

    Status loaded =
        o.scene_file.empty() ? engine->load_scene_now(o.scene) : engine->load_scene_file_now(o.scene_file);
    if (!loaded) {
        std::cerr << "starhop: " << loaded.message() << "\n";
        return kExitContentError;
    }

    auto write_outputs = [&](const std::string& dump_path, const std::string& shot_path) -> bool {
        std::string err;
        if (!dump_path.empty() && !write_dump(*engine, dump_path, err)) {
            std::cerr << "starhop: " << err << "\n";
            return false;
        }
        if (!shot_path.empty() && !write_screenshot(*engine, shot_path, o.width, o.height, err)) {
            std::cerr << "starhop: " << err << "\n";
            return false;
        }
        return true;
    };
    // For out/state.json at frame 120 this gives out/state.120.json.
    auto suffixed = [](const std::string& path, uint64_t frame) {
        fs::path p(path);
        std::string ext = p.extension().string();
        std::string stem =
            p.parent_path().empty() ? p.stem().string() : (p.parent_path() / p.stem()).string();
        return stem + "." + std::to_string(frame) + ext;
    };
    size_t reported_errors = 0;
    for (uint64_t f = 0; f < o.frames; ++f) {
        engine->run_frame();
        // Starts from the last reported index, so an error is printed once and not again after
        // each frame.
        for (; reported_errors < engine->load_errors().size(); ++reported_errors) {
            std::cerr << "starhop: " << engine->load_errors()[reported_errors] << "\n";
        }
        uint64_t done = engine->time().frame;
        bool dump_now = std::find(o.dump_at.begin(), o.dump_at.end(), done) != o.dump_at.end();
        bool shot_now =
            std::find(o.screenshot_at.begin(), o.screenshot_at.end(), done) != o.screenshot_at.end();
        if (dump_now || shot_now) {
            if (!write_outputs(dump_now ? suffixed(o.dump, done) : "",
                               shot_now ? suffixed(o.screenshot, done) : "")) {
                return kExitBadArguments;
            }
        }
    }
    // The final state goes to the plain paths, even when the last frame also got a numbered file
    // or when no frame ran.
    if (!write_outputs(o.dump, o.screenshot)) return kExitBadArguments;
    return kExitOk;
}

}  // namespace starhop::app
