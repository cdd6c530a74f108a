/*
 * Checks what the game-over screen does to the saved game and how the player leaves it. The screen
 * does its work as it starts: it refills the lives, takes the stars of the highest reached world
 * off the total and forgets that world's progress. The store therefore has to be filled before the
 * screen runs its first frame. After that it waits for a tap or a key and asks for the main menu.
 */
#include <gtest/gtest.h>

#include "frame/keys.h"
#include "menus/Sc_menu_gameover.h"
#include "menus/menu_fixture.h"
#include "platform/input.h"

namespace starhop::menus {
namespace {

using namespace starhop::platform;
namespace key = starhop::frame::key;

class GameOverTest : public test::MenuTest {
  protected:
    Sc_menu_gameover* start() {
        auto* b = make("cvs_gameover", {"Sc_menu_gameover"}).get_component<Sc_menu_gameover>();
        frames(1);
        return b;
    }
};

TEST_F(GameOverTest, TakesBackTheHighestReachedWorld) {
    Store& st = engine->store();
    // Worlds 1 and 2 are marked as reached and 3 to 5 are not, so world 2 is the one to be taken
    // back.
    for (int w = 1; w <= 5; ++w)
        st.set_int(key::world_open(w), w <= 2 ? 1 : 0);
    st.set_int(key::world_items(2), 0);  // reached, not paid for: it still counts
    for (int w = 1; w <= 9; ++w)
        for (int l = 1; l <= 9; ++l)
            st.set_string(key::world_stars(w, l), "000");
    st.set_string(key::world_stars(1, 1), "111");
    // Each 1 in a record is a star: "110" and "001" make 3, so the total drops from 10 to 7. The
    // three stars of world 1 are not deducted.
    st.set_string(key::world_stars(2, 1), "110");
    st.set_string(key::world_stars(2, 2), "001");
    st.set_int(key::total_star_coins, 10);
    st.set_int(key::total_gems, 33);
    st.set_int(key::total_score, 4500);
    st.set_int(key::life_hero, 0);
    for (int l = 1; l <= 3; ++l) {
        st.set_int(key::selesai_w(1, l), 1);
        st.set_int(key::selesai_w(2, l), 1);
    }
    st.set_int(key::level_active_w(1), 3);
    st.set_int(key::level_active_w(2), 3);

    start();

    EXPECT_EQ(st.get_int(key::life_hero), 5);
    EXPECT_EQ(st.get_int(key::total_star_coins), 7);
    for (int l = 1; l <= 9; ++l)
        EXPECT_EQ(st.get_string(key::world_stars(2, l)), "000") << l;
    for (int l = 1; l <= 3; ++l) {
        EXPECT_FALSE(st.has_key(key::selesai_w(2, l))) << l;
        EXPECT_TRUE(st.has_key(key::selesai_w(1, l))) << "world 1 is untouched";
    }
    EXPECT_EQ(st.get_int(key::level_active_w(2)), 1);
    EXPECT_EQ(st.get_int(key::level_active_w(1)), 3);
    EXPECT_EQ(st.get_string(key::world_stars(1, 1)), "111");
    EXPECT_EQ(st.get_int(key::world_open(2)), 1) << "reached worlds stay reached";
    EXPECT_EQ(st.get_int(key::total_gems), 33);
    EXPECT_EQ(st.get_int(key::total_score), 4500);
}

// The records hold 3 + 2 = 5 stars but the total is just 2, so the result stops at 0 instead of
// becoming -3.
TEST_F(GameOverTest, TheTotalNeverGoesBelowZero) {
    Store& st = engine->store();
    st.set_int(key::world_open(1), 1);
    st.set_string(key::world_stars(1, 1), "111");
    st.set_string(key::world_stars(1, 2), "011");
    st.set_int(key::total_star_coins, 2);
    start();
    EXPECT_EQ(st.get_int(key::total_star_coins), 0);
}

TEST_F(GameOverTest, LevelCountOfTheScreenLimitsWhatIsForgotten) {
    Store& st = engine->store();
    st.set_int(key::world_open(1), 1);
    for (int l = 1; l <= 9; ++l)
        st.set_int(key::selesai_w(1, l), 1);
    // Built by hand because levelTerbanyak must be set before the screen starts, and start()
    // leaves no room for that.
    auto& o = scene().create_object("cvs_gameover");
    auto* b = static_cast<Sc_menu_gameover*>(
        o.attach_component(ClassRegistry::instance().create("Sc_menu_gameover")));
    b->levelTerbanyak = 8;
    scene().start_running(o);
    frames(1);
    for (int l = 1; l <= 8; ++l)
        EXPECT_FALSE(st.has_key(key::selesai_w(1, l))) << l;
    EXPECT_TRUE(st.has_key(key::selesai_w(1, 9))) << "beyond the screen's level count";
}

TEST_F(GameOverTest, ATapReturnsToTheMainMenu) {
    start();
    frames(30);
    EXPECT_EQ(requested_scene(), "") << "it waits for the player";
    engine->input().press_pointer({100, 100});
    frames(1);
    EXPECT_EQ(requested_scene(), "menu_main");
}

TEST_F(GameOverTest, KeysStandInForATap) {
    for (Key k : {Key::Space, Key::Enter, Key::Escape}) {
        // A fresh engine for each key keeps the key held down and the scene asked for in one round
        // out of the next.
        SetUp();
        start();
        engine->input().set_key(k, true);
        frames(1);
        EXPECT_EQ(requested_scene(), "menu_main") << key_name(k);
    }
}

}  // namespace
}  // namespace starhop::menus
