// The traps sandbox through the headless runner, played as a player would: onto the spring and
// launched; a landing on the spikes (one point of health); into the quicksand, sinking, and out
// with jump presses; a held jump over the ice spikes; waiting for the crusher to drop and rise, and
// under it; under the drill while it is home; through door A to door B behind the wall, and through
// the one-way pair, which vanishes in smoke.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/headless.h"
#include "support/logged.h"

namespace starhop::test {
namespace {

using nlohmann::json;

constexpr const char* kArgs = "--scene sandbox_traps --set life_hero=5 --set sound=1";

constexpr int kLaunched = 72;      // just off the spring
constexpr int kOnSpikes = 160;     // standing on the bed of spikes, hurt once
constexpr int kSinking = 440;      // in the quicksand, against its far side
constexpr int kSunk = 470;         // 30 frames later
constexpr int kOut = 530;          // jumped out, walking on
constexpr int kPastIce = 600;      // landed beyond the ice spikes
constexpr int kCrusherDown = 700;  // waiting: the crusher lies on the ground, the drill has struck
constexpr int kPastDrill = 950;    // under both, unhurt
constexpr int kEntering = 1100;    // walking into door A
constexpr int kThrough = 1250;     // out at door B, the pair usable again
constexpr int kOneWayGone = 1490;  // out at door D; C and D gone in smoke
constexpr int kSmokeGone = 1570;   // a second later
constexpr int kRouteEnd = 1600;

constexpr const char* kRoute = R"(
0    press right
30   tap space          # onto the spring
52   release right      # and stay on it
72   press right        # launched: on to the right
126  tap space          # onto the spikes
480  tap space          # stuck against the quicksand's far side: jump out
484  tap space
488  tap space
492  tap space
539  press space        # a held jump over the ice spikes
555  release space
622  release right      # within reach of the crusher: it drops in front
800  press right        # it has risen: under it, and under the drill while it is home
1004 release right      # at door A
1030 press up
1060 release up
1230 press right        # out of door B, on to door C
1284 release right
1300 press up
1320 release up
)";

const json& hero(const json& d) {
    return dumped_object(d, "hero");
}
float x_of(const json& o) {
    return o["position"][0].get<float>();
}
float y_of(const json& o) {
    return o["position"][1].get<float>();
}
int health(const json& d) {
    return dumped_behaviour(d, "hero", "Sc_hero")["darahHero"].get<int>();
}
int count_named(const json& d, const std::string& name) {
    int n = 0;
    for (const auto& o : d["objects"])
        n += o.value("name", "") == name;
    return n;
}

class TrapsSandboxTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir_ = new ScratchDir("traps_sandbox");
        route_ =
            new SceneRun(play_scene(kArgs, kRoute,
                                    {kLaunched, kOnSpikes, kSinking, kSunk, kOut, kPastIce, kCrusherDown,
                                     kPastDrill, kEntering, kThrough, kOneWayGone, kSmokeGone, kRouteEnd},
                                    *dir_));
    }
    static void TearDownTestSuite() {
        delete route_;
        delete dir_;
        route_ = nullptr;
        dir_ = nullptr;
    }
    void SetUp() override { ASSERT_EQ(route_->result.exit_code, 0) << route_->result.output; }

    static const json& at(int frame) { return route_->at(frame); }

    static inline ScratchDir* dir_ = nullptr;
    static inline SceneRun* route_ = nullptr;
};

TEST_F(TrapsSandboxTest, TheSpringLaunchesTheHeroAtItsStrongest) {
    const json& end = at(kRouteEnd);
    EXPECT_EQ(sound_frames(end, end, "clipSpringPer").size(), 1u);
    // It stood on the spring for the whole press: the power grew far past the cap of 28.
    ASSERT_EQ(logged_starting(end["log"].get<std::vector<std::string>>(), "powerBounce:").size(), 1u);
    const json& h = hero(at(kLaunched));
    // Launched in frame 69; two physics steps of gravity (8 x 9.81 / 50 each) since.
    EXPECT_EQ(sound_frames(end, end, "clipSpringPer"), std::vector<int>{69});
    EXPECT_NEAR(h["body"]["velocity"][1].get<float>(), 28 - 2 * 8 * 9.81f / 50, 0.01f);
    EXPECT_NEAR(x_of(h), 7.2f, 0.1f) << "straight up";
}

TEST_F(TrapsSandboxTest, TheSpikesCostOnePointOfHealth) {
    EXPECT_EQ(health(at(kLaunched)), 3);
    EXPECT_EQ(health(at(kOnSpikes)), 2);
    EXPECT_NEAR(y_of(hero(at(kOnSpikes))), 3, 0.02f) << "standing on them, half a unit up";
    EXPECT_EQ(health(at(kPastIce)), 2);
}

TEST_F(TrapsSandboxTest, TheQuicksandHoldsTheHeroSinkingUntilItJumpsOut) {
    const json& sinking = dumped_behaviour(at(kSinking), "pasir_1", "Sc_pasir_hisap");
    const json& sunk = dumped_behaviour(at(kSunk), "pasir_1", "Sc_pasir_hisap");
    ASSERT_TRUE(sinking["heroInSand"].get<bool>());
    ASSERT_TRUE(sunk["heroInSand"].get<bool>());
    EXPECT_NEAR(sinking["sandSurface"].get<float>() - sunk["sandSurface"].get<float>(), 30 * 0.007f, 1e-3)
        << "0.7/100 a frame";
    EXPECT_NEAR(y_of(hero(at(kSunk))), sunk["sandSurface"].get<float>(), 1e-3);
    EXPECT_LT(y_of(hero(at(kSunk))), 2.5f) << "below the ground beside it";
    EXPECT_EQ(hero(at(kSunk))["body"]["gravity_scale"], 0);

    const json& out = at(kOut);
    EXPECT_FALSE(dumped_behaviour(out, "pasir_1", "Sc_pasir_hisap")["heroInSand"].get<bool>());
    EXPECT_GT(x_of(hero(out)), 40);
    EXPECT_NEAR(y_of(hero(out)), 2.5f, 0.01f);
    EXPECT_EQ(hero(out)["body"]["gravity_scale"], 8) << "its own gravity back";
}

TEST_F(TrapsSandboxTest, TheCrusherAndTheDrillStrikeInFrontAndAreHomeWhenTheHeroPasses) {
    const json& waiting = at(kCrusherDown);
    EXPECT_LT(y_of(dumped_object(waiting, "crusher_1")), 3) << "on the ground";
    EXPECT_TRUE(dumped_behaviour(waiting, "crusher_1", "Sc_mac")["onGround"].get<bool>());
    EXPECT_NEAR(y_of(dumped_object(waiting, "drill_1")), 2, 0.3f) << "the drill's tip at the ground";
    EXPECT_LT(x_of(hero(waiting)), 52.1f - 0.35f) << "clear of the crusher";

    const json& past = at(kPastDrill);
    EXPECT_GT(x_of(hero(past)), 62);
    EXPECT_EQ(health(past), 2);
    EXPECT_NEAR(y_of(dumped_object(past, "crusher_1")), 8, 0.01f) << "home again";
    EXPECT_NEAR(y_of(dumped_object(past, "drill_1")), 10, 0.15f);
    EXPECT_EQ(dumped_behaviour(past, "drill_1", "Sc_skew_rotate")["isMuncul"], 0);
    int drills = 0, crashes = 0;
    for (const auto& s : at(kRouteEnd)["sounds"]) {
        if (s["object"] != "drill_1") continue;
        drills += s["clip"] == "drill";
        crashes += s["clip"] == "drill_hit";
    }
    EXPECT_GE(drills, 2);
    EXPECT_EQ(drills, crashes);
}

TEST_F(TrapsSandboxTest, DoorATakesTheHeroThroughTheWallToDoorB) {
    const json& in = at(kEntering);
    EXPECT_EQ(x_of(hero(in)), 68) << "in front of door A";
    EXPECT_TRUE(hero(in)["anim"]["isMasuk"].get<bool>());
    EXPECT_EQ(count_named(in, "cvs_transisi_pintu"), 1);
    EXPECT_FALSE(dumped_behaviour(in, "pintu_a", "Sc_pintu_cave")["statPintuActive"].get<bool>());
    EXPECT_FALSE(dumped_behaviour(in, "pintu_b", "Sc_pintu_cave")["statPintuActive"].get<bool>());

    const json& through = at(kThrough);
    EXPECT_GT(x_of(hero(through)), 77) << "out of door B and walking on";
    EXPECT_FALSE(hero(through)["anim"]["isMasuk"].get<bool>());
    EXPECT_EQ(count_named(through, "cvs_transisi_pintu"), 0);
    EXPECT_TRUE(dumped_behaviour(through, "pintu_a", "Sc_pintu_cave")["statPintuActive"].get<bool>());
    EXPECT_TRUE(dumped_behaviour(through, "pintu_b", "Sc_pintu_cave")["statPintuActive"].get<bool>());
    EXPECT_EQ(count_named(through, "pintu_cave"), 0) << "the doors keep their map names";
}

TEST_F(TrapsSandboxTest, TheOneWayPairVanishesInSmokeBehindTheHero) {
    const json& gone = at(kOneWayGone);
    EXPECT_EQ(x_of(hero(gone)), 92);
    EXPECT_EQ(count_named(gone, "pintu_c"), 0);
    EXPECT_EQ(count_named(gone, "pintu_d"), 0);
    EXPECT_EQ(count_named(gone, "pintu_a"), 1);
    EXPECT_EQ(count_named(gone, "fx_smoke"), 2);
    EXPECT_EQ(count_named(at(kSmokeGone), "fx_smoke"), 0);
    const json& end = at(kRouteEnd);
    EXPECT_EQ(sound_frames(end, end, "clipMasukPintu").size(), 2u);
    EXPECT_EQ(sound_frames(end, end, "clipSmokeBomb").size(), 2u);
    EXPECT_EQ(dumped_behaviour(end, "hero", "Sc_hero")["statMati"], false);
}

}  // namespace
}  // namespace starhop::test
