// The five boss levels (w1_8 … w5_8) played headless: after the run-up of the level's route the hero
// lets the boss beat him, the continue dialog's video brings him back at the boss checkpoint with the
// arena as it was before the fight (the boss at its start with its hit points and its own reset
// state, the door open, the left bound back, the finish star raised again, no boss health and no
// boss music), and walking in again starts the fight afresh.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "support/headless.h"
#include "support/routes.h"

namespace starhop::test {
namespace {

using nlohmann::json;

struct Vec {
    double x, y;
};

struct BossLevel {
    const char* scene;
    int world;
    const char* boss;  // the boss object
    const char* cls;   // its behaviour
    int darahBoss;     // its hit points at the start of a fight
    // The route's frames up to here bring the hero through the door (in w4_8 a step further, into
    // the fight trigger); then `die` (after those frames, maybe nothing) lets the boss beat him.
    int runUp;
    const char* die;
    int fighting;    // the fight is on, the hero still alive
    int dead;        // he is dead, the continue dialog up: the video is watched 5 frames later
    Vec checkpoint;  // the boss checkpoint, where he comes back
    double viewY;    // the middle of the band the arena is in: the view's height there
    Vec bossStart;   // where the level places the boss (a walker stands a little lower, on the floor)
    // What the boss's own reset puts back, as dumped fields, and parts of the arena on or off.
    std::vector<std::pair<const char*, json>> resetFields;
    std::vector<std::pair<const char*, bool>> resetActive;
    const char* restState;  // its animation state before a fight; nullptr: the level does not say
};

void PrintTo(const BossLevel& l, std::ostream* os) {
    *os << l.scene;
}

// After `dead`: the video, then the restart (`kBackAfter` frames after the death check, the hero
// standing at the checkpoint); a walk right from `kWalkAfter`, through the door, which has shut
// again and started the fight by `kAgainAfter`.
constexpr int kWatchAfter = 5, kBackAfter = 185, kWalkAfter = 205, kAgainAfter = 455;

const BossLevel kLevels[] = {
    // Standing where the door froze him, the hero is slashed three times.
    {.scene = "w1_8",
     .world = 1,
     .boss = "boss_sunGod",
     .cls = "Sc_boss_sungod",
     .darahBoss = 5,
     .runUp = 360,
     .die = "",
     .fighting = 1000,
     .dead = 1195,
     .checkpoint = {13.5, 2.5},
     .viewY = 6,
     .bossStart = {27, 2.5},
     .resetFields = {{"banyakSlash", 3}},
     .resetActive = {{"boss_sunGod/body_fire", true}},
     .restState = nullptr},
    // He walks on into the lucifer's charges; by then it has lit the river.
    {.scene = "w2_8",
     .world = 2,
     .boss = "boss_lucifer",
     .cls = "Sc_boss_lucifer",
     .darahBoss = 3,
     .runUp = 360,
     .die = "420 press right",
     .fighting = 755,
     .dead = 950,
     .checkpoint = {13.5, -2.75},
     .viewY = 0.75,
     .bossStart = {30, -2},
     .resetFields = {{"listrikNyala", false},
                     {"jmlSerangFire", 3},
                     {"statGerak1", "terbang keatas"},
                     {"batasAtasTerbang", 0}},
     .resetActive = {{"lightning_river", false}},
     .restState = "boss_lucifer_idle"},
    // He walks on to the right wall, where her rushes beat him (a bounce off her lands one stomp);
    // she grows spikes after his death, and they are still out when the restart comes.
    {.scene = "w3_8",
     .world = 3,
     .boss = "boss_iceQueen",
     .cls = "Sc_boss_iceQueen",
     .darahBoss = 3,
     .runUp = 360,
     .die = "420 press right",
     .fighting = 1105,
     .dead = 1300,
     .checkpoint = {13.5, 2.5},
     .viewY = 6,
     .bossStart = {30, 5},
     // jmlSerangEs: filled by her ram before his death, and a reset leaves it.
     .resetFields =
         {{"delayMulai", 200}, {"delaySerang", 100}, {"statReposition", false}, {"jmlSerangEs", 3}},
     .resetActive = {{"boss_iceQueen/par_aura", true}},
     .restState = "boss_iceQueen_idle"},
    // The door has no boss: the run-up ends with the step into the fight trigger inside it, and
    // walking in again after the restart passes it once more.
    {.scene = "w4_8",
     .world = 4,
     .boss = "boss_punchbox",
     .cls = "Sc_boss_punchbox",
     .darahBoss = 3,
     .runUp = 450,
     .die = "600 press right",
     .fighting = 1215,
     .dead = 1410,
     .checkpoint = {13.5, 2.5},
     .viewY = 6,
     .bossStart = {28, 3.4},
     .resetFields = {{"batasSerang", 3}, {"delayPusing", 200}, {"statBossInAction", false}},
     .resetActive = {{"boss_punchbox/handcollider", true}},
     .restState = "boss_punchBox_idle"},
    // The level starts in the hall under the keep: the run-up goes through the cave door up into the
    // keep and to the boss door. Standing there, he is beaten by its dashes (a bounce off it lands
    // one stomp); the restart is in the keep, not the hall, and the view stays in the keep's band.
    {.scene = "w5_8",
     .world = 5,
     .boss = "boss_shadow",
     .cls = "Sc_boss_shadow",
     .darahBoss = 3,
     .runUp = 700,
     .die = "",
     .fighting = 1685,
     .dead = 1880,
     .checkpoint = {13.5, 16.5},
     .viewY = 20,
     .bossStart = {30, 17.3},
     .resetFields = {{"statPusing", false}, {"speedAttack", 15}},
     .resetActive = {{"boss_shadow/FireBall3", true}},
     .restState = "boss_shadow_idle"},
};

std::string progress(int world) {
    const std::string w = std::to_string(world);
    return " --set world_active=" + w + " --set level_active_w" + w +
           "=8 --set life_hero=5 --set world1_open=1" + " --set world1_items=1 --set world" + w +
           "_open=1 --set world" + w + "_items=1" + " --set total_star_coins=0 --set sound=1 --set 'world" +
           w + "_stars" + w + "_8=\"000\"'";
}

// The route's first frames, up to `last`.
std::string run_up(const std::string& scene, int last) {
    std::string out;
    for (const RouteEvent& e : route_events(read_route(scene)))
        if (e.frame <= last)
            out += std::to_string(e.frame) + " " + e.verb + (e.arg.empty() ? "" : " " + e.arg) + "\n";
    return out;
}

int objects_named(const json& dump, const std::string& name) {
    int n = 0;
    for (const auto& o : dump["objects"])
        n += o["name"] == name;
    return n;
}

class BossRestartTest : public ::testing::TestWithParam<BossLevel> {
  protected:
    ScratchDir dir{"boss_restart"};
};

TEST_P(BossRestartTest, ADeathInTheFightRestartsFromTheBossCheckpointWithTheArenaAsBeforeTheFight) {
    const BossLevel& l = GetParam();
    const int back = l.dead + kBackAfter, again = l.dead + kAgainAfter;
    const std::string script = run_up(l.scene, l.runUp) + l.die + "\n" + std::to_string(l.dead) +
                               " release right\n" + std::to_string(l.dead + kWatchAfter) +
                               " click btnWatchAds\n" + std::to_string(l.dead + kWalkAfter) +
                               " press right\n";
    SceneRun run = play_scene(std::string("--scene ") + l.scene + progress(l.world), script,
                              {l.fighting, l.dead, back, again}, dir);
    ASSERT_EQ(run.result.exit_code, 0) << run.result.output;

    const json& fighting = run.at(l.fighting);
    EXPECT_EQ(dumped_behaviour(fighting, l.boss, l.cls)["stat_mulai_fight"], true);
    EXPECT_EQ(dumped_behaviour(fighting, "boss_door_parent", "Sc_bossdoor")["isClose"], true);
    const double starUp = dumped_object(fighting, "parent_star_finish")["position"][1].get<double>();

    const json& dead = run.at(l.dead);
    EXPECT_EQ(dumped_behaviour(dead, "hero", "Sc_hero")["statMati"], true);
    EXPECT_EQ(dead["store"]["life_hero"], 4);

    const json& b = run.at(back);
    const json& hero = dumped_object(b, "hero");
    EXPECT_EQ(hero["behaviours"]["Sc_hero"]["statMati"], false);
    EXPECT_NEAR(hero["position"][0].get<double>(), l.checkpoint.x, 1e-3) << "at the boss checkpoint";
    EXPECT_NEAR(hero["position"][1].get<double>(), l.checkpoint.y, 0.01);
    EXPECT_NEAR(dumped_object(b, "Main Camera")["position"][1].get<double>(), l.viewY, 1e-3)
        << "the view on the arena's band";
    const json& boss = dumped_behaviour(b, l.boss, l.cls);
    EXPECT_EQ(boss["stat_mulai_fight"], false);
    EXPECT_EQ(boss["statMati"], false);
    EXPECT_EQ(boss["darahBoss"], l.darahBoss);
    for (const auto& [field, value] : l.resetFields)
        EXPECT_EQ(boss[field], value) << field;
    for (const auto& [path, active] : l.resetActive)
        EXPECT_EQ(dumped_object(b, path)["active"], active) << path;
    const json& bossObj = dumped_object(b, l.boss);
    EXPECT_NEAR(bossObj["position"][0].get<double>(), l.bossStart.x, 1e-3) << "back at its start";
    EXPECT_NEAR(bossObj["position"][1].get<double>(), l.bossStart.y, 0.15);
    EXPECT_EQ(bossObj["sprite"]["visible"], true);
    if (l.restState) {
        EXPECT_EQ(bossObj["anim"]["state"], l.restState);
    }
    EXPECT_EQ(dumped_behaviour(b, "boss_door_parent", "Sc_bossdoor")["isClose"], false);
    EXPECT_EQ(objects_named(b, "boss_door_segment"), 0) << "the door is open";
    EXPECT_NEAR(dumped_object(b, "batas_kiri")["position"][0].get<double>(), 0, 1e-4);
    EXPECT_NEAR(dumped_object(b, "parent_star_finish")["position"][1].get<double>(), starUp + 20, 1e-4)
        << "the star 20 further up";
    EXPECT_EQ(dumped_object(b, "cvs_ui/hpBoss")["active"], false);
    EXPECT_EQ(sound_frames(b, b, "clipMusicBoss").size(), 1u) << "no boss music until the door shuts again";

    const json& a = run.at(again);
    EXPECT_EQ(dumped_behaviour(a, "boss_door_parent", "Sc_bossdoor")["isClose"], true);
    EXPECT_EQ(dumped_behaviour(a, l.boss, l.cls)["stat_mulai_fight"], true);
    EXPECT_EQ(dumped_object(a, "cvs_ui/hpBoss")["active"], true);
    std::vector<int> boss_music = sound_frames(a, a, "clipMusicBoss");
    ASSERT_EQ(boss_music.size(), 2u);
    EXPECT_GT(boss_music[1], back);
}

INSTANTIATE_TEST_SUITE_P(BossLevels, BossRestartTest, ::testing::ValuesIn(kLevels),
                         [](const ::testing::TestParamInfo<BossLevel>& i) {
                             return std::string(i.param.scene);
                         });

}  // namespace
}  // namespace starhop::test
