// The whole game with nothing but a gamepad (synthetic SDL controller events through the window's
// devices, on the game's own content): the menus, a level, a death and the continue dialog both
// ways, the rewarded video, game over, and a level's finish with its interstitial.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/dump.h"
#include "window_run.h"

namespace starhop::app {
namespace {

using nlohmann::json;
using namespace starhop::app::window_test;

constexpr Uint8 A = SDL_CONTROLLER_BUTTON_A, B = SDL_CONTROLLER_BUTTON_B, Y = SDL_CONTROLLER_BUTTON_Y,
                LB = SDL_CONTROLLER_BUTTON_LEFTSHOULDER, RB = SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
                RIGHT = SDL_CONTROLLER_BUTTON_DPAD_RIGHT;

std::vector<std::string> focus_presses(const json& dump) {
    std::vector<std::string> out;
    for (const auto& l : dump["log"]) {
        const std::string s = l.get<std::string>();
        if (s.rfind("focus: ", 0) == 0) out.push_back(s.substr(7));
    }
    return out;
}

TEST(GamepadPlayTest, FromTheMainMenuThroughDeathsAndGameOverAndBack) {
    WindowRun w;
    w.o.sets = {{"life_hero", "3"}, {"total_star_coins", "0"}};
    std::string error;
    ASSERT_TRUE(w.start("", error)) << error;

    w.tap_pad(10, A);   // Play
    w.tap_pad(20, B);   // world select: back to the main menu
    w.tap_pad(30, A);   // Play again
    w.tap_pad(40, RB);  // world 2 ...
    w.tap_pad(45, LB);  // ... and back to world 1
    w.tap_pad(50, A);   // world 1
    w.tap_pad(70, Y);   // the map's Go
    // w1_1 from frame 71: walk into the first gap.
    auto walk_into_the_gap = [&](int start) {
        w.at(start, pad_button(RIGHT, true));
        w.tap_pad(start + 115, A);
        w.tap_pad(start + 205, A);
        w.at(start + 379, pad_button(RIGHT, false));
    };
    walk_into_the_gap(71);
    w.tap_pad(480, RIGHT);  // the continue dialog: No ...
    w.tap_pad(490, A);      // ... pressed: the map 1.3 s later
    w.tap_pad(630, A);      // the map: A jumps into the level
    walk_into_the_gap(631);
    w.tap_pad(1040, A);  // Watch
    w.tap_pad(1350, A);  // the video's close, at its end
    walk_into_the_gap(1430);
    w.tap_pad(1930, A);  // game over: back to the main menu
    w.run(1960);

    const json d = json::parse(dump_state(*w.engine));
    EXPECT_EQ(d["scene_loads"], json::array({"menu_main", "menu_selectworld", "menu_main", "menu_selectworld",
                                             "w1_select_levels", "w1_1", "w1_select_levels", "w1_1",
                                             "menu_gameover", "menu_main"}));
    EXPECT_EQ(focus_presses(d),
              (std::vector<std::string>{
                  "pressed btnPlay -> btnPlay_clicked", "back btnBack -> back_to_mainmenu",
                  "pressed btnPlay -> btnPlay_clicked", "pressed opt_world1 -> btn_world1",
                  "pressed btnGo -> btnGo_clicked", "pressed btnNo -> btnNo",
                  "pressed btnWatchAds -> btnWatchAds", "pressed ad_btnClose -> close_clicked"}));
    EXPECT_EQ(d["store"]["life_hero"], 5) << "refilled by the game-over screen";
}

TEST(GamepadPlayTest, TheInterstitialAtTheEndOfALevelClosesWithA) {
    WindowRun w;
    w.o.scene = "sandbox_items";
    w.o.sets = {{"world_active", "1"}};
    std::string error;
    ASSERT_TRUE(w.start("", error)) << error;
    w.at(0, pad_button(RIGHT, true));
    w.tap_pad(1200, A);
    w.run(1300);
    const json d = json::parse(dump_state(*w.engine));
    EXPECT_EQ(d["scene_loads"], json::array({"sandbox_items", "w1_select_levels"}));
    EXPECT_EQ(focus_presses(d), std::vector<std::string>{"pressed ad_btnClose -> close_clicked"});
}

}  // namespace
}  // namespace starhop::app
