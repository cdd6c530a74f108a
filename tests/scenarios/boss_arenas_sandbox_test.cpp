// The punch box's and the shadow's arenas (sandbox_boss_punchbox, sandbox_boss_shadow) through the
// headless runner: each loads clean, and its route (tests/scenarios/boss_routes) beats the boss without a
// hit, takes the three big coins and finishes at the star the boss brings down, which opens the
// next world; and a death in the punch box's fight restarts from the boss checkpoint with the arena
// as before, where walking into the fight trigger again starts the fight and the boss music afresh.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/headless.h"
#include "support/routes.h"

namespace starhop::test {
namespace {

using nlohmann::json;

struct Arena {
    const char* scene;
    const char* boss;       // the boss object
    const char* behaviour;  // its class
    int world;              // the world whose boss it stands in for
    int beaten;             // a frame by which the route has beaten it
    int frames;             // the route, the star's pull and the finish, with room to spare
};

const Arena kArenas[] = {
    {"sandbox_boss_punchbox", "boss_punchbox", "Sc_boss_punchbox", 4, 1900, 3200},
    {"sandbox_boss_shadow", "boss_shadow", "Sc_boss_shadow", 5, 1800, 2800},
};

std::string progress(int world) {
    const std::string w = std::to_string(world);
    return " --set world_active=" + w + " --set level_active_w" + w + "=8 --set life_hero=5 --set world" + w +
           "_open=1 --set sound=1 --set 'world" + w + "_stars" + w + "_8=\"000\"'";
}

class BossArenaTest : public ::testing::TestWithParam<Arena> {
  protected:
    ScratchDir dir{"boss_arena"};
};

TEST_P(BossArenaTest, TheRouteBeatsTheBossUnhurtAndFinishesWithAllThreeBigCoins) {
    const Arena& a = GetParam();
    const std::string w = std::to_string(a.world);
    SceneRun run = play_scene(std::string("--scene ") + a.scene + " --offline" + progress(a.world),
                              read_boss_route(a.scene), {10, a.beaten, a.frames}, dir);
    ASSERT_EQ(run.result.exit_code, 0) << run.result.output;
    EXPECT_EQ(run.result.output, "");

    const json& start = run.at(10);
    const json& boss = dumped_behaviour(start, a.boss, a.behaviour);
    EXPECT_EQ(boss["darahBoss"], 3);
    EXPECT_EQ(boss["stat_mulai_fight"], false);
    EXPECT_EQ(dumped_behaviour(start, "checkpoint_1", "Sc_checkpoint")["bossCheckpoint"], true);
    EXPECT_EQ(dumped_behaviour(start, "parent_star_finish", "Sc_parent_starfinish")["starInBossFight"], true);

    const json& beaten = run.at(a.beaten);
    EXPECT_EQ(dumped_behaviour(beaten, a.boss, a.behaviour)["statMati"], true);
    EXPECT_EQ(logged(beaten, "darah boss: 0"), 1);

    const json& end = run.at(a.frames);
    EXPECT_TRUE(logged_starting(end["log"].get<std::vector<std::string>>(), "HERO GET HIT").empty())
        << "the route keeps out of the boss's way";
    EXPECT_EQ(logged(end, "Level Selesai"), 1);
    EXPECT_EQ(end["scene_loads"], json::array({a.scene, "menu_selectworld"}));
    EXPECT_EQ(end["store"]["selesai_w" + w + "_8"], 1);
    EXPECT_EQ(end["store"]["world" + w + "_stars" + w + "_8"], "111");
}

INSTANTIATE_TEST_SUITE_P(Arenas, BossArenaTest, ::testing::ValuesIn(kArenas),
                         [](const ::testing::TestParamInfo<Arena>& i) { return std::string(i.param.boss); });

// The run-up into the door, a step into the fight trigger, then standing there until the punch box
// has beaten the hero; the continue by the rewarded ad, and in again.
constexpr const char* kDieAndContinue = R"(
0 press right
22 down btnJump
28 up btnJump
38 release right
40 tap space
70 press left
70 down btnJump
84 up btnJump
140 release left
140 press right
198 down btnJump
204 up btnJump
360 release right
420 press right
450 release right
1440 click btnWatchAds
1560 press right
1620 release right
1690 press right
1715 release right
)";
constexpr int kFighting = 1000, kDead = 1430, kBack = 1540, kDoorAgain = 1700, kAgain = 1800;

std::vector<int> boss_music(const json& d) {
    std::vector<int> frames;
    for (const auto& s : d["sounds"])
        if (s["clip"] == "music_boss") frames.push_back(s["frame"].get<int>());
    return frames;
}

TEST(BossArenaRestart, ADeathInThePunchBoxFightRestartsAtTheBossCheckpointAndTheTriggerStartsItAgain) {
    ScratchDir dir{"boss_arena_restart"};
    SceneRun run = play_scene("--scene sandbox_boss_punchbox" + progress(4), kDieAndContinue,
                              {kFighting, kDead, kBack, kDoorAgain, kAgain}, dir);
    ASSERT_EQ(run.result.exit_code, 0) << run.result.output;

    const json& fighting = run.at(kFighting);
    EXPECT_EQ(dumped_behaviour(fighting, "boss_punchbox", "Sc_boss_punchbox")["stat_mulai_fight"], true);
    const double starUp = dumped_object(fighting, "parent_star_finish")["position"][1].get<double>();
    EXPECT_EQ(boss_music(fighting).size(), 1u) << "the fight trigger brings no music: the boss asks for it";

    const json& dead = run.at(kDead);
    EXPECT_EQ(dumped_behaviour(dead, "hero", "Sc_hero")["statMati"], true);
    EXPECT_EQ(dead["store"]["life_hero"], 4);

    const json& back = run.at(kBack);
    const json& hero = dumped_object(back, "hero");
    EXPECT_EQ(hero["behaviours"]["Sc_hero"]["statMati"], false);
    EXPECT_NEAR(hero["position"][0].get<double>(), 13.5, 1e-3) << "at the boss checkpoint";
    const json& box = dumped_behaviour(back, "boss_punchbox", "Sc_boss_punchbox");
    EXPECT_EQ(box["stat_mulai_fight"], false);
    EXPECT_EQ(box["darahBoss"], 3);
    EXPECT_EQ(box["batasSerang"], 3);
    EXPECT_EQ(box["delayPusing"], 200);
    EXPECT_EQ(box["statBossInAction"], false);
    const json& boxObj = dumped_object(back, "boss_punchbox");
    EXPECT_NEAR(boxObj["position"][0].get<double>(), 28, 1e-3) << "back at its start";
    EXPECT_EQ(boxObj["anim"]["state"], "boss_punchBox_idle");
    EXPECT_EQ(dumped_behaviour(back, "boss_door_parent", "Sc_bossdoor")["isClose"], false);
    EXPECT_NEAR(dumped_object(back, "parent_star_finish")["position"][1].get<double>(), starUp + 20, 1e-4);

    // The door, with no boss of its own, shuts and starts nothing.
    const json& door = run.at(kDoorAgain);
    EXPECT_EQ(dumped_behaviour(door, "boss_door_parent", "Sc_bossdoor")["isClose"], true);
    EXPECT_EQ(dumped_behaviour(door, "boss_punchbox", "Sc_boss_punchbox")["stat_mulai_fight"], false);

    const json& again = run.at(kAgain);
    EXPECT_EQ(dumped_behaviour(again, "boss_punchbox", "Sc_boss_punchbox")["stat_mulai_fight"], true);
    std::vector<int> music = boss_music(again);
    ASSERT_EQ(music.size(), 2u);
    EXPECT_GT(music[1], kDoorAgain);
}

}  // namespace
}  // namespace starhop::test
