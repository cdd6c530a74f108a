// Runs the game: the headless runner and the shared set-up of an engine from the options.
#pragma once

#include <memory>
#include <string>

#include "app/options.h"

namespace starhop::platform {
class Engine;
}

namespace starhop::app {

enum ExitCode { kExitOk = 0, kExitBadArguments = 2, kExitContentError = 3 };

// The content folder: --content, else ./content, else the one next to the executable, else the
// source tree's.
std::string find_content_root(const Options& o, const char* argv0);

// Builds an engine from the options: project settings, store (with --set values), network, ads,
// seed, frame rate and platform. On failure returns null with the exit code and message.
std::unique_ptr<platform::Engine> make_engine(const Options& o, const std::string& content, bool headless,
                                              int& exit_code, std::string& error);

// Stores a --set value: digits with an optional minus sign as int, anything else (quotes removed) as text.
void apply_set(platform::Engine& engine, const std::string& key, const std::string& value);

// The options of a run whose input script is a recording: the header's settings wherever the
// command line does not name the flag (its store goes before any --set). False with a message when
// the header is bad; `o` stays as it was when the script is no recording.
bool apply_recording_header(const std::string& script_text, Options& o, bool& interactive_ads,
                            std::string& bindings, std::string& error);

int run_headless(const Options& o, const std::string& content);

}  // namespace starhop::app
