/*
 * Paints antialiased shapes into an RGBA pixel buffer. The shape builders return a distance
 * function with a bounding box, and the fill methods sample that function at each pixel centre,
 * turn distance into coverage and pass it to blend, which clips and composites. The frame and the
 * transform are state shared by the drawing calls: set_frame comes first, because the frame starts
 * empty, and set_transform after it, because set_frame resets the transform. Figures and block
 * text are built on top of fill, painting ink before colour.
 */
#include "canvas.h"

#include <algorithm>
#include <cstring>

namespace gen {

namespace {

constexpr float kPi = 3.14159265358979f;

float clampf(float v, float lo, float hi) {
    return std::min(std::max(v, lo), hi);
}

}  // namespace

// Positive f moves each channel towards 255 by that fraction, negative f towards 0. With f = 0.5 a
// channel of 55 becomes 155; with f = -0.5 a channel of 200 becomes 100. Results are clamped, so f
// beyond 1 or -1 ends at white or black.
Rgba Rgba::shade(float f) const {
    auto ch = [f](uint8_t v) {
        float x = v / 255.0f;
        x = f >= 0 ? x + (1 - x) * f : x * (1 + f);
        return static_cast<uint8_t>(std::lround(clampf(x, 0, 1) * 255));
    };
    return {ch(r), ch(g), ch(b), a};
}

Shape circle(V2 c, float r) {
    return {[c, r](V2 p) { return len(p - c) - r; }, c.x - r, c.y - r, c.x + r, c.y + r};
}

Shape ellipse(V2 c, float rx, float ry, float angle_deg) {
    float a = angle_deg * kPi / 180, ca = std::cos(a), sa = std::sin(a);
    // The larger radius bounds the ellipse at any angle, so the box needs no trigonometry but can
    // be looser than the shape.
    float m = std::max(rx, ry);
    return {[=](V2 p) {
                V2 d = p - c;
                V2 q{ca * d.x + sa * d.y, -sa * d.x + ca * d.y};
                // A distance estimate: exact on the axes, close enough for outlines elsewhere.
                float k0 = len({q.x / rx, q.y / ry});
                float k1 = len({q.x / (rx * rx), q.y / (ry * ry)});
                // At rx = 4, ry = 2 and q = (6, 0), k0 is 1.5 and k1 is 0.375, giving 1.5 * 0.5 /
                // 0.375 = 2, the true gap. At the centre both are 0, so the depth to the nearer
                // edge is returned instead of dividing by zero.
                return k1 > 0 ? k0 * (k0 - 1) / k1 : -std::min(rx, ry);
            },
            c.x - m, c.y - m, c.x + m, c.y + m};
}

Shape box(V2 c, float hw, float hh, float round, float angle_deg) {
    float a = angle_deg * kPi / 180, ca = std::cos(a), sa = std::sin(a);
    float m = std::sqrt(hw * hw + hh * hh);
    // The corner radius cannot exceed the smaller half-size, or the inner box that gets rounded
    // would have a negative size.
    round = std::min(round, std::min(hw, hh));
    return {
        [=](V2 p) {
            V2 d = p - c;
            // Measures against a box shrunk by round, which the last line grows back, so corners
            // become arcs without changing the overall size. For hw = 10, hh = 5, round = 2 and a
            // point 13 to the right, q is (5, -3) and the result is 5 - 2 = 3. The absolute values
            // fold all four quadrants into one.
            V2 q{std::fabs(ca * d.x + sa * d.y) - hw + round, std::fabs(-sa * d.x + ca * d.y) - hh + round};
            V2 o{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
            return len(o) + std::min(std::max(q.x, q.y), 0.0f) - round;
        },
        c.x - m, c.y - m, c.x + m, c.y + m};
}

Shape capsule(V2 a, V2 b, float r) {
    return {[=](V2 p) {
                V2 pa = p - a, ba = b - a;
                // h is the position of the nearest point along the segment, held to its ends. The
                // small floor avoids dividing by zero when a equals b, which then gives a circle.
                float h = clampf(dot(pa, ba) / std::max(dot(ba, ba), 1e-6f), 0, 1);
                return len(pa - ba * h) - r;
            },
            std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r, std::max(a.y, b.y) + r};
}

// Needs at least one point, because the distance function reads v[0] before its loop. The outline
// closes itself from last point to first, and may run in either direction.
Shape polygon(std::vector<V2> v) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (V2 p : v) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return {[v](V2 p) {
                float d = dot(p - v[0], p - v[0]);
                float s = 1;
                for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
                    V2 e = v[j] - v[i], w = p - v[i];
                    // b runs from the nearest point on this edge to p. Squared lengths are
                    // compared, so a single square root at the end is enough.
                    V2 b = w - e * clampf(dot(w, e) / std::max(dot(e, e), 1e-6f), 0, 1);
                    d = std::min(d, dot(b, b));
                    bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
                    // Flips the sign each time a ray from p crosses an edge, so an odd number of
                    // crossings means inside. One end of the height test includes equality and the
                    // other does not, so a corner level with p is not counted twice.
                    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
                }
                return s * std::sqrt(d);
            },
            x0, y0, x1, y1};
}

// The band is centred on radius r: with r = 10 and t = 4 it covers distances 8 to 12. The box
// allows a full t, which leaves t / 2 to spare.
Shape ring(V2 c, float r, float t) {
    return {[=](V2 p) { return std::fabs(len(p - c) - r) - t / 2; }, c.x - r - t, c.y - r - t, c.x + r + t,
            c.y + r + t};
}

// The larger distance is negative only where both shapes are, and the box is the overlap of the
// two. For shapes that lie apart x0 can exceed x1, or y0 exceed y1.
Shape intersect(Shape a, Shape b) {
    auto fa = a.sdf, fb = b.sdf;
    return {[fa, fb](V2 p) { return std::max(fa(p), fb(p)); }, std::max(a.x0, b.x0), std::max(a.y0, b.y0),
            std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

std::vector<V2> star_points(V2 c, float ro, float ri, int n, float angle_deg) {
    std::vector<V2> pts;
    for (int i = 0; i < n * 2; ++i) {
        // Points are 180 / n degrees apart and alternate between outer and inner radius, starting
        // with a tip. For n = 5 that makes 10 points, 36 degrees apart.
        float a = (angle_deg + 180.0f * i / n) * kPi / 180;
        float r = i % 2 ? ri : ro;
        pts.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
    }
    return pts;
}

void Canvas::set_frame(int x, int y, int w, int h) {
    fx_ = x;
    fy_ = y;
    fw_ = w;
    fh_ = h;
    reset_transform();
}

// Replaces the previous transform instead of adding to it. The scale must not be zero, since
// to_local divides by it.
void Canvas::set_transform(V2 pivot, float angle_deg, float scale, bool mirror) {
    pivot_ = pivot;
    float a = angle_deg * kPi / 180;
    cos_ = std::cos(a);
    sin_ = std::sin(a);
    scale_ = scale;
    mirror_ = mirror;
}

V2 Canvas::to_local(V2 p) const {
    // Frame pixel -> figure coordinates: undo rotation, scale and mirroring about the pivot.
    V2 d = p - pivot_;
    V2 r{cos_ * d.x + sin_ * d.y, -sin_ * d.x + cos_ * d.y};
    r = r * (1 / scale_);
    // Mirroring is undone last, so the flip is in the figure's own left-right direction whatever
    // the rotation. With pivot (16, 16) and scale 2, the point (20, 16) maps to (18, 16), or to
    // (14, 16) when mirrored.
    if (mirror_) r.x = -r.x;
    return pivot_ + r;
}

// Takes frame coordinates and clips twice: to the frame, so drawing cannot spill into a neighbour,
// then to the canvas, in case the frame reaches past its edge.
void Canvas::blend(int x, int y, Rgba c, float cover) {
    if (x < 0 || y < 0 || x >= fw_ || y >= fh_ || cover <= 0) return;
    int gx = fx_ + x, gy = fy_ + y;
    if (gx < 0 || gy < 0 || gx >= w_ || gy >= h_) return;
    uint8_t* d = &px_[(static_cast<size_t>(gy) * static_cast<size_t>(w_) + static_cast<size_t>(gx)) * 4];
    float sa = c.a / 255.0f * clampf(cover, 0, 1);
    float da = d[3] / 255.0f;
    float oa = sa + da * (1 - sa);
    if (oa <= 0) return;
    auto mix = [&](uint8_t s, uint8_t dv) {
        // Source-over for straight alpha: colours are weighted by their alpha, then divided by the
        // result's alpha. Opaque ink at cover 0.5 on an empty pixel keeps its full colour and gets
        // alpha 128.
        float v = (s / 255.0f * sa + dv / 255.0f * da * (1 - sa)) / oa;
        return static_cast<uint8_t>(std::lround(clampf(v, 0, 1) * 255));
    };
    d[0] = mix(c.r, d[0]);
    d[1] = mix(c.g, d[1]);
    d[2] = mix(c.b, d[2]);
    d[3] = static_cast<uint8_t>(std::lround(oa * 255));
}

void Canvas::fill(const Shape& s, Rgba c, float grow) {
    // Scan the whole frame when transformed (the box is in figure space), else only the shape's box.
    int x0 = 0, y0 = 0, x1 = fw_ - 1, y1 = fh_ - 1;
    // Exact comparison works here because reset_transform passes angle 0 and scale 1, which give
    // exactly these values.
    bool plain = cos_ == 1 && sin_ == 0 && scale_ == 1 && !mirror_;
    if (plain) {
        x0 = std::max(0, static_cast<int>(std::floor(s.x0 - grow - 1)));
        y0 = std::max(0, static_cast<int>(std::floor(s.y0 - grow - 1)));
        x1 = std::min(fw_ - 1, static_cast<int>(std::ceil(s.x1 + grow + 1)));
        y1 = std::min(fh_ - 1, static_cast<int>(std::ceil(s.y1 + grow + 1)));
    }
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            V2 p = to_local({x + 0.5f, y + 0.5f});
            if (!plain && (p.x < s.x0 - grow - 2 || p.x > s.x1 + grow + 2 || p.y < s.y0 - grow - 2 ||
                           p.y > s.y1 + grow + 2))
                continue;
            // Scaling turns figure units into frame pixels, so the soft edge stays about one pixel
            // wide at any scale, while grow is scaled along with the figure. A pixel centre on the
            // edge gets cover 0.5, and half a pixel further in it is full.
            float d = (s.sdf(p) - grow) * scale_;
            blend(x, y, c, 0.5f - d);
        }
    }
}

void Canvas::fill_gradient(const Shape& s, Rgba top, Rgba bottom) {
    for (int y = 0; y < fh_; ++y) {
        for (int x = 0; x < fw_; ++x) {
            V2 p = to_local({x + 0.5f, y + 0.5f});
            float d = s.sdf(p) * scale_;
            if (d > 1) continue;
            // Uses the height in figure space, so the gradient turns with the pose. A box from 10
            // to 30 gives t = 0.25 at height 15. The floor of 1 guards against a box with no
            // height.
            float t = clampf((p.y - s.y0) / std::max(1.0f, s.y1 - s.y0), 0, 1);
            Rgba c{static_cast<uint8_t>(top.r + (bottom.r - top.r) * t),
                   static_cast<uint8_t>(top.g + (bottom.g - top.g) * t),
                   static_cast<uint8_t>(top.b + (bottom.b - top.b) * t),
                   static_cast<uint8_t>(top.a + (bottom.a - top.a) * t)};
            blend(x, y, c, 0.5f - d);
        }
    }
}

void Canvas::clear_frame() {
    for (int y = 0; y < fh_; ++y) {
        int gy = fy_ + y;
        if (gy < 0 || gy >= h_) continue;
        for (int x = 0; x < fw_; ++x) {
            int gx = fx_ + x;
            if (gx < 0 || gx >= w_) continue;
            std::memset(
                &px_[(static_cast<size_t>(gy) * static_cast<size_t>(w_) + static_cast<size_t>(gx)) * 4], 0,
                4);
        }
    }
}

// Each pass keeps the order in which parts were added, so later parts cover earlier ones. Details
// go on top of every body part, even of those added after them.
void Figure::draw(Canvas& cv) const {
    for (const Part& p : parts_) {
        if (p.outlined) cv.fill(p.s, ink_, outline_);
    }
    for (const Part& p : parts_) {
        if (!p.detail) cv.fill(p.s, p.c);
    }
    for (const Part& p : parts_) {
        if (p.detail) cv.fill(p.s, p.c);
    }
}

// 5 x 7 glyphs, one row per string, '#' = filled.
namespace {
// Each row needs five characters, as draw_text indexes columns 0 to 4.
struct Glyph {
    char c;
    const char* rows[7];
};
const Glyph kGlyphs[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".####", "#....", "#....", "#....", "#....", "#....", ".####"}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".####", "#....", "#....", "#.###", "#...#", "#...#", ".###."}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"}},
    {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"####.", "....#", "....#", ".###.", "....#", "....#", "####."}},
    {'4', {"#...#", "#...#", "#...#", "#####", "....#", "....#", "....#"}},
    {'5', {"#####", "#....", "#....", "####.", "....#", "....#", "####."}},
    {'6', {".###.", "#....", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "....#", ".###."}},
    {'!', {"..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."}},
    {'-', {".....", ".....", ".....", "#####", ".....", ".....", "....."}},
    {'?', {".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."}},
};
}  // namespace

// A character takes five cells plus one of spacing, and the last spacing is dropped: three
// characters at cell 2 give 36 - 2 = 34.
float text_width(const char* text, float cell) {
    return static_cast<float>(std::strlen(text)) * cell * 6 - cell;
}

void draw_text(Canvas& cv, const char* text, V2 tl, float cell, Rgba fill, Rgba ink) {
    // All the ink goes down before any fill, so one letter's outline cannot cover its neighbour's
    // face.
    for (int pass = 0; pass < 2; ++pass) {
        float x = tl.x;
        for (const char* p = text; *p; ++p, x += cell * 6) {
            const Glyph* g = nullptr;
            for (const Glyph& k : kGlyphs) {
                if (k.c == *p) g = &k;
            }
            // A character with no glyph, such as a space, draws nothing but still advances x.
            if (!g) continue;
            for (int r = 0; r < 7; ++r) {
                for (int c = 0; c < 5; ++c) {
                    if (g->rows[r][c] != '#') continue;
                    V2 ctr{x + c * cell + cell / 2, tl.y + r * cell + cell / 2};
                    // The extra 0.3 makes neighbouring cells overlap, so no seams show between
                    // them.
                    Shape s = box(ctr, cell / 2 + 0.3f, cell / 2 + 0.3f, cell * 0.2f);
                    if (pass == 0)
                        cv.fill(s, ink, std::max(1.5f, cell * 0.35f));
                    else
                        cv.fill(s, fill);
                }
            }
        }
    }
}

// Each step can be undone, so different inputs give different results. Zero maps to zero.
uint32_t hash32(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

// Keeps the low 16 bits of the hash, so the result runs from 0 to 1 inclusive in steps of 1 /
// 65535. Negative coordinates wrap to unsigned and work as well.
float noise01(int x, int y, uint32_t seed) {
    return static_cast<float>(
               hash32(static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u ^ seed) &
               0xffffu) /
           65535.0f;
}

}  // namespace gen
