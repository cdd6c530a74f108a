// Offscreen drawing of the current frame into a PNG file (headless screenshots).
#pragma once

#include <string>

namespace starhop::platform {

class Engine;

// Draws the scene as the window would at width x height and writes a PNG. False with a message
// when the drawing layer is not built in.
bool write_screenshot(Engine& engine, const std::string& path, int width, int height, std::string& error);

}  // namespace starhop::platform
