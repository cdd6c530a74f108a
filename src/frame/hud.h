// The level HUD's rules as free functions: its texts, the extra life from square coins, the
// hearts, and how a big-coin slot shows that its coin was taken (read by the level finish).
#pragma once

#include <string>

#include "platform/math.h"

namespace starhop::platform {
class Behaviour;
class GameObject;
struct TemplateRef;
}  // namespace starhop::platform

namespace starhop::frame {

inline constexpr int kScoreDigits = 9;
inline constexpr int kLivesDigits = 2;
inline constexpr int kCoinsPerLife = 100;
inline constexpr int kHearts = 5;

// The score as at least nine digits, "0"-padded on the left; longer scores unpadded.
std::string score_text(int score);
// "x" and the lives as at least two digits ("x05").
std::string lives_text(int lives);

struct SquareCoins {
    int coins = 0;
    bool extra_life = false;
};
// Adds square coins; reaching 100 or more gives one life and empties the count (coins beyond
// 100 are dropped, not carried over).
SquareCoins add_square_coins(int coins, int delta);

// The number of hearts shown for a health value: 0 to 5.
int hearts_shown(int health);

// A big-coin slot ("icoBigCoins" + n) shows its coin as taken when its child "coins" is shown.
// An empty handle reads as not taken.
bool big_coin_slot_held(const platform::GameObject* slot);

// Spawns the floating score label `label` (the "uipoint_musuh" template) at `at`, showing `points`
// in its text "txtPointEnemy", which may sit anywhere under the label.
void show_score_label(const platform::Behaviour& spawner, const platform::TemplateRef& label,
                      platform::Vec3 at, int points);

}  // namespace starhop::frame
