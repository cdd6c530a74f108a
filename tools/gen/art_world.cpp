// The level world: the tile set (a fixed grid that content/tilesets/tiles.tsj describes), platforms,
// traps and props, clouds, and one scrolling background per world.
#include <cmath>
#include <functional>
#include <string>

#include "art.h"

namespace gen {

namespace {

// Single precision is enough here. The flower and snowflake angles and the hill phases are all
// built from it.
constexpr float kPi = 3.14159265f;
// Side of a tile in pixels. Many shapes below spell out 16 and 32 as literal centres and edges, so
// changing T alone would resize the frames but leave the drawings at the old size.
constexpr int T = 32;

// Fills the frame with a textured colour: per-pixel noise between two shades.
void texture(Canvas& cv, int w, int h, Rgba a, Rgba b, uint32_t seed, int grain = 2) {
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Integer division makes each grain x grain square share one noise sample: with grain
            // 2, pixels 6 and 7 both read cell 3. Grain must not be zero, and the mix below needs
            // n within 0..1 to stay inside a byte.
            float n = noise01(x / grain, y / grain, seed);
            Rgba c{static_cast<uint8_t>(a.r + (b.r - a.r) * n), static_cast<uint8_t>(a.g + (b.g - a.g) * n),
                   static_cast<uint8_t>(a.b + (b.b - a.b) * n), static_cast<uint8_t>(a.a + (b.a - a.a) * n)};
            // Alpha is mixed like the other channels and the pixel is blended at full coverage, so
            // a translucent pair of colours, as used for water, gives a translucent tile.
            cv.blend(x, y, c, 1);
        }
    }
}

// Colours of one kind of ground. The body is noise between fill_a and fill_b, top is the surface
// band, and top_dark is the thin line under it, which slope_tile leaves out.
struct Ground {
    Rgba fill_a, fill_b, top, top_dark;
};

// Paints in layers: the noise body first, then seams or pebbles, then the surface band if top is
// set. Kind 4 swaps the pebbles for stone seams, while 0 and 2 add blades or a shine to the band.
// Any other kind gets pebbles and a plain band.
void ground_tile(Canvas& cv, const Ground& g, bool top, uint32_t seed, int kind) {
    texture(cv, T, T, g.fill_a, g.fill_b, seed);
    if (kind == 4) {  // stone: block seams
        // Boxes take a centre and half sizes, so this seam runs the full width at y 7.4 to 8.6.
        // The two horizontal seams leave a 16 pixel course in the middle and half a course at top
        // and bottom, which join into a full one when tiles are stacked.
        cv.fill(box({16, 8}, 16, 0.6f), g.fill_a.shade(-0.35f));
        cv.fill(box({16, 24}, 16, 0.6f), g.fill_a.shade(-0.35f));
        // The joint at x 8 spans only the middle course, y 8 to 24. The two at x 24 are centred on
        // the tile's edges and half cut off, so they meet across stacked tiles and give the
        // staggered bond.
        cv.fill(box({8, 16}, 0.6f, 8), g.fill_a.shade(-0.35f));
        cv.fill(box({24, 0}, 0.6f, 8), g.fill_a.shade(-0.35f));
        cv.fill(box({24, 32}, 0.6f, 8), g.fill_a.shade(-0.35f));
    } else {
        for (int i = 0; i < 4; ++i) {
            // Centres stay within 4..28 and the radius below is at most about 2.2, so no pebble is
            // cut at a tile edge. With a top band, y starts at 14, which keeps pebbles under the
            // band that ends at y 10.
            float x = 4 + noise01(i, 1, seed) * 24,
                  y = (top ? 14 : 4) + noise01(i, 2, seed) * (top ? 14 : 24);
            cv.fill(circle({x, y}, 1.2f + noise01(i, 3, seed)), g.fill_b.shade(-0.25f));
        }
    }
    if (!top) return;
    // The box covers y -1 to 9, overshooting the frame so that the top row is solid. The dark line
    // is drawn afterwards over y 8 to 10 and must stay second, or the band would hide half of it.
    cv.fill(box({16, 4}, 16, 5), g.top);
    cv.fill(box({16, 9}, 16, 1), g.top_dark);
    if (kind == 0) {  // grass blades
        // Eight blades of 4 pixels fill the 32 pixel width exactly, so the fringe continues into
        // the next tile. The tips hang down over the dark line and alternate between y 12.5 and
        // 14.
        for (int i = 0; i < 8; ++i)
            cv.fill(polygon({{i * 4.0f, 9}, {i * 4.0f + 2, 12.5f + (i % 2) * 1.5f}, {i * 4.0f + 4, 9}}),
                    g.top);
    } else if (kind == 2) {  // ice shine
        cv.fill(capsule({4, 3}, {12, 3}, 1), pal::white);
    }
}

// Used for water and lava alike: noise between body and a slightly lighter shade, in coarse 4
// pixel grains. The crest colour is read only when top is true, so callers that pass false can
// give any value for it.
void liquid_tile(Canvas& cv, Rgba body, Rgba crest, bool top, uint32_t seed) {
    texture(cv, T, T, body, body.shade(0.12f), seed, 4);
    if (!top) return;
    // The bumps sit at x 8 and 24 with radius 8, so they touch at 16 and end at 0 and 32, and the
    // wave line carries on across neighbouring tiles. The box after them fills the notches below
    // their centres, down to y 12.
    for (int i = 0; i < 2; ++i)
        cv.fill(circle({8.0f + i * 16, 4}, 8), crest);
    cv.fill(box({16, 8}, 16, 4), crest);
    cv.fill(capsule({5, 4}, {11, 4}, 1), crest.shade(0.5f));
}

// With up set the surface climbs from bottom left to top right, otherwise it falls from top left
// to bottom right. Pixels beyond the diagonal are left untouched, apart from the thin edge of the
// band, so what lies behind the tile shows through.
void slope_tile(Canvas& cv, const Ground& g, bool up, uint32_t seed) {
    // Ground below the diagonal; the top band follows it.
    std::vector<V2> tri =
        up ? std::vector<V2>{{0, 32}, {32, 0}, {32, 32}} : std::vector<V2>{{0, 0}, {32, 32}, {0, 32}};
    const Shape shape = polygon(tri);
    for (int y = 0; y < T; ++y) {
        for (int x = 0; x < T; ++x) {
            // The same 2 pixel grain and colour mix as the default texture, so a slope matches the
            // flat tiles of its ground. The loop is repeated here because each pixel also needs
            // its own coverage.
            float n = noise01(x / 2, y / 2, seed);
            // Turns the distance at the pixel centre into coverage: 0.5 on the edge, 1 half a
            // pixel inside, 0 half a pixel outside, which smooths the diagonal. Ten pixels inside
            // gives 10.5, so this relies on blend limiting the value to 0..1.
            float on = 0.5f - shape.sdf({x + 0.5f, y + 0.5f});
            Rgba c{static_cast<uint8_t>(g.fill_a.r + (g.fill_b.r - g.fill_a.r) * n),
                   static_cast<uint8_t>(g.fill_a.g + (g.fill_b.g - g.fill_a.g) * n),
                   static_cast<uint8_t>(g.fill_a.b + (g.fill_b.b - g.fill_a.b) * n)};
            cv.blend(x, y, c, on);
        }
    }
    // The band's centre line is the diagonal moved 3 pixels down, about 2.1 pixels measured across
    // the slope. With a radius of 3.5 the band therefore rises about 1.4 pixels above the diagonal
    // and covers the edge of the fill.
    V2 a = up ? V2{0, 32} : V2{0, 0}, b = up ? V2{32, 0} : V2{32, 32};
    cv.fill(capsule({a.x, a.y + 3}, {b.x, b.y + 3}, 3.5f), g.top);
}

// Floods the tile with mortar, then lays bricks of 14 x 6 on a 16 x 8 grid, so the 2 pixel gaps
// left between them are the joints.
void bricks(Canvas& cv, Rgba a, Rgba mortar) {
    cv.fill(box({16, 16}, 16, 16), mortar);
    for (int r = 0; r < 4; ++r) {
        // Starts at -1 because odd rows are shifted by half a brick: there c -1 lands at x 0 and c
        // 1 at x 32, each cut in half by the frame. Both halves get the same shade, so side by
        // side tiles show one whole brick.
        for (int c = -1; c < 3; ++c) {
            float x = c * 16.0f + (r % 2 ? 8 : 0) + 8;
            cv.fill(box({x, r * 8.0f + 4}, 7, 3, 1), a.shade((r + c) % 2 ? 0.05f : -0.05f));
        }
    }
}

// The ground colours are shared: the flat tiles use the first five, the slopes reuse grass and
// sand, and castle serves only the castle_top tile, since the castle body is drawn as bricks.
Ground grass{hex(0x9a6a3a), hex(0x8a5a2e), hex(0x5fc248), hex(0x3f9a30)};
Ground dirt{hex(0x8a5a32), hex(0x74482a), hex(0xa8744a), hex(0x6a4222)};
Ground ice{hex(0x9ad8f2), hex(0x7cc4e8), hex(0xeaf8ff), hex(0xb8e6fa)};
Ground sand{hex(0xf0d28a), hex(0xe2be72), hex(0xfae6a8), hex(0xd8b062)};
Ground stone{hex(0x8a8e98), hex(0x7a7e88), hex(0xaeb2bc), hex(0x6a6e78)};
Ground castle{hex(0x4a4658), hex(0x3e3a4c), hex(0x6a667a), hex(0x2e2a3a)};

// Paints from back to front: sky, far hills, near hills, then the extras of that world. World must
// be 0 to 4, as it indexes the table of skies without a check. W and H repeat the 512 x 256 given
// to the sheet at the end of world_sheets, so change them together.
void background(Canvas& cv, int world) {
    const int W = 512, H = 256;
    struct Sky {
        Rgba top, bottom, far, near;
    };
    const Sky skies[5] = {
        {hex(0x6ab8f0), hex(0xcdeeff), hex(0x8ccf8a), hex(0x5aae5a)},
        {hex(0x58b0e8), hex(0xbfeaf6), hex(0x5ac0d0), hex(0x2a8ab8)},
        {hex(0x8aa8d8), hex(0xe6f0ff), hex(0xd8e6f6), hex(0xaac4e6)},
        {hex(0xf2b060), hex(0xfce6b0), hex(0xe8b870), hex(0xd09a50)},
        {hex(0x3a1a2a), hex(0xa84a3a), hex(0x5a2a2a), hex(0x3a1a1a)},
    };
    const Sky& s = skies[world];
    // The box is 2 pixels larger than the frame on each side, so its soft edge falls outside and
    // the border pixels are fully covered.
    cv.fill_gradient(box({W / 2.0f, H / 2.0f}, W / 2.0f + 2, H / 2.0f + 2), s.top, s.bottom);
    // Two rows of hills whose shapes repeat every 512 pixels, so the picture tiles sideways.
    auto hills = [&](float base, float amp, int waves, Rgba c, float phase, bool peaks) {
        for (int x = 0; x < W; ++x) {
            // One full turn over the width. Since waves is a whole number, every sine below ends
            // at x 512 where it began, which is what hides the seam.
            float t = x * 2 * kPi / W;
            float y = base -
                      amp * (peaks ? std::fabs(std::sin(t * waves / 2 + phase))
                                   : 0.5f + 0.5f * std::sin(t * waves + phase)) -
                      amp * 0.25f * std::sin(t * waves * 3 + phase * 2);
            for (int yy = static_cast<int>(y); yy < H; ++yy)
                cv.blend(x, yy, c, 1);
            cv.blend(x, static_cast<int>(y) - 1, c, y - std::floor(y));
        }
    };
    // Only the far row takes the sharp-valleyed shape, in worlds 2 and 4. The near row is a plain
    // sine in every world, and the cactus code below counts on that.
    bool peaks = world == 2 || world == 4;
    hills(170, 60, 3, s.far, 0.5f, peaks);
    hills(215, 35, 5, s.near, 1.7f, false);
    if (world == 4) {  // lava glow at the bottom
        // Covers y 224 to 256 and fades from fully transparent to alpha 200, so the glow has no
        // visible upper edge.
        cv.fill_gradient(box({W / 2.0f, 240}, W / 2.0f + 2, 16), hex(0xff6a1a, 0), hex(0xff6a1a, 200));
    }
    if (world == 1) {  // sea stripes
        for (int i = 0; i < 6; ++i)
            cv.fill(box({W / 2.0f, 228.0f + i * 5}, W / 2.0f + 2, 0.8f), hex(0xffffff, 70));
    }
    if (world == 3) {  // cactus silhouettes standing on the near dunes
        const Rgba c = hex(0xb88a48);
        for (float x : {70.0f, 230.0f, 400.0f}) {
            float t = x * 2 * kPi / W;
            // Recomputes the height of the near hills at x with the base 215, amplitude 35, 5
            // waves and phase 1.7 of the second hills call. At x 70 it gives about 207. If that
            // call changes, this must follow, or the cacti will float or sink.
            float ground =
                215 - 35 * (0.5f + 0.5f * std::sin(t * 5 + 1.7f)) - 35 * 0.25f * std::sin(t * 15 + 3.4f);
            // The trunk reaches from 30 pixels above the dune line to 2 below it. As the dune is
            // curved, that small overlap keeps the foot from showing a gap.
            cv.fill(box({x, ground - 14}, 3, 16), c);
            cv.fill(box({x - 7, ground - 16}, 5, 2), c);
            cv.fill(box({x - 11, ground - 21}, 2, 6), c);
            cv.fill(box({x + 6, ground - 10}, 4, 2), c);
            cv.fill(box({x + 9, ground - 15}, 2, 6), c);
        }
    }
    if (world == 0 || world == 3) {  // a sun
        // Spans y 26 to 74. The far hills rise no higher than y 95 (170 - 60 - 15), so the sun
        // stays clear of them although it is drawn last.
        cv.fill(circle({400, 50}, 24), hex(0xfff2a0, 220));
    }
}

void cloud(Canvas& cv, int i) {
    Figure f(1.5f, hex(0xa8c4dc));
    // Gives 1, 1.3 and 1.6 for the three clouds. The base grows only in width, its half height
    // staying at 9, while the two puffs grow around fixed centres, so larger clouds look fuller
    // rather than just scaled.
    const float k = 1 + i * 0.3f;
    f.add(ellipse({32, 26}, 26 * k * 0.8f, 9), pal::white);
    f.add(circle({22, 20}, 10 * k * 0.8f), pal::white);
    f.add(circle({38, 16}, 12 * k * 0.8f), pal::white);
    f.draw(cv);
}

}  // namespace

// Appends the tiles, platforms and clouds sheets and then five backgrounds to out, leaving what it
// already holds. Each sheet is built in its own block and moved in when finished. The drawing
// lambdas capture by value, so they do not depend on locals that change or go out of scope.
void world_sheets(std::vector<Sheet>& out) {
    {
        // The tile set. Its order is the tile numbering of content/tilesets/tiles.tsj: keep it.
        Sheet s("tiles", kPpu);
        // Eight tiles of 32 pixels plus the seven 1 pixel gaps between them: 8 * 33 - 1 = 263.
        // This keeps the grid at eight columns.
        s.wrap_at(8 * (T + 1) - 1);
        const std::pair<const char*, Ground*> grounds[] = {
            {"grass", &grass}, {"dirt", &dirt}, {"ice", &ice}, {"sand", &sand}, {"stone", &stone}};
        uint32_t seed = 11;
        int kind = 0;
        for (const auto& [name, g] : grounds) {
            // Copies the colours so that each lambda owns them and does not refer to the loop's
            // bindings. Seed is captured by value as well, so the increment below does not affect
            // lambdas already made: grass gets 11 and 12, dirt 13 and 14, up to 20 for stone.
            const Ground gr = *g;
            // The decoration follows the position in the list: grass 0, ice 2, stone 4, while dirt
            // and sand both become 1, the plain kind. Reordering the list would therefore change
            // the look of the tiles as well as their numbers.
            const int kd = kind == 0 ? 0 : kind == 2 ? 2 : kind == 4 ? 4 : 1;
            s.frame(std::string(name) + "_top", T, T,
                    [=](Canvas& cv) { ground_tile(cv, gr, true, seed, kd); });
            s.frame(name, T, T, [=](Canvas& cv) { ground_tile(cv, gr, false, seed + 1, kd); });
            seed += 2;
            ++kind;
        }
        s.frame("water_top", T, T,
                [](Canvas& cv) { liquid_tile(cv, hex(0x3a8ae0, 170), hex(0x8ad0ff, 200), true, 31); });
        s.frame("water", T, T, [](Canvas& cv) { liquid_tile(cv, hex(0x2a6ac8, 180), hex(0, 0), false, 32); });
        s.frame("lava_top", T, T,
                [](Canvas& cv) { liquid_tile(cv, hex(0xe0401a), hex(0xffb02a), true, 33); });
        s.frame("lava", T, T, [](Canvas& cv) { liquid_tile(cv, hex(0xc8301a), hex(0, 0), false, 34); });
        s.frame("brick", T, T, [](Canvas& cv) { bricks(cv, hex(0xc0502e), hex(0x6a2a1a)); });
        s.frame("block", T, T, [](Canvas& cv) {
            Figure f(1.5f);
            f.add(box({16, 16}, 14, 14, 3), hex(0xf2b02a));
            f.detail(circle({6, 6}, 1.3f), hex(0x9a6a10));
            f.detail(circle({26, 6}, 1.3f), hex(0x9a6a10));
            f.detail(circle({6, 26}, 1.3f), hex(0x9a6a10));
            f.detail(circle({26, 26}, 1.3f), hex(0x9a6a10));
            f.draw(cv);
            // The text goes straight onto the canvas, so it has to come after the figure is drawn
            // or the block's face would cover it.
            draw_text(cv, "?", {13, 9}, 2, pal::white, hex(0x9a6a10));
        });
        s.frame("wood", T, T, [](Canvas& cv) {
            // Seams fall at y 10.5, 21 and 31.5. The last one lies on the bottom edge and so forms
            // the joint to the tile below.
            texture(cv, T, T, hex(0xb07a42), hex(0xa06a36), 41, 1);
            for (int i = 0; i < 3; ++i)
                cv.fill(box({16, 10.5f + i * 10.5f}, 16, 0.7f), hex(0x6a4222));
        });
        s.frame("oneway", T, T, [](Canvas& cv) {
            Figure f(1.2f);
            // Only the top 9.5 pixels or so hold the plank. The rest of the tile stays
            // transparent, so the background shows beneath it.
            f.add(box({16, 5}, 16, 4.5f, 1), hex(0xc08a4a));
            f.detail(box({16, 3}, 15, 1), hex(0xe0b070));
            f.draw(cv);
        });
        s.frame("grass_slope_up", T, T, [](Canvas& cv) { slope_tile(cv, grass, true, 51); });
        s.frame("grass_slope_down", T, T, [](Canvas& cv) { slope_tile(cv, grass, false, 52); });
        s.frame("sand_slope_up", T, T, [](Canvas& cv) { slope_tile(cv, sand, true, 53); });
        s.frame("sand_slope_down", T, T, [](Canvas& cv) { slope_tile(cv, sand, false, 54); });
        s.frame("castle_top", T, T, [](Canvas& cv) { ground_tile(cv, castle, true, 61, 4); });
        s.frame("castle", T, T, [](Canvas& cv) { bricks(cv, hex(0x5a566a), hex(0x2a2636)); });
        // The back wall of an ice cave (a decoration layer behind the ground): deep blue rock with
        // pale crystals, darker than the ice so walls stand out against it.
        s.frame("ice_cave", T, T, [](Canvas& cv) {
            // The crystals and the crack stay clear of the frame's edges, so nothing is cut off
            // when the tile repeats as a wall.
            texture(cv, T, T, hex(0x33587a), hex(0x284a6a), 65);
            cv.fill(polygon({{6, 25}, {9, 15}, {12, 25}}), hex(0x6a9cc4));
            cv.fill(polygon({{20, 12}, {23, 4}, {25, 12}}), hex(0x5a8ab4));
            cv.fill(capsule({16, 28}, {27, 21}, 0.6f), hex(0x1e3a56));
        });
        // The back wall of a volcano shaft: dark basalt with cracks that glow, darker than the stone
        // ledges so they stand out against it.
        s.frame("volcano_back", T, T, [](Canvas& cv) {
            texture(cv, T, T, hex(0x34222a), hex(0x2a1a20), 71, 4);
            // The first two cracks share the end point (14, 17) and read as one bent line that
            // brightens along its length.
            cv.fill(capsule({4, 20}, {14, 17}, 0.5f), hex(0x7a3220));
            cv.fill(capsule({14, 17}, {19, 22}, 0.5f), hex(0x9a4222));
            cv.fill(capsule({23, 6}, {28, 9}, 0.6f), hex(0x1e1216));
        });
        // Frames counted from 0 in the order added, the last tile is number 25. A new tile belongs
        // after it, since inserting one earlier would shift the numbers that follow.
        out.push_back(std::move(s));
    }
    {
        Sheet s("platforms", kPpu);
        // Returns a drawing function for a 96 x 20 plank, so several platforms can share one
        // shape. It captures by value because its parameters are gone by the time the returned
        // function runs. Alpha must be within 0..1: 0.85 becomes 216 for outline, body and
        // highlight alike.
        auto plank = [](Rgba c, Rgba top, float alpha) {
            return [=](Canvas& cv) {
                Figure f(1.5f, hex(0x1d1a26, static_cast<uint8_t>(255 * alpha)));
                f.add(box({48, 10}, 46, 8, 3), c.with_alpha(static_cast<uint8_t>(255 * alpha)));
                f.detail(box({48, 5}, 44, 2, 1), top.with_alpha(static_cast<uint8_t>(255 * alpha)));
                f.draw(cv);
            };
        };
        s.frame("platform", 96, 20, plank(hex(0x8a8e98), hex(0xc8ccd6), 1));
        s.frame("platform_fall", 96, 20, [](Canvas& cv) {
            Figure f(1.5f);
            f.add(box({48, 10}, 46, 8, 2), hex(0xb07a42));
            // Each crack is a single outline that runs down one side of a zigzag and back up the
            // other, a few pixels away. It spans y 2 to 18, the whole height of the board.
            f.detail(polygon({{30, 2}, {34, 10}, {28, 18}, {31, 18}, {37, 10}, {33, 2}}), hex(0x6a4222));
            f.detail(polygon({{62, 2}, {58, 12}, {64, 18}, {66, 18}, {61, 12}, {65, 2}}), hex(0x6a4222));
            f.draw(cv);
        });
        s.frame("platform_vanish", 96, 20, plank(hex(0x5ad8e0), hex(0xc0f6ff), 0.85f));
        s.frame("platform_bouncy", 96, 20, plank(hex(0xf27ab8), hex(0xffd2ea), 1));
        s.frame("platform_square", 32, 32, [](Canvas& cv) {
            Figure f(1.5f);
            f.add(box({16, 16}, 14, 14, 2), hex(0x7a7e88));
            f.detail(box({16, 16}, 9, 9, 1), hex(0x9a9ea8));
            f.draw(cv);
        });
        s.frame("log", 32, 32, [](Canvas& cv) {
            Figure f(1.5f);
            f.add(circle({16, 16}, 14), hex(0xa06a36));
            f.detail(ring({16, 16}, 9, 1.2f), hex(0x6a4222));
            f.detail(ring({16, 16}, 4, 1.2f), hex(0x6a4222));
            f.draw(cv);
        });
        s.frame("river_log", 96, 24, [](Canvas& cv) {
            Figure f(1.5f);
            f.add(capsule({12, 12}, {84, 12}, 10), hex(0x9a6030));
            f.detail(capsule({16, 8}, {78, 8}, 1.5f), hex(0xc08a4a));
            // The cut end has radius 9 on a trunk of radius 10 with the same centre, which leaves
            // a thin rim of bark around it.
            f.add(circle({84, 12}, 9), hex(0xc89a5a));
            f.detail(ring({84, 12}, 5, 1), hex(0x6a4222));
            f.draw(cv);
        });
        s.frame("platform_swing", 96, 20, [](Canvas& cv) {
            // A trapdoor board: dark planks with iron straps, the hinge at its right end.
            Figure f(1.5f);
            f.add(box({48, 10}, 46, 8, 2), hex(0x7a4a2a));
            for (int i = 0; i < 3; ++i)
                f.detail(box({18.0f + i * 28, 10}, 1, 7), hex(0x4a2a16));
            f.detail(box({60, 10}, 30, 2), hex(0x6a6e78));
            f.add(circle({88, 10}, 6), hex(0x8a8e98));
            f.detail(circle({88, 10}, 2.5f), hex(0x3a3e48));
            f.draw(cv);
        });
        s.frame("sliding_stone", 64, 32, [](Canvas& cv) {
            // A carved block that slides: sandstone with arrows both ways.
            Figure f(1.5f);
            f.add(box({32, 16}, 30, 14, 3), hex(0xc8a060));
            f.detail(box({32, 4}, 28, 1.5f), hex(0xe8c888));
            // The two heads mirror each other around x 32, the middle of the block: 8 with 56 and
            // 18 with 46. Move them in pairs.
            f.detail(polygon({{8, 16}, {18, 9}, {18, 23}}), hex(0x7a5a2a));
            f.detail(polygon({{56, 16}, {46, 9}, {46, 23}}), hex(0x7a5a2a));
            f.detail(box({32, 16}, 10, 2), hex(0x7a5a2a));
            f.draw(cv);
        });
        s.frame("ladder", 32, 32, [](Canvas& cv) {
            Figure f(1.2f);
            f.add(box({7, 16}, 2.5f, 16), hex(0xb07a42));
            f.add(box({25, 16}, 2.5f, 16), hex(0xb07a42));
            // Rungs at y 5, 16 and 27 are 11 pixels apart, and the step to the first rung of the
            // ladder below is 10, so a stacked ladder looks even. The rails run the full 32 pixels
            // and join up.
            for (int i = 0; i < 3; ++i)
                f.add(box({16, 5.0f + i * 11}, 9, 1.8f), hex(0xc08a4a));
            f.draw(cv);
        });
        // The boss arena: a segment of the closing gate (1 x 2), the darker wall behind the fight
        // (drawn tiled) and a wall torch.
        s.frame("boss_gate", 32, 64, [](Canvas& cv) {
            Figure f(1.4f);
            f.add(box({16, 32}, 15, 31, 2), hex(0x3a3644));
            for (int i = 0; i < 3; ++i)
                f.detail(box({7.0f + i * 9, 32}, 2, 29), hex(0x9a96a6));
            for (int i = 0; i < 3; ++i)
                f.detail(box({16, 8.0f + i * 24}, 14, 2), hex(0x6a6676));
            // The points use the same 9 pixel step as the bars, so each hangs centred under its
            // bar at x 7, 16 and 25 and ends at the bottom of the frame.
            for (int i = 0; i < 3; ++i)
                f.detail(polygon({{4.0f + i * 9, 60}, {7.0f + i * 9, 64}, {10.0f + i * 9, 60}}),
                         hex(0xc8c4d4));
            f.draw(cv);
        });
        s.frame("castle_backdrop", 32, 32, [](Canvas& cv) { bricks(cv, hex(0x35314a), hex(0x221e30)); });
        s.frame("torch", 32, 48, [](Canvas& cv) {
            Figure f(1.3f);
            f.add(box({16, 38}, 5, 8, 1), hex(0x6a4a2a));
            f.add(box({16, 28}, 8, 3, 1), hex(0x8a8e98));
            f.add(polygon({{8, 26}, {16, 2}, {24, 26}}), hex(0xff8a1a));
            f.detail(polygon({{12, 25}, {16, 10}, {20, 25}}), hex(0xfff08a));
            f.draw(cv);
        });
        s.frame("boss_door", 32, 32, [](Canvas& cv) {
            Figure f(1.2f);
            f.add(box({16, 16}, 15, 16), hex(0x4a4a56));
            for (int i = 0; i < 3; ++i)
                f.detail(box({7.0f + i * 9, 16}, 1.8f, 14), hex(0x8a8a96));
            f.draw(cv);
        });
        s.frame("crusher", 64, 64, [](Canvas& cv) {
            Figure f(1.8f);
            f.add(box({32, 26}, 28, 24, 4), hex(0x6a6e7a));
            // Six teeth of 9 pixels stand side by side from x 6 to 60, with their bases on the
            // lower edge of the body at y 50.
            for (int i = 0; i < 6; ++i)
                f.add(polygon({{6.0f + i * 9, 50}, {10.5f + i * 9, 62}, {15.0f + i * 9, 50}}), hex(0xd8dce6));
            eyes(f, {24, 24}, {40, 24}, 4, true);
            f.draw(cv);
        });
        // Four frames of a turning drill. The stripes move 2.75 pixels per frame and lie 11 apart,
        // so four steps equal one spacing and the step after frame 3 brings them back to the
        // positions of frame 0. Changing the frame count means changing 2.75 too.
        for (int i = 0; i < 4; ++i) {
            s.frame(fname("drill_body", i), 32, 32, [i](Canvas& cv) {
                Figure f(1.3f);
                f.add(box({16, 16}, 12, 16), hex(0x9a9ea8));
                for (int k = 0; k < 3; ++k)
                    f.detail(capsule({4, k * 11.0f + i * 2.75f}, {28, k * 11.0f + i * 2.75f + 6}, 1.5f),
                             hex(0x5a5e68));
                f.draw(cv);
            });
            s.frame(fname("drill_tip", i), 32, 32, [i](Canvas& cv) {
                Figure f(1.3f);
                f.add(polygon({{4, 0}, {28, 0}, {16, 30}}), hex(0xc8ccd6));
                f.detail(capsule({8, 4.0f + i * 2}, {22, 8.0f + i * 2}, 1.2f), hex(0x6a6e78));
                f.draw(cv);
            });
        }
        // A strip of spikes one tile wide and half a tile high, on a dark base, so a row of them
        // reads as one bed of spikes.
        s.frame(
            "spike", 32, 16,
            [](Canvas& cv) {
                Figure f(1.2f);
                // Four spikes of 8 pixels fill the width exactly, so neighbouring strips join
                // without a gap. The base covers y 12 to 16 and hides their feet, which end at 13.
                for (int i = 0; i < 4; ++i)
                    f.add(polygon({{i * 8.0f, 13}, {i * 8.0f + 4, 1.5f}, {i * 8.0f + 8, 13}}), hex(0xd8dce6));
                f.add(box({16, 14}, 16, 2), hex(0x5a5e68));
                f.draw(cv);
            },
            {0.5f, 0.0f});
        s.frame("spike_ball", 40, 40, [](Canvas& cv) {
            Figure f(1.4f);
            f.add(polygon(star_points({20, 20}, 19, 12, 10)), hex(0xc8ccd6));
            f.add(circle({20, 20}, 12), hex(0x5a5e68));
            f.draw(cv);
        });
        s.frame("chain_link", 12, 12, [](Canvas& cv) { cv.fill(ring({6, 6}, 4, 2.5f), hex(0x8a8e98)); });
        s.frame("chain_pivot", 16, 16, [](Canvas& cv) {
            Figure f(1.2f);
            f.add(circle({8, 8}, 6), hex(0x5a5e68));
            f.detail(circle({8, 8}, 2), hex(0xc8ccd6));
            f.draw(cv);
        });
        s.frame("ice_block", 32, 32, [](Canvas& cv) {
            Figure f(1.3f, hex(0x2a6a9a));
            f.add(box({16, 16}, 15, 15, 3), hex(0xa8e6ff, 220));
            f.detail(capsule({6, 8}, {12, 5}, 1.5f), pal::white);
            f.draw(cv);
        });
        s.frame("ice_chain", 32, 32, [](Canvas& cv) {
            for (int i = 0; i < 3; ++i)
                cv.fill(ring({16, 5.0f + i * 11}, 4.5f, 2.5f), hex(0x8ad4f2));
        });
        s.frame("ice_spike_idle", 32, 64,
                [](Canvas& cv) {
                    // Just a low mound on the bottom edge, in the same 32 x 64 frame as the
                    // growing spike, so switching between them does not shift the picture.
                    cv.fill(box({16, 62}, 12, 2, 1), hex(0xa8e6ff));
                },
                {0.5f, 0.0f});
        for (int i = 0; i < 4; ++i)
            s.frame(fname("ice_spike_grow", i), 32, 64,
                    [i](Canvas& cv) {
                        // Heights of 14, 28, 42 and 56 put the tip at y 50, 36, 22 and 8. The
                        // highlight starts 6 pixels under the tip and ends at 62, so the height
                        // must stay above 8 or it would turn upside down.
                        float h = 14.0f * (i + 1);
                        Figure f(1.3f, hex(0x2a6a9a));
                        f.add(polygon({{4, 64}, {16, 64 - h}, {28, 64}}), hex(0xbff0ff));
                        f.detail(polygon({{14, 62}, {16, 64 - h + 6}, {18, 62}}), pal::white);
                        f.draw(cv);
                    },
                    {0.5f, 0.0f});
        s.frame("quicksand", 64, 64, [](Canvas& cv) {
            texture(cv, 64, 64, hex(0xd8b062), hex(0xc09a50), 71, 3);
            // The remainder picks the column and the integer division the row: a 2 x 2 grid with
            // centres at 16 and 48. The spacing of 32 also holds across the edge when the 64 pixel
            // frame is repeated.
            for (int i = 0; i < 4; ++i)
                cv.fill(ellipse({16.0f + (i % 2) * 32, 16.0f + (i / 2) * 32}, 10, 3), hex(0xa8844a, 150));
        });
        s.frame("water_piece", 32, 32,
                [](Canvas& cv) { liquid_tile(cv, hex(0x3a8ae0, 200), hex(0x8ad0ff, 230), true, 81); });
        s.frame("water_piece_down", 32, 32,
                [](Canvas& cv) { liquid_tile(cv, hex(0x2a6ac8, 200), hex(0, 0), false, 82); });
        s.frame("lava_piece", 32, 32,
                [](Canvas& cv) { liquid_tile(cv, hex(0xe0401a), hex(0xffb02a), true, 83); });
        s.frame("lava_piece_down", 32, 32,
                [](Canvas& cv) { liquid_tile(cv, hex(0xc8301a), hex(0, 0), false, 84); });
        // Falling water: pale streaks on blue, tiling top to bottom and side to side.
        s.frame("waterfall", 32, 32, [](Canvas& cv) {
            texture(cv, T, T, hex(0x4a9ae8, 210), hex(0x6ab4f0, 210), 85, 4);
            for (int i = 0; i < 5; ++i) {
                float x = 3.0f + i * 6.5f;
                float y0 = noise01(i, 7, 85) * 32;
                // Each streak is drawn three times, one tile height apart, so a part cut off at
                // one edge reappears at the other. With y0 at 30 it covers 24 to 36, and the copy
                // at -32 fills rows 0 to 4.
                for (float dy : {0.0f, 32.0f, -32.0f})
                    cv.fill(capsule({x, y0 + dy - 6}, {x, y0 + dy + 6}, 1.1f), hex(0xd8f0ff, 200));
            }
        });
        s.frame("bubble", 16, 16, [](Canvas& cv) {
            cv.fill(ring({8, 8}, 5.5f, 1.5f), hex(0xd8f4ff, 220));
            cv.fill(circle({6, 6}, 1.3f), pal::white);
        });
        s.frame("mine", 32, 32, [](Canvas& cv) {
            Figure f(1.3f);
            f.add(polygon(star_points({16, 16}, 15, 10, 8)), hex(0x4a4a56));
            f.add(circle({16, 16}, 10), hex(0x2a2a34));
            f.detail(circle({16, 16}, 3), hex(0xff3a3a));
            f.draw(cv);
        });
        s.frame("crate", 32, 32, [](Canvas& cv) {
            Figure f(1.4f);
            f.add(box({16, 16}, 14, 14, 1.5f), hex(0xc08a4a));
            f.detail(capsule({5, 5}, {27, 27}, 1.6f), hex(0x8a5a2a));
            f.detail(capsule({27, 5}, {5, 27}, 1.6f), hex(0x8a5a2a));
            f.draw(cv);
        });
        s.frame("stone_block", 32, 32, [](Canvas& cv) {
            Figure f(1.4f);
            f.add(box({16, 16}, 14, 14, 3), hex(0x9a9488));
            f.detail(polygon({{8, 4}, {14, 14}, {10, 22}, {12, 22}, {17, 14}, {11, 4}}), hex(0x5a554a));
            f.detail(polygon({{24, 18}, {20, 26}, {22, 26}, {26, 19}}), hex(0x5a554a));
            f.draw(cv);
        });
        s.frame("brick_block", 32, 32, [](Canvas& cv) { bricks(cv, hex(0xd0603a), hex(0x7a321e)); });
        s.frame("marker", 16, 16, [](Canvas& cv) {
            Figure f(1.2f);
            f.add(box({8, 8}, 5, 5, 1, 45), hex(0xffd23a));
            f.draw(cv);
        });
        s.frame("fire_launcher", 32, 32, [](Canvas& cv) {
            Figure f(1.4f);
            f.add(box({16, 18}, 12, 12, 3), hex(0x5a3a3a));
            f.detail(circle({16, 18}, 6), hex(0x1a0a0a));
            f.detail(circle({16, 18}, 3), hex(0xff6a1a));
            f.draw(cv);
        });
        for (int i = 0; i < 2; ++i)
            s.frame(fname("flame", i), 32, 32, [i](Canvas& cv) {
                Figure f(1.2f, hex(0x8a1a0a));
                // Only the three tips depend on the frame: the left one moves from x 8 to 11, the
                // middle from 17 to 15 and the right from 26 to 24. The base and the notches stay
                // put, so the flame flickers without jumping.
                f.add(polygon({{6, 30},
                               {8.0f + i * 3, 10},
                               {14, 18},
                               {17.0f - i * 2, 2},
                               {21, 16},
                               {26.0f - i * 2, 8},
                               {26, 30}}),
                      hex(0xff6a1a));
                f.detail(polygon({{11, 30}, {14, 18}, {17, 24}, {20, 16}, {21, 30}}), hex(0xffd84a));
                f.draw(cv);
            });
        // Props: decoration placed as tile objects or sprites.
        s.frame("bush", 64, 32,
                [](Canvas& cv) {
                    Figure f(1.5f, hex(0x1f5a20));
                    f.add(circle({18, 20}, 11), hex(0x3f9a30));
                    f.add(circle({34, 16}, 14), hex(0x4fb03a));
                    f.add(circle({50, 21}, 10), hex(0x3f9a30));
                    // Fills the gaps between the round shapes along the ground and gives the bush
                    // a flat foot on the bottom edge.
                    f.add(box({32, 28}, 26, 4), hex(0x3f9a30));
                    f.draw(cv);
                },
                {0.5f, 0.0f});
        s.frame("tree", 64, 96,
                [](Canvas& cv) {
                    Figure f(1.6f, hex(0x1f3a20));
                    // The trunk starts at y 56, slightly above the lowest point of the big crown
                    // circle at 58. It is added before the crown so the leaves cover that overlap.
                    f.add(box({32, 76}, 6, 20, 2), hex(0x8a5a2e));
                    f.add(circle({32, 34}, 24), hex(0x3f9a30));
                    f.add(circle({18, 48}, 14), hex(0x4fb03a));
                    f.add(circle({46, 48}, 14), hex(0x4fb03a));
                    f.draw(cv);
                },
                {0.5f, 0.0f});
        s.frame("flower", 16, 24,
                [](Canvas& cv) {
                    Figure f(1);
                    f.add(capsule({8, 23}, {8, 11}, 1), hex(0x3f9a30));
                    // Five petals, 72 degrees apart, sit 3.5 pixels from the centre. With a radius
                    // of 2.6 they leave a small hole in the middle, which the yellow disc of
                    // radius 2 covers.
                    for (int i = 0; i < 5; ++i) {
                        float a = i * 2 * kPi / 5;
                        f.add(circle({8 + std::cos(a) * 3.5f, 8 + std::sin(a) * 3.5f}, 2.6f), hex(0xff8ac0));
                    }
                    f.detail(circle({8, 8}, 2), hex(0xffe14a));
                    f.draw(cv);
                },
                {0.5f, 0.0f});
        s.frame("rock", 48, 32,
                [](Canvas& cv) {
                    Figure f(1.5f);
                    f.add(ellipse({24, 20}, 21, 12), hex(0x8a8e98));
                    f.detail(ellipse({17, 15}, 7, 3), hex(0xaeb2bc));
                    f.draw(cv);
                },
                {0.5f, 0.0f});
        s.frame("snowflake", 16, 16, [](Canvas& cv) {
            // Each line passes through the centre and reaches 6 pixels both ways, so three lines
            // at 0, 60 and 120 degrees make six arms.
            for (int i = 0; i < 3; ++i) {
                float a = i * kPi / 3;
                cv.fill(capsule({8 - std::cos(a) * 6, 8 - std::sin(a) * 6},
                                {8 + std::cos(a) * 6, 8 + std::sin(a) * 6}, 0.9f),
                        pal::white);
            }
        });
        s.frame("sign", 32, 32,
                [](Canvas& cv) {
                    Figure f(1.3f);
                    f.add(box({16, 26}, 2, 6), hex(0x8a5a2e));
                    f.add(box({16, 12}, 13, 8, 2), hex(0xc08a4a));
                    f.draw(cv);
                    // Drawn after the figure so it lies on top of the board. Both colours are the
                    // same, which makes the dash a single dark mark without a contrasting edge.
                    draw_text(cv, "-", {10, 9}, 1.2f, hex(0x6a4222), hex(0x6a4222));
                },
                {0.5f, 0.0f});
        // The wall of the desert boss hall: sandstone blocks in shade.
        s.frame("sandstone_backdrop", 32, 32, [](Canvas& cv) { bricks(cv, hex(0x9a7448), hex(0x6e5232)); });
        // The wall of the coast boss cave: sea-worn stone blocks, deep blue-green.
        s.frame("seastone_backdrop", 32, 32, [](Canvas& cv) { bricks(cv, hex(0x274d57), hex(0x162e38)); });
        out.push_back(std::move(s));
    }
    {
        Sheet s("clouds", kPpu);
        for (int i = 0; i < 3; ++i)
            s.frame(fname("cloud", i), 64, 40, [i](Canvas& cv) { cloud(cv, i); });
        out.push_back(std::move(s));
    }
    for (int w = 0; w < 5; ++w) {
        // The names count from 1 while the index counts from 0, so bg_w1 shows world 0 and bg_w5
        // shows world 4. The loop limit must match the five skies in background.
        Sheet s("bg_w" + std::to_string(w + 1), 100);
        s.whole(512, 256, [w](Canvas& cv) { background(cv, w); });
        out.push_back(std::move(s));
    }
}

}  // namespace gen
