/*
 * Builds the store's per-world and per-level key names and keeps the saved progress consistent.
 * The first_run functions plant defaults only where a key is absent, so they can run at every
 * visit to a screen without wiping progress. Big coins are saved twice, as a text record of '1'
 * and '0' per level and as one overall total, so store_big_coins and game_over_reset change both
 * together. Slots, levels and worlds count from 1, while positions inside a record count from 0.
 */
#include "frame/keys.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/store.h"

namespace starhop::frame {

using platform::Store;

namespace key {

std::string level_active_w(int world) {
    return "level_active_w" + std::to_string(world);
}

std::string selesai_w(int world, int level) {
    return "selesai_w" + std::to_string(world) + "_" + std::to_string(level);
}

std::string world_stars(int world, int level) {
    // The world number appears twice: world 2, level 5 gives "world2_stars2_5".
    std::string w = std::to_string(world);
    return "world" + w + "_stars" + w + "_" + std::to_string(level);
}

std::string world_open(int world) {
    return "world" + std::to_string(world) + "_open";
}

std::string world_items(int world) {
    return "world" + std::to_string(world) + "_items";
}

}  // namespace key

int add_saturating(int a, int b) {
    // Added in 64 bits, where two ints cannot overflow, then clamped: the largest int plus 1 stays
    // the largest int.
    int64_t sum = int64_t{a} + int64_t{b};
    sum = std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    return static_cast<int>(sum);
}

bool sound_on(const Store& store) {
    return store.get_int(key::sound) == 1;
}

void first_run_main_menu(Store& store) {
    if (!store.has_key(key::sound)) store.set_int(key::sound, 1);
}

void first_run_world_select(Store& store) {
    // World 1's key stands for the whole table; once it exists, no world's open or items value is
    // rewritten.
    if (!store.has_key(key::world_open(1))) {
        for (int w = 1; w <= kWorldCount; ++w) {
            store.set_int(key::world_open(w), w == 1 ? 1 : 0);
            store.set_int(key::world_items(w), w == 1 ? 1 : 0);
        }
    }
    // The lives key marks a started game. When it is absent, the totals are zeroed along with it.
    if (!store.has_key(key::life_hero)) {
        store.set_int(key::total_star_coins, 0);
        store.set_int(key::total_gems, 0);
        store.set_int(key::total_score, 0);
        store.set_int(key::total_square_coins, 0);
        store.set_int(key::life_hero, kStartLives);
    }
}

void first_run_world_map(Store& store, int world) {
    // Tests a different key from first_run_world_select, which plants this one too, so after a
    // fresh start there this block is skipped.
    if (!store.has_key(key::total_star_coins)) {
        store.set_int(key::total_star_coins, 0);
        store.set_int(key::total_score, 0);
        store.set_int(key::total_square_coins, 0);
        store.set_int(key::life_hero, kStartLives);
    }
    if (!store.has_key(key::sudah_rate)) {
        store.set_int(key::sudah_rate, 0);
        store.set_int(key::count_show_rate, 1);
    }
    if (!store.has_key(key::world_stars(1, 1))) {
        // A record already there (a level finished before any map was shown) is kept: rewriting
        // it would forget big coins the total already counts.
        for (int w = 1; w <= kStarRecordWorlds; ++w) {
            for (int level = 1; level <= kLevelsPerWorld; ++level) {
                std::string k = key::world_stars(w, level);
                if (!store.has_key(k)) store.set_string(k, kEmptyStarRecord);
            }
        }
    }
    // Only the first visit to a world makes it the active one here and opens its level 1; later
    // visits keep the progress.
    if (!store.has_key(key::level_active_w(world))) {
        store.set_int(key::world_active, world);
        store.set_int(key::level_active_w(world), 1);
    }
}

void first_run_fire_bar(Store& store) {
    if (!store.has_key(key::jumlah_max_fire)) store.set_int(key::jumlah_max_fire, kDefaultMaxFire);
}

void first_run_gem_item(Store& store) {
    if (!store.has_key(key::total_gems)) store.set_int(key::total_gems, 0);
}

bool record_holds(std::string_view record, int slot) {
    // Anything outside the record reads as not held: in "101" slot 3 is held, slot 4 is not.
    if (slot < 1 || slot > static_cast<int>(record.size())) return false;
    return record[static_cast<size_t>(slot - 1)] == '1';
}

int record_coin_count(std::string_view record) {
    // A record of the wrong length or with any other character counts as 0 in full, so a damaged
    // one takes nothing off the total in game_over_reset.
    if (record.size() != kBigCoinsPerLevel) return 0;
    int held = 0;
    for (char c : record) {
        if (c == '1')
            ++held;
        else if (c != '0')
            return 0;
    }
    return held;
}

// The new record follows held alone; the old one only decides which coins are new. With three
// slots, record "100" and slots 1 and 3 held give "101" and one new coin.
BigCoinFinish merge_big_coins(std::string_view record, const BigCoinSlots& held) {
    BigCoinFinish out;
    out.record.reserve(kBigCoinsPerLevel);
    for (int i = 0; i < kBigCoinsPerLevel; ++i) {
        bool now = held[static_cast<size_t>(i)];
        out.record.push_back(now ? '1' : '0');
        // A record too short to say (the key missing) counts the coin as new rather than losing it.
        if (now && !record_holds(record, i + 1)) ++out.new_coins;
    }
    return out;
}

int store_big_coins(Store& store, int world, int level, const BigCoinSlots& held) {
    std::string k = key::world_stars(world, level);
    // The old record must be read before it is overwritten, or no coin could be told apart as new.
    // Finishing again with the same coins adds 0.
    BigCoinFinish finish = merge_big_coins(store.get_string(k), held);
    store.set_string(k, finish.record);
    if (finish.new_coins > 0) {
        store.set_int(key::total_star_coins,
                      add_saturating(store.get_int(key::total_star_coins), finish.new_coins));
    }
    return finish.new_coins;
}

int highest_open_world(const Store& store, int world_count) {
    // Searched from the top down, so the first open world found is the highest; with none open the
    // answer is world 1.
    for (int w = world_count; w >= 1; --w) {
        if (store.get_int(key::world_open(w)) == 1) return w;
    }
    return 1;
}

// Restarts only the highest open world and returns its number. Score, square coins and the records
// of lower worlds stay.
int game_over_reset(Store& store, int world_count, int level_count) {
    store.set_int(key::life_hero, kStartLives);
    int world = highest_open_world(store, world_count);
    for (int level = 1; level <= level_count; ++level)
        store.delete_key(key::selesai_w(world, level));
    store.set_int(key::level_active_w(world), 1);

    // Counted before the records are blanked below, so the total drops by what they held: 12 in
    // total with 5 held here leaves 7.
    int held = 0;
    for (int level = 1; level <= kLevelsPerWorld; ++level)
        held += record_coin_count(store.get_string(key::world_stars(world, level)));
    int total = add_saturating(store.get_int(key::total_star_coins), -held);
    // Kept at 0 or above in case the records hold more coins than the total.
    store.set_int(key::total_star_coins, std::max(total, 0));
    for (int level = 1; level <= kLevelsPerWorld; ++level)
        store.set_string(key::world_stars(world, level), kEmptyStarRecord);
    return world;
}

}  // namespace starhop::frame
