// A small vector painter for placeholder art: shapes are signed distance functions, so edges are
// smooth and every shape can be outlined by growing it. Pixels are straight RGBA bytes, y down.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace gen {

struct V2 {
    float x = 0, y = 0;
    V2() = default;
    V2(float x_, float y_) : x(x_), y(y_) {}
    V2 operator+(V2 o) const { return {x + o.x, y + o.y}; }
    V2 operator-(V2 o) const { return {x - o.x, y - o.y}; }
    V2 operator*(float s) const { return {x * s, y * s}; }
};
inline float dot(V2 a, V2 b) {
    return a.x * b.x + a.y * b.y;
}
inline float len(V2 a) {
    return std::sqrt(dot(a, a));
}

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    Rgba() = default;
    constexpr Rgba(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255) : r(r_), g(g_), b(b_), a(a_) {}
    // Lighter (f > 0) or darker (f < 0), keeping alpha.
    Rgba shade(float f) const;
    Rgba with_alpha(uint8_t na) const { return {r, g, b, na}; }
};
constexpr Rgba hex(uint32_t rgb, uint8_t a = 255) {
    return {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), a};
}

// A shape: signed distance in pixels (negative inside) and a bounding box for the raster loop.
struct Shape {
    std::function<float(V2)> sdf;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

Shape circle(V2 c, float r);
Shape ellipse(V2 c, float rx, float ry, float angle_deg = 0);
Shape box(V2 c, float hw, float hh, float round = 0, float angle_deg = 0);
Shape capsule(V2 a, V2 b, float r);
Shape polygon(std::vector<V2> pts);
Shape ring(V2 c, float r, float thickness);
// The part of `a` inside `b`.
Shape intersect(Shape a, Shape b);
// Points of a star with `n` tips.
std::vector<V2> star_points(V2 c, float r_out, float r_in, int n, float angle_deg = -90);

class Canvas {
  public:
    Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0) {}
    int width() const { return w_; }
    int height() const { return h_; }
    const std::vector<uint8_t>& pixels() const { return px_; }

    // Drawing is clipped to this rectangle (a frame of a sheet) and offset to its corner.
    void set_frame(int x, int y, int w, int h);
    // Rotation (degrees, clockwise on screen) and uniform scale about a point, for whole poses.
    void set_transform(V2 pivot, float angle_deg, float scale = 1, bool mirror = false);
    void reset_transform() { set_transform({0, 0}, 0, 1, false); }

    // Fills the shape grown by `grow` pixels (an outline is the shape grown, drawn first).
    void fill(const Shape& s, Rgba c, float grow = 0);
    // Vertical gradient across the shape's box.
    void fill_gradient(const Shape& s, Rgba top, Rgba bottom);
    void blend(int x, int y, Rgba c, float cover);
    void clear_frame();

  private:
    V2 to_local(V2 p) const;

    int w_, h_;
    std::vector<uint8_t> px_;
    int fx_ = 0, fy_ = 0, fw_ = 0, fh_ = 0;
    V2 pivot_;
    float cos_ = 1, sin_ = 0, scale_ = 1;
    bool mirror_ = false;
};

// A figure: parts drawn with a shared dark outline, outlines first so inner seams stay clean.
class Figure {
  public:
    explicit Figure(float outline = 1.5f, Rgba ink = hex(0x1d1a26)) : outline_(outline), ink_(ink) {}
    Figure& add(Shape s, Rgba c, bool outlined = true) {
        parts_.push_back({std::move(s), c, outlined, false});
        return *this;
    }
    // Details: drawn after the body, never outlined (eyes, spots, shine).
    Figure& detail(Shape s, Rgba c) {
        parts_.push_back({std::move(s), c, false, true});
        return *this;
    }
    void draw(Canvas& cv) const;

  private:
    struct Part {
        Shape s;
        Rgba c;
        bool outlined;
        bool detail;
    };
    std::vector<Part> parts_;
    float outline_;
    Rgba ink_;
};

// A tiny blocky font for titles drawn into pictures (A-Z, 0-9, space, '!', '-').
void draw_text(Canvas& cv, const char* text, V2 top_left, float cell, Rgba fill, Rgba ink);
float text_width(const char* text, float cell);

// Deterministic noise for textures.
uint32_t hash32(uint32_t x);
float noise01(int x, int y, uint32_t seed);

}  // namespace gen
