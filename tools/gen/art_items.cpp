// Things to collect and level furniture with a look of their own: square coins, big round coins,
// gems (red worth 1, blue worth 2), hearts, the extra-life coin, checkpoints, the finish star,
// chests, springs and doors.
#include <cmath>
#include <string>

#include "art.h"

namespace gen {

namespace {

// The square coin: gold, rounded corners, a star pressed in; spinning narrows it.
void square_coin(Canvas& cv, float c, float w) {
    Figure f(1.2f);
    // c is the centre on both axes and w the share of full width. The added 0.5 keeps an edge-on
    // coin visible: at w 0.15 the half width is 1.7.
    f.add(box({c, c}, 8 * w + 0.5f, 8, 2.5f), pal::gold_dark);
    f.add(box({c, c}, 6.5f * w + 0.3f, 6.5f, 2), pal::gold);
    // The star shrinks as a whole with w and is left off at 0.5 or below, where the face is too
    // thin for it.
    if (w > 0.5f) f.detail(polygon(star_points({c, c}, 4.5f * w, 2 * w, 5)), hex(0xfff1a0));
    f.detail(box({c - 3 * w, c - 4}, 1 * w, 2, 0.5f), hex(0xfff8d8));
    f.draw(cv);
}

// Alpha goes into the outline as well as the fills, so the coin fades as one piece. It must stay
// within 0 to 1 for the cast to a byte: 0.3 becomes 76.
void big_coin(Canvas& cv, float w, float alpha) {
    Figure f(1.6f, hex(0x5a3a0a, static_cast<uint8_t>(255 * alpha)));
    uint8_t a = static_cast<uint8_t>(255 * alpha);
    f.add(ellipse({24, 24}, 20 * w + 0.5f, 20), hex(0xe0a020, a));
    f.add(ellipse({24, 24}, 16 * w + 0.4f, 16), hex(0xffd84a, a));
    if (w > 0.4f) f.detail(polygon(star_points({24, 24}, 11 * w, 5 * w, 5)), hex(0xfff6c0, a));
    f.draw(cv);
}

// The points are fixed for a 28 by 28 frame; shine just widens the white glint, from radius 1.6 at
// 0 to 2.8 at 1.2.
void gem(Canvas& cv, Rgba c, bool diamond, float shine) {
    Figure f(1.2f);
    if (diamond) {
        f.add(polygon({{4, 9}, {10, 3}, {18, 3}, {24, 9}, {14, 24}}), c);
        f.detail(polygon({{8, 9}, {12, 4}, {14, 9}, {14, 21}}), c.shade(0.45f));
    } else {
        f.add(polygon({{14, 2}, {24, 9}, {24, 19}, {14, 26}, {4, 19}, {4, 9}}), c);
        f.detail(polygon({{14, 6}, {20, 10}, {14, 14}, {8, 10}}), c.shade(0.45f));
    }
    f.detail(circle({9, 8}, 1.6f + shine), pal::white);
    f.draw(cv);
}

// Two circles and a triangle overlap into one silhouette. The circles reach 1.05 r to the sides
// and the triangle's corners 1.02 r, so the pieces meet without a visible step.
void heart(Canvas& cv, V2 c, float r, Rgba col, bool outline = true) {
    Figure f(outline ? 1.3f : 0);
    f.add(circle({c.x - r * 0.5f, c.y - r * 0.2f}, r * 0.55f), col, outline);
    f.add(circle({c.x + r * 0.5f, c.y - r * 0.2f}, r * 0.55f), col, outline);
    f.add(polygon({{c.x - r * 1.02f, c.y - 0.05f * r}, {c.x + r * 1.02f, c.y - 0.05f * r}, {c.x, c.y + r}}),
          col, outline);
    f.detail(circle({c.x - r * 0.55f, c.y - r * 0.35f}, r * 0.18f), hex(0xffd0d8));
    f.draw(cv);
}

void star_shape(Canvas& cv, V2 c, float r, Rgba col, float angle = -90) {
    Figure f(1.5f);
    f.add(polygon(star_points(c, r, r * 0.48f, 5, angle)), col);
    f.detail(polygon(star_points({c.x, c.y + r * 0.05f}, r * 0.45f, r * 0.2f, 5, angle)), col.shade(0.5f));
    // The eyes take no account of the angle, so they stay level while a turned star tilts round
    // them.
    eyes(f, {c.x - r * 0.18f, c.y}, {c.x + r * 0.22f, c.y}, r * 0.1f);
    f.draw(cv);
}

}  // namespace

void item_sheets(std::vector<Sheet>& out) {
    Sheet s("items", kPpu);
    // Face on, narrower, nearly edge on, narrower again: played in a loop the coin seems to spin,
    // with frames 1 and 3 alike.
    const float widths[4] = {1, 0.6f, 0.15f, 0.6f};
    for (int i = 0; i < 4; ++i)
        s.frame(fname("coin", i), 20, 20, [=](Canvas& cv) { square_coin(cv, 10, widths[i]); });
    for (int i = 0; i < 4; ++i)
        s.frame(fname("coin_circle", i), 48, 48, [=](Canvas& cv) { big_coin(cv, widths[i], 1); });
    // Taken: it grows and fades.
    for (int i = 0; i < 4; ++i)
        s.frame(fname("coin_circle_collect", i), 48, 48, [=](Canvas& cv) {
            // The scale goes through 1, 1.2, 1.4 and 1.6 while alpha drops through 1, 0.78, 0.56
            // and 0.34. The reset keeps the scale from reaching later drawing on this canvas.
            cv.set_transform({24, 24}, 0, 1 + i * 0.2f);
            big_coin(cv, 1, 1 - i * 0.22f);
            cv.reset_transform();
        });
    s.frame("coin_circle_ghost", 48, 48, [](Canvas& cv) { big_coin(cv, 1, 0.3f); });
    // Names without a frame number hold still pictures: coin_square equals coin_0, and gem_1,
    // gem_2 and heart equal frame 0 of the pairs made below.
    s.frame("coin_square", 20, 20, [](Canvas& cv) { square_coin(cv, 10, 1); });
    s.frame("gem_1", 28, 28, [](Canvas& cv) { gem(cv, hex(0xe23a5a), false, 0); });
    s.frame("gem_2", 28, 28, [](Canvas& cv) { gem(cv, hex(0x3a8af2), true, 0); });
    s.frame("heart", 28, 28, [](Canvas& cv) { heart(cv, {14, 13}, 10, hex(0xf03a5a)); });
    for (int i = 0; i < 2; ++i) {
        s.frame(fname("gem_1", i), 28, 28, [=](Canvas& cv) { gem(cv, hex(0xe23a5a), false, i * 1.2f); });
        s.frame(fname("gem_2", i), 28, 28, [=](Canvas& cv) { gem(cv, hex(0x3a8af2), true, i * 1.2f); });
    }
    for (int i = 0; i < 2; ++i)
        s.frame(fname("heart", i), 28, 28, [=](Canvas& cv) { heart(cv, {14, 13}, 10 + i, hex(0xf03a5a)); });
    for (int i = 0; i < 3; ++i)
        s.frame(i == 2 ? std::string("life_coin") : fname("life_coin", i), 32, 32, [=](Canvas& cv) {
            // Green with a dog's face: an extra life.
            Figure f(1.4f);
            // Frame 1 is the coin half turned: narrower and without the face. The tests ask for i
            // == 1, so the unnumbered still, made at i == 2, comes out the same as frame 0.
            f.add(ellipse({16, 16}, (i == 1 ? 9.0f : 13.0f), 13), hex(0x3fae4a));
            f.add(ellipse({16, 16}, (i == 1 ? 7.0f : 10.5f), 10.5f), hex(0x7fe07a));
            if (i != 1) {
                f.detail(circle({16, 17}, 6), hex(0xe0a050));
                f.detail(ellipse({11, 11}, 2, 3.5f, -20), hex(0xa8652c));
                f.detail(ellipse({21, 11}, 2, 3.5f, 20), hex(0xa8652c));
                f.detail(circle({14, 16}, 1), pal::ink);
                f.detail(circle({18, 16}, 1), pal::ink);
                f.detail(circle({16, 19}, 1.3f), pal::ink);
            }
            f.draw(cv);
        });
    // Checkpoint: a pole with a grey flag, green once touched; its star is tweened on touch.
    for (int on = 0; on < 2; ++on)
        s.frame(on ? "checkpoint_on" : "checkpoint", 32, 64,
                [=](Canvas& cv) {
                    // Both states share their geometry and differ in the flag's colour alone, so
                    // swapping the frames moves nothing.
                    Figure f(1.4f);
                    f.add(box({16, 61}, 9, 3, 1.5f), hex(0x6a6a72));
                    f.add(capsule({10, 60}, {10, 6}, 1.8f), hex(0xd8d8e0));
                    f.add(polygon({{11, 7}, {29, 13}, {11, 21}}), on ? hex(0x3fcf5a) : hex(0x9a9aa6));
                    f.add(circle({10, 5}, 3), pal::gold);
                    f.draw(cv);
                },
                {0.5f, 0.0f});
    s.frame("checkpoint_star", 32, 32, [](Canvas& cv) { star_shape(cv, {16, 17}, 14, hex(0xffd23a)); });
    for (int i = 0; i < 3; ++i)
        s.frame(i == 2 ? std::string("star_finish") : fname("star_finish", i), 64, 64, [=](Canvas& cv) {
            // The finish star: big, pink-gold, with a halo.
            const int k = i == 2 ? 0 : i;
            // The halo is filled straight on the canvas before the star, so it lies behind and has
            // no outline. In frame 1 its radius grows by 2 and the star turns 6 degrees; the still
            // reuses frame 0 through k.
            cv.fill(circle({32, 33}, 28.0f + k * 2), hex(0xfff2a8, 90));
            star_shape(cv, {32, 34}, 26, k ? hex(0xffb43a) : hex(0xff9ad0), -90.0f + k * 6);
        });
    // Chest: closed, then the lid swings open.
    for (int i = 0; i < 4; ++i)
        s.frame(i == 0 ? "chest_closed" : fname("chest_open", i - 1), 40, 40, [=](Canvas& cv) {
            Figure f(1.4f);
            f.add(box({20, 28}, 15, 9, 2), hex(0x9a5a2a));
            f.detail(box({20, 28}, 15, 1.5f), hex(0xe0b040));
            // The lid tilts by a fifth of this value, 0, 7, 14 and 21 degrees for i from 0 to 3,
            // and also rises 1.5 per frame.
            float lid = i * 35.0f;
            f.add(box({20, 17 - i * 1.5f}, 15, 4, 3, -lid * 0.2f), hex(0xb06a32));
            f.add(box({20, 23}, 3, 3.5f, 1), hex(0xffd84a));
            if (i > 0) f.detail(circle({20, 18}, 3.0f + i * 2), hex(0xfff6c0, 160));
            f.draw(cv);
        });
    // Spring: a coil under a red pad; pressing squeezes it. Each frame is as tall as what it shows,
    // so the spring's box, which takes the drawn size, follows the pad down and up.
    for (int i = 0; i < 4; ++i) {
        // h is the coil's height as a share of its full 18: at rest, pressed, fully squeezed,
        // springing back.
        const float h = i == 0 ? 1.0f : i == 1 ? 0.6f : i == 2 ? 0.35f : 0.7f;
        const float pad_top = 27 - 18 * h - 3;
        // The art is laid out on a 32-high canvas and cropped above the pad, with at least 2 left
        // free there. For h 1, pad_top is 6 and the height 28; for h 0.35 they are 17.7 and 17.
        // dy, here -4 and -15, shifts the parts up by the cropped amount, so the base stays at the
        // bottom edge.
        const int height = 32 - static_cast<int>(pad_top - 2);
        const float dy = static_cast<float>(height - 32);
        s.frame(i == 0 ? "spring_idle" : fname("spring_press", i - 1), 32, height,
                [=](Canvas& cv) {
                    Figure f(1.3f);
                    f.add(box({16, 29 + dy}, 12, 2.5f, 1), hex(0x5a5a66));
                    float top = 27 - 18 * h;
                    for (int k = 0; k < 4; ++k) {
                        // The strokes start at the middles of equal quarters of the coil, so
                        // spacing and slant shrink together with h.
                        float y0 = 27 - (k + 0.5f) * 18 * h / 4;
                        f.add(capsule({7, y0 + dy}, {25, y0 - 2 * h + dy}, 1.4f), hex(0xc8c8d6));
                    }
                    f.add(box({16, top + dy}, 13, 3, 1.5f), hex(0xe83a3a));
                    f.draw(cv);
                },
                {0.5f, 0.0f});
    }
    // Doors: closed and open, a cave door and a castle door (sprite pairs pintu[2k], pintu[2k+1]).
    const char* doors[] = {"door_cave_closed", "door_cave_open", "door_castle_closed", "door_castle_open"};
    for (int d = 0; d < 4; ++d)
        s.frame(doors[d], 48, 64,
                [=](Canvas& cv) {
                    // Both flags are decoded from the index, so the names in doors must stay in
                    // the order cave before castle and closed before open.
                    bool castle = d >= 2, open = d % 2;
                    Figure f(1.6f);
                    Rgba frame = castle ? hex(0x8a8a96) : hex(0x6a4a2a);
                    f.add(box({24, 36}, 22, 28, 3), frame);
                    f.add(box({24, 38}, 17, 24, 8),
                          open ? hex(0x100c14) : (castle ? hex(0x7a3a2a) : hex(0xa86a3a)));
                    if (!open) {
                        f.detail(capsule({24, 16}, {24, 60}, 0.8f), hex(0x3a2010));
                        f.detail(circle({33, 42}, 2), pal::gold);
                    }
                    f.draw(cv);
                },
                {0.5f, 0.0f});
    out.push_back(std::move(s));
}

}  // namespace gen
