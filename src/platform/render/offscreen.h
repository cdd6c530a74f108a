// Drawing without a window: the frame goes into a software surface (headless screenshots, tests
// and benchmarks), through the same draw list and drawer as the window.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace starhop::platform {

class Engine;
class DrawList;

struct Pixel {
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

class OffscreenRenderer {
  public:
    OffscreenRenderer(int width, int height);
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    // False (with a message) when the surface could not be made.
    bool ok() const;
    const std::string& error() const;
    int width() const { return width_; }
    int height() const { return height_; }

    // Draws the engine's current frame, its screen fitted into this surface.
    void draw(Engine& engine);
    // Plays back a draw list built elsewhere.
    void draw(Engine& engine, const DrawList& list);
    // The colour at a pixel from the top left (zero outside).
    Pixel pixel(int x, int y) const;
    bool save_png(const std::string& path, std::string& error) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int width_;
    int height_;
};

}  // namespace starhop::platform
