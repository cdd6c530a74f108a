// The five bosses and the angry sun, 3 units tall. Bosses are drawn facing left; the game mirrors
// the sprite (flip) to face right.
#include <cmath>
#include <functional>

#include "art.h"

namespace gen {

namespace {

// Draws the boss sprites in code and packs them into one sheet per boss, plus one for the angry
// sun. A pose function turns a frame index into a BossPose, a painter such as sungod turns that
// pose into shapes on a 96-pixel canvas, and add_states joins the two into named frames. Painters
// draw facing right and facing_left mirrors the result, so new shapes belong on the right if they
// are to lead. Y grows downwards throughout: a negative offset or angle points up.
constexpr float kPi = 3.14159265f;
// Side of a boss cell in pixels: 96 at kPpu 32 gives the 3 units. The painters use literal
// coordinates for this size, so changing B alone would not rescale them.
constexpr int B = 96;

struct BossPose {
    // Pixels added to the y of the upper body; positive sinks it. Feet and hems mostly ignore it,
    // so the body squashes or stretches against a fixed ground line.
    float bob = 0;
    float step = 0;  // leg swing
    // Each painter reads this in its own way: an angle in degrees for sungod, icequeen and shadow,
    // where larger values swing the arm down, but pixels of wing lift for lucifer and of glove
    // reach for punchbox.
    float arm = 0;   // arm raise, degrees
    float lean = 0;
    int face = 0;  // 0 normal, 1 attack (open mouth), 2 dizzy, 3 dead
    // Extra pixels on whatever shines: the sun crown, the staff's star, the flame or the hand
    // orbs. punchbox does not read it.
    float glow = 0;
    // Filled in by add_states after the pose function returns, so a value set in a pose is
    // overwritten.
    int frame = 0;
};

// Dizzy eyes are a ring with a dot and return early; the other faces go through the shared eyes(),
// with 1 passed as angry and 3 as dead.
void boss_eyes(Figure& f, V2 a, V2 b, float r, int face) {
    if (face == 2) {
        for (V2 e : {a, b}) {
            f.detail(ring(e, r * 0.7f, 1.2f), pal::ink);
            f.detail(circle(e, r * 0.25f), pal::ink);
        }
        return;
    }
    eyes(f, a, b, r, face == 1, false, face == 3);
}

// Places three stars a third of a turn apart on a flat ellipse, 14 pixels wide and 4 high each way
// from c, so they seem to circle the head. Each frame turns them by 0.9 radians, about 52 degrees.
void dizzy_stars(Canvas& cv, V2 c, int frame) {
    for (int i = 0; i < 3; ++i) {
        float a = frame * 0.9f + i * 2 * kPi / 3;
        cv.fill(polygon(star_points({c.x + std::cos(a) * 14, c.y + std::sin(a) * 4}, 4.5f, 2, 5)),
                hex(0xffe14a));
    }
}

// Wraps a right-facing painter. The body is captured by value, so the returned function can
// outlive the caller's copy.
Sheet::Draw facing_left(std::function<void(Canvas&)> body) {
    return [=](Canvas& cv) {
        // Drawn before the mirror is set; it sits on the centre line, so it needs none.
        ground_shadow(cv, {B / 2.0f, 93}, 28);
        // Mirrors about the middle of the cell, so x 60 lands at 36. The reset afterwards keeps
        // the mirror from reaching later drawing on the same canvas.
        cv.set_transform({B / 2.0f, B / 2.0f}, 0, 1, true);
        body(cv);
        cv.reset_transform();
    };
}

// Sun god: a golden warrior with a sun crown and a curved sword.
void sungod(Canvas& cv, const BossPose& p) {
    Figure f(2);
    float y = p.bob;
    f.add(capsule({40, 70 + y}, {38 - p.step, 90}, 5), hex(0x9a5a1a));
    f.add(capsule({56, 70 + y}, {58 + p.step, 90}, 5), hex(0x9a5a1a));
    f.add(polygon({{30, 74 + y}, {66, 74 + y}, {60, 44 + y}, {36, 44 + y}}), hex(0xe8862a));
    f.add(polygon(star_points({48, 28 + y}, 26 + p.glow, 18, 12, p.frame * 8.0f)), hex(0xffc83a));
    f.add(circle({48, 30 + y}, 15), hex(0xf6d89a));
    // The 30 degree offset makes arm 0 a slightly raised arm: the hand lands near (76, 44) when
    // bob is 0. The slash runs arm from -40 to 80, so the angle sweeps from -70 to 50 degrees,
    // from overhead to low in front. The blade keeps 0.6 radians above the arm's direction.
    float a = (p.arm - 30) * kPi / 180;
    V2 hand{62 + std::cos(a) * 16, 52 + y + std::sin(a) * 16};
    f.add(capsule({60, 52 + y}, hand, 4), hex(0xf6d89a));
    f.add(capsule(hand, {hand.x + std::cos(a - 0.6f) * 26, hand.y + std::sin(a - 0.6f) * 26}, 2.5f),
          hex(0xdfe6ee));
    f.add(capsule({36, 52 + y}, {28, 66 + y}, 4), hex(0xf6d89a));
    boss_eyes(f, {52, 28 + y}, {44, 28 + y}, 3.2f, p.face);
    if (p.face == 1) f.detail(ellipse({50, 37 + y}, 4, 3), hex(0x8a2a1a));
    f.detail(box({48, 58 + y}, 12, 2.5f, 1), hex(0xffe14a));
    f.draw(cv);
}

// Lucifer: a violet devil with bat wings, horns and glowing hands.
void lucifer(Canvas& cv, const BossPose& p) {
    Figure f(2);
    float y = p.bob;
    // Wing lift in pixels. The upper tips move by all of it and the lower ones by half, while the
    // roots stay on the body, so the wing bends instead of sliding.
    float flap = p.arm;
    f.add(polygon({{40, 46 + y},
                   {6, 24 + y - flap},
                   {14, 44 + y},
                   {4, 52 + y - flap * 0.5f},
                   {18, 58 + y},
                   {38, 58 + y}}),
          hex(0x3a1a4a));
    f.add(polygon({{56, 46 + y},
                   {90, 24 + y - flap},
                   {82, 44 + y},
                   {92, 52 + y - flap * 0.5f},
                   {78, 58 + y},
                   {58, 58 + y}}),
          hex(0x3a1a4a));
    f.add(polygon({{36, 84 + y}, {60, 84 + y}, {56, 44 + y}, {40, 44 + y}}), hex(0x7a2aa8));
    f.add(capsule({60, 84 + y}, {72, 90 + y}, 2), hex(0x5a1a7a));
    f.add(circle({48, 34 + y}, 13), hex(0xb04ad8));
    f.add(polygon({{38, 26 + y}, {34, 10 + y}, {44, 22 + y}}), hex(0xf3e3c3));
    f.add(polygon({{58, 26 + y}, {62, 10 + y}, {52, 22 + y}}), hex(0xf3e3c3));
    boss_eyes(f, {52, 33 + y}, {44, 33 + y}, 3, p.face);
    f.detail(polygon({{42, 41 + y}, {54, 41 + y}, {48, 45 + y}}), hex(0x3a0a2a));
    // With no glow the orbs are left out altogether: spell_0 has bare hands, then spell_1 to
    // spell_3 show radii 7, 9 and 11.
    if (p.glow > 0) {
        f.detail(circle({66, 56 + y}, 5 + p.glow), hex(0xfff04a, 200));
        f.detail(circle({30, 56 + y}, 5 + p.glow), hex(0xfff04a, 200));
    }
    f.draw(cv);
}

// Ice queen: pale blue gown and cape, a crystal crown, a staff of ice.
void icequeen(Canvas& cv, const BossPose& p) {
    Figure f(2);
    float y = p.bob;
    // The hem stays at y 90 while the waist follows bob. The pose's step is not read, so her walk
    // shows as the bob alone.
    f.add(polygon({{22, 90}, {74, 90}, {60, 44 + y}, {36, 44 + y}}), hex(0x8ad4f2));
    f.add(polygon({{30, 90}, {66, 90}, {56, 50 + y}, {40, 50 + y}}), hex(0xc8ecff));
    f.add(circle({48, 34 + y}, 12), hex(0xeef6fb));
    // Five crystals side by side, 5 pixels each from x 38 to 63, with tips alternating between y
    // 16 and 12.
    for (int i = 0; i < 5; ++i)
        f.add(polygon(
                  {{38.0f + i * 5, 24 + y}, {40.5f + i * 5, (i % 2 ? 12 : 16) + y}, {43.0f + i * 5, 24 + y}}),
              hex(0x5ab8f2));
    float a = (p.arm - 60) * kPi / 180;
    V2 hand{60 + std::cos(a) * 14, 52 + y + std::sin(a) * 14};
    f.add(capsule({58, 50 + y}, hand, 3.5f), hex(0xeef6fb));
    // The staff hangs on the hand's position, not its angle, so it stays upright in every pose.
    f.add(capsule({hand.x, hand.y + 20}, {hand.x, hand.y - 16}, 2), hex(0xa8e6ff));
    f.add(polygon(star_points({hand.x, hand.y - 18}, 7 + p.glow, 3, 6)), hex(0xdff6ff));
    boss_eyes(f, {52, 33 + y}, {44, 33 + y}, 3, p.face);
    f.detail(capsule({45, 40 + y}, {51, 40 + y}, 0.9f), hex(0x4a7aa0));
    f.draw(cv);
}

// Punch box: a red boxy robot with huge gloves and a spring neck.
void punchbox(Canvas& cv, const BossPose& p) {
    Figure f(2);
    float y = p.bob;
    // The feet ignore bob, so a negative bob lifts the body off them and a positive one presses it
    // down.
    f.add(box({38 - p.step, 86}, 7, 5, 2), hex(0x3a3a44));
    f.add(box({58 + p.step, 86}, 7, 5, 2), hex(0x3a3a44));
    f.add(box({48, 62 + y}, 22, 20, 5), hex(0xd83a2e));
    f.detail(box({48, 64 + y}, 14, 10, 3), hex(0xf2b23a));
    f.detail(polygon(star_points({48, 64 + y}, 6, 2.5f, 5)), hex(0xd83a2e));
    f.add(box({48, 30 + y}, 15, 12, 4), hex(0xe8e8ee));
    // Plain pixels, not an angle: only the front glove and its arm move.
    float reach = p.arm;
    f.add(capsule({68, 56 + y}, {72 + reach, 50 + y}, 3), hex(0x8a8a96));
    f.add(circle({75 + reach, 50 + y}, 11), hex(0xe83a2e));
    f.add(circle({22, 58 + y}, 10), hex(0xe83a2e));
    boss_eyes(f, {52, 29 + y}, {43, 29 + y}, 3.2f, p.face);
    f.detail(box({48, 36 + y}, 6, p.face == 1 ? 2.5f : 1, 1), pal::ink);
    f.draw(cv);
}

// Shadow: a smoky figure with red eyes and a flame on its head. Its body is a pale ash, because the
// game tints it: red while it is dangerous, white (the plain ash) while it is dizzy.
void shadow(Canvas& cv, const BossPose& p) {
    Figure f(2, hex(0x2a1420));
    float y = p.bob;
    // Each puff is 1.7 radians out of phase with its neighbour, so the smoke ripples by up to 3
    // pixels instead of moving as a block.
    for (int i = 0; i < 5; ++i)
        f.add(circle({30.0f + i * 9, 84 + std::sin(p.frame + i * 1.7f) * 3}, 8), hex(0x86768e));
    f.add(ellipse({48, 58 + y}, 22, 28), hex(0x8c7c94));
    f.add(circle({48, 30 + y}, 14), hex(0x9c8ca4));
    float a = (p.arm - 20) * kPi / 180;
    f.add(capsule({64, 52 + y}, {64 + std::cos(a) * 20, 52 + y + std::sin(a) * 20}, 5), hex(0x8c7c94));
    f.detail(polygon({{40, 20 + y}, {44, 6 + y - p.glow}, {48, 16 + y}, {53, 2 + y - p.glow}, {56, 20 + y}}),
             hex(0xff5a1a));
    // Only the dizzy face differs here; normal and attack share the slanted red slits.
    if (p.face == 2) {
        boss_eyes(f, {53, 30 + y}, {43, 30 + y}, 3, 2);
    } else {
        f.detail(ellipse({53, 30 + y}, 3.5f, 2, -10), hex(0xff2a2a));
        f.detail(ellipse({43, 30 + y}, 3.5f, 2, 10), hex(0xff2a2a));
    }
    f.draw(cv);
}

void sun_face(Canvas& cv, int frame, bool attack) {
    Figure f(2);
    // The attack offset gives the two states different ray positions: 0 and 15 when calm, 7 and 22
    // when attacking. The longer attack rays, 46 from the centre at 48, still fit the 96-pixel
    // cell.
    float spin = frame * 15.0f + (attack ? 7 : 0);
    f.add(polygon(star_points({48, 48}, attack ? 46 : 42, 30, 14, spin)),
          attack ? hex(0xff6a1a) : hex(0xffa82a));
    f.add(circle({48, 48}, 30), hex(0xffd23a));
    f.detail(circle({36, 44}, 5), pal::eye);
    f.detail(circle({60, 44}, 5), pal::eye);
    f.detail(circle({37, 45}, 2.5f), pal::ink);
    f.detail(circle({59, 45}, 2.5f), pal::ink);
    f.detail(capsule({28, 34}, {42, 39}, 1.8f), pal::ink);
    f.detail(capsule({68, 34}, {54, 39}, 1.8f), pal::ink);
    f.detail(ellipse({48, 62}, 10, attack ? 6 : 3), hex(0x8a2a1a));
    f.draw(cv);
}

using BossFn = void (*)(Canvas&, const BossPose&);

// Adds n frames named state_0 to state_{n-1}. The dizzy flag only adds the circling stars; the
// ringed eyes come from the pose, so a dizzy state needs both.
void add_states(Sheet& s, BossFn fn, const char* state, int n, std::function<BossPose(int)> pose,
                bool dizzy = false) {
    for (int i = 0; i < n; ++i) {
        BossPose p = pose(i);
        p.frame = i;
        // Everything is captured by value because p and i end with each pass of the loop. The
        // stars come after the painter so that they lie over the head.
        s.frame(fname(state, i), B, B, facing_left([fn, p, dizzy](Canvas& cv) {
                    fn(cv, p);
                    if (dizzy) dizzy_stars(cv, {48, 12}, p.frame);
                }));
    }
}

BossPose idle(int i) {
    BossPose p;
    p.bob = i ? 1.5f : 0;
    return p;
}
BossPose walk(int i) {
    BossPose p;
    // Gives 0, 6, 0, -6 over four frames: legs apart, together, crossed inwards, together. The
    // body rises on the odd frames, when the step is widest.
    p.step = std::sin(i * kPi / 2) * 6;
    p.bob = (i % 2) ? -1.5f : 0;
    return p;
}
BossPose attack(int i) {
    BossPose p;
    // Runs -40, 0, 40, 80 over four frames, which suits painters that read degrees. Callers whose
    // painter reads pixels must replace it.
    p.arm = -40.0f + i * 40;
    p.face = 1;
    p.glow = static_cast<float>(i);
    return p;
}
BossPose dizzy(int i) {
    BossPose p;
    p.face = 2;
    p.lean = i ? 4 : -4;
    p.bob = 2;
    return p;
}
BossPose dead(int) {
    BossPose p;
    p.face = 3;
    p.bob = 6;
    return p;
}

}  // namespace

void boss_sheets(std::vector<Sheet>& out) {
    {
        Sheet s("boss_sungod", kPpu);
        add_states(s, sungod, "idle", 2, idle);
        add_states(s, sungod, "walk", 4, walk);
        add_states(s, sungod, "slash", 4, attack);
        // Starts from attack for its open mouth, then holds the arm up and lets the growing crown
        // carry the motion.
        add_states(s, sungod, "fire", 4, [](int i) {
            BossPose p = attack(i);
            p.arm = -80;
            p.glow = i * 2.0f;
            return p;
        });
        add_states(s, sungod, "rain", 4, [](int i) {
            BossPose p = attack(i);
            p.arm = -120;
            p.glow = 4.0f + i;
            return p;
        });
        add_states(s, sungod, "dizzy", 2, dizzy, true);
        add_states(s, sungod, "die", 1, dead);
        out.push_back(std::move(s));
    }
    {
        Sheet s("boss_lucifer", kPpu);
        add_states(s, lucifer, "idle", 2, [](int i) {
            BossPose p = idle(i);
            p.arm = i ? 6 : -4;
            return p;
        });
        // Wings and body move together: the downstroke frame has its tips at y 33, the raised one
        // at y 6.
        add_states(s, lucifer, "fly", 2, [](int i) {
            BossPose p = idle(i);
            p.arm = i ? 14 : -10;
            p.bob = i ? -4 : -1;
            return p;
        });
        add_states(s, lucifer, "dash", 2, [](int i) {
            BossPose p = attack(i);
            p.arm = 16;
            return p;
        });
        add_states(s, lucifer, "spell", 4, [](int i) {
            BossPose p = attack(i);
            p.arm = -6;
            p.glow = i * 2.0f;
            return p;
        });
        add_states(s, lucifer, "dizzy", 2, dizzy, true);
        // The lightning river: one tile of a thin strip on the arena floor, a dark channel with a
        // crackling bolt along it; two frames that flicker. A level tiles it across the floor.
        for (int i = 0; i < 2; ++i) {
            // Does not go through facing_left: that would add a shadow and mirror about x 48,
            // outside this 32-pixel tile.
            s.frame(fname("river", i), 32, 12, [i](Canvas& cv) {
                Figure f(1);
                f.add(box({16, 6}, 16, 5.5f, 1.5f), hex(0x2a1a4a));
                // Shifts two kinks of the bolt in opposite directions and swaps them between
                // frames. The points at x 0 and 32 leave it out, so the bolt's ends hold still
                // where tiles meet.
                float o = i ? 2.0f : -2.0f;
                f.detail(polygon({{0, 5},
                                  {7, 3 + o},
                                  {12, 7},
                                  {19, 2 - o},
                                  {25, 7},
                                  {32, 4},
                                  {32, 7},
                                  {25, 10},
                                  {19, 5 - o},
                                  {12, 10},
                                  {7, 6 + o},
                                  {0, 8}}),
                         hex(0xfff04a));
                f.detail(capsule({3, 6}, {29, 6}, 0.9f), i ? pal::white : hex(0xb8f4ff));
                f.draw(cv);
            });
        }
        out.push_back(std::move(s));
    }
    {
        Sheet s("boss_icequeen", kPpu);
        add_states(s, icequeen, "idle", 2, idle);
        add_states(s, icequeen, "walk", 4, walk);
        add_states(s, icequeen, "spikes", 4, [](int i) {
            BossPose p = attack(i);
            p.arm = -100;
            p.glow = i * 2.0f;
            return p;
        });
        add_states(s, icequeen, "charge", 2, [](int i) {
            BossPose p = attack(i);
            p.arm = 20;
            return p;
        });
        add_states(s, icequeen, "dizzy", 2, dizzy, true);
        add_states(s, icequeen, "die", 1, dead);
        out.push_back(std::move(s));
    }
    {
        Sheet s("boss_punchbox", kPpu);
        add_states(s, punchbox, "idle", 2, idle);
        add_states(s, punchbox, "walk", 4, walk);
        add_states(s, punchbox, "punch", 4, [](int i) {
            BossPose p = attack(i);
            // Draws back, passes rest, strikes, then recoils. At 9 the glove's edge is at x 95,
            // just inside the cell; attack's own 80 would put it far outside.
            p.arm = i == 0 ? -6.0f : i == 1 ? 0.0f : i == 2 ? 9.0f : 4.0f;
            return p;
        });
        add_states(s, punchbox, "jump", 1, [](int) {
            BossPose p;
            p.step = -5;
            p.bob = -4;
            return p;
        });
        add_states(s, punchbox, "fall", 1, [](int) {
            BossPose p;
            p.step = 4;
            return p;
        });
        add_states(s, punchbox, "land", 2, [](int i) {
            BossPose p;
            // Lands deep, then half recovers: the body sinks 5 pixels, then 2.
            p.bob = i ? 2 : 5;
            return p;
        });
        add_states(s, punchbox, "dizzy", 2, dizzy, true);
        add_states(s, punchbox, "die", 1, dead);
        out.push_back(std::move(s));
    }
    {
        Sheet s("boss_shadow", kPpu);
        add_states(s, shadow, "idle", 2, [](int i) {
            BossPose p = idle(i);
            p.glow = i * 3.0f;
            return p;
        });
        add_states(s, shadow, "walk", 4, walk);
        add_states(s, shadow, "attack", 4, [](int i) {
            BossPose p = attack(i);
            p.glow = 4.0f + i;
            return p;
        });
        add_states(s, shadow, "dizzy", 2, dizzy, true);
        out.push_back(std::move(s));
    }
    {
        Sheet s("angry_sun", kPpu);
        for (int i = 0; i < 2; ++i)
            s.frame(fname("idle", i), B, B, [i](Canvas& cv) { sun_face(cv, i, false); });
        for (int i = 0; i < 2; ++i)
            s.frame(fname("attack", i), B, B, [i](Canvas& cv) { sun_face(cv, i, true); });
        out.push_back(std::move(s));
    }
}

}  // namespace gen
