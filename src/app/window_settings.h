// The player's own settings for the windowed game: a JSON file in the data folder
// ($XDG_DATA_HOME/starhop/settings.json, else ~/.local/share/starhop/settings.json). It may change
// the display and rebind the keys of the project's axes and buttons (docs/controls.md). The file is
// read defensively: anything it gets wrong is noted and left at the default; nothing in it can stop
// the game from starting.
#pragma once

#include <string>
#include <vector>

#include "platform/input.h"

namespace starhop::app {

struct WindowSettings {
    bool fullscreen = false;
    bool integer_scaling = false;  // "scaling": "integer" (whole multiples only) or "smooth"
    bool vsync = true;
    // The bindings to use: the project's with the player's replacements applied.
    std::vector<platform::AxisBinding> axes;
    std::vector<platform::ButtonBinding> buttons;
};

// The data folder (created when missing); empty when there is no home to put it in.
std::string data_folder();

// Applies settings text over `base`; every problem becomes a line in `notes`.
WindowSettings parse_window_settings(const std::string& text, const std::string& file, WindowSettings base,
                                     std::vector<std::string>& notes);
// Reads the file when it exists (a missing file is not a problem).
WindowSettings read_window_settings(const std::string& path, WindowSettings base,
                                    std::vector<std::string>& notes);

}  // namespace starhop::app
