// One frame's drawing as plain data: textured or plain triangles, texts and clip rectangles in
// target pixels (origin at the top left, y down). The frame builder fills it from the scene; a
// backend (the SDL drawer, on a window or an offscreen surface) plays it back in order.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/math.h"
#include "platform/ui/ui.h"

namespace starhop::platform {

struct DrawVertex {
    Vec2 pos;
    Vec2 uv;  // 0..1 over the whole image
    Color color;
};

struct DrawText {
    std::string text;
    float pixel_size = 16;  // font size in target pixels
    Color color = Color::white();
    TextAlign align = TextAlign::Center;
    // The box the text is placed in: its top-left corner and the vectors along its top edge and
    // down its left edge (a world-space text may be scaled or mirrored).
    Vec2 origin{0, 0};
    Vec2 across{0, 0};
    Vec2 down{0, 0};
    // The box is drawn at this scale of the size the text is laid out in (a button growing in):
    // lines break as in the full-size box, and the laid-out text is scaled with it.
    Vec2 layout_scale{1, 1};
};

struct DrawCmd {
    enum class Kind { Triangles, Text, Clip, NoClip };
    Kind kind = Kind::Triangles;
    int texture = -1;  // index into DrawList::textures(); -1 = plain colour
    uint32_t first = 0;
    uint32_t count = 0;  // vertices: three per triangle
    bool quads = false;  // the vertices are quads, six each (top left, top right, bottom right, top
                         // left, bottom right, bottom left): a backend may copy upright ones as rectangles
    int text = -1;       // index into DrawList::texts()
    Rect clip;           // target pixels (min = top left)
};

class DrawList {
  public:
    void clear();

    // The colour of the whole target (the letterbox bars) and of the game's screen area.
    Color bars = Color::black();
    Color background = Color::black();
    Rect screen_area;  // target pixels

    // Interns a sheet name; the backend loads each once.
    int texture(const std::string& sheet);
    const std::vector<std::string>& textures() const { return textures_; }

    // A quad given by its corners in order (top left, top right, bottom right, bottom left of the
    // image) with their texture coordinates.
    void quad(int tex, const Vec2 pos[4], const Vec2 uv[4], Color color);
    // A convex polygon as a fan from its first vertex.
    void polygon(int tex, const DrawVertex* v, size_t n);
    // A plain rectangle (min = top left) and its outline.
    void rect(Rect r, Color color);
    void outline(const Vec2 corners[4], float width, Color color);
    void text(DrawText t);
    void clip(Rect r);
    void no_clip();

    const std::vector<DrawVertex>& vertices() const { return vertices_; }
    const std::vector<DrawCmd>& commands() const { return cmds_; }
    const std::vector<DrawText>& texts() const { return texts_; }
    size_t triangle_count() const { return vertices_.size() / 3; }

  private:
    DrawCmd& triangles(int tex, bool quads);

    std::vector<DrawVertex> vertices_;
    std::vector<DrawCmd> cmds_;
    std::vector<DrawText> texts_;
    std::vector<std::string> textures_;
    std::unordered_map<std::string, int> texture_ids_;
};

}  // namespace starhop::platform
