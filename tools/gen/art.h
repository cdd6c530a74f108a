// The placeholder art: every sheet the game's content refers to, by subject.
#pragma once

#include <vector>

#include "canvas.h"
#include "sheet.h"

namespace gen {

// Pixels per world unit of characters, items and tiles (a tile is 32 pixels).
constexpr float kPpu = 32;

void hero_sheets(std::vector<Sheet>& out);
void enemy_sheets(std::vector<Sheet>& out);
void boss_sheets(std::vector<Sheet>& out);
void item_sheets(std::vector<Sheet>& out);
void world_sheets(std::vector<Sheet>& out);
void ui_sheets(std::vector<Sheet>& out);

// Shared colours.
namespace pal {
inline constexpr Rgba ink = hex(0x1d1a26);
inline constexpr Rgba white = hex(0xffffff);
inline constexpr Rgba eye = hex(0xfdfbf2);
inline constexpr Rgba gold = hex(0xf6c12f);
inline constexpr Rgba gold_dark = hex(0xc98a10);
inline constexpr Rgba red = hex(0xe2453c);
inline constexpr Rgba blue = hex(0x3f7de0);
inline constexpr Rgba green = hex(0x4fb548);
inline constexpr Rgba purple = hex(0x8a4fd0);
inline constexpr Rgba shadow = hex(0x000000, 60);
}  // namespace pal

// Two eyes looking towards +x (creatures face right when drawn; the sheets mirror them as needed).
void eyes(Figure& f, V2 a, V2 b, float r, bool angry = false, bool closed = false, bool dead = false);
// A soft ground shadow under a creature.
void ground_shadow(Canvas& cv, V2 c, float rx);
// Frame names "prefix_0" ... "prefix_{n-1}".
std::string fname(const char* prefix, int i);

}  // namespace gen
