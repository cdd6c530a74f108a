// Turns the scene into one frame's draw list: the world through the main camera (sprites, tile
// maps, lines, particles and world-space canvases, by drawing order, then by depth with nearer on
// top, then by age), then the screen canvases over it.
//
// The game draws its screen (AppServices::screen_width x screen_height) into a target of any size,
// scaled to fit and centred with bars (letterboxed), optionally by whole multiples only.
#pragma once

#include "platform/math.h"

namespace starhop::platform {

class Engine;
class DrawList;

struct ScreenMapping {
    int screen_w = 1280, screen_h = 720;  // the game's screen
    int target_w = 1280, target_h = 720;  // what is drawn into
    float scale = 1;
    Vec2 offset{0, 0};  // target pixels of the screen's top-left corner

    // Screen points (bottom-left origin) <-> target pixels (top-left origin).
    Vec2 to_target(Vec2 screen) const {
        return {offset.x + screen.x * scale, offset.y + (static_cast<float>(screen_h) - screen.y) * scale};
    }
    Vec2 to_screen(Vec2 target) const {
        return {(target.x - offset.x) / scale, static_cast<float>(screen_h) - (target.y - offset.y) / scale};
    }
    bool inside(Vec2 target) const;
    // The screen's area in target pixels (min = top left).
    Rect area() const;
};

// Fits the screen into the target; `whole_multiples` keeps the scale an integer when it can be at
// least 1 (crisp pixels, wider bars).
ScreenMapping map_screen(int screen_w, int screen_h, int target_w, int target_h,
                         bool whole_multiples = false);

void build_frame(Engine& engine, const ScreenMapping& mapping, DrawList& out);

}  // namespace starhop::platform
