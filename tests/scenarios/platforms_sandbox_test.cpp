// The platform sandbox through the headless runner, played as a player would: under the one-way
// platform, a held jump up through it and a landing on its top; off its end, onto the waiting
// platform across the first pit, which starts 0.6 s later and carries the hero over (the hero is
// its riding area's child in the dump); and off at the far side, on foot again.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/headless.h"

namespace starhop::test {
namespace {

using nlohmann::json;

constexpr const char* kArgs = "--scene sandbox_platforms --set life_hero=5";

// The one-way platform: 3 wide at x = 9, its top at y = 4.5.
constexpr float kOneWayX = 9;
constexpr float kOneWayTop = 4.5f;
// The waiting platform starts at x = 16.5 and stops near 27.5.
constexpr float kRideStart = 16.5f;

constexpr int kPassing = 87;       // on the way up through the one-way platform
constexpr int kOnTop = 140;        // standing on it
constexpr int kStepsOn = 240;      // on the waiting platform, which has not started
constexpr int kWaiting = 262;      // still waiting: less than 0.6 s since the hero stepped on
constexpr int kRiding = 320;       // carried
constexpr int kRidingLater = 500;  // still carried
constexpr int kAcross = 660;       // off at the far side
constexpr int kRouteEnd = 700;

constexpr const char* kRoute = R"(
0   press right
72  release right      # under the middle of the one-way platform
80  down btnJump       # a held jump up through it
92  up btnJump
160 press right        # off its end, down to the ground and onto the waiting platform
250 release right
600 press right        # off at the far side
625 release right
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
float vy_of(const json& o) {
    return o["body"]["velocity"][1].get<float>();
}

class PlatformsSandboxTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir_ = new ScratchDir("platforms_sandbox");
        route_ = new SceneRun(play_scene(
            kArgs, kRoute, {kPassing, kOnTop, kStepsOn, kWaiting, kRiding, kRidingLater, kAcross, kRouteEnd},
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
    static const json& ride(int frame) { return dumped_object(at(frame), "platform_ride"); }

    static inline ScratchDir* dir_ = nullptr;
    static inline SceneRun* route_ = nullptr;
};

TEST_F(PlatformsSandboxTest, TheHeroJumpsUpThroughTheOneWayPlatformUnhinderedAndLandsOnIt) {
    const json& rising = hero(at(kPassing));
    EXPECT_NEAR(x_of(rising), kOneWayX, 0.5f);
    // Its feet still below the top, its head above: inside the platform, still at take-off speed.
    EXPECT_LT(y_of(rising) - 0.5f, kOneWayTop);
    EXPECT_GT(y_of(rising) + 0.5f, kOneWayTop);
    EXPECT_FLOAT_EQ(vy_of(rising), 20);

    const json& landed = hero(at(kOnTop));
    EXPECT_EQ(landed["path"], "hero");
    EXPECT_NEAR(x_of(landed), x_of(rising), 1e-3) << "no sideways push on the way";
    EXPECT_NEAR(y_of(landed), kOneWayTop + 0.5f, 0.02f) << "standing on its top";
    EXPECT_NEAR(vy_of(landed), 0, 0.01f);
}

TEST_F(PlatformsSandboxTest, TheWaitingPlatformCarriesTheHeroAsItsRidingAreasChild) {
    EXPECT_EQ(hero(at(kStepsOn))["path"], "platform_ride/detect_hero/hero");
    EXPECT_NEAR(x_of(ride(kStepsOn)), kRideStart, 1e-4);
    EXPECT_NEAR(x_of(ride(kWaiting)), kRideStart, 1e-4) << "it waits 0.6 s after the hero stepped on";
    for (int f : {kRiding, kRidingLater}) {
        SCOPED_TRACE(f);
        EXPECT_EQ(hero(at(f))["path"], "platform_ride/detect_hero/hero");
        EXPECT_GT(x_of(ride(f)), kRideStart + 1);
        EXPECT_NEAR(y_of(hero(at(f))), 2.5f, 0.01f);
    }
    // Standing still on it, the hero keeps its place on the platform: carried, not sliding.
    float on_it = x_of(hero(at(kRiding))) - x_of(ride(kRiding));
    EXPECT_NEAR(x_of(hero(at(kRidingLater))) - x_of(ride(kRidingLater)), on_it, 1e-3);
}

TEST_F(PlatformsSandboxTest, OffAtTheFarSideTheHeroIsOnItsOwnAgain) {
    const json& h = hero(at(kAcross));
    EXPECT_EQ(h["path"], "hero");
    EXPECT_GT(x_of(h), 29);
    EXPECT_LT(x_of(h), 31);
    EXPECT_NEAR(y_of(h), 2.5f, 0.01f);
    EXPECT_NEAR(x_of(ride(kAcross)), 27.5f, 0.1f) << "the platform stopped at its last waypoint";
    const json& end = at(kRouteEnd);
    EXPECT_EQ(hero(end)["behaviours"]["Sc_hero"]["statMati"], false);
    EXPECT_EQ(hero(end)["behaviours"]["Sc_hero"]["darahHero"], 3);
    EXPECT_NEAR(x_of(ride(kRouteEnd)), x_of(ride(kAcross)), 1e-4) << "and stays there";
}

}  // namespace
}  // namespace starhop::test
