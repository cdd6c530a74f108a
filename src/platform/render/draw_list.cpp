/*
 * Collects one frame's geometry, texts and clip changes into a single ordered command list.
 * Triangles go into one shared vertex array, and commands refer to ranges of it, so draw order is
 * simply the order of the calls. A text or clip command ends the current batch, because only the
 * last command can still grow.
 */
#include "platform/render/draw_list.h"

namespace starhop::platform {

void DrawList::clear() {
    vertices_.clear();
    cmds_.clear();
    texts_.clear();
    // Texture names stay interned: the next frame mostly uses the same sheets.
    bars = Color::black();
    background = Color::black();
    screen_area = {};
}

int DrawList::texture(const std::string& sheet) {
    auto it = texture_ids_.find(sheet);
    if (it != texture_ids_.end()) return it->second;
    int id = static_cast<int>(textures_.size());
    textures_.push_back(sheet);
    texture_ids_.emplace(sheet, id);
    return id;
}

// Consecutive triangles of one texture share a command, so a tile layer is one call.
DrawCmd& DrawList::triangles(int tex, bool quads) {
    // Vertices are only appended and only the last command is extended, so each command's range
    // stays contiguous.
    if (cmds_.empty() || cmds_.back().kind != DrawCmd::Kind::Triangles || cmds_.back().texture != tex ||
        cmds_.back().quads != quads) {
        DrawCmd c;
        c.kind = DrawCmd::Kind::Triangles;
        c.texture = tex;
        c.quads = quads;
        c.first = static_cast<uint32_t>(vertices_.size());
        cmds_.push_back(c);
    }
    return cmds_.back();
}

void DrawList::quad(int tex, const Vec2 pos[4], const Vec2 uv[4], Color color) {
    DrawCmd& c = triangles(tex, true);
    static const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int i : order)
        vertices_.push_back({pos[i], uv[i], color});
    // `c` points into the command list, so no command may be added between fetching it and this
    // update.
    c.count += 6;
}

void DrawList::polygon(int tex, const DrawVertex* v, size_t n) {
    if (n < 3) return;
    DrawCmd& c = triangles(tex, false);
    // A polygon of n corners gives n - 2 triangles: four corners become 0,1,2 and 0,2,3.
    for (size_t i = 1; i + 1 < n; ++i) {
        vertices_.push_back(v[0]);
        vertices_.push_back(v[i]);
        vertices_.push_back(v[i + 1]);
        c.count += 3;
    }
}

void DrawList::rect(Rect r, Color color) {
    Vec2 p[4] = {r.min, {r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}};
    Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    quad(-1, p, uv, color);
}

void DrawList::outline(const Vec2 corners[4], float width, Color color) {
    Vec2 centre = (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f;
    Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        Vec2 a = corners[i], b = corners[(i + 1) % 4];
        Vec2 d = b - a;
        float len = glm::length(d);
        // A zero-length edge has no direction, and dividing by its length would spoil the normal.
        if (len <= 0) continue;
        // Each edge is a band reaching `width` pixels inwards.
        Vec2 n{-d.y / len, d.x / len};
        // Turning the normal towards the centre makes the band go inwards for either winding, so
        // mirrored boxes work as well.
        if (glm::dot(n, centre - a) < 0) n = -n;
        Vec2 q[4] = {a, b, b + n * width, a + n * width};
        quad(-1, q, uv, color);
    }
}

void DrawList::text(DrawText t) {
    DrawCmd c;
    c.kind = DrawCmd::Kind::Text;
    c.text = static_cast<int>(texts_.size());
    texts_.push_back(std::move(t));
    cmds_.push_back(c);
}

void DrawList::clip(Rect r) {
    DrawCmd c;
    c.kind = DrawCmd::Kind::Clip;
    c.clip = r;
    cmds_.push_back(c);
}

void DrawList::no_clip() {
    DrawCmd c;
    c.kind = DrawCmd::Kind::NoClip;
    cmds_.push_back(c);
}

}  // namespace starhop::platform
