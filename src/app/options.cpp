/*
 * Turns the command line into an Options value and supplies the help text. parse_options first
 * splits "--flag=value" into two words, then walks the words once to fill the fields, and last
 * checks the rules that involve more than one flag. It stops at the first problem with a message
 * in error, leaving the options partly filled, so they must not be used after a false result. A
 * repeated flag replaces its earlier value, except --set, which adds another entry.
 */
#include "app/options.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace starhop::app {

namespace {

// Accepts digits only, so signs, spaces and empty text fail. The largest value, eighteen nines, is
// below the 64-bit limit, so stoull cannot overflow.
bool parse_u64(const std::string& s, uint64_t& out) {
    if (s.empty() || s.size() > 18) return false;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
    }
    out = std::stoull(s);
    return true;
}

// "10,20" gives 10 and 20, in the order written and with duplicates kept. An empty item, as in
// "10,,20", fails, and so does empty text. The list is cleared first, so repeating the flag does
// not add to the earlier frames.
bool parse_list(const std::string& s, std::vector<uint64_t>& out) {
    std::stringstream ss(s);
    std::string item;
    out.clear();
    while (std::getline(ss, item, ',')) {
        uint64_t v;
        if (!parse_u64(item, v)) return false;
        out.push_back(v);
    }
    return !out.empty();
}

}  // namespace

// Tells a flag the user typed from a field that merely holds its default. The name is passed with
// its dashes and without a value: "--seed=5" is found as "--seed".
bool Options::was_given(const std::string& flag) const {
    return std::find(given.begin(), given.end(), flag) != given.end();
}

// This text is kept by hand, so a flag added to parse_options needs its line here as well.
std::string usage() {
    return R"(Usage: starhop [options]

Plays Starhop in a window; with --headless runs with no window and no sound device.

  --headless              run without a window, frame by frame, then write the outputs
  --scene NAME            first scene (default menu_main)
  --scene-file PATH       load this scene file first (its scene name is the file's stem)
  --content DIR           content folder (default: ./content or the one next to the program)
  --frames N              headless: run N frames, then write the outputs and exit (default 60)
  --input FILE            headless: scripted input timeline (see docs/headless.md); a
                          recording also sets the run (seed, first scene, store ...)
  --record FILE           window: write the player's input as an input script that
                          replays the game headless
  --save PATH             progress store file (':memory:' keeps it in memory;
                          default: the user's data folder, or memory when headless)
  --set KEY=VALUE         store KEY before the first scene (repeatable); digits with an optional
                          minus sign store an int, anything else text; KEY="001" stores text 001
  --offline               the network is not reachable
  --ads MODE              simulated ad outcome: complete, skip, fail or noload (default complete)
  --seed N                random seed (default 1)
  --fps N                 frames per second of the fixed frame time (default: the project's, 60)
  --platform NAME         android, ios or desktop (default: the project's, android)
  --dump FILE             write the final state as JSON (the window: when it closes)
  --dump-at F1,F2,...     headless: also write FILE.F1.json ... after those frames
  --log FILE              write the debug log ('-' for standard error)
  --screenshot FILE       headless: PNG of the last frame
  --screenshot-at F1,...  headless: also FILE.F1.png ... after those frames
  --size WxH              screenshot or window size (default 1280x720)
  --fullscreen            start the window in full screen
  --help                  show this help
  --version               show the version

Exit codes: 0 done, 2 bad arguments, 3 content error.
)";
}

bool parse_options(int argc, char** argv, Options& o, std::string& error) {
    // "--flag=value" is the same as "--flag value".
    std::vector<std::string> args;
    // Starts at 1 to skip the program's own name.
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        size_t eq = a.find('=');
        // Only words that begin with "--" are split, so the KEY=VALUE after a separate --set stays
        // whole. The cut is at the first '=', which turns "--set=KEY=VALUE" into "--set" and
        // "KEY=VALUE".
        if (a.rfind("--", 0) == 0 && eq != std::string::npos) {
            args.push_back(a.substr(0, eq));
            // The value becomes a word of its own, so a flag that takes none fails on it:
            // "--headless=1" ends with the unknown argument '1'.
            args.push_back(a.substr(eq + 1));
        } else {
            args.push_back(a);
        }
    }
    const int n = static_cast<int>(args.size());
    // Moves the loop's index onto the value, so the loop does not read it again as a flag. The
    // word is taken as it stands, even with a leading dash, which is what lets "--log -" work.
    auto need = [&](int& i, const std::string& flag, std::string& value) {
        if (i + 1 >= n) {
            error = flag + " needs a value (see --help)";
            return false;
        }
        value = args[static_cast<size_t>(++i)];
        return true;
    };
    for (int i = 0; i < n; ++i) {
        const std::string a = args[static_cast<size_t>(i)];
        std::string v;
        // Flags are noted before they are checked. Their values do not reach this line, since need
        // has already stepped over them.
        if (a.rfind("--", 0) == 0) o.given.push_back(a);
        // Help and version only set a field here and the loop goes on, so a wrong argument
        // elsewhere on the line is still reported instead of the help.
        if (a == "--headless")
            o.headless = true;
        else if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--version")
            o.version = true;
        else if (a == "--offline")
            o.offline = true;
        else if (a == "--fullscreen")
            o.fullscreen = true;
        else if (a == "--scene") {
            if (!need(i, a, o.scene)) return false;
            // need accepts an empty word, as "--scene=" produces, so emptiness is tested here.
            if (o.scene.empty()) {
                error = "--scene needs a scene name, such as menu_main or w1_1";
                return false;
            }
        } else if (a == "--scene-file") {
            if (!need(i, a, o.scene_file)) return false;
        } else if (a == "--content") {
            if (!need(i, a, o.content)) return false;
        } else if (a == "--frames") {
            if (!need(i, a, v)) return false;
            if (!parse_u64(v, o.frames)) {
                error = "--frames expects a whole number of frames, got '" + v + "'";
                return false;
            }
        } else if (a == "--input") {
            if (!need(i, a, o.input_file)) return false;
        } else if (a == "--save") {
            if (!need(i, a, o.save)) return false;
            // The form with an error code does not throw. A path that does not exist is simply not
            // a folder, so a new store file passes.
            if (std::error_code ec; std::filesystem::is_directory(o.save, ec)) {
                error = "--save expects a store file, got the folder '" + o.save + "'";
                return false;
            }
        } else if (a == "--set") {
            if (!need(i, a, v)) return false;
            // The first '=' ends the key, so "a=b=c" stores "b=c" under a. The key may not be
            // empty, but the value may.
            size_t eq = v.find('=');
            if (eq == std::string::npos || eq == 0) {
                error = "--set expects KEY=VALUE, got '" + v + "'";
                return false;
            }
            o.sets.emplace_back(v.substr(0, eq), v.substr(eq + 1));
        } else if (a == "--ads") {
            if (!need(i, a, o.ads)) return false;
            if (o.ads != "complete" && o.ads != "skip" && o.ads != "fail" && o.ads != "noload") {
                error = "--ads expects complete, skip, fail or noload, got '" + o.ads + "'";
                return false;
            }
        } else if (a == "--seed") {
            if (!need(i, a, v)) return false;
            if (!parse_u64(v, o.seed)) {
                error = "--seed expects a whole number, got '" + v + "'";
                return false;
            }
            // Kept beside the value so that a typed "--seed 1" can be told from the default of 1.
            o.seed_given = true;
        } else if (a == "--fps") {
            if (!need(i, a, v)) return false;
            uint64_t f = 0;
            // Zero is refused because a rate of 0 has no frame time. Whole numbers up to 1000
            // convert to float exactly.
            if (!parse_u64(v, f) || f == 0 || f > 1000) {
                error = "--fps expects a whole number from 1 to 1000, got '" + v + "'";
                return false;
            }
            o.fps = static_cast<float>(f);
        } else if (a == "--platform") {
            if (!need(i, a, o.platform)) return false;
            if (o.platform != "android" && o.platform != "ios" && o.platform != "desktop") {
                error = "--platform expects android, ios or desktop, got '" + o.platform + "'";
                return false;
            }
        } else if (a == "--dump") {
            if (!need(i, a, o.dump)) return false;
        } else if (a == "--record") {
            if (!need(i, a, o.record)) return false;
        } else if (a == "--dump-at") {
            if (!need(i, a, v)) return false;
            if (!parse_list(v, o.dump_at)) {
                error = "--dump-at expects frame numbers separated by commas, such as 10,20, got '" + v + "'";
                return false;
            }
        } else if (a == "--log") {
            if (!need(i, a, o.log)) return false;
        } else if (a == "--screenshot") {
            if (!need(i, a, o.screenshot)) return false;
        } else if (a == "--screenshot-at") {
            if (!need(i, a, v)) return false;
            if (!parse_list(v, o.screenshot_at)) {
                error = "--screenshot-at expects frame numbers separated by commas, got '" + v + "'";
                return false;
            }
        } else if (a == "--size") {
            if (!need(i, a, v)) return false;
            size_t x = v.find('x');
            uint64_t w = 0, h = 0;
            // "1280x720" is cut at the 'x' into 1280 and 720. The missing 'x' must be tested
            // first, because the cuts rely on its position. A missing side or a second 'x' fails
            // the digit check, and the upper limit makes the later casts to int fit.
            if (x == std::string::npos || !parse_u64(v.substr(0, x), w) || !parse_u64(v.substr(x + 1), h) ||
                w < 16 || h < 16 || w > 8192 || h > 8192) {
                error = "--size expects WIDTHxHEIGHT such as 1280x720 (16 to 8192 each), got '" + v + "'";
                return false;
            }
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
        } else {
            // Words without dashes end up here too, as the program takes no plain arguments.
            error = "unknown argument '" + a + "' (see --help)";
            return false;
        }
    }
    // These checks wait until the loop is done because flags may come in any order: --dump-at may
    // stand before --dump.
    if (!o.dump_at.empty() && o.dump.empty()) {
        error = "--dump-at needs --dump FILE to name the files";
        return false;
    }
    if (!o.screenshot_at.empty() && o.screenshot.empty()) {
        error = "--screenshot-at needs --screenshot FILE to name the files";
        return false;
    }
    if (o.headless && !o.record.empty()) {
        error = "--record works in the window only (a headless run's input is its script already)";
        return false;
    }
    if (!o.headless) {
        // The table points at the parsed fields, so a flag is refused by its value being set. Only
        // these two are tested; --frames, for one, passes without an error in a window run.
        const std::pair<const char*, const std::string*> headless_only[] = {{"--input", &o.input_file},
                                                                            {"--screenshot", &o.screenshot}};
        for (const auto& [flag, value] : headless_only) {
            if (!value->empty()) {
                error = std::string(flag) + " works with --headless only";
                return false;
            }
        }
    }
    return true;
}

}  // namespace starhop::app
