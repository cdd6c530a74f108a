// Enemies and their projectiles. Each enemy has its own colour and outline, so a screenshot tells a
// crab from a mushroom. Enemies face left (the game turns them round by rotation), so every pose is
// drawn facing right and mirrored.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "art.h"

namespace gen {

namespace {

constexpr float kPi = 3.14159265f;
// Poses below use literal x coordinates laid out for this width, such as 20 for the middle, so
// changing S alone would push the drawings off centre.
constexpr int S = 40;    // frame size of ordinary enemies
// y grows downward, so a pose subtracts from G to go up. At 38 it leaves two pixel rows of the
// 40-pixel frame below the ground line.
constexpr float G = 38;  // their ground line

// Draws `body` facing left, optionally turned (upside down when dead).
Sheet::Draw left(std::function<void(Canvas&)> body, float angle = 0, bool shadow = true) {
    // Captures by value, so the returned function keeps its own copies of body, angle and shadow
    // and may run after this call has ended.
    return [=](Canvas& cv) {
        // Drawn before the transform is set, so the shadow stays flat on the ground line while the
        // pose above it is mirrored or turned.
        if (shadow) ground_shadow(cv, {S / 2.0f, G}, 13);
        // Turned poses (upside down when dead) turn about the middle of the frame.
        cv.set_transform(angle != 0 ? V2{S / 2.0f, S / 2.0f} : V2{S / 2.0f, G}, angle, 1, true);
        // With no angle only the mirror acts: a point at x = 8 lands at 40 - 8 = 32, and the
        // pivot's y makes no difference. That is why the 64-pixel-tall snake frames can use this
        // wrapper too, as they are also 40 wide.
        body(cv);
        // The body may have set a transform of its own, as shell does; the reset keeps either one
        // from leaking into later drawing.
        cv.reset_transform();
    };
}

// --- Mushroom: red spotted cap on a cream stem, angry eyes.
void mushroom(Canvas& cv, float step, bool flat) {
    Figure f;
    // Heights above base are multiplied by h. With base at 36, the cap's centre goes from 36 - 15
    // = 21 to 36 - 5.25 = 30.75 and its half height from 10 to 3.5, so the squashed cap rests low
    // over the feet.
    float h = flat ? 0.35f : 1;
    float base = G - 2;
    f.add(ellipse({14 + step, base}, 4, 2.5f), hex(0x6b3f2a));
    f.add(ellipse({26 - step, base}, 4, 2.5f), hex(0x6b3f2a));
    f.add(box({20, base - 8 * h}, 8, 8 * h, 4), hex(0xf3e3c3));
    f.add(ellipse({20, base - 15 * h}, 16, 10 * h), hex(0xd8322e));
    // The spots shrink by the square root of h, not by h: at 0.35 the factor is about 0.59, so
    // this radius goes from 3 to about 1.8 and the spot stays visible on the squashed cap.
    f.detail(circle({13, base - 18 * h}, 3 * std::sqrt(h)), pal::white);
    f.detail(circle({24, base - 21 * h}, 2.6f * std::sqrt(h)), pal::white);
    f.detail(circle({30, base - 15 * h}, 2.2f * std::sqrt(h)), pal::white);
    if (!flat)
        eyes(f, {17, base - 7}, {24, base - 7}, 2.2f, true);
    else
        f.detail(capsule({15, base - 3}, {26, base - 3}, 0.8f), pal::ink);
    f.draw(cv);
}

// --- Crab: wide orange shell, raised claws, eyes on stalks, three legs a side.
void crab(Canvas& cv, float step, bool dead) {
    Figure f;
    float by = G - 9;
    // Each pass adds one leg on either side as mirror images about x = 20, and the middle pair
    // moves against the outer two. With step 1.5, pass 0 gives x = 9.5 and x2 = 30.5, pass 1 gives
    // 16.5 and 23.5.
    for (int i = 0; i < 3; ++i) {
        float x = 11 + i * 4 + (i % 2 ? step : -step);
        f.add(capsule({x + 2, by + 2}, {x - 3, by + 8}, 1.4f), hex(0xc4451f));
        float x2 = 29 - i * 4 + (i % 2 ? -step : step);
        f.add(capsule({x2 - 2, by + 2}, {x2 + 3, by + 8}, 1.4f), hex(0xc4451f));
    }
    f.add(capsule({14, by - 6}, {14, by - 12}, 1.2f), hex(0xe8612e));
    f.add(capsule({26, by - 6}, {26, by - 12}, 1.2f), hex(0xe8612e));
    f.add(ellipse({20, by}, 14, 7), hex(0xf06a2f));
    // The left claw adds cl and the right one subtracts it, so one rises as the other sinks, by
    // 1.2 pixels for a step of 1.5. Dead, the fixed 4 leaves them uneven, 8 pixels apart in
    // height. The dark pincer notches use the same offset and must move with the claws.
    float cl = dead ? 4 : -step * 0.8f;
    f.add(circle({5, by - 8 + cl}, 5), hex(0xf06a2f));
    f.add(circle({35, by - 8 - cl}, 5), hex(0xf06a2f));
    f.detail(polygon({{3, by - 12 + cl}, {8, by - 8 + cl}, {2, by - 7 + cl}}), hex(0x7a2412));
    f.detail(polygon({{37, by - 12 - cl}, {32, by - 8 - cl}, {38, by - 7 - cl}}), hex(0x7a2412));
    eyes(f, {14, by - 13}, {26, by - 13}, 2.4f, false, false, dead);
    f.detail(capsule({17, by + 2}, {23, by + 2}, 0.8f), hex(0x7a2412));
    f.draw(cv);
}

// --- Shell walker: green domed shell with a tan head and feet; as a ball, the shell alone.
void shell(Canvas& cv, float step, int mode, float spin) {
    Figure f;
    float by = G - 10;
    if (mode == 0) {
        f.add(ellipse({13 + step, G - 2}, 4, 2.5f), hex(0xe2b878));
        f.add(ellipse({25 - step, G - 2}, 4, 2.5f), hex(0xe2b878));
        f.add(circle({32, by - 2}, 6), hex(0xe2b878));
    }
    // The parts are only collected in the figure until draw runs, so this transform applies to the
    // whole figure, including the feet and head added above it. The pivot is the shell's centre at
    // (20, 28), not the frame's middle, so the ball spins in place. The mirror flag is given again
    // to keep the shell facing left.
    cv.set_transform({20, by}, spin, 1, true);
    f.add(ellipse({20, by}, 13, 10), hex(0x2f9a4a));
    f.detail(polygon({{20, by - 6}, {25, by - 3}, {25, by + 3}, {20, by + 6}, {15, by + 3}, {15, by - 3}}),
             hex(0x58c46a));
    f.detail(ellipse({20, by + 7}, 12, 2.5f), hex(0xf2e6b0));
    // Giving the same point twice shows one eye, as suits a side view; the other side-on enemies
    // do the same.
    if (mode == 0) eyes(f, {34, by - 4}, {34, by - 4}, 2, true);
    f.draw(cv);
}

// --- Fish (walking in water): violet with a tail that wags.
void fish(Canvas& cv, float wag, bool dead, Rgba body, Rgba fin, bool teeth) {
    Figure f;
    float cy = 20;
    // Only the two rear corners take the wag. The front corner at x = 9 stays inside the body,
    // which begins at x = 8, so the tail swings without coming loose.
    f.add(polygon({{9, cy}, {1, cy - 7 + wag}, {2, cy + 7 + wag}}), fin);
    f.add(ellipse({21, cy}, 13, 9), body);
    f.add(polygon({{18, cy - 8}, {24, cy - 15}, {27, cy - 7}}), fin);
    f.detail(ellipse({22, cy + 4}, 8, 3.5f), body.shade(0.35f));
    // The teeth flag also selects the eye style that the mushroom uses for its angry look, so a
    // toothed fish scowls as well.
    eyes(f, {28, cy - 3}, {28, cy - 3}, 2.6f, teeth, false, dead);
    if (teeth) {
        // Each tooth is 2.5 wide and starts 2.5 after the last, at x = 28, 30.5 and 33, so the row
        // has no gaps.
        for (int i = 0; i < 3; ++i)
            f.detail(
                polygon({{28.0f + i * 2.5f, cy + 3}, {29.2f + i * 2.5f, cy + 6}, {30.5f + i * 2.5f, cy + 3}}),
                pal::white);
    }
    f.draw(cv);
}

// --- Jumper: a purple frog-like hopper with big hind legs.
void jumper(Canvas& cv, float step, int mode) {
    Figure f;
    // The leap lifts the body from y = 28 to 22 while the feet stay at G - 2, so the legs stretch.
    // With legx at 8 instead of 4 the feet also spread, from x = 6 and 34 to 2 and 38 when step is
    // 0.
    float by = mode == 1 ? G - 16 : G - 10;
    Rgba c = hex(0x8b5bd6);
    float legx = mode == 1 ? 8 : 4;
    f.add(capsule({14, by + 3}, {10 - legx + step, G - 2}, 3), c.shade(-0.2f));
    f.add(capsule({26, by + 3}, {30 + legx - step, G - 2}, 3), c.shade(-0.2f));
    f.add(ellipse({20, by}, 12, mode == 1 ? 11 : 9), c);
    f.add(circle({15, by - 9}, 4.5f), c);
    f.add(circle({25, by - 9}, 4.5f), c);
    f.detail(ellipse({20, by + 4}, 7, 3.5f), hex(0xd8c3ff));
    eyes(f, {15, by - 9}, {25, by - 9}, 2.5f, false, false, mode == 2);
    f.detail(capsule({17, by + 1}, {24, by + 1}, 0.8f), pal::ink);
    f.draw(cv);
}

// --- Splitter: a pink jelly blob.
void blob(Canvas& cv, float wob, int mode) {
    Figure f;
    // Wobble moves size between height and width: 1.5 gives a half height of 11.5 and half width
    // of 12.5, and -1.5 gives 8.5 and 15.5, so the blob seems to keep its bulk.
    float h = mode == 1 ? 13 : mode == 2 ? 5 : 10 + wob;
    float w = mode == 1 ? 10 : mode == 2 ? 16 : 14 - wob;
    // On the ground the centre sits exactly h above G, so the bottom edge stays on the ground line
    // however tall the blob is. In the jump the centre is at 20 with a half height of 13, which
    // puts the bottom at 33, five pixels clear of the ground.
    float by = mode == 1 ? G - 18 : G - h;
    f.add(ellipse({20, by}, w, h), hex(0xf27ab8));
    f.detail(ellipse({14, by - h * 0.5f}, 3, 2), hex(0xffd2ea));
    if (mode != 2)
        eyes(f, {17, by - 2}, {24, by - 2}, 2.3f);
    else
        eyes(f, {17, by}, {24, by}, 2, false, false, true);
    f.draw(cv);
}

// --- Exploder: a dark red bomb with little horns and a fuse.
void bomb(Canvas& cv, float step, int mode, int frame) {
    Figure f;
    float by = G - 12;
    f.add(ellipse({14 + step, G - 2}, 3.5f, 2.2f), hex(0x3c2a2a));
    f.add(ellipse({26 - step, G - 2}, 3.5f, 2.2f), hex(0x3c2a2a));
    f.add(capsule({20, by - 11}, {24, by - 16}, 1.2f), hex(0x8a6a4a));
    f.add(polygon({{10, by - 7}, {9, by - 15}, {15, by - 10}}), hex(0xf3e3c3));
    f.add(polygon({{30, by - 7}, {31, by - 15}, {25, by - 10}}), hex(0xf3e3c3));
    // The && binds tighter than the ?:, so the bright colour needs both the attack mode and an odd
    // frame. Attack frame 0 stays dark and frame 1 lights up, which makes the body blink when the
    // two alternate.
    Rgba body = mode == 1 && frame % 2 ? hex(0xff5a3a) : hex(0xa8242a);
    f.add(circle({20, by}, 12), body);
    f.detail(circle({15, by - 5}, 3), body.shade(0.35f));
    if (mode == 1) f.detail(polygon(star_points({24, by - 17}, 4.5f, 2, 5, frame * 20.0f)), hex(0xffd23c));
    eyes(f, {17, by}, {24, by}, 2.4f, true, false, mode == 2);
    f.draw(cv);
}

// --- Charger: a grey boar with a horn; crouches, then lunges.
void boar(Canvas& cv, float step, int mode) {
    Figure f;
    float by = G - 11 + (mode == 1 ? 3 : 0);
    // Drawn a little back in the frame so the lunge and the horn stay inside it.
    float lean = (mode == 2 ? 2 : mode == 1 ? -2 : 0) - 4;
    Rgba c = hex(0x8a8f99);
    // The leg tops follow only 0.3 of the lean and the feet move against it. In the crouch lean is
    // -6, so the tops go back 1.8 while the feet go forward 6, which braces the boar. The test x <
    // 20 makes the hind pair step against the front pair.
    for (float x : {10.0f, 16.0f, 25.0f, 30.0f})
        f.add(capsule({x + lean * 0.3f, by + 4}, {x + (x < 20 ? step : -step) - lean, G - 1}, 2.2f),
              c.shade(-0.25f));
    f.add(ellipse({19 + lean, by}, 14, 8), c);
    f.add(ellipse({32 + lean, by - 1}, 7, 6), c.shade(0.1f));
    // The horn tip is the farthest point forward: 42 + lean is 38 in the walk, 36 in the crouch
    // and 40 in the lunge, exactly the frame's edge. A larger lean would cut it off.
    f.add(polygon({{35 + lean, by - 5}, {42 + lean, by - 12}, {38 + lean, by - 2}}), hex(0xf3eed8));
    f.add(polygon({{27 + lean, by - 7}, {25 + lean, by - 13}, {31 + lean, by - 8}}), c.shade(-0.2f));
    f.detail(ellipse({37 + lean, by + 2}, 2.5f, 2), hex(0xd89aa0));
    eyes(f, {32 + lean, by - 3}, {32 + lean, by - 3}, 2, true, false, mode == 3);
    f.draw(cv);
}

// --- Ice shooter: a light blue penguin-ish walker with a beak that opens to shoot.
void penguin(Canvas& cv, float step, int mode) {
    Figure f;
    float by = G - 13;
    f.add(ellipse({15 + step, G - 1.5f}, 4, 2), hex(0xf0a028));
    f.add(ellipse({25 - step, G - 1.5f}, 4, 2), hex(0xf0a028));
    f.add(ellipse({20, by}, 11, 13), hex(0x66b8ee));
    f.detail(ellipse({22, by + 3}, 7, 9), hex(0xeaf6ff));
    // One number opens both halves: the upper beak's root rises by it and the lower beak's tip
    // drops by it. At 0 the upper triangle alone stands for the closed beak and the lower one is
    // left out.
    float open = mode == 1 ? 3.5f : 0;
    f.add(polygon({{27, by - 6 - open}, {37, by - 4}, {27, by - 2}}), hex(0xf0a028));
    if (open > 0) f.add(polygon({{27, by - 2}, {36, by + open}, {27, by + 1}}), hex(0xf0a028));
    eyes(f, {24, by - 8}, {24, by - 8}, 2.6f, false, false, mode == 2);
    f.detail(polygon({{12, by - 12}, {20, by - 16}, {27, by - 12}, {20, by - 13}}), hex(0x2f7ac2));
    f.draw(cv);
}

// --- The throwers: a puffy body with arms; one arm swings up to throw what it holds. The ice
// thrower is a white marshmallow with a blue ice ball; the weapon thrower a brown goblin in a horned
// helmet with a club.
void thrower(Canvas& cv, float step, int mode, int frame, bool goblin) {
    Rgba body = goblin ? hex(0x9a6a3a) : hex(0xf6f0ea), arm_c = goblin ? hex(0x7a4a2a) : hex(0xe6dcd2);
    Figure f;
    float by = G - 13;
    f.add(ellipse({15 + step, G - 1.5f}, 4, 2), body.shade(-0.3f));
    f.add(ellipse({25 - step, G - 1.5f}, 4, 2), body.shade(-0.3f));
    // The throw passes through -60, 0 and 60 degrees on frames 0, 1 and 2; otherwise the arm rests
    // at 20.
    float arm = mode == 1 ? -60.0f + frame * 60 : 20;
    float a = arm * kPi / 180;
    // Adding a quarter turn makes angle 0 point straight ahead, and positive angles point down.
    // From the shoulder at (29, 23) with an arm of 9, -60 puts the hand near (33.5, 15.2), 0 at
    // (38, 23) and 60 near (33.5, 30.8).
    V2 hand{29 + std::sin(a + kPi / 2) * 9, by - 2 - std::cos(a + kPi / 2) * 9};
    f.add(capsule({29, by - 2}, hand, 2.5f), arm_c);
    // What it holds, until the throw lets go of it (the last throw frame).
    if (mode != 2 && !(mode == 1 && frame == 2)) {
        if (goblin) {
            // The club continues the arm's line for 6 more pixels, so it swings with the arm
            // without an angle of its own.
            V2 tip{hand.x + std::sin(a + kPi / 2) * 6, hand.y - std::cos(a + kPi / 2) * 6};
            f.add(capsule(hand, tip, 1.4f), hex(0x8a5a2a));
            f.add(circle(tip, 3), hex(0x6a4a2a));
        } else {
            f.add(circle(hand, 3.5f), hex(0x9ad8ff));
            f.detail(circle({hand.x - 1, hand.y - 1}, 1.2f), pal::white);
        }
    }
    // Added after the throwing arm, so the body, which reaches x = 31, covers the shoulder end at
    // x = 29.
    f.add(box({20, by}, 11, 12, 6), body);
    f.add(capsule({11, by - 2}, {7, by + 6}, 2.5f), arm_c);
    if (goblin) {
        f.add(polygon({{12, by - 10}, {9, by - 19}, {16, by - 12}}), hex(0xf3eed8));
        f.add(polygon({{28, by - 10}, {31, by - 19}, {24, by - 12}}), hex(0xf3eed8));
        f.add(ellipse({20, by - 10}, 10, 4.5f), hex(0x8a8f99));
    }
    eyes(f, {19, by - 4}, {26, by - 4}, 2.2f, true, false, mode == 2);
    f.detail(ellipse({23, by + 4}, 3, 1.5f), goblin ? hex(0x5a2a1a) : hex(0xe06a8a));
    f.draw(cv);
}

// --- Worm: a green caterpillar with yellow spots hovering on buzzing wings; the mouth opens to spit.
void worm(Canvas& cv, float wing, int mode) {
    Figure f;
    const float cy = 23;
    const Rgba wings = hex(0xe4f6ff, 210);
    f.add(ellipse({14, cy - 9 - wing}, 7.5f, 3.5f, -35 + wing * 6), wings);
    f.add(ellipse({21, cy - 10 - wing}, 7.5f, 3.5f, -70 + wing * 6), wings);
    // The segments run from tail to head, 5.5 pixels apart, growing in radius from 4.2 to 5.25.
    // Odd and even ones differ in height and shade, which gives the body its ripple and stripes.
    for (int i = 0; i < 4; ++i) {
        float x = 6 + i * 5.5f;
        f.add(circle({x, cy + (i % 2 ? 1.0f : -0.5f)}, 4.2f + i * 0.35f),
              i % 2 ? hex(0x7fcf4a) : hex(0x5fb23a));
        f.detail(circle({x, cy - 2}, 1.3f), hex(0xf6d23a));
    }
    const float hx = 31, hy = cy - 1;
    f.add(capsule({hx - 1, hy - 5}, {hx + 1, hy - 11}, 0.8f), hex(0x3a7a2a));
    f.add(circle({hx + 1, hy - 11}, 1.6f), hex(0xf6d23a));
    f.add(circle({hx, hy}, 6.5f), hex(0x8fdc58));
    if (mode == 1) f.detail(circle({hx + 4, hy + 2.5f}, 2.6f), hex(0x6b1a2a));
    eyes(f, {hx + 1, hy - 2}, {hx + 1, hy - 2}, 2.3f, true, false, mode == 2);
    f.draw(cv);
}

// --- Pop-up snakes. The one with the timer on its parent: yellow-green, rising `rise` pixels out of
// a green pipe half a unit tall (a 40 x 64 frame whose foot is the pipe's foot).
constexpr int kSnakeH = 64;
// rise is the height of the head's centre above the pipe's top at y = 48. The frames use 14, 26
// and 38, so the head goes to y = 34, 22 and 10; with a half height of 6 it still fits at the
// highest. A rise of 0 draws the pipe alone.
void snake(Canvas& cv, float rise) {
    Figure f;
    const float foot = kSnakeH, top = foot - 16;
    if (rise > 0) {
        float head = top - rise;
        f.add(capsule({20, top + 2}, {20, head + 3}, 5), hex(0xb9d83a));
        f.detail(capsule({22, top + 2}, {22, head + 5}, 1.5f), hex(0xe8f5a0));
        f.add(ellipse({21, head}, 7.5f, 6), hex(0xb9d83a));
        eyes(f, {22, head - 2}, {22, head - 2}, 2.3f, true);
        f.detail(capsule({27, head + 2}, {31, head + 3}, 0.7f), hex(0xd8323a));
    }
    // The pipe comes after the snake so that it hides the lower end of the body, which reaches two
    // pixels below the rim.
    f.add(box({20, foot - 6}, 11, 6, 1.5f), hex(0x3a8a3a));
    f.add(box({20, top + 2.5f}, 13.5f, 3, 1), hex(0x4faa4a));
    f.detail(box({15, foot - 6}, 1.5f, 5, 0.7f), hex(0x6fca6a));
    f.draw(cv);
}

// The one in one object: a sandy striped snake in a hole in the ground, `rise` pixels up (a 40 x 40
// frame whose pivot is the ground line, 8 pixels above the bottom). Down, its eyes still peek out:
// its small box still hurts.
constexpr float kHoleG = 32;
// The ground line kHoleG is also used for the pivot in enemy_sheets, so the hole and the pivot
// move together when it changes.
void sand_snake(Canvas& cv, float rise) {
    Figure f;
    const Rgba body = hex(0xe8b85a), stripe = hex(0x8a4a1a);
    f.add(ellipse({20, kHoleG}, 12, 3.5f), hex(0x2a1a0e), false);
    if (rise > 0) {
        float head = kHoleG - rise;
        f.add(capsule({20, kHoleG}, {20, head + 3}, 4.5f), body);
        // Stripes climb from just above the hole and stop short of the head, so their number grows
        // with the snake: none at a rise of 7, where 29 > 29 fails, two at 13.5 and three at 20.
        for (float y = kHoleG - 3; y > head + 4; y -= 5)
            f.detail(box({20, y}, 4.2f, 1, 0.5f), stripe);
        f.add(ellipse({21, head}, 6.5f, 5), body);
        eyes(f, {22, head - 1.5f}, {22, head - 1.5f}, 2.2f, true);
        f.detail(capsule({26, head + 2}, {30, head + 3}, 0.7f), hex(0xd8323a));
    } else {
        f.add(ellipse({20, kHoleG - 1.5f}, 6, 3.5f), body);
        eyes(f, {17, kHoleG - 3}, {23, kHoleG - 3}, 1.8f, true);
    }
    // The front lip of the hole: the box keeps only the part of the ellipse below y = 32.5. Added
    // last, it covers the foot of the body, so the snake seems to come out from behind it.
    f.add(intersect(ellipse({20, kHoleG + 1}, 12.5f, 3), box({20, kHoleG + 3}, 13, 2.5f)), hex(0xc9955a),
          false);
    f.draw(cv);
}

// --- Flying fish: teal with wing fins; puffs into a spiky ball.
void flyfish(Canvas& cv, int frame, bool puff) {
    Figure f;
    if (puff) {
        f.add(polygon(star_points({20, 20}, 16, 11, 12)), hex(0xe8d25a));
        f.add(circle({20, 20}, 11), hex(0xf2e07a));
        eyes(f, {16, 17}, {24, 17}, 2.4f, true);
        f.draw(cv);
        // The ball replaces the whole fish, so the flying parts below must not be drawn over it.
        return;
    }
    // The value shifts the wing's tip only: frame 0 puts it at y = 16, near the body, and any
    // other frame at y = 2, fully raised.
    float wing = frame ? -8 : 6;
    f.add(polygon({{18, 18}, {10, 10 + wing}, {24, 16}}), hex(0x9ae6e0));
    // fish draws its own figure on the canvas at once, while the wing waits in f until the draw
    // below. This order puts the wing in front of the body.
    fish(cv, frame ? 2 : -2, false, hex(0x2bb3a8), hex(0x1f8a80), false);
    f.draw(cv);
}

// --- Cannon: a wooden carriage on a wheel, and an iron barrel drawn pointing left (local -x) from
// its breech at the middle of the frame, where it turns.
void cannon_body(Canvas& cv) {
    Figure f;
    f.add(polygon({{6, 36}, {34, 36}, {31, 20}, {12, 17}}), hex(0x8a5a2a));
    f.detail(box({20, 27}, 10, 1, 0.5f), hex(0x6a3a1a));
    f.add(circle({20, 31}, 7.5f), hex(0x5a3a1a));
    f.detail(ring({20, 31}, 5, 1.2f), hex(0xc89a5a));
    f.detail(circle({20, 31}, 1.8f), hex(0x2a2d34));
    f.draw(cv);
}
void cannon_barrel(Canvas& cv) {
    Figure f;
    f.add(circle({23, 20}, 5), hex(0x3a3f4a));
    // The barrel spans x = 2 to 24 and so overlaps the breech, which keeps the two joined. The
    // muzzle band below reaches x = 1, almost the frame's edge, so a longer barrel would need a
    // larger frame.
    f.add(box({13, 20}, 11, 5, 2.5f), hex(0x3a3f4a));
    f.add(box({3.5f, 20}, 2.5f, 6.5f, 1.5f), hex(0x2a2d34));
    f.detail(box({13, 17.5f}, 9, 1, 0.5f), hex(0x7a808c));
    f.detail(box({17, 20}, 0.9f, 5, 0.3f), hex(0xc8a040));
    f.draw(cv);
}

// --- Rolling spiked stone.
void spike_stone(Canvas& cv, float turn) {
    // The stone fills its frame and turns about the exact middle, so it stays put while it rolls.
    cv.set_transform({20, 20}, turn);
    Figure f;
    f.add(polygon(star_points({20, 20}, 19, 13, 9)), hex(0xb8b8c0));
    f.add(circle({20, 20}, 13), hex(0x8a8a92));
    f.detail(circle({15, 15}, 4), hex(0xa8a8b0));
    f.detail(circle({25, 24}, 2.5f), hex(0x6a6a72));
    f.draw(cv);
    cv.reset_transform();
}

Sheet creature(const char* name) {
    return Sheet(name, kPpu);
}

}  // namespace

// Appends one finished sheet after another to out and leaves what is already there alone. Each
// block builds its sheet, adds the frames and moves it into out; the moved sheet is not used
// again. The drawing lambdas capture loop variables by value, so each frame keeps its own pose
// number.
void enemy_sheets(std::vector<Sheet>& out) {
    {
        Sheet s = creature("mushroom");
        for (int i = 0; i < 2; ++i)
            s.frame(fname("walk", i), S, S, left([i](Canvas& cv) { mushroom(cv, i ? 2 : -2, false); }));
        // The squashed pose stays upright, so it takes the default angle of 0; most other enemies
        // die by a half turn.
        s.frame("die_0", S, S, left([](Canvas& cv) { mushroom(cv, 0, true); }));
        out.push_back(std::move(s));
    }
    {
        Sheet s = creature("crab");
        for (int i = 0; i < 2; ++i)
            s.frame(fname("walk", i), S, S, left([i](Canvas& cv) { crab(cv, i ? 1.5f : -1.5f, false); }));
        // The half turn is about the frame's middle, so the legs point up, while the shadow, drawn
        // before the turn, remains below.
        s.frame("die_0", S, S, left([](Canvas& cv) { crab(cv, 0, true); }, 180));
        out.push_back(std::move(s));
    }
    {
        Sheet s = creature("shell");
        for (int i = 0; i < 2; ++i)
            s.frame(fname("walk", i), S, S, left([i](Canvas& cv) { shell(cv, i ? 2 : -2, 0, 0); }));
        for (int i = 0; i < 4; ++i)
            s.frame(fname("spin", i), S, S, left([i](Canvas& cv) { shell(cv, 0, 1, i * 90.0f); }));
        // Makes the same call as spin frame 2, where 2 * 90 is also 180. The turn goes to shell
        // and not to left, so the shell stays at ground height.
        s.frame("die_0", S, S, left([](Canvas& cv) { shell(cv, 0, 1, 180); }));
        out.push_back(std::move(s));
    }
    {
        Sheet s = creature("fish");
        for (int i = 0; i < 2; ++i)
            s.frame(
                fname("swim", i), S, S,
                left([i](Canvas& cv) { fish(cv, i ? 3 : -3, false, hex(0x7a5ad8), hex(0x5a3ab0), false); }, 0,
                     false));
        // Angle has to be written out to reach the shadow flag after it; a swimmer has no ground
        // to cast a shadow on.
        s.frame("die_0", S, S,
                left([](Canvas& cv) { fish(cv, 0, true, hex(0x7a5ad8), hex(0x5a3ab0), false); }, 180, false));
        out.push_back(std::move(s));
    }
    {
        Sheet s = creature("jumper");
        for (int i = 0; i < 2; ++i)
            s.frame(fname("walk", i), S, S, left([i](Canvas& cv) { jumper(cv, i ? 2 : -2, 0); }));
        s.frame("jump_0", S, S, left([](Canvas& cv) { jumper(cv, 0, 1); }));
        s.frame("die_0", S, S, left([](Canvas& cv) { jumper(cv, 0, 2); }, 180));
        out.push_back(std::move(s));
    }
    {
        Sheet s = creature("splitter");
        for (int i = 0; i < 2; ++i)
            s.frame(fname("walk", i), S, S, left([i](Canvas& cv) { blob(cv, i ? 1.5f : -1.5f, 0); }));
        s.frame("jump_0", S, S, left([](Canvas& cv) { blob(cv, 0, 1); }));
        s.frame("die_0", S, S, left([](Canvas& cv) { blob(cv, 0, 2); }));
        out.push_back(std::move(s));
    }
    {
        Sheet s = creature("exploder");
        for (int i = 0; i < 2; ++i)
            s.frame(fname("walk", i), S, S, left([i](Canvas& cv) { bomb(cv, i ? 2 : -2, 0, 0); }));
        for (int i = 0; i < 2; ++i)
            s.frame(fname("atk", i), S, S, left([i](Canvas& cv) { bomb(cv, 0, 1, i); }));
        s.frame("die_0", S, S, left([](Canvas& cv) { bomb(cv, 0, 2, 0); }, 180));
        out.push_back(std::move(s));
    }
    {
        // The exploder's blast (its child "ledakkan"): nothing, then a growing fireball.
        Sheet s("blast", kPpu);
        // An empty frame of the same size as the blast, so the object can exist without showing
        // anything until it goes off.
        s.frame("idle_0", 64, 64, [](Canvas&) {});
        for (int i = 0; i < 5; ++i) {
            s.frame(fname("blast", i), 64, 64, [i](Canvas& cv) {
                // The radius grows 8, 14, 20, 26, 32, and the last just fills the 64-pixel frame;
                // a further step to 38 would be cut off at the edges.
                float r = 8 + i * 6.0f;
                // Falls from 255 to 95 over the five frames. From i = 7 the value would be below
                // zero and the cast would wrap it round to nearly opaque.
                uint8_t a = static_cast<uint8_t>(255 - i * 40);
                cv.fill(circle({32, 32}, r), hex(0xe8401a, a));
                cv.fill(circle({32, 32}, r * 0.7f), hex(0xff9a2a, a));
                cv.fill(circle({32, 32}, r * 0.4f), hex(0xfff08a, a));
            });
        }
        out.push_back(std::move(s));
    }
    {
        Sheet s = creature("charger");
        for (int i = 0; i < 2; ++i)
            s.frame(fname("walk", i), S, S, left([i](Canvas& cv) { boar(cv, i ? 2 : -2, 0); }));
        for (int i = 0; i < 2; ++i)
            s.frame(fname("windup", i), S, S, left([i](Canvas& cv) { boar(cv, i ? 1 : -1, 1); }));
        // The stride grows from 2 in the walk to 5 here, and shrinks to 1 in the windup, so the
        // legs show the change of pace as well as the lean.
        for (int i = 0; i < 2; ++i)
            s.frame(fname("attack", i), S, S, left([i](Canvas& cv) { boar(cv, i ? 5 : -5, 2); }));
        s.frame("die_0", S, S, left([](Canvas& cv) { boar(cv, 0, 3); }, 180));
        out.push_back(std::move(s));
    }
    {
        Sheet s = creature("ice_shooter");
        for (int i = 0; i < 2; ++i)
            s.frame(fname("walk", i), S, S, left([i](Canvas& cv) { penguin(cv, i ? 2 : -2, 0); }));
        // Only the middle frame opens the beak, so the animation starts and ends on the closed
        // beak of the walk.
        for (int i = 0; i < 3; ++i)
            s.frame(fname("fire", i), S, S, left([i](Canvas& cv) { penguin(cv, 0, i == 1 ? 1 : 0); }));
        s.frame("die_0", S, S, left([](Canvas& cv) { penguin(cv, 0, 2); }, 180));
        out.push_back(std::move(s));
    }
    for (bool goblin : {false, true}) {
        // The ice thrower's marshmallow body, and the weapon thrower.
        Sheet s = creature(goblin ? "weapon_thrower" : "mallow");
        for (int i = 0; i < 2; ++i)
            s.frame(fname("walk", i), S, S, left([=](Canvas& cv) { thrower(cv, i ? 2 : -2, 0, 0, goblin); }));
        // The object leaves the hand in frame 2, so a projectile that should seem to come from the
        // throw has to appear with that frame.
        for (int i = 0; i < 3; ++i)
            s.frame(fname("throw", i), S, S, left([=](Canvas& cv) { thrower(cv, 0, 1, i, goblin); }));
        s.frame("die_0", S, S, left([=](Canvas& cv) { thrower(cv, 0, 2, 0, goblin); }, 180));
        out.push_back(std::move(s));
    }
    {
        Sheet s = creature("worm");
        for (int i = 0; i < 2; ++i)
            s.frame(fname("idle", i), S, S,
                    left([i](Canvas& cv) { worm(cv, i ? -2.5f : 1.5f, 0); }, 0, false));
        for (int i = 0; i < 3; ++i)
            s.frame(fname("fire", i), S, S,
                    left([i](Canvas& cv) { worm(cv, i == 1 ? -2.5f : 1.5f, i == 1 ? 1 : 0); }, 0, false));
        s.frame("die_0", S, S, left([](Canvas& cv) { worm(cv, 0, 2); }, 180, false));
        out.push_back(std::move(s));
    }
    {
        Sheet s = creature("snake");
        // Pivots are fractions of the frame with y counted from the bottom, so this is the middle
        // of the pipe's foot.
        const V2 foot{0.5f, 0};
        s.frame("hidden_0", S, kSnakeH, left([](Canvas& cv) { snake(cv, 0); }, 0, false), foot);
        for (int i = 0; i < 3; ++i)
            s.frame(fname("show", i), S, kSnakeH,
                    left([i](Canvas& cv) { snake(cv, 14.0f + i * 12); }, 0, false), foot);
        out.push_back(std::move(s));
        Sheet h = creature("snake_hole");
        // kHoleG is a float, so this is not an integer division: (40 - 32) / 40 = 0.2, the ground
        // line's height above the frame's bottom.
        const V2 ground{0.5f, (S - kHoleG) / S};
        h.frame("hidden_0", S, S, left([](Canvas& cv) { sand_snake(cv, 0); }, 0, false), ground);
        for (int i = 0; i < 3; ++i)
            h.frame(fname("show", i), S, S,
                    left([i](Canvas& cv) { sand_snake(cv, 7.0f + i * 6.5f); }, 0, false), ground);
        out.push_back(std::move(h));
    }
    {
        Sheet s = creature("piranha");
        for (int i = 0; i < 2; ++i)
            s.frame(fname("swim", i), S, S,
                    left([i](Canvas& cv) { fish(cv, i ? 3 : -3, false, hex(0xe2553a), hex(0xa8321f), true); },
                         0, false));
        // The lunge uses a wider tail swing, a brighter body and a tilt of 8 degrees either way.
        // The tilt turns about (20, 20), the middle of the frame and close to the fish's own
        // centre, so the fish rocks in place.
        for (int i = 0; i < 2; ++i)
            s.frame(fname("attack", i), S, S,
                    left([i](Canvas& cv) { fish(cv, i ? 5 : -5, false, hex(0xff6a3a), hex(0xa8321f), true); },
                         i ? 8 : -8, false));
        s.frame("die_0", S, S,
                left([](Canvas& cv) { fish(cv, 0, true, hex(0xe2553a), hex(0xa8321f), true); }, 180, false));
        out.push_back(std::move(s));
    }
    {
        Sheet s("shark", kPpu);
        // The shark has a 64 x 48 frame, so left, which turns about the middle of a 40-pixel
        // frame, does not fit. Each frame sets its own mirror about (32, 24) before calling this.
        auto shark = [](Canvas& cv, float wag, float jaw, bool dead) {
            Figure f;
            f.add(polygon({{14, 24}, {2, 14 + wag}, {4, 34 + wag}}), hex(0x5a6a7a));
            f.add(polygon({{30, 16}, {40, 2}, {46, 17}}), hex(0x6a7a8a));
            f.add(ellipse({36, 26}, 26, 11), hex(0x7a8a9a));
            f.detail(ellipse({40, 31}, 18, 5), hex(0xe6eef2));
            // jaw lowers the two rear corners while the tip stays at (62, 26). The attack frames
            // pass 6, which moves the upper corner from y = 27 to 33, below the teeth that end at
            // 30.
            f.add(polygon({{50, 27 + jaw}, {62, 26}, {52, 33 + jaw}}), hex(0x7a8a9a));
            for (int i = 0; i < 4; ++i)
                f.detail(polygon({{50.0f + i * 3, 27}, {51.5f + i * 3, 30}, {53.0f + i * 3, 27}}),
                         pal::white);
            eyes(f, {50, 21}, {50, 21}, 2.4f, true, false, dead);
            f.draw(cv);
        };
        for (int i = 0; i < 2; ++i)
            s.frame(fname("swim", i), 64, 48, [=](Canvas& cv) {
                cv.set_transform({32, 24}, 0, 1, true);
                shark(cv, i ? 3 : -3, 0, false);
            });
        for (int i = 0; i < 2; ++i)
            s.frame(fname("attack", i), 64, 48, [=](Canvas& cv) {
                cv.set_transform({32, 24}, 0, 1, true);
                shark(cv, i ? 5 : -5, 6, false);
            });
        s.frame("die_0", 64, 48, [=](Canvas& cv) {
            cv.set_transform({32, 24}, 180, 1, true);
            shark(cv, 0, 0, true);
        });
        out.push_back(std::move(s));
    }
    {
        Sheet s = creature("jumping_fish");
        s.frame("swim_0", S, S,
                left([](Canvas& cv) { fish(cv, 2, false, hex(0xf39a2a), hex(0xc86a10), false); }, 0, false));
        for (int i = 0; i < 2; ++i)
            s.frame(
                fname("jump", i), S, S,
                left([i](Canvas& cv) { fish(cv, i ? 4 : -4, false, hex(0xf39a2a), hex(0xc86a10), false); },
                     i ? 35 : -35, false));
        out.push_back(std::move(s));
    }
    {
        Sheet s = creature("flying_fish");
        for (int i = 0; i < 2; ++i)
            s.frame(fname("fly", i), S, S, left([i](Canvas& cv) { flyfish(cv, i, false); }, 0, false));
        s.frame("puff_0", S, S, left([](Canvas& cv) { flyfish(cv, 0, true); }, 0, false));
        out.push_back(std::move(s));
    }
    {
        Sheet s = creature("cannon");
        s.frame("body", S, S, [](Canvas& cv) { cannon_body(cv); });
        // The pivot is the frame's middle, the point the barrel turns about; the carriage above
        // keeps the default pivot.
        s.frame("barrel", S, S, [](Canvas& cv) { cannon_barrel(cv); }, {0.5f, 0.5f});
        out.push_back(std::move(s));
    }
    {
        Sheet s = creature("spike_stone");
        // The outline has nine spikes, so it repeats every 360 / 9 = 40 degrees. Frames at 0, 10,
        // 20 and 30 cover one such step, and the outline runs on smoothly from the last frame to
        // the first.
        for (int i = 0; i < 4; ++i)
            s.frame(fname("roll", i), S, S, [i](Canvas& cv) { spike_stone(cv, i * 10.0f); });
        out.push_back(std::move(s));
    }
    {
        // Projectiles of enemies and bosses, and the hero's star bullet.
        Sheet s("projectiles", kPpu);
        s.frame("star_bullet", 24, 24, [](Canvas& cv) {
            Figure f(1.2f);
            f.add(polygon(star_points({12, 12}, 11, 5, 5)), hex(0xffe14a));
            f.detail(polygon(star_points({12, 12}, 5, 2.5f, 5)), hex(0xfff8c8));
            f.draw(cv);
        });
        // Filled straight onto the canvas without a figure, half transparent and slightly smaller
        // than the star bullet.
        s.frame("echo", 24, 24, [](Canvas& cv) {
            cv.fill(polygon(star_points({12, 12}, 10, 4.5f, 5)), hex(0xfff08a, 140));
        });
        s.frame("ice_bullet", 16, 24, [](Canvas& cv) {
            // A shard pointing up, the way it flies (its own up axis). Pale, so a yellow tint reads yellow.
            Figure f(1.2f);
            f.add(polygon({{8, 1}, {14, 10}, {11, 23}, {5, 23}, {2, 10}}), hex(0xdcf2ff));
            f.detail(polygon({{8, 5}, {10, 11}, {8, 19}, {6, 11}}), hex(0x8ccff2));
            f.draw(cv);
        });
        s.frame("worm_bullet", 16, 16, [](Canvas& cv) {
            Figure f(1.2f);
            f.add(circle({8, 8}, 6), hex(0x9ade3a));
            f.detail(circle({6, 6}, 2), hex(0xe0ffa0));
            f.draw(cv);
        });
        s.frame("cannon_bullet", 20, 20, [](Canvas& cv) {
            Figure f(1.2f);
            f.add(circle({10, 10}, 8), hex(0x2a2d34));
            f.detail(circle({7, 7}, 2.5f), hex(0x7a808c));
            f.draw(cv);
        });
        // Uses the same two colours as the club in the goblin's hand in thrower, so the thrown
        // weapon matches the held one; change them together.
        s.frame("weapon", 24, 24, [](Canvas& cv) {
            Figure f(1.2f);
            f.add(capsule({5, 19}, {16, 8}, 2), hex(0x8a5a2a));
            f.add(circle({17, 7}, 5.5f), hex(0x6a4a2a));
            f.draw(cv);
        });
        s.frame("fireball", 24, 24, [](Canvas& cv) {
            Figure f(1.2f);
            f.add(polygon({{2, 12}, {12, 4}, {22, 12}, {12, 20}}), hex(0xe8401a));
            f.add(circle({14, 12}, 7), hex(0xff7a2a));
            f.detail(circle({15, 12}, 3.5f), hex(0xfff08a));
            f.draw(cv);
        });
        s.frame("slash", 48, 48, [](Canvas& cv) {
            Figure f(1.2f);
            f.add(polygon({{8, 4}, {40, 24}, {8, 44}, {22, 24}}), hex(0xfff2a8));
            f.detail(polygon({{14, 12}, {32, 24}, {14, 36}, {22, 24}}), pal::white);
            f.draw(cv);
        });
        // The sun god's sword flash: a crescent sweeping to the left.
        s.frame("slash_flash", 64, 80, [](Canvas& cv) {
            // The crescent is this ellipse minus a second one shifted right. On the middle row the
            // outer starts at x = 8 and the inner at x = 22, so the blade is 14 pixels thick there
            // and thins towards its ends. The right side of both lies beyond the frame.
            Shape outer = ellipse({44, 40}, 36, 38);
            for (int y = 0; y < 80; ++y) {
                for (int x = 0; x < 64; ++x) {
                    V2 p{x + 0.5f, y + 0.5f};
                    // Half minus the signed distance, clamped to 0 to 1, gives a soft edge one
                    // pixel wide: a pixel centre exactly on the outline counts as half covered.
                    // Sampling at x + 0.5 and y + 0.5 measures from pixel centres.
                    float in_outer = 0.5f - outer.sdf(p);
                    float in_inner = 0.5f - ellipse({54, 40}, 32, 34).sdf(p);
                    float cover = std::clamp(in_outer, 0.0f, 1.0f) * (1 - std::clamp(in_inner, 0.0f, 1.0f));
                    if (cover <= 0) continue;
                    // Distance from the middle row as a fraction. Rows within 0.6, that is y from
                    // 16 to 64, are white and the rest yellow, and the strength falls steadily, to
                    // less than half near the tips.
                    float t = std::fabs(p.y - 40) / 40;
                    cv.blend(x, y, t < 0.6f ? hex(0xffffff, 230) : hex(0xfff2a8, 200),
                             cover * (1 - t * 0.6f));
                }
            }
        });
        s.frame("lightning", 48, 24, [](Canvas& cv) {
            Figure f(1.2f);
            f.add(polygon({{2, 12}, {16, 4}, {20, 10}, {34, 2}, {46, 12}, {30, 20}, {26, 14}, {12, 22}}),
                  hex(0xfff04a));
            f.detail(capsule({12, 12}, {34, 10}, 1.5f), pal::white);
            f.draw(cv);
        });
        s.frame("meteor", 32, 32, [](Canvas& cv) {
            Figure f(1.3f);
            f.add(circle({16, 16}, 12), hex(0x6a4a3a));
            f.detail(circle({12, 12}, 3), hex(0x8a6a5a));
            f.detail(circle({20, 20}, 2), hex(0x4a3020));
            f.draw(cv);
        });
        for (int i = 0; i < 4; ++i) {
            s.frame(fname("explode", i), 48, 48, [i](Canvas& cv) {
                float r = 6 + i * 5.0f;
                uint8_t a = static_cast<uint8_t>(255 - i * 50);
                for (int k = 0; k < 6; ++k) {
                    // Six puffs stand 60 degrees apart, and adding i turns the ring by one radian
                    // per frame, so the smoke seems to churn.
                    float ang = k * kPi / 3 + i;
                    // A puff reaches 0.6r + 0.45r = 1.05r from the centre, so it just shows round
                    // the fireball filled over it. At the last radius of 21 that is about 22,
                    // still inside the 24 available.
                    cv.fill(circle({24 + std::cos(ang) * r * 0.6f, 24 + std::sin(ang) * r * 0.6f}, r * 0.45f),
                            hex(0x8a8a8a, a / 2));
                }
                cv.fill(circle({24, 24}, r), hex(0xff7a1a, a));
                cv.fill(circle({24, 24}, r * 0.55f), hex(0xfff08a, a));
            });
        }
        out.push_back(std::move(s));
    }
}

}  // namespace gen
