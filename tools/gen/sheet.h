// A sprite sheet being generated: named frames packed into one PNG, described by a JSON atlas
// ({"version": 1, "pixels_per_unit": N, "frames": {"name": {"x", "y", "w", "h", "pivot"}}}).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "canvas.h"

namespace gen {

class Sheet {
  public:
    using Draw = std::function<void(Canvas&)>;
    Sheet(std::string name, float pixels_per_unit) : name_(std::move(name)), ppu_(pixels_per_unit) {}

    // A frame of w x h pixels; the drawing sees a canvas clipped to it with (0, 0) at its top left.
    // The pivot is 0..1 from the bottom left.
    Sheet& frame(std::string name, int w, int h, Draw draw, V2 pivot = {0.5f, 0.5f});
    // Rows of frames wrap before this width (a tile set wants a fixed number of columns).
    Sheet& wrap_at(int pixels) {
        wrap_ = pixels;
        return *this;
    }
    // A sheet that is one whole image (a background, a picture): no atlas is written.
    Sheet& whole(int w, int h, Draw draw);

    const std::string& name() const { return name_; }
    bool has_atlas() const { return !whole_; }
    std::vector<std::string> frame_names() const;

    // Renders and encodes: PNG bytes and (for atlases) JSON bytes.
    bool render(std::vector<uint8_t>& png, std::vector<uint8_t>& json, std::string& error) const;

  private:
    struct Frame {
        std::string name;
        int w, h;
        Draw draw;
        V2 pivot;
    };
    std::string name_;
    float ppu_;
    bool whole_ = false;
    int wrap_ = 1024;
    std::vector<Frame> frames_;
};

bool encode_png(const Canvas& cv, std::vector<uint8_t>& out, std::string& error);
// Decodes a PNG and enlarges it `scale` times over a sky-blue ground (for looking at sheets).
bool enlarge(const std::vector<uint8_t>& png, int scale, Canvas& out, std::string& error);

}  // namespace gen
