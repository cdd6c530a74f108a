// Menus and HUD: buttons with icons (the UI draws their captions), HUD icons, the on-screen
// joystick, jump and fire buttons, world-map level points, and whole pictures: the title, one card
// per world and the game-over picture.
#include <cmath>
#include <string>

#include "art.h"

namespace gen {

namespace {

constexpr float kPi = 3.14159265f;

// A rounded button face with a light top, an icon drawn by `icon` in the middle.
template <class Icon>
Sheet::Draw button(int w, int h, Rgba face, Icon icon) {
    // The arguments are copied into the returned drawing, so temporaries are fine. The icon is
    // called after the face is drawn and lies on top; it gets the centre but not the size, so its
    // own dimensions have to fit the button.
    return [=](Canvas& cv) {
        float cx = w / 2.0f, cy = h / 2.0f;
        Figure f(3);
        // A darker copy 3 lower shows as a lip under the face. Half sizes are cut by 4 and 5 to
        // leave a margin: at height 80 the lip ends at y 78.
        f.add(box({cx, cy + 3}, cx - 4, cy - 5, 14), face.shade(-0.35f));
        f.add(box({cx, cy}, cx - 4, cy - 5, 14), face);
        // The light strip scales with the button: at height 80 it runs from about y 14 to 35,
        // inside the upper half.
        f.detail(box({cx, cy - (cy - 5) * 0.45f}, cx - 12, (cy - 5) * 0.3f, 8), face.shade(0.3f));
        f.draw(cv);
        icon(cv, V2{cx, cy});
    };
}

// angle is where the first corner points: 0 right, 90 down, 180 left, -90 up, since y grows
// downwards. r runs from centre to corner, so the shape reaches twice as far towards its tip as
// towards the flat side.
void tri_icon(Canvas& cv, V2 c, float r, float angle, Rgba col) {
    std::vector<V2> pts;
    for (int i = 0; i < 3; ++i) {
        float a = (angle + i * 120) * kPi / 180;
        pts.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
    }
    Figure f(2.5f);
    f.add(polygon(pts), col);
    f.draw(cv);
}

void speaker(Canvas& cv, V2 c, bool on) {
    Figure f(2.5f);
    f.add(box({c.x - 10, c.y}, 5, 6, 1), pal::white);
    f.add(polygon({{c.x - 10, c.y - 6}, {c.x + 2, c.y - 15}, {c.x + 2, c.y + 15}, {c.x - 10, c.y + 6}}),
          pal::white);
    f.draw(cv);
    if (on) {
        // Two sound waves: arcs made of short strokes.
        for (float r : {9.0f, 17.0f}) {
            // Six strokes of 0.3 radians cover -0.9 to 0.9. One begins where the last ended and
            // their round ends overlap, so the wave looks unbroken.
            for (int i = -3; i < 3; ++i) {
                float a0 = i * 0.3f, a1 = (i + 1) * 0.3f;
                cv.fill(capsule({c.x + 4 + std::cos(a0) * r, c.y + std::sin(a0) * r},
                                {c.x + 4 + std::cos(a1) * r, c.y + std::sin(a1) * r}, 2),
                        pal::white);
            }
        }
    } else {
        cv.fill(capsule({c.x + 8, c.y - 8}, {c.x + 20, c.y + 8}, 2.5f), hex(0xff4a4a));
        cv.fill(capsule({c.x + 20, c.y - 8}, {c.x + 8, c.y + 8}, 2.5f), hex(0xff4a4a));
    }
}

void big_star(Canvas& cv, V2 c, float r, Rgba col) {
    Figure f(2.5f);
    f.add(polygon(star_points(c, r, r * 0.48f, 5)), col);
    f.draw(cv);
}

// The tip lies r below c but the circles rise just 0.75 r above it, so c has to sit above the
// middle of the frame: with c.y 22 and r 17 the heart spans y 9.25 to 39 of 48.
void heart_icon(Canvas& cv, V2 c, float r, Rgba col) {
    Figure f(2.5f);
    f.add(circle({c.x - r * 0.5f, c.y - r * 0.2f}, r * 0.55f), col);
    f.add(circle({c.x + r * 0.5f, c.y - r * 0.2f}, r * 0.55f), col);
    f.add(polygon({{c.x - r * 1.02f, c.y}, {c.x + r * 1.02f, c.y}, {c.x, c.y + r}}), col);
    f.draw(cv);
}

// mark picks the sign on the disc: 1 star, 2 padlock, 3 face, 4 arrow; another value leaves it
// bare. The disc is drawn first because the signs use figures of their own that go on top.
void level_point(Canvas& cv, Rgba col, int mark) {
    Figure f(2.5f);
    // The darker ellipse 4 lower gives the disc its thickness.
    f.add(ellipse({24, 30}, 20, 12), col.shade(-0.35f));
    f.add(ellipse({24, 26}, 20, 12), col);
    f.draw(cv);
    if (mark == 1) big_star(cv, {24, 24}, 8, hex(0xffe14a));
    if (mark == 2) {
        Figure k(2);
        k.add(box({24, 27}, 6, 5, 1), hex(0x8a8e98));
        k.add(ring({24, 20}, 4, 2.5f), hex(0x8a8e98));
        k.draw(cv);
    }
    if (mark == 4) tri_icon(cv, {24, 25}, 7, 0, pal::white);  // exit: on to the next map
    if (mark == 3) {                                          // boss: a skull-ish face
        Figure k(2);
        k.add(circle({24, 23}, 7), pal::white);
        k.detail(circle({21, 22}, 1.8f), pal::ink);
        k.detail(circle({27, 22}, 1.8f), pal::ink);
        k.draw(cv);
    }
}

void title(Canvas& cv) {
    // "STARHOP" in big blocks over a star trail.
    for (int i = 0; i < 5; ++i)
        cv.fill(polygon(star_points({60.0f + i * 130, 40.0f + (i % 2) * 120}, 16, 7, 5, i * 13.0f)),
                hex(0xfff2a0, 200));
    const char* word = "STARHOP";
    float cell = 12;
    // Measuring and drawing must use the same string and cell size, or the centring on the
    // 640-wide frame is off.
    float w = text_width(word, cell);
    draw_text(cv, word, {(640 - w) / 2, 40}, cell, hex(0xffd23a), hex(0x5a2a6a));
    draw_text(cv, "HOP THROUGH FIVE WORLDS", {(640 - text_width("HOP THROUGH FIVE WORLDS", 3)) / 2, 150}, 3,
              pal::white, hex(0x3a2a5a));
}

// world indexes the colour tables unchecked and must be 0 to 4. State 0 draws the numbered card
// and returns, 1 adds a grey veil and a padlock, another value the veil and a question mark.
void world_card(Canvas& cv, int world, int state) {
    const Rgba sky[5] = {hex(0x6ab8f0), hex(0x58b0e8), hex(0x9ab8e0), hex(0xf2b060), hex(0x5a2a3a)};
    const Rgba land[5] = {hex(0x5fc248), hex(0x3a9ad0), hex(0xeaf8ff), hex(0xf0d28a), hex(0x4a3a3a)};
    Figure f(4);
    // One shape serves three times: as the card, as the mask that cuts the hills at its rounded
    // edge, and as the veil over a closed world.
    const Shape card = box({160, 100}, 154, 94, 18);
    f.add(card, sky[world]);
    f.draw(cv);
    // The ellipse reaches down to y 250, past the 200-high frame, so without the intersection it
    // would cover the card's lower edge.
    cv.fill(intersect(ellipse({100, 190}, 120, 60), card), land[world]);
    cv.fill(intersect(ellipse({250, 200}, 110, 55), card), land[world].shade(-0.12f));
    // Worlds 2, 3 and 4 get a landmark; 0 and 1 stay with sky and land. The landmarks are not
    // clipped, so their points have to lie inside the card.
    if (world == 4) cv.fill(polygon({{200, 150}, {240, 60}, {280, 150}}), hex(0x3a2a2a));
    if (world == 4) cv.fill(circle({240, 62}, 10), hex(0xff6a1a));
    if (world == 2) cv.fill(polygon({{60, 140}, {110, 50}, {160, 140}}), hex(0xd8e6f6));
    if (world == 3) cv.fill(circle({250, 50}, 22), hex(0xfff2a0));
    if (state == 0) {
        // Shown numbers start at 1, so index 0 reads 1.
        std::string n = std::to_string(world + 1);
        draw_text(cv, n.c_str(), {145, 70}, 7, pal::white, pal::ink);
        return;
    }
    // Locked and not yet reached: greyed over, with a padlock or a question mark.
    cv.fill(card, hex(0x2a2a3a, 170));
    if (state == 1) {
        Figure k(3);
        k.add(ring({160, 80}, 20, 9), hex(0xc8ccd6));
        k.add(box({160, 106}, 30, 24, 5), hex(0xf2b02a));
        k.detail(circle({160, 102}, 6), pal::ink);
        k.draw(cv);
    } else {
        draw_text(cv, "?", {143, 64}, 7, hex(0xc8ccd6), pal::ink);
    }
}

}  // namespace

// Three blocks build a sheet each and move it into out once its frames are complete, so s must not
// be used after that. The ui and menus sheets both have a frame named panel.
void ui_sheets(std::vector<Sheet>& out) {
    {
        // The HUD and the on-screen controls.
        Sheet s("ui", 100);
        // The on-screen controls: half transparent, round.
        s.frame("joystick_base", 200, 200, [](Canvas& cv) {
            cv.fill(circle({100, 100}, 94), hex(0x1d1a26, 90));
            cv.fill(ring({100, 100}, 92, 5), hex(0xffffff, 140));
            // An arrow's angle equals the angle of its place on the circle, so the four point
            // outwards: i of 1 lands at (100, 170) and points down.
            for (int i = 0; i < 4; ++i)
                tri_icon(cv, {100 + std::cos(i * kPi / 2) * 70, 100 + std::sin(i * kPi / 2) * 70}, 9,
                         i * 90.0f, hex(0xffffff, 160));
        });
        s.frame("joystick_knob", 96, 96, [](Canvas& cv) {
            cv.fill(circle({48, 48}, 44), hex(0xffffff, 190));
            cv.fill(circle({48, 44}, 30), hex(0xffffff, 230));
        });
        s.frame("btn_jump", 144, 144, [](Canvas& cv) {
            cv.fill(circle({72, 72}, 66), hex(0x4fc248, 170));
            cv.fill(ring({72, 72}, 64, 5), hex(0xffffff, 170));
            // The centre is 4 below that of the button because the tip reaches 28 up and the base
            // 14 down: the arrow spans y 48 to 90.
            tri_icon(cv, {72, 76}, 28, -90, hex(0xffffff, 230));
        });
        s.frame("btn_fire", 144, 144, [](Canvas& cv) {
            cv.fill(circle({72, 72}, 66), hex(0xf29a2a, 170));
            cv.fill(ring({72, 72}, 64, 5), hex(0xffffff, 170));
            big_star(cv, {72, 74}, 30, hex(0xffe14a, 240));
        });
        s.frame("btn_reload", 96, 96, [](Canvas& cv) {
            cv.fill(circle({48, 48}, 44), hex(0x3f8ae0, 170));
            cv.fill(ring({48, 48}, 24, 6), pal::white);
            // The triangle sits on the right side of the ring and points down, which turns the
            // ring into a clockwise arrow.
            tri_icon(cv, {70, 44}, 10, 90, pal::white);
        });
        // HUD icons.
        s.frame("icon_heart", 48, 48, [](Canvas& cv) { heart_icon(cv, {24, 22}, 17, hex(0xf03a5a)); });
        // Same shape and place as the full heart, so changing one for the other alters just the
        // colour.
        s.frame("icon_heart_empty", 48, 48, [](Canvas& cv) { heart_icon(cv, {24, 22}, 17, hex(0x5a4a5a)); });
        // A boss's hit point: a flaming orb (the HUD dims the lost ones).
        s.frame("icon_boss", 48, 48, [](Canvas& cv) {
            Figure f(2.5f);
            // The flames go in first, so the orb, whose top is at y 15, hides their straight base
            // at y 28.
            f.add(polygon({{10, 28}, {14, 8}, {20, 18}, {24, 4}, {28, 18}, {34, 8}, {38, 28}}),
                  hex(0xff7a1a));
            f.add(circle({24, 29}, 14), hex(0xe2453c));
            f.detail(circle({24, 31}, 8), hex(0xffb03a));
            f.detail(circle({20, 25}, 3), hex(0xfff0c0));
            f.draw(cv);
        });
        s.frame("icon_life", 48, 48, [](Canvas& cv) {
            Figure f(2.5f);
            f.add(circle({24, 26}, 15), hex(0xe0a050));
            f.add(ellipse({13, 14}, 5, 9, -20), hex(0xa8652c));
            f.add(ellipse({35, 14}, 5, 9, 20), hex(0xa8652c));
            f.detail(circle({19, 24}, 2.2f), pal::ink);
            f.detail(circle({29, 24}, 2.2f), pal::ink);
            f.detail(ellipse({24, 31}, 3.5f, 2.5f), pal::ink);
            f.draw(cv);
        });
        s.frame("icon_coin", 48, 48, [](Canvas& cv) {
            Figure f(2.5f);
            f.add(box({24, 24}, 17, 17, 5), hex(0xc98a10));
            f.add(box({24, 24}, 13, 13, 4), hex(0xf6c12f));
            f.detail(polygon(star_points({24, 24}, 9, 4, 5)), hex(0xfff1a0));
            f.draw(cv);
        });
        // The flag chooses name and colours while the geometry is shared, so the two frames line
        // up.
        for (int full = 0; full < 2; ++full)
            s.frame(full ? "icon_big_coin" : "icon_big_coin_empty", 48, 48, [=](Canvas& cv) {
                Figure f(2.5f);
                f.add(circle({24, 24}, 20), full ? hex(0xe0a020) : hex(0x4a4456));
                f.add(circle({24, 24}, 15), full ? hex(0xffd84a) : hex(0x6a6476));
                f.detail(polygon(star_points({24, 24}, 10, 4.5f, 5)), full ? hex(0xfff6c0) : hex(0x8a8496));
                f.draw(cv);
            });
        s.frame("icon_gem", 48, 48, [](Canvas& cv) {
            Figure f(2.5f);
            f.add(polygon({{8, 16}, {16, 6}, {32, 6}, {40, 16}, {24, 42}}), hex(0x3a8af2));
            f.detail(polygon({{15, 16}, {20, 8}, {24, 16}, {24, 36}}), hex(0x9ac8ff));
            f.draw(cv);
        });
        for (int full = 0; full < 2; ++full)
            s.frame(full ? "opt_fire_full" : "opt_fire_empty", 40, 40, [=](Canvas& cv) {
                Figure f(2);
                f.add(polygon(star_points({20, 21}, 17, 8, 5)), full ? hex(0xffd23a) : hex(0x5a5466));
                f.draw(cv);
            });
        s.frame("bar_frame", 256, 40, [](Canvas& cv) {
            Figure f(3);
            // The body is 248 by 30 and the fill of bar_fill 236 by 20, so a centred fill leaves a
            // margin of 6 at the ends and 5 above and below.
            f.add(box({128, 20}, 124, 15, 12), hex(0x2a2636, 200));
            f.draw(cv);
        });
        s.frame("bar_fill", 240, 24, [](Canvas& cv) {
            cv.fill_gradient(box({120, 12}, 118, 10, 9), hex(0xffe14a), hex(0xf29a2a));
        });
        // The inner box is 8 smaller all round, which leaves a border. The menus sheet draws the
        // same panel with its own copy of this code, so a change meant for both has to be made
        // twice.
        s.frame("panel", 128, 128, [](Canvas& cv) {
            Figure f(4);
            f.add(box({64, 64}, 58, 58, 20), hex(0x2a2a4a, 230));
            f.detail(box({64, 64}, 50, 50, 14), hex(0x3a3a66, 230));
            f.draw(cv);
        });
        // The box is 18 wide on a 16-wide frame, so its edges fall outside and white reaches the
        // border.
        s.frame("white", 16, 16, [](Canvas& cv) { cv.fill(box({8, 8}, 9, 9), pal::white); });
        s.frame("lock", 64, 64, [](Canvas& cv) {
            Figure f(3);
            // The body goes in after the ring and covers its lower half, leaving a shackle.
            f.add(ring({32, 24}, 13, 6), hex(0xc8ccd6));
            f.add(box({32, 40}, 20, 16, 4), hex(0xf2b02a));
            f.detail(circle({32, 38}, 4), pal::ink);
            f.detail(box({32, 45}, 1.5f, 5), pal::ink);
            f.draw(cv);
        });
        out.push_back(std::move(s));
    }
    {
        // Menu buttons (the UI writes their captions) and pictures.
        Sheet s("menus", 100);
        const Rgba green = hex(0x4fc248), blue = hex(0x3f8ae0), red = hex(0xe2453c), orange = hex(0xf29a2a),
                   purple = hex(0x8a5ad8), grey = hex(0x8a8e98);
        s.frame("play", 200, 80,
                button(200, 80, green, [](Canvas& cv, V2 c) { tri_icon(cv, c, 20, 0, pal::white); }));
        s.frame("credits", 200, 80, button(200, 80, blue, [](Canvas& cv, V2 c) {
                    for (int i = 0; i < 3; ++i)
                        cv.fill(
                            capsule({c.x - 24, c.y - 12.0f + i * 12}, {c.x + 24, c.y - 12.0f + i * 12}, 3),
                            pal::white);
                }));
        s.frame("sound_on", 96, 96, button(96, 96, orange, [](Canvas& cv, V2 c) { speaker(cv, c, true); }));
        s.frame("sound_off", 96, 96, button(96, 96, grey, [](Canvas& cv, V2 c) { speaker(cv, c, false); }));
        s.frame("rate", 96, 96,
                button(96, 96, purple, [](Canvas& cv, V2 c) { big_star(cv, c, 22, hex(0xffe14a)); }));
        s.frame("back", 96, 96,
                button(96, 96, blue, [](Canvas& cv, V2 c) { tri_icon(cv, c, 20, 180, pal::white); }));
        s.frame("go", 128, 128, button(128, 128, green, [](Canvas& cv, V2 c) {
                    // The offset is set by hand for two letters at cell 4; another text or size
                    // needs a new one, as the width is not measured here.
                    draw_text(cv, "GO", {c.x - 23, c.y - 14}, 4, pal::white, pal::ink);
                }));
        s.frame("yes", 160, 72, button(160, 72, green, [](Canvas& cv, V2 c) {
                    // Both strokes share the point (-6, 12) from the centre, so their round ends
                    // join into one tick.
                    cv.fill(capsule({c.x - 18, c.y}, {c.x - 6, c.y + 12}, 5), pal::white);
                    cv.fill(capsule({c.x - 6, c.y + 12}, {c.x + 18, c.y - 14}, 5), pal::white);
                }));
        s.frame("no", 160, 72, button(160, 72, red, [](Canvas& cv, V2 c) {
                    cv.fill(capsule({c.x - 14, c.y - 14}, {c.x + 14, c.y + 14}, 5), pal::white);
                    cv.fill(capsule({c.x + 14, c.y - 14}, {c.x - 14, c.y + 14}, 5), pal::white);
                }));
        s.frame("watch", 200, 80, button(200, 80, orange, [orange](Canvas& cv, V2 c) {
                    Figure f(2.5f);
                    f.add(box({c.x - 6, c.y}, 22, 16, 4), pal::white);
                    // The tip of this triangle reaches 2 into the body, whose right edge is at
                    // +16, so the two join into one camera silhouette.
                    f.add(polygon({{c.x + 14, c.y}, {c.x + 30, c.y - 12}, {c.x + 30, c.y + 12}}), pal::white);
                    f.draw(cv);
                    // In the button's own colour the triangle looks like a hole cut in the body,
                    // which is why the lambda captures orange.
                    tri_icon(cv, {c.x - 6, c.y}, 8, 0, orange);
                }));
        // An empty icon reduces the button to its face; the lambda still needs the signature that
        // button() calls.
        s.frame("world_frame", 320, 200, button(320, 200, hex(0xf2e6c8), [](Canvas&, V2) {}));
        for (int w = 0; w < 5; ++w)
            s.frame("world" + std::to_string(w + 1), 320, 200, [w](Canvas& cv) { world_card(cv, w, 0); });
        // This card and the next are built on world 0, whose landscape shows through the veil, and
        // carry no world number.
        s.frame("world_locked", 320, 200, [](Canvas& cv) { world_card(cv, 0, 1); });
        s.frame("world_unreached", 320, 200, [](Canvas& cv) { world_card(cv, 0, 2); });
        s.frame("title", 640, 200, [](Canvas& cv) { title(cv); });
        s.frame("gameover", 640, 240, [](Canvas& cv) {
            Figure f(4);
            f.add(box({320, 120}, 312, 112, 30), hex(0x2a1a3a, 230));
            f.draw(cv);
            draw_text(cv, "GAME OVER", {(640 - text_width("GAME OVER", 10)) / 2, 50}, 10, hex(0xff5a4a),
                      pal::ink);
            draw_text(cv, "TAP TO GO ON", {(640 - text_width("TAP TO GO ON", 3.5f)) / 2, 170}, 3.5f,
                      pal::white, pal::ink);
        });
        s.frame("panel", 128, 128, [](Canvas& cv) {
            Figure f(4);
            f.add(box({64, 64}, 58, 58, 20), hex(0x2a2a4a, 230));
            f.detail(box({64, 64}, 50, 50, 14), hex(0x3a3a66, 230));
            f.draw(cv);
        });
        s.frame("info", 480, 120, [](Canvas& cv) {
            Figure f(4);
            f.add(box({240, 60}, 232, 52, 20), hex(0x2a2a4a, 230));
            f.draw(cv);
        });
        out.push_back(std::move(s));
    }
    {
        // World maps: level points (locked, open, finished, boss, pass-through, exit), the walking
        // hero and the flag of a finished world.
        Sheet s("map", kPpu);
        s.frame("point_locked", 48, 48, [](Canvas& cv) { level_point(cv, hex(0x6a6e78), 2); });
        s.frame("point_open", 48, 48, [](Canvas& cv) { level_point(cv, hex(0xe2453c), 0); });
        s.frame("point_done", 48, 48, [](Canvas& cv) { level_point(cv, hex(0x4fc248), 1); });
        s.frame("point_boss", 48, 48, [](Canvas& cv) { level_point(cv, hex(0x8a4fd0), 3); });
        s.frame("point_pass", 48, 48, [](Canvas& cv) {
            Figure f(2);
            f.add(circle({24, 26}, 7), hex(0xf2e6c8));
            f.draw(cv);
        });
        s.frame("point_exit", 48, 48, [](Canvas& cv) { level_point(cv, hex(0x3f8ae0), 4); });
        s.frame("hero", 48, 48, [](Canvas& cv) {
            Figure f(2);
            f.add(circle({24, 26}, 13), hex(0xe0a050));
            f.add(ellipse({14, 15}, 4, 8, -20), hex(0xa8652c));
            f.add(ellipse({34, 15}, 4, 8, 20), hex(0xa8652c));
            f.add(box({24, 40}, 9, 3, 1.5f), hex(0x2f6fd8));
            f.detail(circle({19, 24}, 2), pal::ink);
            f.detail(circle({29, 24}, 2), pal::ink);
            f.detail(ellipse({24, 30}, 3, 2), pal::ink);
            f.draw(cv);
        });
        s.frame("flag", 32, 48,
                [](Canvas& cv) {
                    Figure f(1.5f);
                    f.add(capsule({9, 46}, {9, 4}, 1.8f), hex(0xd8d8e0));
                    f.add(polygon({{10, 5}, {29, 12}, {10, 20}}), hex(0xff5a4a));
                    f.draw(cv);
                },
                {0.3f, 0.0f});
        // Desert scenery of the world-4 map.
        s.frame("cactus", 32, 48, [](Canvas& cv) {
            Figure f(1.5f, hex(0x2f5a26));
            const Rgba green = hex(0x5aa84a);
            f.add(capsule({16, 44}, {16, 8}, 5), green);
            // An arm is an upright and a short bar. The bar starts below the upright and ends at x
            // 14, inside the trunk, which covers 11 to 21, so no gap shows. The right arm mirrors
            // this 4 higher.
            f.add(capsule({7, 26}, {7, 16}, 3), green);
            f.add(capsule({7, 28}, {14, 28}, 3), green);
            f.add(capsule({25, 22}, {25, 12}, 3), green);
            f.add(capsule({25, 24}, {18, 24}, 3), green);
            f.detail(box({15, 26}, 1, 14), hex(0x7cc868));
            f.draw(cv);
        });
        s.frame("dune", 96, 32, [](Canvas& cv) {
            Figure f(0, hex(0xd89a48));
            // The centre is on the bottom edge of the frame, so the upper half shows as a mound
            // with a flat foot. The false argument keeps the outline off.
            f.add(ellipse({48, 32}, 46, 22), hex(0xf0b860), false);
            f.detail(ellipse({40, 30}, 30, 12), hex(0xf8cc80));
            f.draw(cv);
        });
        s.frame("pyramid", 96, 64, [](Canvas& cv) {
            Figure f(1.5f, hex(0x7a5228));
            f.add(polygon({{48, 4}, {92, 62}, {4, 62}}), hex(0xe8b060));
            f.detail(polygon({{48, 6}, {90, 61}, {52, 61}}), hex(0xc88c44));
            for (float y : {20.0f, 34.0f, 48.0f}) {
                // Half width of the pyramid at height y: the sides widen by 44 over 58 from the
                // tip at y 4. At y 20 that is about 12.1; taking off 2 keeps the line inside the
                // slopes.
                const float hw = (y - 4) * 44 / 58;
                f.detail(box({48, y}, hw - 2, 0.6f), hex(0x9a6a34, 160));
            }
            f.detail(box({48, 56}, 4, 6, 1), hex(0x3a2a1a));
            f.draw(cv);
        });
        // Icy scenery of the world-3 map.
        s.frame("pine", 32, 48, [](Canvas& cv) {
            Figure f(1.5f, hex(0x1e3a2e));
            f.add(box({16, 43}, 2.5f, 4), hex(0x6a4a2a));
            // The tiers go in from the bottom up, so a higher one overlaps the top of the one
            // under it.
            f.add(polygon({{16, 16}, {29, 38}, {3, 38}}), hex(0x2f7a52));
            f.add(polygon({{16, 9}, {26, 27}, {6, 27}}), hex(0x3a8a5e));
            f.add(polygon({{16, 3}, {23, 17}, {9, 17}}), hex(0x46996a));
            f.detail(polygon({{16, 4}, {20, 11}, {12, 11}}), pal::white);
            f.detail(ellipse({11, 25}, 4, 1.5f), hex(0xeaf6ff));
            f.detail(ellipse({22, 35}, 5, 1.5f), hex(0xeaf6ff));
            f.draw(cv);
        });
        s.frame("ice_peak", 96, 64, [](Canvas& cv) {
            Figure f(1.5f, hex(0x2a3a5a));
            f.add(polygon({{44, 4}, {92, 62}, {4, 62}}), hex(0x8aa4c8));
            f.detail(polygon({{44, 6}, {90, 61}, {50, 61}}), hex(0x6a86ae));
            // The last five points zigzag and give the snow cap a ragged lower edge.
            f.detail(polygon({{44, 5}, {58, 22}, {50, 19}, {44, 25}, {37, 18}, {31, 21}}), pal::white);
            f.draw(cv);
        });
        s.frame("snowdrift", 96, 32, [](Canvas& cv) {
            Figure f(0, hex(0xb8d4ee));
            f.add(ellipse({48, 32}, 46, 20), hex(0xf4faff), false);
            f.detail(ellipse({58, 30}, 28, 9), hex(0xd6e8f8));
            f.draw(cv);
        });
        // Volcanic scenery of the world-5 map.
        s.frame("volcano", 96, 64, [](Canvas& cv) {
            Figure f(1.5f, hex(0x1e1412));
            f.add(polygon({{36, 10}, {60, 10}, {92, 62}, {4, 62}}), hex(0x4a3a34));
            f.detail(polygon({{60, 12}, {90, 61}, {62, 61}}), hex(0x3a2c28));
            // The rim covers the flat top of the cone, the lava then runs over the rim, and the
            // brightest ellipse comes last as the glow in the crater.
            f.add(ellipse({48, 10}, 12, 3), hex(0xff7a2a));
            f.detail(polygon({{44, 11}, {52, 11}, {40, 40}, {34, 54}, {36, 38}}), hex(0xff6a20));
            f.detail(ellipse({48, 9}, 7, 1.6f), hex(0xffd060));
            f.draw(cv);
        });
        s.frame("lava_pool", 96, 32, [](Canvas& cv) {
            Figure f(1.5f, hex(0x2a120c));
            // The ellipses get smaller and brighter and shift up and to the left, which gives the
            // pool a hot spot.
            f.add(ellipse({48, 18}, 44, 12), hex(0xc8401a));
            f.detail(ellipse({46, 17}, 34, 8), hex(0xff7a2a));
            f.detail(ellipse({38, 15}, 12, 3), hex(0xffd060));
            f.detail(circle({64, 19}, 2.5f), hex(0xffd060));
            f.draw(cv);
        });
        s.frame("castle", 96, 80, [](Canvas& cv) {
            Figure f(1.5f, hex(0x1d1a26));
            const Rgba stone = hex(0x6a6e78), dark = hex(0x4a4e58);
            // The wall and both towers end at y 78 (56 + 22 and 44 + 34), so they stand on one
            // ground line. The towers cover x 4 to 24 and 72 to 92 and overlap the wall, which
            // runs from 14 to 82.
            f.add(box({48, 56}, 34, 22), stone);
            f.add(box({14, 44}, 10, 34), stone);
            f.add(box({82, 44}, 10, 34), stone);
            // Battlements are 6 wide and 8 apart from centre to centre, leaving gaps of 2. They
            // reach down to y 12, which is 2 into a tower whose top is at 10, so no seam shows.
            for (float x : {6.0f, 14.0f, 22.0f, 74.0f, 82.0f, 90.0f})
                f.add(box({x, 9}, 3, 3), stone);
            for (float x : {24.0f, 36.0f, 48.0f, 60.0f, 72.0f})
                f.add(box({x, 33}, 3, 3), stone);
            f.add(box({48, 68}, 8, 10, 6), hex(0x2a1a14));
            f.detail(box({14, 30}, 2, 4), dark);
            f.detail(box({82, 30}, 2, 4), dark);
            f.add(capsule({48, 34}, {48, 14}, 1), hex(0xd8d8e0));
            f.add(polygon({{49, 14}, {62, 18}, {49, 23}}), hex(0xd83a2a));
            f.draw(cv);
        });
        s.frame("rocks", 48, 24, [](Canvas& cv) {
            Figure f(1.5f, hex(0x1e1412));
            f.add(ellipse({16, 16}, 12, 7), hex(0x3e302a));
            f.add(ellipse({32, 18}, 10, 5), hex(0x4a3a34));
            f.detail(ellipse({13, 13}, 5, 2), hex(0x6a5448));
            f.draw(cv);
        });
        // Coast scenery of the world-2 map.
        s.frame("palm", 48, 64, [](Canvas& cv) {
            Figure f(1.5f, hex(0x3a2a1a));
            const Rgba bark = hex(0xa8743c), leaf = hex(0x3fa845);
            // The two trunk pieces share the point (25, 40), so the trunk bends there without a
            // gap and gets thinner above it.
            f.add(capsule({21, 61}, {25, 40}, 3.5f), bark);
            f.add(capsule({25, 40}, {28, 20}, 3), bark);
            // The side leaves come in pairs mirrored about x 28, the top of the trunk, with
            // opposite angles; moving one means moving its partner.
            f.add(ellipse({15, 20}, 13, 4, 20), leaf);
            f.add(ellipse({41, 20}, 13, 4, -20), leaf);
            f.add(ellipse({19, 11}, 12, 4, -35), leaf);
            f.add(ellipse({37, 11}, 12, 4, 35), leaf);
            f.add(ellipse({28, 8}, 4, 9), leaf);
            f.detail(circle({25, 21}, 2.5f), hex(0x6a4a24));
            f.detail(circle({31, 22}, 2.5f), hex(0x6a4a24));
            f.detail(box({24, 50}, 2.5f, 0.6f), hex(0x7a5228));
            f.detail(box({26, 32}, 2.2f, 0.6f), hex(0x7a5228));
            f.draw(cv);
        });
        s.frame("sea_rock", 40, 28, [](Canvas& cv) {
            Figure f(1.5f, hex(0x2a3440));
            f.add(ellipse({20, 17}, 17, 9), hex(0x7a8a96));
            f.detail(ellipse({15, 13}, 7, 3), hex(0xa8b6c0));
            // The foam is partly transparent and lies over the foot of the rock, so the stone
            // still shows through.
            f.detail(ellipse({20, 25}, 18, 3), hex(0xffffff, 150));
            f.draw(cv);
        });
        s.frame("wave", 48, 16, [](Canvas& cv) {
            Figure f(0);
            for (float x : {12.0f, 34.0f}) {
                // Cutting the ring with a box that ends at its centre line, y 14, keeps the upper
                // half, an arch. The box is wider than the ring's radius of 9, so the sides stay
                // whole.
                f.add(intersect(ring({x, 14}, 9, 2.2f), box({x, 8}, 10, 6)), hex(0xe8f6ff, 220), false);
            }
            f.draw(cv);
        });
        out.push_back(std::move(s));
    }
}

}  // namespace gen
