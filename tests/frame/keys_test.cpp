/*
 * Checks the key names and the rules for the saved progress, working directly on a store without a
 * scene or engine. The first-run functions fill in starting values for keys that are missing and
 * are then run again to show that progress survives. The big-coin functions read a level's
 * three-character record, merge it with the slots held at the finish and add just the new coins to
 * the total. The game-over reset uses the same records to work out how many coins to take back
 * from one world.
 */
#include "frame/keys.h"

#include <gtest/gtest.h>

#include <climits>

#include "platform/store.h"

namespace starhop::frame {
namespace {

using platform::Store;

class KeysTest : public ::testing::Test {
  protected:
    // Each test gets its own fixture object and so its own in-memory store with no keys. If
    // opening fails, the fatal check in SetUp keeps the test body from running.
    void SetUp() override { ASSERT_TRUE(store.open(":memory:").is_ok()); }
    Store store;
};

// Saved progress is found by these exact strings, so a changed spelling would make existing values
// look missing. The world comes before the level, and numbers are not padded.
TEST(Keys, ComposedKeysSpellTheSavedNames) {
    struct Case {
        std::string built, expected;
    };
    const Case cases[] = {
        {key::world_stars(2, 4), "world2_stars2_4"},
        {key::world_stars(3, 1), "world3_stars3_1"},  // the world number repeats
        {key::selesai_w(1, 9), "selesai_w1_9"},
        {key::level_active_w(5), "level_active_w5"},
        {key::world_open(3), "world3_open"},
        {key::world_items(4), "world4_items"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.built, c.expected);
}

TEST_F(KeysTest, SoundIsOnOnlyForOne) {
    EXPECT_FALSE(sound_on(store)) << "missing reads as off";
    // The setting is compared with exactly 1, not treated as true for anything but 0, so 2 and -1
    // also mean off.
    for (int v : {0, 2, -1}) {
        store.set_int(key::sound, v);
        EXPECT_FALSE(sound_on(store)) << v;
    }
    store.set_int(key::sound, 1);
    EXPECT_TRUE(sound_on(store));
}

TEST_F(KeysTest, MainMenuSwitchesSoundOnOnlyWhenMissing) {
    first_run_main_menu(store);
    EXPECT_EQ(store.get_int(key::sound), 1);
    // A stored 0 and a missing key both mean silence, yet only the missing key may be filled in.
    // The second run shows that the function tests for the key and not for its value.
    store.set_int(key::sound, 0);
    first_run_main_menu(store);
    EXPECT_EQ(store.get_int(key::sound), 0) << "the player's choice stays";
}

TEST_F(KeysTest, WorldSelectFirstRunWritesWorldsAndTotalsButNoStars) {
    first_run_world_select(store);
    // World 1 starts open with its items value at 1; the other worlds get an explicit 0.
    for (int w = 1; w <= kWorldCount; ++w) {
        EXPECT_EQ(store.get_int(key::world_open(w)), w == 1 ? 1 : 0) << w;
        EXPECT_EQ(store.get_int(key::world_items(w)), w == 1 ? 1 : 0) << w;
        // The 0 expected for the later worlds would not prove a write, so the presence of the key
        // is checked as well.
        ASSERT_TRUE(store.has_key(key::world_open(w)));
        ASSERT_TRUE(store.has_key(key::world_items(w)));
    }
    for (const char* k :
         {key::total_star_coins, key::total_gems, key::total_score, key::total_square_coins}) {
        EXPECT_TRUE(store.has_key(k)) << k;
        EXPECT_EQ(store.get_int(k), 0) << k;
    }
    EXPECT_EQ(store.get_int(key::life_hero), 5);
    EXPECT_FALSE(store.has_key(key::world_stars(1, 1))) << "star records are the world map's to write";

    // A second run changes nothing already there.
    store.set_int(key::world_open(2), 1);
    // The values differ from the defaults, 2 against 5 lives and 7 against 0 gems, so a second run
    // that overwrote them would be noticed.
    store.set_int(key::life_hero, 2);
    store.set_int(key::total_gems, 7);
    first_run_world_select(store);
    EXPECT_EQ(store.get_int(key::world_open(2)), 1);
    EXPECT_EQ(store.get_int(key::life_hero), 2);
    EXPECT_EQ(store.get_int(key::total_gems), 7);
}

// The second argument is the number of the world whose map is opened. It decides world_active and
// which start level is set, while the totals and records do not depend on it.
TEST_F(KeysTest, WorldMapFirstRun) {
    first_run_world_map(store, 3);
    EXPECT_EQ(store.get_int(key::life_hero), 5);
    EXPECT_TRUE(store.has_key(key::total_star_coins));
    EXPECT_TRUE(store.has_key(key::total_score));
    EXPECT_TRUE(store.has_key(key::total_square_coins));
    EXPECT_EQ(store.get_int(key::sudah_rate), 0);
    EXPECT_TRUE(store.has_key(key::sudah_rate));
    EXPECT_EQ(store.get_int(key::count_show_rate), 1) << "the first prompt waits for three interstitials";
    // Opening map 3 writes records for all nine worlds with nine levels each, 81 in total, not
    // just those of world 3.
    for (int w = 1; w <= 9; ++w) {
        for (int level = 1; level <= 9; ++level)
            ASSERT_EQ(store.get_string(key::world_stars(w, level)), "000") << w << "_" << level;
    }
    EXPECT_EQ(store.get_int(key::world_active), 3);
    EXPECT_EQ(store.get_int(key::level_active_w(3)), 1);
    EXPECT_FALSE(store.has_key(key::total_gems)) << "gems are the world select's and the gem item's";

    // Later runs keep progress; a map never opened before still sets its start level.
    store.set_string(key::world_stars(1, 2), "101");
    store.set_int(key::level_active_w(3), 4);
    store.set_int(key::count_show_rate, 6);
    first_run_world_map(store, 3);
    EXPECT_EQ(store.get_string(key::world_stars(1, 2)), "101");
    EXPECT_EQ(store.get_int(key::level_active_w(3)), 4);
    EXPECT_EQ(store.get_int(key::count_show_rate), 6);
    // world_active follows the map on every call, unlike the values that are written once. World 2
    // has no start level yet, so it gets 1 even though the first run happened long before.
    first_run_world_map(store, 2);
    EXPECT_EQ(store.get_int(key::world_active), 2);
    EXPECT_EQ(store.get_int(key::level_active_w(2)), 1);
}

// Missing records are filled in key by key. If one key stood for the whole set, the existing
// record for level 2 would either be overwritten or leave the other levels without theirs.
TEST_F(KeysTest, WorldMapFirstRunKeepsARecordWrittenBeforeAnyMap) {
    // A level finished from a direct start writes its record before any map has run.
    store.set_string(key::world_stars(1, 2), "011");
    first_run_world_map(store, 1);
    EXPECT_EQ(store.get_string(key::world_stars(1, 2)), "011");
    EXPECT_EQ(store.get_string(key::world_stars(1, 1)), "000");
    EXPECT_EQ(store.get_string(key::world_stars(9, 9)), "000");
}

// Each of the two functions looks after a single key: the fire limit starts at 3, and the gem
// total only has to exist. Second calls keep 5 and 4.
TEST_F(KeysTest, FireBarAndGemItemFirstRun) {
    first_run_fire_bar(store);
    first_run_gem_item(store);
    EXPECT_EQ(store.get_int(key::jumlah_max_fire), 3);
    EXPECT_TRUE(store.has_key(key::total_gems));
    store.set_int(key::jumlah_max_fire, 5);
    store.set_int(key::total_gems, 4);
    first_run_fire_bar(store);
    first_run_gem_item(store);
    EXPECT_EQ(store.get_int(key::jumlah_max_fire), 5);
    EXPECT_EQ(store.get_int(key::total_gems), 4);
}

TEST(BigCoinRecord, ReadingOddRecords) {
    struct Case {
        const char* record;
        bool slot1, slot2, slot3;
        int count;
    };
    // The two functions differ in strictness. record_holds looks at a single character, so "11"
    // holds slots 1 and 2. record_coin_count first requires exactly three characters of "0" and
    // "1", so the same "11" counts 0.
    const Case cases[] = {
        {"000", false, false, false, 0},
        {"111", true, true, true, 3},
        {"110", true, true, false, 2},
        {"101", true, false, true, 2},
        {"011", false, true, true, 2},
        {"100", true, false, false, 1},
        {"010", false, true, false, 1},
        {"001", false, false, true, 1},
        // Not a three-character text of "0"s and "1"s: no held coins to take back at game over.
        {"", false, false, false, 0},
        {"1", true, false, false, 0},
        {"11", true, true, false, 0},
        {"1111", true, true, true, 0},
        {"1x1", true, false, true, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(record_holds(c.record, 1), c.slot1) << c.record;
        EXPECT_EQ(record_holds(c.record, 2), c.slot2) << c.record;
        EXPECT_EQ(record_holds(c.record, 3), c.slot3) << c.record;
        EXPECT_EQ(record_coin_count(c.record), c.count) << c.record;
    }
    // Slots are numbered from 1 to 3, and numbers outside that range read as not held.
    EXPECT_FALSE(record_holds("111", 0));
    EXPECT_FALSE(record_holds("111", 4));
}

TEST_F(KeysTest, LevelFinishBookkeeping) {
    struct Case {
        const char* before;  // nullptr: the key is missing
        BigCoinSlots held;
        const char* after;
        int new_coins, total_before, total_after;
    };
    // A coin is new when its slot is held now and the old record does not have it. For "011" with
    // just slot 1 held, slot 1 is new, so the total goes from 2 to 3; slots 2 and 3 vanish from
    // the record, but nothing is subtracted for them. The short record "1" still counts slot 1 as
    // taken, so holding slots 1 and 2 adds one coin.
    const Case cases[] = {
        {"000", {true, false, true}, "101", 2, 4, 6},
        {"101", {true, false, true}, "101", 0, 6, 6},  // coins taken before do not count again
        {"100", {true, true, true}, "111", 2, 0, 2},
        {"111", {false, false, false}, "000", 0, 9, 9},  // the record follows the slots, the total stays
        {"011", {true, false, false}, "100", 1, 2, 3},
        {nullptr, {false, true, false}, "010", 1, 0, 1},  // no record yet: a taken coin is not lost
        {"", {true, true, true}, "111", 3, 1, 4},
        {"1", {true, true, false}, "110", 1, 1, 2},
        {"1111", {true, true, true}, "111", 0, 5, 5},
        {"000", {true, true, true}, "111", 3, INT_MAX - 1, INT_MAX},  // saturates instead of wrapping
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before ? c.before : "(missing)");
        store.delete_all();
        // A missing key and an empty text are separate cases, so null skips the write and ""
        // performs it.
        if (c.before) store.set_string(key::world_stars(2, 4), c.before);
        store.set_int(key::total_star_coins, c.total_before);
        // The merge is checked on its own first, while the store still has the old record.
        // store_big_coins replaces that record, after which the same coins would no longer be new.
        BigCoinFinish merged = merge_big_coins(store.get_string(key::world_stars(2, 4)), c.held);
        EXPECT_EQ(merged.record, c.after);
        EXPECT_EQ(merged.new_coins, c.new_coins);
        EXPECT_EQ(store_big_coins(store, 2, 4, c.held), c.new_coins);
        EXPECT_EQ(store.get_string(key::world_stars(2, 4)), c.after);
        EXPECT_EQ(store.get_int(key::total_star_coins), c.total_after);
        // World 2 and level 4 are different numbers on purpose: swapped arguments would write
        // under another key.
        EXPECT_FALSE(store.has_key(key::world_stars(4, 2))) << "world and level not swapped";
    }
}

TEST_F(KeysTest, GameOverTakesBackTheHighestOpenWorld) {
    first_run_world_select(store);
    first_run_world_map(store, 1);
    store.set_int(key::world_open(2), 1);
    store.set_int(key::life_hero, 0);
    // World 2 holds "110" and "001", which is three coins, so 10 should fall to 7. World 1's three
    // coins must not be counted; with them the result would be 4.
    store.set_int(key::total_star_coins, 10);
    store.set_string(key::world_stars(1, 1), "111");
    store.set_string(key::world_stars(2, 1), "110");
    store.set_string(key::world_stars(2, 2), "001");
    // Four finished levels are marked in each world but the reset is told of three, so level 4
    // shows where the deletion stops.
    for (int level = 1; level <= 4; ++level) {
        store.set_int(key::selesai_w(1, level), 1);
        store.set_int(key::selesai_w(2, level), 1);
    }
    store.set_int(key::level_active_w(1), 7);
    store.set_int(key::level_active_w(2), 3);

    // Returns the number of the world it reset, here the highest open one.
    EXPECT_EQ(game_over_reset(store, kWorldCount, 3), 2);

    EXPECT_EQ(store.get_int(key::life_hero), 5);
    EXPECT_EQ(store.get_int(key::total_star_coins), 7);
    // The records of all nine levels are cleared, although the level count passed in is 3. That
    // count limits just the deletion of the finished marks.
    for (int level = 1; level <= 9; ++level)
        EXPECT_EQ(store.get_string(key::world_stars(2, level)), "000") << level;
    for (int level = 1; level <= 3; ++level)
        EXPECT_FALSE(store.has_key(key::selesai_w(2, level))) << level;
    EXPECT_TRUE(store.has_key(key::selesai_w(2, 4))) << "only the screen's level count is deleted";
    EXPECT_EQ(store.get_int(key::level_active_w(2)), 1);
    // World 1 is untouched.
    EXPECT_EQ(store.get_string(key::world_stars(1, 1)), "111");
    for (int level = 1; level <= 4; ++level)
        EXPECT_TRUE(store.has_key(key::selesai_w(1, level))) << level;
    EXPECT_EQ(store.get_int(key::level_active_w(1)), 7);
}

TEST_F(KeysTest, GameOverEdges) {
    // Nothing open and no records: world 1, total stays not below 0.
    EXPECT_EQ(highest_open_world(store, kWorldCount), 1);
    // The reset does not need the first-run values: with nothing stored it falls back to world 1
    // and still writes the records.
    EXPECT_EQ(game_over_reset(store, kWorldCount, 9), 1);
    EXPECT_EQ(store.get_int(key::total_star_coins), 0);
    EXPECT_EQ(store.get_string(key::world_stars(1, 9)), "000");

    // More coins held than the total: the total stops at 0.
    store.set_string(key::world_stars(1, 1), "111");
    store.set_string(key::world_stars(1, 2), "1x1");  // odd text: counts nothing
    // Level 1 counts three coins and the odd text none, so 2 - 3 would be -1; the total is held at
    // 0.
    store.set_int(key::total_star_coins, 2);
    game_over_reset(store, kWorldCount, 9);
    EXPECT_EQ(store.get_int(key::total_star_coins), 0);
    store.set_int(key::total_star_coins, INT_MIN);
    // The previous reset cleared this record, so it is set again to make the subtraction happen.
    // INT_MIN - 3 would overflow, and the result must still be 0.
    store.set_string(key::world_stars(1, 1), "111");
    game_over_reset(store, kWorldCount, 9);
    EXPECT_EQ(store.get_int(key::total_star_coins), 0);

    // Only an "_open" of exactly 1 counts; the screen's world count bounds the search.
    store.set_int(key::world_open(5), 2);
    store.set_int(key::world_open(4), 1);
    store.set_int(key::world_open(3), 1);
    EXPECT_EQ(highest_open_world(store, 5), 4);
    EXPECT_EQ(highest_open_world(store, 3), 3);
    EXPECT_EQ(highest_open_world(store, 0), 1);
}

// Signed overflow is undefined in C++, so sums past either end stop at that end instead of
// wrapping.
TEST(Saturating, Adds) {
    EXPECT_EQ(add_saturating(2, 3), 5);
    EXPECT_EQ(add_saturating(INT_MAX, 1), INT_MAX);
    EXPECT_EQ(add_saturating(INT_MIN, -1), INT_MIN);
}

}  // namespace
}  // namespace starhop::frame
