// World 1 played through the headless runner: each level loads clean with its three big coins and a
// scripted route reaches its finish star with all three; and the whole flow from the main menu
// through level 1 back to the map, and from a last death through the game-over screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/headless.h"

namespace starhop::test {
namespace {

using nlohmann::json;

// The routes play each level from the start to the finish star, taking its three big coins on the
// way, with the hero's real moves (walk 5 units per second, the on-screen jump held for a tapped or
// a held jump). Frames count from the level's first frame. They double as the play-test scripts of
// docs/levels.md.
constexpr const char* kRoute_w1_1 = R"(
0 press right  # walk right the whole way
115 tap space  # the one-tile step
205 tap space  # stomp the first mushroom
318 tap space  # the two-tile gap
508 tap space  # first big coin over the hill
560 release right  # slide down the steep side into the mushroom
560 press down
615 release down  # walk on
615 press right
714 down btnJump  # onto the low ledge
718 up btnJump
781 down btnJump  # held jump to the high ledge: second big coin
800 up btnJump
951 down btnJump  # the three-tile gap
959 up btnJump
1044 down btnJump  # onto the block, stomping the mushroom there
1050 up btnJump
1292 release right  # slide down the second hill
1292 press down
1345 release down  # walk on
1345 press right
1374 tap space  # stomp
1480 down btnJump  # stepping stones
1484 up btnJump
1536 down btnJump
1539 up btnJump
1853 down btnJump  # third big coin over the last gap
1862 up btnJump
2100 release right  # the star holds the hero
)";

constexpr const char* kRoute_w1_2 = R"(
0 press right  # walk right
165 down btnJump  # two stomps on the size-2 mushroom (first big coin on the bounce)
171 up btnJump
200 release right
300 press right  # walk on
398 down btnJump  # the two-tile wall
405 up btnJump
808 down btnJump  # the valley: ledge by ledge up to the second big coin and across
828 up btnJump
870 down btnJump
890 up btnJump
920 release right  # back left to the third ledge
920 press left
933 down btnJump
953 up btnJump
985 release left  # right again
985 press right
1001 down btnJump
1021 up btnJump
1064 down btnJump  # across the high ledges (a life coin on the third)
1084 up btnJump
1145 down btnJump
1165 up btnJump
1241 down btnJump
1261 up btnJump
1709 tap space  # the gap
1758 tap space  # stomp, bounce onto the ledge and the size-2 mushroom there
1850 release right
1890 press right
1934 down btnJump  # the three-tile gap
1942 up btnJump
2032 down btnJump  # two stomps on the size-2 mushroom on the step
2044 up btnJump
2076 release right
2150 press right  # up the hill
2380 down btnJump  # third big coin
2386 up btnJump
2430 release right  # slide into the size-2 mushroom
2430 press down
2505 release down  # walk on
2505 press right
2600 tap space  # the last gap
2800 release right  # the star holds the hero
)";

constexpr const char* kRoute_w1_3 = R"(
0 press right  # walk right
131 down btnJump  # the three-tile gap
139 up btnJump
226 down btnJump  # held jump up the four-tile wall
246 up btnJump
299 down btnJump  # first big coin
304 up btnJump
346 down btnJump  # the four-tile gap on the heights
366 up btnJump
520 tap space  # stomp
552 release right  # bounce in place
590 press right  # walk on
624 down btnJump  # the gap onto the island, stomping the size-2 mushroom
644 up btnJump
836 down btnJump  # stepping stones over the long pit
856 up btnJump
896 down btnJump
916 up btnJump
956 down btnJump
976 up btnJump
1005 release right  # stop and jump for the second big coin
1006 tap space
1040 press right  # on across
1063 down btnJump
1069 up btnJump
1123 down btnJump
1129 up btnJump
1183 down btnJump
1189 up btnJump
1255 tap space  # stomp
1337 down btnJump  # two tall steps
1357 up btnJump
1398 down btnJump
1418 up btnJump
1462 release right  # the long slide
1462 press down
1565 release down  # walk on
1565 press right
1713 down btnJump  # gaps and islands; third big coin over the widest
1721 up btnJump
1796 down btnJump
1816 up btnJump
1880 down btnJump
1886 up btnJump
2035 down btnJump  # three stomps on the size-3 mushroom
2043 up btnJump
2076 release right
2200 press right  # to the finish
2520 release right  # the star holds the hero
)";

struct LevelCase {
    const char* scene;
    int level;
    const char* route;
    int frames;  // the route, the walk to the star and its five-second finish, with room to spare
};

const LevelCase kLevels[] = {
    {"w1_1", 1, kRoute_w1_1, 2500},
    {"w1_2", 2, kRoute_w1_2, 3200},
    {"w1_3", 3, kRoute_w1_3, 2900},
};

// What the world map would have written before a first level: the star records and the lives.
std::string fresh_progress(int level) {
    return "--set world_active=1 --set level_active_w1=" + std::to_string(level) +
           " --set life_hero=5 --set world1_open=1 --set world1_items=1 --set total_star_coins=0"
           " --set 'world1_stars1_1=\"000\"' --set 'world1_stars1_2=\"000\"' --set 'world1_stars1_3=\"000\"'";
}

class World1Test : public ::testing::Test {
  protected:
    ScratchDir dir{"world1"};
};

TEST_F(World1Test, EachLevelLoadsCleanWithThreeNumberedBigCoins) {
    for (const LevelCase& c : kLevels) {
        SCOPED_TRACE(c.scene);
        SceneRun run =
            play_scene(std::string("--scene ") + c.scene + " " + fresh_progress(c.level), "", {10}, dir);
        ASSERT_EQ(run.result.exit_code, 0) << run.result.output;
        EXPECT_EQ(run.result.output, "") << "a level loads without a word on the console";
        const json& d = run.at(10);
        EXPECT_EQ(d["scene"], c.scene);
        std::vector<std::string> big;
        for (const auto& o : d["objects"])
            if (o.contains("behaviours") && o["behaviours"].contains("Sc_coins_circle"))
                big.push_back(o["name"]);
        EXPECT_EQ(big.size(), 3u);
        for (const char* name : {"coins_circle_1", "coins_circle_2", "coins_circle_3"})
            EXPECT_EQ(std::count(big.begin(), big.end(), name), 1) << name;
        for (const char* name : {"parent_star_finish", "hero", "die_line", "checkpoint_1", "checkpoint_2"})
            EXPECT_TRUE(dumped_object(d, name).contains("path")) << name;
    }
}

TEST_F(World1Test, EachRouteReachesTheFinishWithAllThreeBigCoins) {
    for (const LevelCase& c : kLevels) {
        SCOPED_TRACE(c.scene);
        SceneRun run = play_scene(std::string("--scene ") + c.scene + " --offline " + fresh_progress(c.level),
                                  c.route, {c.frames}, dir);
        ASSERT_EQ(run.result.exit_code, 0) << run.result.output;
        const json& d = run.at(c.frames);
        const std::string lvl = std::to_string(c.level);
        EXPECT_EQ(d["scene_loads"], json::array({c.scene, "w1_select_levels"}))
            << "finished, straight to the map";
        EXPECT_EQ(logged(d, "Suara SFX Hero Mati"), 0) << "the route never loses a life";
        const json& s = d["store"];
        EXPECT_EQ(s["selesai_w1_" + lvl], 1);
        EXPECT_EQ(s["world1_stars1_" + lvl], "111");
        EXPECT_EQ(s["total_star_coins"], 3);
        EXPECT_EQ(s["life_hero"].get<int>() >= 5, true);
        EXPECT_GT(s["total_gems"].get<int>(), 0);
    }
}

// The runner is deterministic on a real level: w1_1 played by its route twice with one seed gives
// the same dumps, frame for frame. The run does enough for that to mean something: the hero crosses
// the level, mushrooms are stomped, and the clouds draw from the random generator (another seed
// puts them elsewhere).
TEST_F(World1Test, TheFirstLevelPlayedTwiceWithOneSeedGivesTheSameDumps) {
    const std::vector<int> at = {300, 1100, kLevels[0].frames};
    auto play = [&](int seed, const std::vector<int>& frames) {
        return play_scene("--scene w1_1 --offline --seed " + std::to_string(seed) + " " + fresh_progress(1),
                          kRoute_w1_1, frames, dir);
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
    EXPECT_EQ(a.at(kLevels[0].frames)["scene"], "w1_select_levels") << "finished";

    SceneRun other = play(4, {300});
    ASSERT_EQ(other.result.exit_code, 0) << other.result.output;
    EXPECT_NE(dumped_object(other.at(300), "cloud")["position"], dumped_object(early, "cloud")["position"]);
}

// Main menu -> Play -> world 1 -> its map -> Go -> w1_1 played to the star -> back on the map with
// point 1 done and its three big coins lit.
TEST_F(World1Test, FromTheMainMenuThroughLevelOneBackToTheMap) {
    constexpr int kLevelStart = 41;  // Go is clicked at frame 40; the level's first frame is the next
    std::string script = "10 click btnPlay\n20 click opt_world1\n40 click btnGo\n";
    std::string route = kRoute_w1_1;
    for (size_t at = 0; at < route.size();) {
        size_t end = route.find('\n', at);
        std::string line = route.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? route.size() : end + 1;
        if (line.empty()) continue;
        size_t space = line.find(' ');
        script += std::to_string(std::stoi(line.substr(0, space)) + kLevelStart) + line.substr(space) + "\n";
    }
    const int end = kLevelStart + kLevels[0].frames;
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
