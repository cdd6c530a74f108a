// Offscreen drawing of the current frame into a PNG file (headless screenshots).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace starhop::platform {

class Engine;

// Draws the scene as the window would at width x height and writes a PNG. False with a message
// when the drawing layer is not built in.
bool write_screenshot(Engine& engine, const std::string& path, int width, int height, std::string& error);

// Writes 8-bit pixels stored as B, G, R, A bytes (rows `stride` bytes apart) as an RGBA PNG, at
// zlib's fastest level: tests and runs take many screenshots, and the picture is the same at any
// level. False with a message naming the file when it cannot be written.
bool write_png_bgra(const std::string& path, int width, int height, const uint8_t* pixels, size_t stride,
                    std::string& error);

}  // namespace starhop::platform
