// Running the built game binary headless from tests, and reading what it writes.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/logged.h"
#include "support/scratch.h"

namespace starhop::test {

struct HeadlessResult {
    int exit_code = -1;
    std::string output;  // standard output and standard error together
};

// Runs the game binary with exactly these (shell-quoted) arguments.
inline HeadlessResult run_starhop(const std::string& args) {
    std::string cmd = std::string(STARHOP_BINARY) + " " + args + " 2>&1";
    HeadlessResult r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        r.output.append(buf, n);
    int status = pclose(p);
    r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

inline std::string read_file(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// What a helper returns when what was asked for is not there (after reporting it as a failure): a
// null value, so a test that goes on reading from it fails again (reading a key of it throws)
// rather than reading past the end of an object.
inline const nlohmann::json& no_value() {
    static const nlohmann::json none;
    return none;
}

// The parsed file, or a discarded JSON value when it is missing or not JSON.
inline nlohmann::json read_json(const std::filesystem::path& p) {
    return nlohmann::json::parse(read_file(p), nullptr, false);
}

// A headless run of a scene with an input script, dumped after each of `frames` (the last one is
// the length of the run).
struct SceneRun {
    HeadlessResult result;
    std::map<int, nlohmann::json> dumps;
    // The dump after `frame` frames; a failure, and no_value(), when the run wrote none.
    const nlohmann::json& at(int frame) const {
        auto it = dumps.find(frame);
        if (it != dumps.end() && it->second.is_object()) return it->second;
        ADD_FAILURE() << "no dump at frame " << frame << " (the run exited with " << result.exit_code << ")\n"
                      << result.output;
        return no_value();
    }
};

// `args` names the scene and anything else (--scene w1_1 --offline --set ...); the game's own
// content is used unless `args` names another with --content.
inline SceneRun play_scene(const std::string& args, const std::string& script, const std::vector<int>& frames,
                           const ScratchDir& dir) {
    SceneRun run;
    if (frames.empty()) return run;
    std::filesystem::path input = dir / "input.txt";
    std::ofstream(input) << script;
    std::filesystem::path dump = dir / "d.json";
    std::string at;
    for (size_t i = 0; i + 1 < frames.size(); ++i)
        at += (i ? "," : "") + std::to_string(frames[i]);
    std::string content = args.find("--content") == std::string::npos
                              ? std::string(" --content ") + STARHOP_SOURCE_CONTENT
                              : "";
    run.result = run_starhop("--headless" + content + " " + args + " --frames " +
                             std::to_string(frames.back()) + " --input " + input.string() + " --dump " +
                             dump.string() + (at.empty() ? "" : " --dump-at " + at));
    if (run.result.exit_code != 0) return run;
    for (size_t i = 0; i < frames.size(); ++i) {
        std::filesystem::path f =
            i + 1 < frames.size() ? dir / ("d." + std::to_string(frames[i]) + ".json") : dump;
        run.dumps[frames[i]] = read_json(f);
    }
    return run;
}

// The dumped object with this path, else the first with this name (a test failure, and
// no_value(), when there is none).
inline const nlohmann::json& dumped_object(const nlohmann::json& dump, const std::string& path_or_name) {
    if (!dump.is_object() || !dump.contains("objects")) {
        ADD_FAILURE() << "no objects in the dump";
        return no_value();
    }
    for (const auto& o : dump["objects"]) {
        if (o.value("path", "") == path_or_name) return o;
    }
    for (const auto& o : dump["objects"]) {
        if (o.value("name", "") == path_or_name) return o;
    }
    ADD_FAILURE() << "no object " << path_or_name;
    return no_value();
}

// The dumped fields of behaviour `cls` on the object with this path or name (a test failure, and
// no_value(), when either is missing).
inline const nlohmann::json& dumped_behaviour(const nlohmann::json& dump, const std::string& path_or_name,
                                              const std::string& cls) {
    const nlohmann::json& o = dumped_object(dump, path_or_name);
    if (!o.is_object()) return no_value();
    if (!o.contains("behaviours") || !o["behaviours"].contains(cls)) {
        ADD_FAILURE() << path_or_name << " has no " << cls;
        return no_value();
    }
    return o["behaviours"][cls];
}

// Frames at which the sound manager played the clip named by its field `clip_field`: the clips are
// content, so tests read them from the manager (in `level`, a dump taken while the level ran)
// rather than naming them; the sounds are those listed in `dump`.
inline std::vector<int> sound_frames(const nlohmann::json& level, const nlohmann::json& dump,
                                     const std::string& clip_field) {
    const nlohmann::json& manager = dumped_behaviour(level, "sound_manager", "Sc_sound_manager");
    std::vector<int> out;
    if (!manager.is_object()) return out;
    if (!manager.contains(clip_field)) {
        ADD_FAILURE() << "the sound manager has no field " << clip_field;
        return out;
    }
    for (const auto& s : dump["sounds"]) {
        if (s["object"] == "sound_manager" && s["clip"] == manager[clip_field])
            out.push_back(s["frame"].get<int>());
    }
    return out;
}

}  // namespace starhop::test
