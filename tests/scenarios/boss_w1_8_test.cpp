// The world-1 boss level played through the headless runner: it loads clean with its arena; a
// scripted route walks in (the door shuts and the fight starts), beats the sun god by stomps, takes
// the three big coins, and the finish star it brings down opens world 2; and a death in the fight
// restarts from the boss checkpoint with the arena as it was before the fight.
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
// The first frames of the route, which bring the hero into the door.
std::string run_up() {
    std::string out;
    for (const RouteEvent& e : route_events(read_route("w1_8")))
        if (e.frame <= kFrozen)
            out += std::to_string(e.frame) + " " + e.verb + (e.arg.empty() ? "" : " " + e.arg) + "\n";
    return out;
}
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

// The hero stands in the arena and is slashed three times; the continue dialog's video brings him
// back at the boss checkpoint, and walking in again starts the fight afresh.
constexpr const char* kDieAndContinue = R"(
1200 click btnWatchAds
1400 press right
)";
constexpr int kFighting = 1000, kDead = 1195, kBack = 1380, kAgain = 1650;

TEST_F(BossLevelTest, ADeathInTheFightRestartsFromTheBossCheckpointWithTheArenaAsBeforeTheFight) {
    const std::string script = run_up() + kDieAndContinue;
    SceneRun run =
        play_scene(std::string("--scene w1_8") + kProgress, script, {kFighting, kDead, kBack, kAgain}, dir);
    ASSERT_EQ(run.result.exit_code, 0) << run.result.output;

    const json& fighting = run.at(kFighting);
    EXPECT_EQ(behaviour(fighting, "boss_sunGod", "Sc_boss_sungod")["stat_mulai_fight"], true);
    const double starUp = dumped_object(fighting, "parent_star_finish")["position"][1].get<double>();

    const json& dead = run.at(kDead);
    EXPECT_EQ(behaviour(dead, "hero", "Sc_hero")["statMati"], true);
    EXPECT_EQ(dead["store"]["life_hero"], 4);

    const json& back = run.at(kBack);
    const json& hero = dumped_object(back, "hero");
    EXPECT_EQ(hero["behaviours"]["Sc_hero"]["statMati"], false);
    EXPECT_NEAR(hero["position"][0].get<double>(), 13.5, 1e-3) << "at the boss checkpoint";
    const json& god = behaviour(back, "boss_sunGod", "Sc_boss_sungod");
    EXPECT_EQ(god["stat_mulai_fight"], false);
    EXPECT_EQ(god["darahBoss"], 5);
    EXPECT_EQ(god["banyakSlash"], 3);
    const json& bossObj = dumped_object(back, "boss_sunGod");
    EXPECT_NEAR(bossObj["position"][0].get<double>(), 27, 1e-4) << "back at its start";
    EXPECT_NEAR(bossObj["position"][1].get<double>(), 2.5, 1e-4);
    EXPECT_EQ(behaviour(back, "boss_door_parent", "Sc_bossdoor")["isClose"], false);
    EXPECT_EQ(children_named(back, "boss_door_segment"), 0) << "the door is open";
    EXPECT_NEAR(dumped_object(back, "batas_kiri")["position"][0].get<double>(), 0, 1e-4);
    EXPECT_NEAR(dumped_object(back, "parent_star_finish")["position"][1].get<double>(), starUp + 20, 1e-4)
        << "the star 20 further up";
    EXPECT_EQ(dumped_object(back, "cvs_ui/hpBoss")["active"], false);
    EXPECT_EQ(sound_frames(back, back, "clipMusicBoss").size(), 1u)
        << "no boss music until the door shuts again";

    const json& again = run.at(kAgain);
    EXPECT_EQ(behaviour(again, "boss_door_parent", "Sc_bossdoor")["isClose"], true);
    EXPECT_EQ(behaviour(again, "boss_sunGod", "Sc_boss_sungod")["stat_mulai_fight"], true);
    std::vector<int> boss_music = sound_frames(again, again, "clipMusicBoss");
    ASSERT_EQ(boss_music.size(), 2u);
    EXPECT_GT(boss_music[1], kBack);
}

}  // namespace
}  // namespace starhop::test
