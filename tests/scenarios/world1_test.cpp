// World 1 played through the headless runner: w1_1's route played twice for determinism, the whole
// flow from the main menu through level 1 back to the map, and from a last death through the
// game-over screen. Every level's own route is played by level_routes_test.cpp.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/headless.h"
#include "support/routes.h"

namespace starhop::test {
namespace {

using nlohmann::json;

// w1_1's route (tests/scenarios/routes/w1_1.txt) and how long it takes to the map, the star's
// finish included.
constexpr int kW1_1Frames = 2500;

// What the world map would have written before the first level: the star records and the lives.
std::string fresh_progress() {
    return "--set world_active=1 --set level_active_w1=1 --set life_hero=5 --set world1_open=1"
           " --set world1_items=1 --set total_star_coins=0 --set 'world1_stars1_1=\"000\"'"
           " --set 'world1_stars1_2=\"000\"' --set 'world1_stars1_3=\"000\"'";
}

class World1Test : public ::testing::Test {
  protected:
    ScratchDir dir{"world1"};
};

// The runner is deterministic on a real level: w1_1 played by its route twice with one seed gives
// the same dumps, frame for frame. The run does enough for that to mean something: the hero crosses
// the level, mushrooms are stomped, and the clouds draw from the random generator (another seed
// puts them elsewhere).
TEST_F(World1Test, TheFirstLevelPlayedTwiceWithOneSeedGivesTheSameDumps) {
    const std::vector<int> at = {300, 1100, kW1_1Frames};
    const std::string route = read_route("w1_1");
    auto play = [&](int seed, const std::vector<int>& frames) {
        return play_scene("--scene w1_1 --offline --seed " + std::to_string(seed) + " " + fresh_progress(),
                          route, frames, dir);
    };
    SceneRun a = play(3, at);
    SceneRun b = play(3, at);
    ASSERT_EQ(a.result.exit_code, 0) << a.result.output;
    ASSERT_EQ(b.result.exit_code, 0) << b.result.output;
    for (int f : at)
        EXPECT_TRUE(a.at(f) == b.at(f)) << "the dumps at frame " << f << " differ";

    const json& early = a.at(300);
    const json& mid = a.at(1100);
    EXPECT_GT(dumped_object(mid, "hero")["position"][0].get<float>(),
              dumped_object(early, "hero")["position"][0].get<float>() + 50);
    int stomped = 0;
    for (const auto& o : mid["objects"]) {
        if (o.contains("behaviours") && o["behaviours"].contains("Sc_enemy_funggi"))
            stomped += o["behaviours"]["Sc_enemy_funggi"]["matiMental"].get<bool>();
    }
    EXPECT_GE(stomped, 1);
    EXPECT_EQ(a.at(kW1_1Frames)["scene"], "w1_select_levels") << "finished";

    SceneRun other = play(4, {300});
    ASSERT_EQ(other.result.exit_code, 0) << other.result.output;
    EXPECT_NE(dumped_object(other.at(300), "cloud")["position"], dumped_object(early, "cloud")["position"]);
}

// Main menu -> Play -> world 1 -> its map -> Go -> w1_1 played to the star -> back on the map with
// point 1 done and its three big coins lit.
TEST_F(World1Test, FromTheMainMenuThroughLevelOneBackToTheMap) {
    constexpr int kLevelStart = 41;  // Go is clicked at frame 40; the level's first frame is the next
    const std::string script = "10 click btnPlay\n20 click opt_world1\n40 click btnGo\n" +
                               route_from(read_route("w1_1"), kLevelStart);
    const int end = kLevelStart + kW1_1Frames;
    SceneRun run = play_scene("--scene menu_main --offline", script, {15, 30, kLevelStart + 5, end}, dir);
    ASSERT_EQ(run.result.exit_code, 0) << run.result.output;

    const json& select = run.at(15);
    EXPECT_EQ(select["scene"], "menu_selectworld");
    EXPECT_EQ(select["store"]["world1_items"], 1);
    EXPECT_EQ(select["store"]["life_hero"], 5);

    const json& map = run.at(30);
    EXPECT_EQ(map["scene"], "w1_select_levels");
    EXPECT_EQ(map["store"]["level_active_w1"], 1);
    EXPECT_EQ(map["store"]["world1_stars1_1"], "000");
    EXPECT_EQ(dumped_behaviour(map, "levels_point/levels_point1", "Sc_levels_point")["statPoint"], 1);

    const json& level = run.at(kLevelStart + 5);
    EXPECT_EQ(level["scene"], "w1_1");
    EXPECT_EQ(level["store"]["world_active"], 1);
    EXPECT_FALSE(level["store"].contains("selesai_w1_1"));

    const json& back = run.at(end);
    EXPECT_EQ(back["scene_loads"],
              json::array({"menu_main", "menu_selectworld", "w1_select_levels", "w1_1", "w1_select_levels"}));
    const json& s = back["store"];
    EXPECT_EQ(s["selesai_w1_1"], 1);
    EXPECT_EQ(s["world1_stars1_1"], "111");
    EXPECT_EQ(s["total_star_coins"], 3);
    EXPECT_EQ(dumped_behaviour(back, "levels_point/levels_point1", "Sc_levels_point")["statPoint"], 2);
    for (const char* coin :
         {"cvs_map/icoBigCoins1/coins", "cvs_map/icoBigCoins2/coins", "cvs_map/icoBigCoins3/coins"})
        EXPECT_EQ(dumped_object(back, coin)["active"], true) << coin;
    const json& hero = dumped_behaviour(back, "hero_maps", "Sc_hero_maps");
    EXPECT_EQ(hero["posLevelPointsCurrent"], "levels_point1")
        << "the map hero stands on the level it finished";
}

// The last life lost in w1_1 (the hero walks into the first gap): the game-over screen takes back
// world 1's progress, and a tap goes to the main menu.
TEST_F(World1Test, ALastDeathLeadsThroughGameOverToTheMainMenu) {
    const std::string script = "0 press right\n115 tap space\n205 tap space\n500 pointer 640 360\n";
    SceneRun run = play_scene(
        "--scene w1_1 --set world_active=1 --set level_active_w1=1 --set life_hero=1 --set world1_open=1"
        " --set selesai_w1_1=1 --set 'world1_stars1_1=\"110\"' --set total_star_coins=2 --set total_gems=4",
        script, {380, 450, 560}, dir);
    ASSERT_EQ(run.result.exit_code, 0) << run.result.output;

    const json& dead = run.at(380);
    EXPECT_EQ(dead["scene"], "w1_1");
    EXPECT_EQ(logged(dead, "Hero Mati Jatuh!!!"), 1);
    EXPECT_EQ(dead["store"]["life_hero"], 0);
    EXPECT_EQ(dead["store"]["world1_stars1_1"], "110") << "nothing is taken back before the game-over screen";

    const json& over = run.at(450);
    EXPECT_EQ(over["scene_loads"], json::array({"w1_1", "menu_gameover"}))
        << "no continue dialog without lives";
    const json& s = over["store"];
    EXPECT_EQ(s["life_hero"], 5);
    EXPECT_FALSE(s.contains("selesai_w1_1"));
    EXPECT_EQ(s["world1_stars1_1"], "000");
    EXPECT_EQ(s["total_star_coins"], 0);
    EXPECT_EQ(s["total_gems"], 4);

    const json& menu = run.at(560);
    EXPECT_EQ(menu["scene_loads"], json::array({"w1_1", "menu_gameover", "menu_main"}));
    EXPECT_EQ(menu["store"]["life_hero"], 5);
    EXPECT_EQ(menu["store"]["total_star_coins"], 0);
}

}  // namespace
}  // namespace starhop::test
