// The walkers' sandbox through the headless runner, played as a player would.
//
// The route: a jump onto the shell enemy walking towards the hero pulls it into its shell; the
// hero steps back and walks into the resting shell from its left, which kicks it right; it runs
// through the row of three crabs (each one flung) into the wall, bounces back with the wall sound
// and stops when it hurts the hero. The blinking hero walks through the resting shell, jumps the
// wall and waits; the charger wakes, patrols, sees the hero, winds up and charges, and three
// stomps while it charges (the third on its next charge) beat it.
//
// Standing still: the splitter bounces in its pen, the rolling stone waits at its start point, and
// the enemies far from the hero stand where they were placed.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/headless.h"

namespace starhop::test {
namespace {

using nlohmann::json;

constexpr const char* kArgs = "--scene sandbox_walkers --set sound=1 --set life_hero=5";

// Frames of the route.
constexpr int kShelled = 62;    // the stomp has pulled the shell enemy into its shell
constexpr int kKicked = 172;    // walked into from its left: it runs right
constexpr int kRowDown = 240;   // the three crabs are flung
constexpr int kBounced = 285;   // back from the wall
constexpr int kStopped = 400;   // it hurt the hero and rests
constexpr int kCharging = 880;  // the charger charges at the waiting hero
constexpr int kRouteEnd = 1400;

constexpr const char* kRoute = R"(
0    press right
28   press space       # onto the shell enemy coming this way
32   release space
58   release right     # back to its left during the bounce
58   press left
84   release left
150  press right       # walk into the resting shell
175  release right     # and wait: it comes back from the wall
400  press right       # through the shell while blinking
640  press space       # a held jump over the wall
656  release space
745  release right     # wait for the charger
850  press space       # first stomp, on its charge
854  release space
932  press space       # second, on the same charge after the blink
936  release space
1302 press space       # third, on its next charge
1306 release space
)";

constexpr int kStandEnd = 600;

const json& object(const json& d, const std::string& name) {
    return dumped_object(d, name);
}
const json& fields(const json& d, const std::string& name, const std::string& cls) {
    return object(d, name)["behaviours"][cls];
}
const json& shell(const json& d) {
    return fields(d, "bun", "Sc_musuh_bun");
}
int hero_health(const json& d) {
    return fields(d, "hero", "Sc_hero")["darahHero"].get<int>();
}
float x_of(const json& d, const std::string& name) {
    return object(d, name)["position"][0].get<float>();
}
bool has_object(const json& d, const std::string& name) {
    for (const auto& o : d["objects"])
        if (o["name"] == name) return true;
    return false;
}
int log_count(const json& d, const std::string& line) {
    int n = 0;
    for (const auto& l : d["log"])
        n += l == line;
    return n;
}
std::vector<int> sounds_between(const json& end, const std::string& clip_field, int from, int to) {
    std::vector<int> out;
    for (int f : sound_frames(end, end, clip_field))
        if (f >= from && f < to) out.push_back(f);
    return out;
}

class WalkersSandboxTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir_ = new ScratchDir("walkers_sandbox");
        route_ = new SceneRun(play_scene(
            kArgs, kRoute, {kShelled, kKicked, kRowDown, kBounced, kStopped, kCharging, kRouteEnd}, *dir_));
        ScratchDir stand_dir("walkers_sandbox_stand");
        stand_ = new SceneRun(play_scene(kArgs, "", {1, kStandEnd}, stand_dir));
    }
    static void TearDownTestSuite() {
        delete route_;
        delete stand_;
        delete dir_;
        route_ = stand_ = nullptr;
        dir_ = nullptr;
    }
    void SetUp() override {
        ASSERT_EQ(route_->result.exit_code, 0) << route_->result.output;
        ASSERT_EQ(stand_->result.exit_code, 0) << stand_->result.output;
    }
    static const json& route(int frame) { return route_->at(frame); }
    static const json& stand(int frame) { return stand_->at(frame); }

    static inline ScratchDir* dir_ = nullptr;
    static inline SceneRun* route_ = nullptr;
    static inline SceneRun* stand_ = nullptr;
};

TEST_F(WalkersSandboxTest, AStompPullsTheShellEnemyIntoItsShell) {
    const json& d = route(kShelled);
    EXPECT_TRUE(object(d, "bun")["anim"]["isDie"].get<bool>());
    EXPECT_FALSE(shell(d)["bunSpin"].get<bool>());
    EXPECT_EQ(object(d, "bun")["sprite"]["visible"], false);
    EXPECT_EQ(object(d, "bun/ball_bun")["sprite"]["visible"], true);
    EXPECT_EQ(hero_health(d), 3);
}

TEST_F(WalkersSandboxTest, WalkedIntoFromItsLeftTheShellRunsRightThroughTheRowOfCrabs) {
    const json& kicked = route(kKicked);
    EXPECT_TRUE(shell(kicked)["bunSpin"].get<bool>());
    EXPECT_EQ(shell(kicked)["arahSpin"], "kiri");
    EXPECT_EQ(object(kicked, "bun")["euler"][1], 180);
    EXPECT_LT(x_of(kicked, "hero"), x_of(kicked, "bun")) << "the hero on its left";
    EXPECT_EQ(hero_health(kicked), 3) << "a resting shell does not hurt";

    const json& row = route(kRowDown);
    for (const char* crab : {"crab_1", "crab_2", "crab_3"}) {
        SCOPED_TRACE(crab);
        EXPECT_FALSE(fields(route(kKicked), crab, "Sc_musuh_crab")["matiMental"].get<bool>());
        EXPECT_TRUE(fields(row, crab, "Sc_musuh_crab")["matiMental"].get<bool>());
        EXPECT_FLOAT_EQ(object(row, crab)["sprite"]["alpha"].get<float>(), 0.8f);
        EXPECT_EQ(log_count(route(kRouteEnd), std::string("kena musuh saat spin") + crab), 1);
    }
    EXPECT_TRUE(shell(row)["bunSpin"].get<bool>()) << "it runs on";
    EXPECT_GT(x_of(row, "bun"), x_of(row, "crab_3"));

    const json& end = route(kRouteEnd);
    EXPECT_EQ(sounds_between(end, "clipMusuhKenaSeruduk", 0, kBounced).size(), 1u) << "one kick";
    EXPECT_EQ(sounds_between(end, "clipMusuhKenaInjak", kKicked, kRowDown).size(), 3u) << "one per crab";
}

TEST_F(WalkersSandboxTest, TheShellBouncesOffTheWallAndStopsWhenItHurtsTheHero) {
    const json& back = route(kBounced);
    EXPECT_TRUE(shell(back)["bunSpin"].get<bool>());
    EXPECT_EQ(object(back, "bun")["euler"][1], 0) << "running left again";
    EXPECT_EQ(sounds_between(route(kRouteEnd), "clipMusuhKenaTembok", kRowDown, kBounced).size(), 1u);

    const json& d = route(kStopped);
    EXPECT_EQ(hero_health(d), 2);
    EXPECT_EQ(log_count(d, "Hero Get Hit LEFT : 1"), 1) << "the shell on the hero's right";
    EXPECT_FALSE(shell(d)["bunSpin"].get<bool>());
    EXPECT_TRUE(object(d, "bun")["anim"]["isDie"].get<bool>()) << "a resting shell again";
    EXPECT_FLOAT_EQ(shell(d)["speed"].get<float>(), 0);
}

TEST_F(WalkersSandboxTest, ThreeStompsWhileItChargesBeatTheCharger) {
    const json& charging = route(kCharging);
    EXPECT_EQ(fields(charging, "oxy", "Sc_musuh_oxy")["stat"], "maju_serang");
    EXPECT_FLOAT_EQ(fields(charging, "oxy", "Sc_musuh_oxy")["speed"].get<float>(), 8);

    const json& end = route(kRouteEnd);
    EXPECT_EQ(log_count(end, "Hero Detected"), 3) << "seen for each charge";
    EXPECT_EQ(log_count(end, "Musuh Oxy Kena Injak"), 3);
    EXPECT_EQ(sounds_between(end, "clipMusuhKenaInjak", kStopped, kRouteEnd).size(), 3u);
    EXPECT_FALSE(has_object(end, "oxy")) << "destroyed after the third";
    EXPECT_EQ(hero_health(end), 2) << "never hurt by the charger";
}

TEST_F(WalkersSandboxTest, StandingStillTheSplitterBouncesAndTheFarOnesWait) {
    const json& start = stand(1);
    const json& end = stand(kStandEnd);
    for (const char* far : {"oxy", "oni", "kuppa", "crab_4", "batu_duri"}) {
        SCOPED_TRACE(far);
        EXPECT_NEAR(x_of(end, far), x_of(start, far), 1e-3f) << "the hero is far: it waits";
    }
    EXPECT_EQ(fields(end, "oxy", "Sc_musuh_oxy")["stat"], "idle");
    EXPECT_FALSE(fields(end, "oni", "Sc_musuh_oni")["mulaiGerak"].get<bool>());
    // The splitter is never dormant: it bounces in its pen all the time.
    EXPECT_TRUE(fields(end, "pop", "Sc_musuh_pop")["statJump"].get<bool>());
    EXPECT_GT(x_of(end, "pop"), 104);
    EXPECT_LT(x_of(end, "pop"), 124);
}

}  // namespace
}  // namespace starhop::test
