// Command-line options of the starhop executable (see docs/headless.md).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace starhop::app {

struct Options {
    bool headless = false;
    bool help = false;
    bool version = false;
    std::string scene = "menu_main";
    std::string scene_file;
    std::string content;  // empty: found next to the executable or in the working folder
    uint64_t frames = 60;
    std::string input_file;
    std::string save;  // empty: the user's data folder (windowed) or memory (headless)
    std::vector<std::pair<std::string, std::string>> sets;
    bool offline = false;
    std::string ads = "complete";
    uint64_t seed = 1;
    bool seed_given = false;
    float fps = 0;  // 0: the project's frame rate
    std::string dump;
    std::vector<uint64_t> dump_at;
    std::string log;
    std::string screenshot;
    std::vector<uint64_t> screenshot_at;
    int width = 1280;
    int height = 720;
    std::string platform;  // empty: the project's
    bool fullscreen = false;
    std::string record;  // window: the input script to write
    // The flags named on the command line ("--seed" ...): a recording's header fills in the rest.
    std::vector<std::string> given;
    bool was_given(const std::string& flag) const;
};

// Parses argv; on a bad argument returns false with a message that says which and how to fix it.
bool parse_options(int argc, char** argv, Options& out, std::string& error);
std::string usage();

}  // namespace starhop::app
