// The saved-progress keys in one place, the first-run values each screen writes, and the two
// pieces of bookkeeping that span several keys (big coins at a level finish, the game-over reset).
//
// Nothing here validates what the store holds: values are used as they stand, and odd values
// (an empty or short star text, a negative total) are read in the way that loses nothing and
// never crashes.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace starhop::platform {
class Store;
}

namespace starhop::frame {

// Keys. Plain keys are constants; composed keys are built only by the functions below, so the
// spelling (the star key repeats the world number) lives in exactly one place.
namespace key {
inline constexpr const char* sound = "sound";
inline constexpr const char* sudah_rate = "sudah_rate";
inline constexpr const char* count_show_rate = "count_show_rate";
inline constexpr const char* jumlah_max_fire = "jumlah_max_fire";
inline constexpr const char* life_hero = "life_hero";
inline constexpr const char* total_score = "total_score";
inline constexpr const char* total_square_coins = "total_square_coins";
inline constexpr const char* total_coins = "total_coins";
inline constexpr const char* total_star_coins = "total_star_coins";
inline constexpr const char* total_gems = "total_gems";
inline constexpr const char* world_active = "world_active";

// "level_active_w" + world: the level last entered on that world's map.
std::string level_active_w(int world);
// "selesai_w" + world + "_" + level: present once the level has been finished.
std::string selesai_w(int world, int level);
// "world" + world + "_stars" + world + "_" + level: the big-coin record of a level.
std::string world_stars(int world, int level);
// "world" + world + "_open": the world has been reached.
std::string world_open(int world);
// "world" + world + "_items": the world's price has been paid.
std::string world_items(int world);
}  // namespace key

inline constexpr int kWorldCount = 5;
inline constexpr int kLevelsPerWorld = 9;
// The world map writes star records for nine worlds, although only five exist; saved data
// already holds them, so the count stays.
inline constexpr int kStarRecordWorlds = 9;
inline constexpr int kBigCoinsPerLevel = 3;
inline constexpr int kStartLives = 5;
inline constexpr int kDefaultMaxFire = 3;
inline constexpr const char* kEmptyStarRecord = "000";

// Adds without overflowing: totals come from the store and may hold anything.
int add_saturating(int a, int b);

// Sound and music are on only when "sound" is exactly 1; a missing key reads 0, so off.
bool sound_on(const platform::Store& store);

// First-run values, written lazily by whichever screen runs first. Each writes only what is missing.
void first_run_main_menu(platform::Store& store);
void first_run_world_select(platform::Store& store);
void first_run_world_map(platform::Store& store, int world);
void first_run_fire_bar(platform::Store& store);
void first_run_gem_item(platform::Store& store);

// Big-coin records: three characters, character i (slot i + 1) "1" once that coin was taken.
using BigCoinSlots = std::array<bool, kBigCoinsPerLevel>;

// Whether the record shows big coin `slot` (1 to 3) as held. Only "1" holds; a short or empty
// record (the key missing) shows the coins beyond its end as not held.
bool record_holds(std::string_view record, int slot);
// Held big coins of a record as the game-over reset counts them: the number of "1"s of a
// three-character text of "0"s and "1"s, and 0 for anything else.
int record_coin_count(std::string_view record);

struct BigCoinFinish {
    std::string record;  // always three characters
    int new_coins = 0;   // coins held now that the old record did not hold
};
// The level-finish merge: a slot held on the HUD writes "1", a slot not held writes "0"; every
// held slot the old record did not hold counts as a new big coin.
BigCoinFinish merge_big_coins(std::string_view record, const BigCoinSlots& held);
// Applies the merge to the stored record of the level and adds the new coins to
// "total_star_coins". Returns the number of new coins.
int store_big_coins(platform::Store& store, int world, int level, const BigCoinSlots& held);

// The highest world from `world_count` down to 1 whose "_open" key is 1; 1 when none is.
int highest_open_world(const platform::Store& store, int world_count);
// The game-over reset: five lives; on the highest open world the first `level_count` levels
// are no longer finished, its map starts at level 1, and its big coins are taken back from the
// total (not below 0) with its nine records cleared. Returns that world.
int game_over_reset(platform::Store& store, int world_count, int level_count);

}  // namespace starhop::frame
