// Every level played headless along its route (tests/scenarios/routes/<scene>.txt) from the state
// the world map leaves in a fresh store: it loads clean with what every level holds, and the route
// reaches the finish star with all three big coins and no life lost, so a level that can no longer
// be finished fails the build. A new level adds its route file and a row here.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "support/headless.h"
#include "support/routes.h"

namespace starhop::test {
namespace {

using nlohmann::json;

struct LevelRoute {
    const char* scene;  // "wN_L"
    int frames;         // the route, the walk to the star and its five-second finish, with room to spare
    const char* next = nullptr;  // the scene the finish loads: the world's map unless given
};

const LevelRoute kRoutes[] = {
    {"w1_1", 2500},
    {"w1_2", 3200},
    {"w1_3", 2900},
    {"w1_4", 3600},
    {"w1_5", 2800},
    {"w1_6", 3100},
    {"w1_7", 3700},
    {"w1_8", 3900, "menu_selectworld"},  // the boss: its finish opens the next world
    {"w2_1", 2500},
    {"w2_2", 1900},
    {"w2_3", 2500},
    {"w2_4", 2500},
    {"w2_5", 2500},
    {"w2_6", 3000},
    {"w2_7", 3400},
    {"w2_8", 3400, "menu_selectworld"},
    {"w3_1", 2500},
    {"w3_2", 2500},
    {"w3_3", 2800},
    {"w3_4", 2600},
    {"w3_5", 2700},
    {"w3_6", 3200},
    {"w3_7", 3400},
    {"w3_8", 3900, "menu_selectworld"},
    {"w4_1", 2700},
    {"w4_2", 2700},
    {"w4_3", 2800},
    {"w4_4", 2400},
    {"w4_5", 2700},
    {"w4_6", 3100},
    {"w4_7", 2800},
    {"w4_8", 3200, "menu_selectworld"},
    {"w5_1", 2300},
    {"w5_2", 1600},
    {"w5_3", 4300},
    {"w5_4", 2300},
    {"w5_5", 2900},
    {"w5_6", 2300},
    {"w5_7", 2800},
    {"w5_8", 3000, "menu_selectworld"},
};

int world_of(const std::string& scene) {
    return std::stoi(scene.substr(1, scene.find('_') - 1));
}
int level_of(const std::string& scene) {
    return std::stoi(scene.substr(scene.find('_') + 1));
}

// What the world map would have written before the level: the star records of the world (a
// missing record makes the map rewrite them all on arrival) and the lives.
std::string fresh_progress(const std::string& scene) {
    const std::string w = std::to_string(world_of(scene));
    std::string args = "--set world_active=" + w + " --set level_active_w" + w + "=" +
                       std::to_string(level_of(scene)) + " --set life_hero=5 --set world" + w +
                       "_open=1 --set world" + w + "_items=1 --set total_star_coins=0";
    if (w != "1") args += " --set world1_open=1";  // a store that reached a later world has the first open
    for (int l = 1; l <= 8; ++l)
        args += " --set 'world" + w + "_stars" + w + "_" + std::to_string(l) + "=\"000\"'";
    return args;
}

// A gem's worth is the eleventh character of its name: '1' is 1, anything else 2.
int gem_worth(const std::string& name) {
    return name.size() > 10 && name[10] == '1' ? 1 : 2;
}

class LevelRouteTest : public ::testing::TestWithParam<LevelRoute> {
  protected:
    ScratchDir dir{"route"};
};

TEST_P(LevelRouteTest, LoadsCleanAndTheRouteFinishesWithAllThreeBigCoins) {
    const LevelRoute& c = GetParam();
    const std::string scene = c.scene;
    const std::string w = std::to_string(world_of(scene)), l = std::to_string(level_of(scene));
    const std::string route = read_route(scene);
    ASSERT_FALSE(route.empty());
    ASSERT_LT(route_events(route).back().frame + 300, c.frames) << "the run ends before the star can finish";

    SceneRun run =
        play_scene("--scene " + scene + " --offline " + fresh_progress(scene), route, {10, c.frames}, dir);
    ASSERT_EQ(run.result.exit_code, 0) << run.result.output;
    EXPECT_EQ(run.result.output, "") << "a level plays without a word on the console";

    // What every level holds, on its tenth frame.
    const json& start = run.at(10);
    EXPECT_EQ(start["scene"], scene);
    std::vector<std::string> big;
    int gems = 0, hearts = 0;
    for (const auto& o : start["objects"]) {
        if (!o.contains("behaviours")) continue;
        const json& b = o["behaviours"];
        if (b.contains("Sc_coins_circle")) big.push_back(o["name"]);
        if (b.contains("Sc_item_gems")) gems += gem_worth(o["name"]);
        if (b.contains("Sc_item_heart")) ++hearts;
    }
    EXPECT_EQ(big.size(), 3u);
    for (const char* name : {"coins_circle_1", "coins_circle_2", "coins_circle_3"})
        EXPECT_EQ(std::count(big.begin(), big.end(), name), 1) << name;
    EXPECT_GE(gems, 8) << "gems worth about 8 to 12";
    EXPECT_LE(gems, 12) << "gems worth about 8 to 12";
    EXPECT_GE(hearts, 1);
    for (const char* name : {"parent_star_finish", "hero", "die_line", "checkpoint_1"})
        EXPECT_TRUE(dumped_object(start, name).contains("path")) << name;
    EXPECT_EQ(dumped_behaviour(start, "sound_manager", "Sc_sound_manager")["clipMusic"], "music_w" + w)
        << "the world's music";

    // The finish.
    const json& end = run.at(c.frames);
    const std::string next = c.next ? c.next : "w" + w + "_select_levels";
    EXPECT_EQ(end["scene_loads"], json::array({scene, next})) << "finished, and on to " << next;
    EXPECT_EQ(logged(end, "Suara SFX Hero Mati"), 0) << "the route never loses a life";
    const json& s = end["store"];
    EXPECT_EQ(s["selesai_w" + w + "_" + l], 1);
    EXPECT_EQ(s["world" + w + "_stars" + w + "_" + l], "111");
    EXPECT_EQ(s["total_star_coins"], 3);
    EXPECT_GE(s["life_hero"].get<int>(), 5);
    EXPECT_GT(s["total_gems"].get<int>(), 0);
    if (c.next) {
        // The last world's boss has no world after it: its finish keeps its own world open.
        const int next_world = std::min(world_of(scene) + 1, 5);
        EXPECT_EQ(s["world" + std::to_string(next_world) + "_open"], 1) << "the boss opens the next world";
        EXPECT_FALSE(s.contains("world6_open")) << "there is no sixth world";
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelRouteTest, ::testing::ValuesIn(kRoutes),
                         [](const ::testing::TestParamInfo<LevelRoute>& i) {
                             return std::string(i.param.scene);
                         });

// A route file without a row would never be played; a row without a file fails above.
TEST(LevelRoutesTableTest, EveryRouteFileHasARow) {
    std::set<std::string> rows;
    for (const LevelRoute& c : kRoutes)
        rows.insert(c.scene);
    for (const auto& f : std::filesystem::directory_iterator(route_path("w1_1").parent_path())) {
        if (f.path().extension() != ".txt") continue;
        EXPECT_EQ(rows.count(f.path().stem().string()), 1u) << f.path() << " has no row in kRoutes";
    }
}

// The world map is the way in: one point of "wN_select_levels" enters each level of the table.
TEST(LevelRoutesTableTest, EveryLevelHasItsPointOnItsWorldMap) {
    ScratchDir dir{"route_map"};
    std::map<int, json> maps;
    for (const LevelRoute& c : kRoutes) {
        const int w = world_of(c.scene);
        if (!maps.count(w)) {
            const std::string map = "w" + std::to_string(w) + "_select_levels";
            SceneRun run =
                play_scene("--scene " + map + " --offline " + fresh_progress(c.scene), "", {5}, dir);
            ASSERT_EQ(run.result.exit_code, 0) << run.result.output;
            maps[w] = run.at(5);
        }
        int points = 0;
        for (const auto& o : maps[w]["objects"]) {
            if (o.contains("behaviours") && o["behaviours"].contains("Sc_levels_point"))
                points += o["behaviours"]["Sc_levels_point"]["masukLevel"] == level_of(c.scene);
        }
        EXPECT_EQ(points, 1) << c.scene;
    }
}

}  // namespace
}  // namespace starhop::test
