// Deaths played through the headless runner as a player meets them: a pit onto the death line, the
// crawl space that crushes, the death line of an upward auto-scroll level catching a hero who stays
// behind, and a death after a checkpoint. The store, the scenes loaded and the log tell the outcome.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/headless.h"

namespace starhop::test {
namespace {

using nlohmann::json;

struct LevelRun {
    int exit_code = -1;
    std::string output;
    std::vector<json> dumps;  // after each frame of `at`; the last one is the final dump

    const json& end() const { return dumps.back(); }
};

// Runs a level with a fresh store (world 1, sound on, and "total_star_coins" present so that a map
// loaded afterwards does not write its first-run totals) plus `flags`, and returns the dumps after
// each of `at` frames.
LevelRun play(const std::string& level, const std::string& input, const std::vector<int>& at,
              const std::string& flags) {
    ScratchDir dir("hero_damage");
    SceneRun run = play_scene(
        "--scene " + level + " --set sound=1 --set world_active=1 --set total_star_coins=0 " + flags, input,
        at, dir);
    LevelRun r;
    r.exit_code = run.result.exit_code;
    r.output = run.result.output;
    if (r.exit_code == 0) {
        for (int f : at)
            r.dumps.push_back(run.at(f));
    }
    return r;
}

const json& hero_fields(const json& d) {
    return dumped_behaviour(d, "hero", "Sc_hero");
}
float y_of(const json& d, const std::string& name) {
    return dumped_object(d, name)["position"][1].get<float>();
}
std::vector<std::string> scene_loads(const json& d) {
    return d["scene_loads"].get<std::vector<std::string>>();
}

// The camera sandbox: from x 3 right into the pit at x 30 .. 34, onto the death line below it.
constexpr const char* kIntoThePit = "0 press right\n";
constexpr int kInThePit = 420;  // dead and falling; the map has not loaded yet
constexpr int kPitEnd = 560;

TEST(HeroDamageLevels, FallingIntoThePitCostsALifeAndOfflineReturnsToTheMap) {
    LevelRun r = play("sandbox_camera", kIntoThePit, {kInThePit, kPitEnd}, "--set life_hero=3 --offline");
    ASSERT_EQ(r.exit_code, 0) << r.output;
    const json& dead = r.dumps[0];
    const json& h = hero_fields(dead);
    EXPECT_EQ(h["statMati"], true);
    EXPECT_EQ(h["darahHero"], 3) << "the death line kills whatever the health";
    EXPECT_EQ(dumped_object(dead, "hero")["sprite"]["alpha"], 0.4);
    EXPECT_EQ(dumped_object(dead, "hero")["anim"]["isDie"], true);
    EXPECT_EQ(dumped_object(dead, "hero")["colliders"][0]["enabled"], false);
    EXPECT_EQ(dead["store"]["life_hero"], 2) << "stored at once";
    EXPECT_EQ(dead["store"]["total_square_coins"], 0) << "saved with the lives";
    EXPECT_EQ(logged(dead, "Hero Mati Jatuh!!!"), 1);
    EXPECT_EQ(scene_loads(dead), std::vector<std::string>{"sandbox_camera"});

    // The death cue, once; the map 1.3 s (78 frames) later, loaded at the start of the next frame.
    std::vector<int> deaths = sound_frames(dead, r.end(), "clipHeroMati");
    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_LT(deaths[0], kInThePit);

    EXPECT_EQ(scene_loads(r.end()), (std::vector<std::string>{"sandbox_camera", "w1_select_levels"}));
    EXPECT_EQ(r.end()["scene"], "w1_select_levels");
    EXPECT_EQ(r.end()["store"]["life_hero"], 2);
    EXPECT_EQ(logged(r.end(), "Back To World Level: w1_select_levels"), 1);
}

TEST(HeroDamageLevels, TheCameraWaitsWhileTheHeroFallsOutOfTheLevel) {
    LevelRun r =
        play("sandbox_camera", kIntoThePit, {kInThePit - 20, kInThePit}, "--set life_hero=3 --offline");
    ASSERT_EQ(r.exit_code, 0) << r.output;
    ASSERT_EQ(hero_fields(r.dumps[0])["statMati"], true);
    EXPECT_EQ(dumped_object(r.dumps[0], "Main Camera")["position"],
              dumped_object(r.dumps[1], "Main Camera")["position"]);
    EXPECT_LT(y_of(r.dumps[1], "hero"), y_of(r.dumps[0], "hero")) << "through the death line and down";
}

TEST(HeroDamageLevels, TheLastLifeLostOfflineEndsInTheGameOverScene) {
    LevelRun r = play("sandbox_camera", kIntoThePit, {kInThePit, kPitEnd}, "--set life_hero=1 --offline");
    ASSERT_EQ(r.exit_code, 0) << r.output;
    EXPECT_EQ(r.dumps[0]["store"]["life_hero"], 0);
    EXPECT_EQ(scene_loads(r.end()), (std::vector<std::string>{"sandbox_camera", "menu_gameover"}));
    EXPECT_EQ(logged(r.end(), "Back To World Level: w1_select_levels"), 0);
}

TEST(HeroDamageLevels, OnlineWithoutAContinueDialogTheLevelStillLeadsToTheMap) {
    // The camera sandbox has no "Cvs_rewardads": nobody could answer a dialog, so the player is sent
    // on the way an offline death goes.
    LevelRun r = play("sandbox_camera", kIntoThePit, {kInThePit, kPitEnd}, "--set life_hero=3");
    ASSERT_EQ(r.exit_code, 0) << r.output;
    EXPECT_EQ(r.dumps[0]["store"]["life_hero"], 2);
    EXPECT_EQ(logged(r.end(), "No continue dialog (Cvs_rewardads) in this scene: back to the world map"), 1);
    EXPECT_EQ(scene_loads(r.end()), (std::vector<std::string>{"sandbox_camera", "w1_select_levels"}));
}

TEST(HeroDamageLevels, OnlineTheLastLifeGoesStraightToGameOver) {
    LevelRun r = play("sandbox_camera", kIntoThePit, {kInThePit, kPitEnd}, "--set life_hero=1");
    ASSERT_EQ(r.exit_code, 0) << r.output;
    EXPECT_EQ(scene_loads(r.end()), (std::vector<std::string>{"sandbox_camera", "menu_gameover"}));
    EXPECT_EQ(logged(r.end(), "No continue dialog (Cvs_rewardads) in this scene: back to the world map"), 0);
}

TEST(HeroDamageLevels, TheSandboxCrawlSpaceCrushes) {
    // The sandbox's own route: over the dummies and the wall, then on into the low crawl space.
    const char* script = R"(
0   press right
40  tap space
64  release right
125 press right
200 down btnJump
215 up btnJump
290 down btnJump
310 up btnJump
)";
    LevelRun r = play("sandbox", script, {400, 600}, "--set life_hero=4 --offline");
    ASSERT_EQ(r.exit_code, 0) << r.output;
    const json& d = r.dumps[0];
    ASSERT_EQ(hero_fields(d)["statMati"], true);
    EXPECT_GE(logged(d, "Hero Kejepit atas bawah"), 1) << "the body sensor's report";
    EXPECT_GE(logged(d, "HERO KEJEPIT"), 1);
    EXPECT_LE(hero_fields(d)["darahHero"].get<int>(), 3 - 10) << "a crush takes 10";
    EXPECT_EQ(logged(d, "Hero Mati Jatuh!!!"), 0);
    float x = dumped_object(d, "hero")["position"][0].get<float>();
    EXPECT_GT(x, 25.5f) << "at the crawl space (x 26 .. 32)";
    EXPECT_LT(x, 32);
    EXPECT_EQ(d["store"]["life_hero"], 3);
    EXPECT_EQ(sound_frames(d, r.end(), "clipHeroMati").size(), 1u) << "crushed again and again, dead once";
    EXPECT_EQ(scene_loads(r.end()), (std::vector<std::string>{"sandbox", "w1_select_levels"}));
}

TEST(HeroDamageLevels, TheUpwardAutoScrollDeathLineCatchesAHeroLeftBehind) {
    // The hero stands on the floor (feet at y 7) while the view climbs 1 unit per second and drags
    // the death line 3 units below its bottom edge: the line reaches the feet after about 4.5 s.
    LevelRun r = play("test_autoscroll_up", "", {240, 300, 330, 420}, "--set life_hero=3 --offline");
    ASSERT_EQ(r.exit_code, 0) << r.output;
    EXPECT_EQ(hero_fields(r.dumps[0])["statMati"], false);
    EXPECT_LT(y_of(r.dumps[0], "die_line") + 0.5f, 7) << "still below the feet";

    const json& dead = r.dumps[1];
    EXPECT_EQ(hero_fields(dead)["statMati"], true);
    EXPECT_EQ(logged(dead, "Hero Mati Jatuh!!!"), 1);
    EXPECT_EQ(dead["store"]["life_hero"], 2);
    // The view (and the death line with it) holds still while the hero is dead.
    EXPECT_EQ(dumped_object(dead, "Main Camera")["position"],
              dumped_object(r.dumps[2], "Main Camera")["position"]);
    EXPECT_EQ(dumped_object(dead, "die_line")["position"], dumped_object(r.dumps[2], "die_line")["position"]);

    EXPECT_EQ(scene_loads(r.end()), (std::vector<std::string>{"test_autoscroll_up", "w1_select_levels"}));
}

TEST(HeroDamageLevels, ADeathAfterACheckpointKeepsItAsTheRespawnPoint) {
    // Right through the items to checkpoint_1 (x 28), then back left off the start of the ground.
    // Offline, so the death leads to the map; the respawn itself comes with the rewarded ad.
    const char* script = R"(
0   press right
330 release right
340 press left
)";
    LevelRun r = play("sandbox_items", script, {335, 760, 900}, "--set life_hero=3 --offline");
    ASSERT_EQ(r.exit_code, 0) << r.output;
    const json& at_checkpoint = r.dumps[0];
    EXPECT_EQ(dumped_behaviour(at_checkpoint, "checkpoint_1", "Sc_checkpoint")["statCheckpoint"], true);
    EXPECT_EQ(hero_fields(at_checkpoint)["posLastCheckPoint"], json::array({28, 3.5}));
    EXPECT_EQ(logged(at_checkpoint, "Called update_pos_checkpoint: (28, 3.5)"), 1);

    const json& dead = r.dumps[1];
    EXPECT_EQ(hero_fields(dead)["statMati"], true);
    EXPECT_EQ(logged(dead, "Hero Mati Jatuh!!!"), 1);
    EXPECT_EQ(hero_fields(dead)["posLastCheckPoint"], json::array({28, 3.5}));
    // The extra life on the way was stored too.
    EXPECT_EQ(at_checkpoint["store"]["life_hero"], 4);
    EXPECT_EQ(dead["store"]["life_hero"], 3);
    EXPECT_EQ(scene_loads(r.end()), (std::vector<std::string>{"sandbox_items", "w1_select_levels"}));
}

}  // namespace
}  // namespace starhop::test
