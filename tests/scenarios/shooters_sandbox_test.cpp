// The shooters' sandbox through the headless runner, played as a player would.
//
// The route: the ice shooter walking towards the hero's start sees it and shoots; the hero jumps
// over the ice, lands, and stomps the shooter with a tapped jump, which takes a hit point and
// blinks it; turned to the hero, it shoots after it, and the standing shooter further on shoots
// yellow ice back.
//
// Standing still: the shooter's ice hurts the hero, the snakes pop up and duck on their timers, the
// weapon thrower paces about its start throwing clubs, the moving worm shoots at a hero beyond its
// chase band, and the cannon, with the hero far, never fires.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/headless.h"

namespace starhop::test {
namespace {

using nlohmann::json;

constexpr const char* kArgs = "--scene sandbox_shooters --set sound=1";

// Frames of the route.
constexpr int kIceFlying = 60;  // the first ice bullet is on its way to the hero
constexpr int kOverTheIce = 90;
constexpr int kLanded = 120;
constexpr int kStomped = 150;    // the tapped jump came down on the shooter
constexpr int kBlinkOver = 175;  // 20 frames later
constexpr int kRouteEnd = 250;

constexpr const char* kRoute = R"(
0    press right
70   down btnJump      # a held jump over the ice coming this way
82   up btnJump
121  tap space         # and a tapped one onto the shooter
)";

// Frames of the stand.
constexpr int kEarly = 100;
constexpr int kSnek2Up = 300;  // the hole snake rises on frame 200
constexpr int kStillUp = 399;  // the pipe snake is up 400 frames
constexpr int kDucked = 402;
constexpr int kStandEnd = 450;

const json& object(const json& d, const std::string& name) {
    return dumped_object(d, name);
}
const json& blu(const json& d) {
    return object(d, "blu_patrol")["behaviours"]["Sc_musuh_blu"];
}
float x_of(const json& o) {
    return o["position"][0].get<float>();
}
std::vector<const json*> named(const json& d, const std::string& name) {
    std::vector<const json*> out;
    for (const auto& o : d["objects"])
        if (o["name"] == name) out.push_back(&o);
    return out;
}
int log_count(const json& d, const std::string& prefix) {
    int n = 0;
    for (const auto& line : d["log"])
        n += line.get_ref<const std::string&>().rfind(prefix, 0) == 0;
    return n;
}

class ShootersSandboxTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir_ = new ScratchDir("shooters_sandbox");
        route_ = new SceneRun(play_scene(
            kArgs, kRoute, {kIceFlying, kOverTheIce, kLanded, kStomped, kBlinkOver, kRouteEnd}, *dir_));
        ScratchDir stand_dir("shooters_sandbox_stand");
        std::vector<int> at = {kEarly, kSnek2Up, kStillUp, kDucked};
        for (int f = 120; f < kStandEnd; f += 10)
            at.push_back(f);
        std::sort(at.begin(), at.end());
        at.push_back(kStandEnd);
        stand_ = new SceneRun(play_scene(kArgs, "", at, stand_dir));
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
    static const json& route(int f) { return route_->at(f); }
    static const json& stand(int f) { return stand_->at(f); }

    static inline ScratchDir* dir_ = nullptr;
    static inline SceneRun* route_ = nullptr;
    static inline SceneRun* stand_ = nullptr;
};

TEST_F(ShootersSandboxTest, TheShooterSeesTheHeroStopsAndShootsIceThatFliesStraightAtIt) {
    EXPECT_EQ(log_count(route(kIceFlying), "Hero Detected"), 1);
    EXPECT_EQ(blu(route(kIceFlying))["stat"], "fire");
    EXPECT_FALSE(object(route(kIceFlying), "blu_patrol")["anim"]["isWalk"].get<bool>()) << "it stopped";
    std::vector<const json*> a = named(route(kIceFlying), "ice_bullet");
    std::vector<const json*> b = named(route(kOverTheIce), "ice_bullet");
    ASSERT_EQ(a.size(), 1u);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_NEAR(x_of(*a[0]) - x_of(*b[0]), 6 * 30 / 60.0f, 1e-3f) << "left at 6 a second";
    EXPECT_EQ((*a[0])["position"][1], (*b[0])["position"][1]) << "level";
    EXPECT_EQ(log_count(route(kLanded), "Hero Get Hit"), 0) << "jumped over it";
}

TEST_F(ShootersSandboxTest, AStompTakesAHitPointAndBlinksItForTwentyFrames) {
    EXPECT_EQ(blu(route(kLanded))["darahMusuh"], 3);
    EXPECT_EQ(blu(route(kStomped))["darahMusuh"], 2);
    EXPECT_FLOAT_EQ(object(route(kStomped), "blu_patrol")["sprite"]["alpha"].get<float>(), 0.5f);
    EXPECT_FLOAT_EQ(object(route(kBlinkOver), "blu_patrol")["sprite"]["alpha"].get<float>(), 1);
    EXPECT_EQ(log_count(route(kRouteEnd), "Hero Get Hit"), 0) << "a stomp from above does not hurt";
}

TEST_F(ShootersSandboxTest, TurnedToTheHeroItShootsAfterItAndTheStandingOneShootsYellowIceBack) {
    const json& end = route(kRouteEnd);
    float hero_x = x_of(object(end, "hero"));
    float blu_x = x_of(object(end, "blu_patrol"));
    ASSERT_GT(hero_x, blu_x);
    EXPECT_NEAR(object(end, "blu_patrol")["euler"][1].get<float>(), 180, 1e-3f)
        << "facing right, to the hero";
    bool right_of_blu = false, yellow = false;
    for (const json* s : named(end, "ice_bullet")) {
        float x = x_of(*s);
        if (x > blu_x + 0.5f && x < hero_x) right_of_blu = true;
        if (x > hero_x && (*s)["sprite"]["color"] == json::array({1, 1, 0, 1})) yellow = true;
    }
    EXPECT_TRUE(right_of_blu) << "its ice follows the hero";
    EXPECT_TRUE(yellow) << "the standing shooter's ice, ahead of the hero";
}

TEST_F(ShootersSandboxTest, StandingStillTheIceHurtsTheHero) {
    EXPECT_GE(log_count(stand(kStandEnd), "Hero Get Hit LEFT"), 1) << "the ice came from the right";
    EXPECT_LT(object(stand(kStandEnd), "hero")["behaviours"]["Sc_hero"]["darahHero"].get<int>(), 3);
}

TEST_F(ShootersSandboxTest, TheSnakesPopUpAndDuckOnTheirTimers) {
    EXPECT_TRUE(object(stand(kEarly), "snek")["anim"]["isShow"].get<bool>());
    EXPECT_EQ(object(stand(kEarly), "snek/snake")["colliders"][0]["enabled"], true);
    EXPECT_TRUE(object(stand(kStillUp), "snek")["anim"]["isShow"].get<bool>());
    EXPECT_FALSE(object(stand(kDucked), "snek")["anim"]["isShow"].get<bool>()) << "up for 400 frames";
    EXPECT_EQ(object(stand(kDucked), "snek/snake")["colliders"][0]["enabled"], false);

    EXPECT_FALSE(object(stand(kEarly), "snek2")["anim"]["isShow"].get<bool>()) << "its first rise is at 200";
    EXPECT_TRUE(object(stand(kSnek2Up), "snek2")["anim"]["isShow"].get<bool>());
}

TEST_F(ShootersSandboxTest, TheWeaponThrowerPacesAboutItsStartThrowingClubs) {
    bool clubs = false;
    float lo = 1e9f, hi = -1e9f;
    for (const auto& [f, d] : stand_->dumps) {
        float x = x_of(object(d, "mal"));
        lo = std::min(lo, x);
        hi = std::max(hi, x);
        clubs = clubs || !named(d, "musuh_mallow_weapon").empty();
    }
    EXPECT_TRUE(clubs);
    // Two either side of its start, and a little more when a hop carries it past an end.
    EXPECT_GE(lo, 70 - 3.0f);
    EXPECT_LE(hi, 70 + 3.0f);
    EXPECT_LT(lo, 69);
    EXPECT_GT(hi, 71);
}

TEST_F(ShootersSandboxTest, TheMovingWormShootsAtAFarHeroAndTheCannonWaitsForOneInRange) {
    const json& d = stand(kEarly);
    std::vector<const json*> shots = named(d, "worm_bullet");
    ASSERT_FALSE(shots.empty());
    EXPECT_LT(x_of(*shots[0]), x_of(object(d, "worm_kejar"))) << "towards the hero, on the left";
    for (const auto& [f, dump] : stand_->dumps)
        EXPECT_TRUE(named(dump, "cannon_bullet").empty()) << "frame " << f;
}

}  // namespace
}  // namespace starhop::test
