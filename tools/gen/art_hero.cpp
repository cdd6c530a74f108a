// The hero: a small tan dog with a blue scarf and a star badge, facing right.
#include <cmath>
#include <string>

#include "art.h"

namespace gen {

namespace {

constexpr float kPi = 3.14159265f;

// Angles are in degrees and y grows downwards. The defaults are a dog standing still with its eyes
// open, so a frame sets just the fields in which it differs.
struct DogPose {
    float bob = 0;                 // body up (negative) or down
    float legs[4] = {0, 0, 0, 0};  // swing of back-far, front-far, back-near, front-near (degrees)
    float leg_len = 9;
    float ear = 0;   // ear turn: negative flies back
    float tail = 0;  // tail wag
    float lean = 0;  // whole body turn (degrees, clockwise)
    float scale = 1;
    int eyes = 0;  // 0 open, 1 closed, 2 dead, 3 squint
    bool mouth_open = false;
    float flash = 0;         // 0..1 whitening (hit)
    bool back_view = false;  // climbing / entering a door
};

Rgba tint(Rgba c, float flash) {
    return flash > 0 ? c.shade(flash) : c;
}

// Swing is measured from straight down: 0 puts the foot under the hip, positive moves it forward
// (right), negative back. With length 9 a swing of 28 gives an offset of about (4.2, 7.9); past 90
// either way the foot is above the hip.
void leg(Figure& f, V2 hip, float swing_deg, float length, Rgba c) {
    float a = swing_deg * kPi / 180;
    V2 foot{hip.x + std::sin(a) * length, hip.y + std::cos(a) * length};
    f.add(capsule(hip, foot, 2.6f), c);
    f.add(ellipse({foot.x + 1, foot.y}, 3.2f, 2.2f), c.shade(-0.1f));
}

void draw_dog(Canvas& cv, const DogPose& p) {
    // The bob goes into the centre that limbs and head are measured from, so the whole dog shifts,
    // while the pivot for turn and scale stays at (24, 30).
    const V2 c{24, 25 + p.bob};
    cv.set_transform({24, 30}, p.lean, p.scale);
    const Rgba fur = tint(hex(0xe0a050), p.flash), fur_dark = tint(hex(0xa8652c), p.flash);
    const Rgba belly = tint(hex(0xf6d9a6), p.flash), scarf = tint(hex(0x2f6fd8), p.flash);
    Figure f(1.4f);
    // Far legs first (darker), then body, near legs, head.
    leg(f, {c.x - 6, c.y + 5}, p.legs[0], p.leg_len, fur_dark);
    leg(f, {c.x + 5, c.y + 5}, p.legs[1], p.leg_len, fur_dark);
    f.add(capsule({c.x - 10, c.y + 1}, {c.x - 16, c.y - 6 + p.tail}, 2.2f), fur);
    f.add(ellipse({c.x - 1, c.y + 2}, 11, 7.5f), fur);
    f.detail(ellipse({c.x, c.y + 5}, 6.5f, 3), belly);
    leg(f, {c.x - 8, c.y + 6}, p.legs[2], p.leg_len, fur);
    leg(f, {c.x + 7, c.y + 6}, p.legs[3], p.leg_len, fur);
    // Scarf and badge.
    f.add(box({c.x + 6, c.y - 3}, 5, 2.2f, 1.5f, -25), scarf);
    // The loose end takes half the bob on top of the one already in c, so it swings further than
    // the body: a bob of -2 lifts it by 3.
    f.add(capsule({c.x + 2, c.y - 2}, {c.x - 3, c.y + 2 + p.bob * 0.5f}, 1.8f), scarf);
    const V2 h{c.x + 9, c.y - 9};
    // From behind there is no snout, face or badge, and the ears are fixed, so ear, eyes and
    // mouth_open have no effect. This early exit has to draw the figure and reset the transform
    // itself.
    if (p.back_view) {
        f.add(circle(h, 8.5f), fur);
        f.add(ellipse({h.x - 5, h.y - 6}, 3, 5.5f, -20), fur_dark);
        f.add(ellipse({h.x + 5, h.y - 6}, 3, 5.5f, 20), fur_dark);
        f.draw(cv);
        cv.reset_transform();
        return;
    }
    f.add(circle(h, 8.5f), fur);
    f.add(ellipse({h.x + 7, h.y + 3}, 5.5f, 4), belly);
    f.add(ellipse({h.x - 3, h.y - 6}, 3.2f, 6, -25 + p.ear), fur_dark);
    // The badge overlaps the lower edge of the head, so it goes in after the head circle and not
    // with the scarf.
    f.detail(polygon(star_points({c.x + 8, c.y - 1}, 2.6f, 1.1f, 5)), hex(0xffd23c));
    f.detail(circle({h.x + 12, h.y + 1.5f}, 2.1f), pal::ink);
    if (p.mouth_open) f.detail(ellipse({h.x + 8, h.y + 6}, 2.5f, 1.6f), hex(0x9c2a3a));
    // Passing the same point twice makes eyes() draw one eye, as a side view needs. Values 1 and 3
    // both take the closed form.
    eyes(f, {h.x + 3.5f, h.y - 2}, {h.x + 3.5f, h.y - 2}, 2.2f, false, p.eyes == 1 || p.eyes == 3,
         p.eyes == 2);
    f.draw(cv);
    cv.reset_transform();
}

// The pose is captured by value, so the returned drawing outlives the caller's local pose. The
// shadow is painted outside the dog's transform and lies flat however the body leans or shrinks.
Sheet::Draw dog(DogPose p) {
    return [p](Canvas& cv) {
        ground_shadow(cv, {24, 46}, 12);
        draw_dog(cv, p);
    };
}

}  // namespace

void hero_sheets(std::vector<Sheet>& out) {
    Sheet s("hero", kPpu);
    const int W = 48, H = 48;
    for (int i = 0; i < 2; ++i) {
        DogPose p;
        p.bob = i ? 0.8f : 0;
        p.tail = i ? -2 : 1;
        s.frame(fname("idle", i), W, H, dog(p));
    }
    for (int i = 0; i < 4; ++i) {
        DogPose p;
        // sw runs 0, 28, 0, -28 over the four frames. Diagonal legs share a sign, so one pair goes
        // forward while the other goes back, and frames 0 and 2 come out alike.
        float sw = std::sin(i * kPi / 2) * 28;
        p.legs[0] = sw;
        p.legs[1] = -sw;
        p.legs[2] = -sw;
        p.legs[3] = sw;
        p.bob = (i % 2) ? -1 : 0;
        p.tail = (i % 2) ? 2 : -1;
        s.frame(fname("walk", i), W, H, dog(p));
    }
    for (int i = 0; i < 4; ++i) {
        DogPose p;
        // The 0.4 phase gives swings of about 19, 44, -19 and -44, so no two frames repeat a leg
        // position. The four legs follow one swing with fixed offsets, a gallop instead of the
        // walk's opposed pairs.
        float sw = std::sin(i * kPi / 2 + 0.4f) * 48;
        p.legs[0] = sw;
        p.legs[1] = sw - 20;
        p.legs[2] = sw + 10;
        p.legs[3] = sw - 30;
        p.bob = (i % 2) ? -2 : 0;
        p.ear = -35;
        p.lean = 6;
        p.mouth_open = true;
        s.frame(fname("run", i), W, H, dog(p));
    }
    {
        DogPose up;
        up.legs[0] = up.legs[2] = -50;
        up.legs[1] = up.legs[3] = 45;
        up.leg_len = 7;
        up.bob = -3;
        up.ear = -40;
        up.lean = -8;
        s.frame("jump_0", W, H, dog(up));
        // Copying the jump pose carries over what is not set again, here the bob of -3, so
        // changing that value moves both frames.
        DogPose down = up;
        down.legs[0] = down.legs[2] = 15;
        down.legs[1] = down.legs[3] = -10;
        down.leg_len = 9;
        down.ear = 25;
        down.lean = 8;
        s.frame("fall_0", W, H, dog(down));
    }
    {
        DogPose p;
        p.lean = -18;
        p.bob = 3;
        p.legs[1] = p.legs[3] = -70;
        p.legs[0] = p.legs[2] = 30;
        p.ear = -40;
        p.mouth_open = true;
        s.frame("slide_0", W, H, dog(p));
    }
    for (int i = 0; i < 4; ++i) {
        DogPose p;
        float sw = std::sin(i * kPi / 2) * 55;
        p.legs[0] = 60 + sw;
        p.legs[1] = -60 - sw;
        p.legs[2] = 60 - sw;
        p.legs[3] = -60 + sw;
        p.leg_len = 8;
        p.ear = -30;
        p.bob = -1;
        s.frame(fname("swim", i), W, H, [p, i](Canvas& cv) {
            // Calling draw_dog directly leaves out the ground shadow that dog() adds. The
            // transform is reset on return, so the bubbles use plain canvas coordinates.
            draw_dog(cv, p);
            // Bubbles rising behind.
            for (int b = 0; b < 2; ++b)
                cv.fill(ring({8.0f + b * 5, 18.0f - i * 2 - b * 6}, 2.0f - b * 0.5f, 1), hex(0xbfe8ff, 220));
        });
    }
    for (int i = 0; i < 2; ++i) {
        DogPose p;
        p.back_view = true;
        p.legs[1] = p.legs[3] = i ? -150 : -20;
        p.legs[0] = p.legs[2] = i ? -20 : -150;
        s.frame(fname("climb", i), W, H, dog(p));
    }
    for (int i = 0; i < 2; ++i) {
        DogPose p;
        p.eyes = 3;
        p.flash = i ? 0.55f : 0.15f;
        p.lean = -10;
        p.legs[1] = p.legs[3] = -30;
        p.ear = 20;
        s.frame(fname("hit", i), W, H, dog(p));
    }
    for (int i = 0; i < 2; ++i) {
        DogPose p;
        p.eyes = 2;
        // Half a turn puts the dog on its back. The bob is applied before the turn, so the 4 of
        // the second frame shows as a move up on the canvas.
        p.lean = 180;
        p.bob = i ? 4 : 0;
        p.legs[0] = p.legs[1] = p.legs[2] = p.legs[3] = i ? 20 : -20;
        s.frame(fname("die", i), W, H, dog(p));
    }
    for (int i = 0; i < 2; ++i) {
        DogPose p;
        p.eyes = 1;
        p.lean = i ? 90 : 20;
        p.scale = i ? 0.75f : 0.9f;
        p.leg_len = 5;
        s.frame(fname("sucked", i), W, H, dog(p));
    }
    for (int i = 0; i < 2; ++i) {
        DogPose p;
        p.back_view = true;
        p.scale = i ? 0.8f : 0.95f;
        p.flash = i ? -0.45f : -0.1f;
        s.frame(fname("enter", i), W, H, dog(p));
    }
    out.push_back(std::move(s));
}

// Dead wins over closed, and closed over open; angry adds a brow to open eyes and is otherwise
// ignored. Sizes scale with r, so the dog and the finish star can share this.
void eyes(Figure& f, V2 a, V2 b, float r, bool angry, bool closed, bool dead) {
    for (V2 e : {a, b}) {
        if (dead) {
            f.detail(capsule({e.x - r, e.y - r}, {e.x + r, e.y + r}, 0.7f), pal::ink);
            f.detail(capsule({e.x - r, e.y + r}, {e.x + r, e.y - r}, 0.7f), pal::ink);
        } else if (closed) {
            f.detail(capsule({e.x - r, e.y}, {e.x + r, e.y}, 0.8f), pal::ink);
        } else {
            f.detail(circle(e, r), pal::eye);
            f.detail(circle({e.x + r * 0.35f, e.y + r * 0.1f}, r * 0.55f), pal::ink);
            f.detail(circle({e.x + r * 0.1f, e.y - r * 0.35f}, r * 0.2f), pal::white);
            if (angry)
                f.detail(capsule({e.x - r * 1.2f, e.y - r * 1.6f}, {e.x + r * 1.1f, e.y - r * 0.9f}, 0.9f),
                         pal::ink);
        }
        if (a.x == b.x && a.y == b.y) break;
    }
}

void ground_shadow(Canvas& cv, V2 c, float rx) {
    cv.fill(ellipse(c, rx, rx * 0.22f), pal::shadow);
}

std::string fname(const char* prefix, int i) {
    return std::string(prefix) + "_" + std::to_string(i);
}

}  // namespace gen
