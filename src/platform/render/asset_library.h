// Sprite sheets as the drawing layer and the headless runs see them: sizes, pivots and frame
// rectangles, read from the content's art folder without a window or an image decoder.
//
// A sheet is content/art/<sheet>.png with an optional content/art/<sheet>.json:
//   {"version": 1, "pixels_per_unit": 100,
//    "frames": {"idle": {"x": 0, "y": 0, "w": 32, "h": 32, "pivot": [0.5, 0.5]}}}
// Frame rectangles are in image pixels from the top left; a pivot is 0..1 from the bottom left.
// A sprite name is "<sheet>/<frame>", or "<sheet>" for the whole image. Sheets may sit in
// sub-folders ("ui/buttons/play" is frame "play" of sheet "ui/buttons").
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/math.h"

namespace starhop::platform {

struct SpriteInfo {
    bool found = false;
    std::string sheet;               // the image, relative to the art folder, without ".png"
    int x = 0, y = 0, w = 0, h = 0;  // frame rectangle in image pixels (top-left origin)
    int image_w = 0, image_h = 0;
    Vec2 pivot{0.5f, 0.5f};
    float pixels_per_unit = 100;
    // Size in world units at scale 1.
    Vec2 world_size() const {
        return {static_cast<float>(w) / pixels_per_unit, static_cast<float>(h) / pixels_per_unit};
    }
};

class AssetLibrary {
  public:
    static constexpr float kDefaultPixelsPerUnit = 100;

    explicit AssetLibrary(std::string content_root);

    // Cached; `found` is false for a missing sheet or frame (reported once through the reporter).
    const SpriteInfo& sprite(const std::string& name);
    // content/art/<sheet>.png, or empty when the sheet name is not a safe relative name.
    std::string image_path(const std::string& sheet) const;
    // The font for texts: content/fonts/default.ttf when present, else DejaVu Sans from the system.
    std::string font_path() const;

    // A sheet name is safe when every '/'-separated part is made of letters, digits, '_', '-' and
    // '.', and none is empty, "." or "..": it can never leave the art folder.
    static bool safe_sheet_name(std::string_view name);

    // Where problems with sheets go (missing files, bad metadata); each is reported once.
    void set_reporter(std::function<void(const std::string&)> r) { reporter_ = std::move(r); }
    // Forgets everything read so far (art changed on disk).
    void clear();

  private:
    struct Frame {
        int x, y, w, h;
        Vec2 pivot;
    };
    struct Sheet {
        bool image = false;  // the PNG exists and its size was read
        bool meta = false;   // the JSON exists and was read
        int w = 0, h = 0;
        float ppu = kDefaultPixelsPerUnit;
        Vec2 pivot{0.5f, 0.5f};
        std::map<std::string, Frame> frames;
    };
    const Sheet& sheet(const std::string& name);
    void report(const std::string& text);

    std::string root_;
    std::unordered_map<std::string, SpriteInfo> sprites_;
    std::unordered_map<std::string, Sheet> sheets_;
    std::function<void(const std::string&)> reporter_;
};

// Width and height of a PNG file from its header; false when the file is not a PNG.
bool read_png_size(const std::string& path, int& w, int& h);

}  // namespace starhop::platform
