// The whole game with nothing but the keyboard, through the headless runner on the game's own
// content: the menus into w1_1, a death declined and one watched away in the continue dialog, the
// last life to game over and back to the main menu; and a finished level's interstitial closed
// with Enter. The scripts start as recordings do, so the placeholder ads wait for the keys as they
// do in the window.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/headless.h"

namespace starhop::test {
namespace {

using nlohmann::json;

constexpr const char* kAdsWaitForThePlayer = "# starhop recording 1\n# ads complete interactive\n";

std::vector<std::string> focus_presses(const json& dump) {
    std::vector<std::string> out;
    for (const auto& l : dump["log"]) {
        const std::string s = l.get<std::string>();
        if (s.rfind("focus: ", 0) == 0) out.push_back(s.substr(7));
    }
    return out;
}

TEST(KeyboardPlayTest, FromTheMainMenuThroughTheContinueDialogAndGameOverAndBack) {
    ScratchDir dir("keyboard");
    const std::string script = std::string(kAdsWaitForThePlayer) + R"(
10 tap enter     # Play
20 tap enter     # world 1
40 tap enter     # Go: w1_1 from frame 41
41 press right   # into the first gap
156 tap space
246 tap space
420 release right
450 tap tab      # the continue dialog: No ...
460 tap enter    # ... the map 1.3 s later
600 tap enter    # Go again: w1_1 from frame 601
601 press right
716 tap space
806 tap space
980 release right
1010 tap enter   # Watch
1320 tap enter   # the video's close, at its end: back at the start of the level
1400 press right
1515 tap space
1605 tap space
1780 release right
1900 tap enter   # game over
)";
    SceneRun run = play_scene("--set life_hero=3 --set total_star_coins=0", script, {540, 1330, 1950}, dir);
    ASSERT_EQ(run.result.exit_code, 0) << run.result.output;

    EXPECT_EQ(run.at(540)["scene"], "w1_select_levels") << "declined: on the map";
    EXPECT_EQ(run.at(540)["store"]["life_hero"], 2);
    EXPECT_EQ(run.at(1330)["scene"], "w1_1") << "watched: still in the level";
    const json& hero = dumped_object(run.at(1330), "hero");
    EXPECT_EQ(hero["behaviours"]["Sc_hero"]["statMati"], false) << "respawned";
    EXPECT_EQ(hero["behaviours"]["Sc_hero"]["darahHero"], 3);
    const json& end = run.at(1950);
    EXPECT_EQ(end["scene_loads"], json::array({"menu_main", "menu_selectworld", "w1_select_levels", "w1_1",
                                               "w1_select_levels", "w1_1", "menu_gameover", "menu_main"}));
    EXPECT_EQ(
        focus_presses(end),
        (std::vector<std::string>{"pressed btnPlay -> btnPlay_clicked", "pressed opt_world1 -> btn_world1",
                                  "pressed btnGo -> btnGo_clicked", "pressed btnNo -> btnNo",
                                  "pressed btnGo -> btnGo_clicked", "pressed btnWatchAds -> btnWatchAds",
                                  "pressed ad_btnClose -> close_clicked"}));
}

TEST(KeyboardPlayTest, AFinishedLevelsInterstitialClosesWithEnterOnceItMay) {
    ScratchDir dir("keyboard_ad");
    const std::string script =
        std::string(kAdsWaitForThePlayer) + "0 press right\n1000 tap enter\n1200 tap enter\n";
    SceneRun run = play_scene("--scene sandbox_items --set world_active=1", script, {1100, 1250}, dir);
    ASSERT_EQ(run.result.exit_code, 0) << run.result.output;
    EXPECT_TRUE(focus_presses(run.at(1100)).empty()) << "during its count the ad has nothing to press";
    EXPECT_EQ(run.at(1100)["scene"], "sandbox_items");
    EXPECT_EQ(run.at(1250)["scene_loads"], json::array({"sandbox_items", "w1_select_levels"}));
    EXPECT_EQ(focus_presses(run.at(1250)), std::vector<std::string>{"pressed ad_btnClose -> close_clicked"});
}

}  // namespace
}  // namespace starhop::test
