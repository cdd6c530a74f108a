/*
 * Builds the window's settings by layering a player's JSON file over defaults the caller passes
 * in. read_window_settings checks the file on disk and hands its text to parse_window_settings,
 * which changes a by-value copy setting by setting and returns it. A failure of the whole file
 * returns the defaults as given, while a bad entry costs only that entry. Problems travel as text
 * lines in the caller's notes vector.
 */
#include "app/window_settings.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/content/json_file.h"

namespace starhop::app {

namespace fs = std::filesystem;
using nlohmann::json;
using platform::Key;

namespace {

constexpr std::uintmax_t kMaxSettingsBytes = 64 * 1024;
// Valid names past this count are dropped without a note: a list of ten valid names keeps the
// first eight.
constexpr size_t kMaxKeysPerBinding = 8;

// Key names from a list; bad entries are noted and skipped. False when nothing usable is left.
bool read_keys(const json& j, const std::string& where, std::vector<Key>& out,
               std::vector<std::string>& notes) {
    if (!j.is_array()) {
        notes.push_back(where + ": expected a list of key names such as [\"space\", \"z\"]");
        return false;
    }
    // Keys collect in a local list so that out stays untouched unless at least one name is usable.
    std::vector<Key> keys;
    for (const auto& k : j) {
        Key key;
        if (!k.is_string() || !platform::parse_key(k.get<std::string>(), key)) {
            notes.push_back(where + ": unknown key " + platform::clip_json(k, 40) +
                            " (see docs/controls.md)");
            continue;
        }
        if (keys.size() < kMaxKeysPerBinding) keys.push_back(key);
    }
    // An empty list ends here too, without a note, so [] keeps the default keys and does not
    // unbind the control.
    if (keys.empty()) return false;
    // Replaces the old keys wholesale; the player's list is not merged with the defaults.
    out = std::move(keys);
    return true;
}

}  // namespace

std::string data_folder() {
    fs::path base;
    // An empty variable counts as unset, so XDG_DATA_HOME="" falls through to HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = fs::path(home) / ".local" / "share";
    } else {
        return {};
    }
    fs::path dir = base / "starhop";
    std::error_code ec;
    // The error code overload does not throw on filesystem errors. The code is not examined, so
    // the path comes back even when the folder could not be created.
    fs::create_directories(dir, ec);
    return dir.string();
}

WindowSettings parse_window_settings(const std::string& text, const std::string& file, WindowSettings s,
                                     std::vector<std::string>& notes) {
    json j;
    std::string where, what;
    if (!platform::parse_json_text(text, j, where, what, 16)) {
        notes.push_back(file + ": " + where + ": " + what + "; the settings file is ignored");
        return s;
    }
    if (!j.is_object()) {
        notes.push_back(file + ": not a JSON object; the settings file is ignored");
        return s;
    }
    // Puts the file name in front and shortens the setting's path, which can contain names of any
    // length typed by the player.
    auto note = [&](const std::string& where, const std::string& what) {
        notes.push_back(file + ": " + platform::clip(where, 120) + ": " + what);
    };
    for (const auto& [key, value] : j.items()) {
        if (key == "version") {
            // A different version is only noted; the remaining settings still apply.
            if (value != 1) note("version", "expected 1");
        } else if (key == "fullscreen" || key == "vsync") {
            if (!value.is_boolean()) {
                note(key, "expected true or false");
                continue;
            }
            (key == "fullscreen" ? s.fullscreen : s.vsync) = value.get<bool>();
        } else if (key == "scaling") {
            // Comparing a json value with a string is false for other types, so "scaling": 3
            // reaches the note without a type check.
            if (value == "integer")
                s.integer_scaling = true;
            else if (value == "smooth")
                s.integer_scaling = false;
            else
                note(key, "expected \"smooth\" or \"integer\"");
        } else if (key == "input") {
            if (!value.is_object()) {
                note(key, "expected {\"axes\": {...}, \"buttons\": {...}}");
                continue;
            }
            for (const auto& [part, entries] : value.items()) {
                if (part != "axes" && part != "buttons") {
                    note("input." + part, "unknown; expected \"axes\" or \"buttons\"");
                    continue;
                }
                if (!entries.is_object()) {
                    note("input." + part, "expected an object by name");
                    continue;
                }
                for (const auto& item : entries.items()) {
                    // C++17 lambdas cannot capture structured bindings, so name is an ordinary
                    // reference that the find_if lambdas below can capture.
                    const std::string& name = item.key();
                    const json& binding = item.value();
                    std::string where = "input." + part + "." + name;
                    if (part == "buttons") {
                        auto it =
                            std::find_if(s.buttons.begin(), s.buttons.end(),
                                         [&](const platform::ButtonBinding& b) { return b.name == name; });
                        // Only buttons already in the defaults can be rebound; the file cannot add
                        // new ones.
                        if (it == s.buttons.end()) {
                            note(where, "the game has no such button");
                            continue;
                        }
                        // The result can be ignored because a failed read leaves the keys as they
                        // were. read_keys writes its notes directly, so the file name is added
                        // here instead of by note().
                        read_keys(binding, file + ": " + where, it->keys, notes);
                        continue;
                    }
                    auto it = std::find_if(s.axes.begin(), s.axes.end(),
                                           [&](const platform::AxisBinding& a) { return a.name == name; });
                    if (it == s.axes.end()) {
                        note(where, "the game has no such axis");
                        continue;
                    }
                    if (!binding.is_object()) {
                        note(where, "expected {\"negative\": [...], \"positive\": [...]}");
                        continue;
                    }
                    // Each side is replaced on its own: an axis entry with only "negative" keeps
                    // the default "positive" keys.
                    for (const auto& [side, keys] : binding.items()) {
                        if (side == "negative")
                            read_keys(keys, file + ": " + where + ".negative", it->negative, notes);
                        else if (side == "positive")
                            read_keys(keys, file + ": " + where + ".positive", it->positive, notes);
                        else
                            note(where + "." + side, "unknown; expected \"negative\" or \"positive\"");
                    }
                }
            }
        } else {
            note(key, "unknown setting");
        }
    }
    return s;
}

WindowSettings read_window_settings(const std::string& path, WindowSettings base,
                                    std::vector<std::string>& notes) {
    std::error_code ec;
    // With the error code overload, a failed lookup also yields false, so a path that cannot be
    // examined gives the defaults quietly, like a missing file.
    if (path.empty() || !fs::exists(path, ec)) return base;
    if (!fs::is_regular_file(path, ec)) {
        notes.push_back(path + ": not a file; ignored");
        return base;
    }
    // Checked before reading, so an oversized file is not loaded into memory. Exactly 65536 bytes
    // still passes; 65537 does not.
    std::uintmax_t size = fs::file_size(path, ec);
    if (ec || size > kMaxSettingsBytes) {
        notes.push_back(path + ": larger than 64 KiB; ignored");
        return base;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        notes.push_back(path + ": cannot be read; ignored");
        return base;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return parse_window_settings(ss.str(), path, std::move(base), notes);
}

}  // namespace starhop::app
