// The boss sandbox arenas played through the headless runner, each a whole boss level (run-up, boss
// door, boss checkpoint, the finish star waiting above the arena): they load clean; a route beats the
// boss and its finish opens the next world; and a death in the fight restarts from the boss
// checkpoint with the boss, its arena and the door as before the fight.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "support/headless.h"
#include "support/logged.h"
#include "support/routes.h"

namespace starhop::test {
namespace {

using nlohmann::json;

// World `w`'s boss level as the world map would enter it, its world open and paid for.
std::string progress(int w) {
    std::string n = std::to_string(w);
    // With w = 2 the last setting reads world2_stars2_8="000". Its double quotes belong to the
    // value, so the store starts with text, the same form as the "111" the winning routes are
    // checked against at the end.
    return " --set world_active=" + n + " --set level_active_w" + n + "=8 --set life_hero=5 --set sound=1" +
           " --set world1_open=1 --set world1_items=1 --set world" + n + "_open=1 --set world" + n +
           "_items=1 --set total_star_coins=0 --set 'world" + n + "_stars" + n + "_8=\"000\"'";
}

// The result is a reference, so the SceneRun a dump came from has to stay in scope for as long as
// a test reads the behaviour.
const json& behaviour(const json& dump, const std::string& object, const std::string& cls) {
    return dumped_behaviour(dump, object, cls);
}
double x_of(const json& dump, const std::string& object) {
    // A dumped position is an array, x at index 0 and y at index 1; get<double> also accepts a
    // whole number such as 30.
    return dumped_object(dump, object)["position"][0].get<double>();
}
double y_of(const json& dump, const std::string& object) {
    return dumped_object(dump, object)["position"][1].get<double>();
}
// Counts exact matches of the name over the whole dump, each comparison adding 0 or 1. No match
// gives 0, which is how the restart tests see that no door segment is left.
int objects_named(const json& dump, const std::string& name) {
    int n = 0;
    for (const auto& o : dump["objects"])
        n += o["name"] == name;
    return n;
}

// One arena's expected values. The world picks the progress to set up, and the boss and cls names
// pick what to read out of a dump.
struct Arena {
    const char* scene;
    const char* boss;
    const char* cls;
    int world;
    // Where the boss stands before a fight. It is checked shortly after loading and again after a
    // restart, so a reset has to bring it back to within 1e-4 of this spot.
    double bossX, bossY;
};

const Arena kLucifer{"sandbox_boss_lucifer", "boss_lucifer", "Sc_boss_lucifer", 2, 30, -2};
const Arena kIceQueen{"sandbox_boss_icequeen", "boss_iceQueen", "Sc_boss_iceQueen", 3, 30, 5};

class BossSandboxTest : public ::testing::Test {
  protected:
    // GoogleTest builds a new fixture for each test, so tests don't share this directory; the two
    // runs in the loading test below do.
    ScratchDir dir{"boss_sandbox"};
};

TEST_F(BossSandboxTest, EachArenaLoadsCleanWithItsBossTheDoorTheBossCheckpointAndTheRaisedStar) {
    // Both arenas run in one test, so a failed ASSERT on the first ends the test before the second
    // is played. The trace adds the scene name to a failure message.
    for (const Arena& a : {kLucifer, kIceQueen}) {
        SCOPED_TRACE(a.scene);
        // The script is empty: nothing is pressed, and frame 10 shows the arena as it stands
        // before the hero has gone anywhere.
        SceneRun run = play_scene(std::string("--scene ") + a.scene + progress(a.world), "", {10}, dir);
        ASSERT_EQ(run.result.exit_code, 0) << run.result.output;
        // Stricter than the exit code: a run that succeeds but prints even one line fails here.
        EXPECT_EQ(run.result.output, "");
        const json& d = run.at(10);
        for (const char* name : {"coins_circle_1", "coins_circle_2", "coins_circle_3", "boss_door_parent",
                                 a.boss, "checkpoint_1", "parent_star_finish"})
            EXPECT_TRUE(dumped_object(d, name).contains("path")) << name;
        const json& cp = behaviour(d, "checkpoint_1", "Sc_checkpoint");
        EXPECT_EQ(cp["bossCheckpoint"], true);
        // The checkpoint and the door each hold the boss by name, and both have to name this
        // arena's boss.
        EXPECT_EQ(cp["boss"], a.boss);
        EXPECT_EQ(behaviour(d, "boss_door_parent", "Sc_bossdoor")["boss"], a.boss);
        const json& star = behaviour(d, "parent_star_finish", "Sc_parent_starfinish");
        EXPECT_EQ(star["starInBossFight"], true);
        // Measured from the star's own posAwal instead of a fixed height, so the same check fits
        // arenas at different heights.
        EXPECT_NEAR(y_of(d, "parent_star_finish"), star["posAwal"][1].get<double>() + 20, 1e-4);
        const json& boss = behaviour(d, a.boss, a.cls);
        EXPECT_EQ(boss["darahBoss"], 3);
        EXPECT_EQ(boss["stat_mulai_fight"], false);
        EXPECT_NEAR(x_of(d, a.boss), a.bossX, 1e-4);
        EXPECT_NEAR(y_of(d, a.boss), a.bossY, 1e-4);
    }
}

TEST_F(BossSandboxTest, TheLucifersArenaStartsTheBossTwoBelowHeightZeroWithTheRiverOut) {
    SceneRun run = play_scene(std::string("--scene ") + kLucifer.scene + progress(2), "", {10}, dir);
    ASSERT_EQ(run.result.exit_code, 0) << run.result.output;
    const json& d = run.at(10);
    const json& boss = behaviour(d, "boss_lucifer", "Sc_boss_lucifer");
    // The boss is placed at y = -2 and its ceiling is 0, hence the two in the test's name. The
    // restart test expects the same 0.
    EXPECT_NEAR(boss["batasAtasTerbang"].get<double>(), 0, 1e-4) << "the same ceiling as after a reset";
    EXPECT_EQ(dumped_object(d, "lightning_river")["active"], false);
    EXPECT_EQ(boss["lightningRiver"], "lightning_river");
}

// These frames belong to the recorded route: if its timing changes, they have to be picked again
// so that each dump still falls after the event it checks.
constexpr int kLuciferLit = 1200;     // the boss at two hit points has lit the river
constexpr int kLuciferBeaten = 2700;  // the third stomp has landed
constexpr int kLuciferEnd = 3900;     // the finish has loaded world select

TEST_F(BossSandboxTest, TheRouteBeatsTheLuciferAndItsFinishOpensWorldThree) {
    SceneRun run =
        play_scene(std::string("--scene ") + kLucifer.scene + " --offline" + progress(2),
                   read_boss_route("sandbox_boss_lucifer"), {kLuciferLit, kLuciferBeaten, kLuciferEnd}, dir);
    ASSERT_EQ(run.result.exit_code, 0) << run.result.output;

    const json& lit = run.at(kLuciferLit);
    // Down from 3, so exactly one hit point is gone by this frame.
    EXPECT_EQ(behaviour(lit, "boss_lucifer", "Sc_boss_lucifer")["darahBoss"], 2);
    EXPECT_EQ(dumped_object(lit, "lightning_river")["active"], true) << "its first spell lit the river";

    const json& beaten = run.at(kLuciferBeaten);
    EXPECT_EQ(behaviour(beaten, "boss_lucifer", "Sc_boss_lucifer")["statMati"], true);
    EXPECT_EQ(dumped_object(beaten, "lightning_river")["active"], true) << "still lit";

    const json& end = run.at(kLuciferEnd);
    // Runs through 2, 1 and 0. Each line has to appear exactly once, so the three hit points went
    // one at a time and the fight was not started over.
    for (int hp = 2; hp >= 0; --hp)
        EXPECT_EQ(logged(end, "darah boss: " + std::to_string(hp)), 1) << hp;
    EXPECT_EQ(logged(end, "Suara SFX Hero Mati"), 0) << "the route never loses a life";
    // The list is compared whole: a reload of the arena along the way would add an entry and fail.
    EXPECT_EQ(end["scene_loads"], json::array({kLucifer.scene, "menu_selectworld"}));
    const json& s = end["store"];
    EXPECT_EQ(s["world3_open"], 1);
    EXPECT_EQ(s["selesai_w2_8"], 1);
    EXPECT_EQ(s["world2_stars2_8"], "111");
}

// The hero dead, then back 175 frames later, then in the second fight 150 frames after that. The
// ice queen's three frames below have the same spacing.
constexpr int kLuciferDead = 1557, kLuciferBack = 1732, kLuciferAgain = 1882;

TEST_F(BossSandboxTest, ADeathAtTheLucifersRiverRestartsTheFightFromTheBossCheckpoint) {
    SceneRun run = play_scene(std::string("--scene ") + kLucifer.scene + progress(2),
                              read_boss_route("sandbox_boss_lucifer_death"),
                              {kLuciferDead, kLuciferBack, kLuciferAgain}, dir);
    ASSERT_EQ(run.result.exit_code, 0) << run.result.output;

    const json& dead = run.at(kLuciferDead);
    EXPECT_EQ(behaviour(dead, "hero", "Sc_hero")["statMati"], true);
    // progress() starts him with 5 lives, so the death has cost exactly one.
    EXPECT_EQ(dead["store"]["life_hero"], 4);
    // The boss must already be hurt and the river lit when he dies; otherwise 3 hit points and a
    // dark river after the restart would not show that anything was reset.
    EXPECT_EQ(behaviour(dead, "boss_lucifer", "Sc_boss_lucifer")["darahBoss"], 2);
    EXPECT_EQ(dumped_object(dead, "lightning_river")["active"], true);
    // Taken at the death, as the base for the check after the restart: the star is expected 20
    // above this height, not above posAwal.
    const double starUp = y_of(dead, "parent_star_finish");

    const json& back = run.at(kLuciferBack);
    EXPECT_EQ(behaviour(back, "hero", "Sc_hero")["statMati"], false);
    EXPECT_NEAR(x_of(back, "hero"), 13.5, 1e-3) << "at the boss checkpoint";
    const json& boss = behaviour(back, "boss_lucifer", "Sc_boss_lucifer");
    EXPECT_EQ(boss["stat_mulai_fight"], false);
    EXPECT_EQ(boss["darahBoss"], 3);
    EXPECT_EQ(boss["listrikNyala"], false);
    EXPECT_EQ(boss["jmlSerangFire"], 3);
    EXPECT_EQ(boss["statGerak1"], "terbang keatas");
    EXPECT_NEAR(boss["batasAtasTerbang"].get<double>(), 0, 1e-4);
    EXPECT_EQ(dumped_object(back, "lightning_river")["active"], false) << "the river is out again";
    EXPECT_NEAR(x_of(back, "boss_lucifer"), kLucifer.bossX, 1e-4);
    EXPECT_NEAR(y_of(back, "boss_lucifer"), kLucifer.bossY, 1e-4);
    // The door is checked twice, by its flag and by its segments, since either could be left over
    // from the first fight.
    EXPECT_EQ(behaviour(back, "boss_door_parent", "Sc_bossdoor")["isClose"], false);
    EXPECT_EQ(objects_named(back, "boss_door_segment"), 0);
    EXPECT_NEAR(y_of(back, "parent_star_finish"), starUp + 20, 1e-4);

    // The route has walked him in again by now. The door read open in the previous dump, so it has
    // shut a second time.
    const json& again = run.at(kLuciferAgain);
    EXPECT_EQ(behaviour(again, "boss_door_parent", "Sc_bossdoor")["isClose"], true);
    EXPECT_EQ(behaviour(again, "boss_lucifer", "Sc_boss_lucifer")["stat_mulai_fight"], true);
}

// Frames on the ice queen's route, tied to its timing like the lucifer's above; 1120 frames lie
// between the two for the star and the finish.
constexpr int kQueenBeaten = 4280;  // the third stomp has landed and she has exploded
constexpr int kQueenEnd = 5400;     // the finish has loaded world select

TEST_F(BossSandboxTest, TheRouteBeatsTheIceQueenAndHerFinishOpensWorldFour) {
    SceneRun run = play_scene(std::string("--scene ") + kIceQueen.scene + " --offline" + progress(3),
                              read_boss_route("sandbox_boss_icequeen"), {kQueenBeaten, kQueenEnd}, dir);
    ASSERT_EQ(run.result.exit_code, 0) << run.result.output;

    const json& beaten = run.at(kQueenBeaten);
    EXPECT_EQ(behaviour(beaten, "boss_iceQueen", "Sc_boss_iceQueen")["statMati"], true);
    EXPECT_EQ(dumped_object(beaten, "boss_iceQueen")["sprite"]["visible"], false) << "exploded";

    const json& end = run.at(kQueenEnd);
    for (int hp = 2; hp >= 0; --hp)
        EXPECT_EQ(logged(end, "darah boss: " + std::to_string(hp)), 1) << hp;
    EXPECT_EQ(logged(end, "Suara SFX Hero Mati"), 0) << "the route never loses a life";
    int spikeSounds = 0;
    // Both the clip and the object must match, so the same sound from anything else in the arena
    // is not counted.
    for (const auto& snd : end["sounds"])
        spikeSounds += snd["clip"] == "ice_form" && snd["object"] == "boss_iceQueen";
    // A lower limit, not an exact count: how often she does it may change with the fight, but once
    // would not be enough.
    EXPECT_GE(spikeSounds, 2) << "she grew spikes during the fight";
    EXPECT_EQ(end["scene_loads"], json::array({kIceQueen.scene, "menu_selectworld"}));
    const json& s = end["store"];
    EXPECT_EQ(s["world4_open"], 1);
    EXPECT_EQ(s["selesai_w3_8"], 1);
    EXPECT_EQ(s["world3_stars3_8"], "111");
}

constexpr int kQueenDead = 2140, kQueenBack = 2315, kQueenAgain = 2465;

TEST_F(BossSandboxTest, ADeathOnTheIceQueensSpikesRestartsTheFightFromTheBossCheckpoint) {
    SceneRun run = play_scene(std::string("--scene ") + kIceQueen.scene + progress(3),
                              read_boss_route("sandbox_boss_icequeen_death"),
                              {kQueenDead, kQueenBack, kQueenAgain}, dir);
    ASSERT_EQ(run.result.exit_code, 0) << run.result.output;

    const json& dead = run.at(kQueenDead);
    EXPECT_EQ(behaviour(dead, "hero", "Sc_hero")["statMati"], true);
    EXPECT_EQ(dead["store"]["life_hero"], 4);
    // Already hurt at his death, so the 3 hit points after the restart can only come from a reset.
    EXPECT_EQ(behaviour(dead, "boss_iceQueen", "Sc_boss_iceQueen")["darahBoss"], 2);
    const double starUp = y_of(dead, "parent_star_finish");

    const json& back = run.at(kQueenBack);
    EXPECT_EQ(behaviour(back, "hero", "Sc_hero")["statMati"], false);
    EXPECT_NEAR(x_of(back, "hero"), 13.5, 1e-3) << "at the boss checkpoint";
    const json& queen = behaviour(back, "boss_iceQueen", "Sc_boss_iceQueen");
    EXPECT_EQ(queen["stat_mulai_fight"], false);
    EXPECT_EQ(queen["darahBoss"], 3);
    EXPECT_EQ(queen["delayMulai"], 200) << "she starts later after a restart";
    EXPECT_EQ(queen["statReposition"], false);
    // The slash path reaches a child of the boss, which has an active state of its own to be put
    // back.
    EXPECT_EQ(dumped_object(back, "boss_iceQueen/par_aura")["active"], true);
    EXPECT_NEAR(x_of(back, "boss_iceQueen"), kIceQueen.bossX, 1e-4);
    EXPECT_NEAR(y_of(back, "boss_iceQueen"), kIceQueen.bossY, 1e-4);
    EXPECT_EQ(behaviour(back, "boss_door_parent", "Sc_bossdoor")["isClose"], false);
    EXPECT_EQ(objects_named(back, "boss_door_segment"), 0);
    EXPECT_NEAR(y_of(back, "parent_star_finish"), starUp + 20, 1e-4);

    // isClose and stat_mulai_fight were both false in the previous dump, so finding them true here
    // proves a second start and not a leftover of the first.
    const json& again = run.at(kQueenAgain);
    EXPECT_EQ(behaviour(again, "boss_door_parent", "Sc_bossdoor")["isClose"], true);
    EXPECT_EQ(behaviour(again, "boss_iceQueen", "Sc_boss_iceQueen")["stat_mulai_fight"], true);
}

}  // namespace
}  // namespace starhop::test
