// The world-1 boss level played through the headless runner: it loads clean with its arena; a
// scripted route walks in (the door shuts and the fight starts), beats the sun god by stomps, takes
// the three big coins, and the finish star it brings down opens world 2. A restart after a death in
// the fight is boss_restart_test.cpp's, for every boss level.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/headless.h"
#include "support/routes.h"

namespace starhop::test {
namespace {

using nlohmann::json;

// The route (tests/scenarios/routes/w1_8.txt) reaches the door's trigger on this frame: the hero
// stands frozen while the door closes, and 0.9 s later the door is shut and the fight on. The fight
// was played by a search over the hero's real moves (walks, tapped and held jumps) that avoids hits
// and lands on the boss in each dizzy spell.
constexpr int kFrozen = 360;
constexpr int kDoorShut = 420;
constexpr int kRouteFrames = 3900;

const char* kProgress =
    " --set world_active=1 --set level_active_w1=8 --set life_hero=5 --set world1_open=1 --set world1_items=1"
    " --set total_star_coins=0 --set sound=1 --set 'world1_stars1_8=\"000\"'";

class BossLevelTest : public ::testing::Test {
  protected:
    ScratchDir dir{"boss_w1_8"};
};

const json& behaviour(const json& dump, const std::string& object, const std::string& cls) {
    return dumped_behaviour(dump, object, cls);
}
int children_named(const json& dump, const std::string& name) {
    int n = 0;
    for (const auto& o : dump["objects"])
        n += o["name"] == name;
    return n;
}

TEST_F(BossLevelTest, LoadsCleanWithTheArenaItsBossAndTheRaisedStar) {
    SceneRun run = play_scene(std::string("--scene w1_8") + kProgress, "", {10}, dir);
    ASSERT_EQ(run.result.exit_code, 0) << run.result.output;
    EXPECT_EQ(run.result.output, "");
    const json& d = run.at(10);
    for (const char* name : {"coins_circle_1", "coins_circle_2", "coins_circle_3", "boss_door_parent",
                             "boss_sunGod", "pos_bola_api", "checkpoint_1", "parent_star_finish"})
        EXPECT_TRUE(dumped_object(d, name).contains("path")) << name;
    const json& cp = behaviour(d, "checkpoint_1", "Sc_checkpoint");
    EXPECT_EQ(cp["bossCheckpoint"], true);
    EXPECT_EQ(cp["boss"], "boss_sunGod");
    EXPECT_EQ(behaviour(d, "boss_door_parent", "Sc_bossdoor")["boss"], "boss_sunGod");
    const json& star = behaviour(d, "parent_star_finish", "Sc_parent_starfinish");
    EXPECT_EQ(star["starInBossFight"], true);
    EXPECT_NEAR(dumped_object(d, "parent_star_finish")["position"][1].get<double>(),
                star["posAwal"][1].get<double>() + 20, 1e-4)
        << "waiting 20 above its spot";
    EXPECT_EQ(behaviour(d, "Main Camera", "Sc_camera")["camFollowHeroX"], false);
    EXPECT_EQ(dumped_object(d, "cvs_ui/hpBoss")["active"], false) << "no boss health before the fight";
    const json& god = behaviour(d, "boss_sunGod", "Sc_boss_sungod");
    EXPECT_EQ(god["darahBoss"], 5);
    EXPECT_EQ(god["stat_mulai_fight"], false);
}

TEST_F(BossLevelTest, TheRouteBeatsTheSunGodByStompsAndItsFinishOpensWorldTwo) {
    const std::string script = read_route("w1_8");
    SceneRun run = play_scene(std::string("--scene w1_8 --offline") + kProgress, script,
                              {kFrozen + 10, kDoorShut, kRouteFrames}, dir);
    ASSERT_EQ(run.result.exit_code, 0) << run.result.output;

    const json& frozen = run.at(kFrozen + 10);
    EXPECT_EQ(behaviour(frozen, "hero", "Sc_hero")["isAnimCinmeatic"], true)
        << "frozen while the door closes";
    EXPECT_EQ(behaviour(frozen, "boss_door_parent", "Sc_bossdoor")["isClose"], false);

    const json& shut = run.at(kDoorShut);
    EXPECT_EQ(behaviour(shut, "boss_door_parent", "Sc_bossdoor")["isClose"], true);
    EXPECT_EQ(children_named(shut, "boss_door_segment"), 3);
    EXPECT_EQ(behaviour(shut, "hero", "Sc_hero")["isAnimCinmeatic"], false);
    EXPECT_EQ(behaviour(shut, "boss_sunGod", "Sc_boss_sungod")["stat_mulai_fight"], true);
    EXPECT_EQ(dumped_object(shut, "cvs_ui/hpBoss")["active"], true);
    EXPECT_EQ(sound_frames(shut, shut, "clipMusicBoss").size(), 1u) << "boss music once the door is shut";
    EXPECT_GT(dumped_object(shut, "batas_kiri")["position"][0].get<double>(), 10) << "the left bound glides";

    // The finish, the coins and the lives are the level-route table's; here what a boss adds.
    const json& end = run.at(kRouteFrames);
    // One hit point per stomp, five stomps.
    for (int hp = 4; hp >= 0; --hp)
        EXPECT_EQ(logged(end, "darah boss: " + std::to_string(hp)), 1) << hp;
    EXPECT_EQ(end["scene_loads"], json::array({"w1_8", "menu_selectworld"}))
        << "a boss level goes to world select";
    EXPECT_EQ(end["store"]["world2_open"], 1);
    EXPECT_EQ(end["store"]["selesai_w1_8"], 1);
}

}  // namespace
}  // namespace starhop::test
