// The shooters' sandbox through the headless runner, played as a player would.
//
// The route: the ice shooter walking towards the hero's start sees it and shoots; the hero jumps
// over the ice, stomps the shooter with a tapped jump and, bouncing in place, twice more, which
// kills it. On to the standing shooter: over its yellow ice, a stomp, which turns it around to
// shoot after the hero, and a jump straight up that comes down on that ice and knocks it out of
// the air. Not a hit taken.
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
constexpr int kSquashed = 250;   // the third stomp, bouncing in place
constexpr int kHidden = 300;
constexpr int kYellowIce = 410;  // the standing shooter's ice coming
constexpr int kOverIt = 430;
constexpr int kStayStomped = 490;
constexpr int kIceStomped = 685;  // the hero came down on the ice that followed it
constexpr int kIceDropped = 700;
constexpr int kRouteEnd = 760;

constexpr const char* kRoute = R"(
0    press right
70   down btnJump      # a held jump over the ice coming this way
82   up btnJump
121  tap space         # a tapped one onto the shooter
146  release right     # bounce in place: two more stomps
310  press right
414  down btnJump      # over the standing shooter's ice
422  up btnJump
457  tap space         # onto the standing shooter, and on over it
648  tap space         # straight up, and down on the ice that follows
650  release right
)";

// Frames of the stand.
constexpr int kEarly = 100;
constexpr int kSnek2Up = 300;  // the hole snake rises on frame 200
constexpr int kStillUp = 399;  // the pipe snake is up 400 frames
constexpr int kDucked = 402;
constexpr int kStandEnd = 450;
constexpr float kMalStart = 80;  // where the weapon thrower stands in the level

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
        route_ = new SceneRun(
            play_scene(kArgs, kRoute,
                       {kIceFlying, kOverTheIce, kLanded, kStomped, kBlinkOver, kSquashed, kHidden,
                        kYellowIce, kOverIt, kStayStomped, kIceStomped, kIceDropped, kRouteEnd},
                       *dir_));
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

TEST_F(ShootersSandboxTest, AStompTakesAHitPointAndBlinksItForTwentyFramesAndTheThirdKillsIt) {
    EXPECT_EQ(blu(route(kLanded))["darahMusuh"], 3);
    EXPECT_EQ(blu(route(kStomped))["darahMusuh"], 2);
    EXPECT_FLOAT_EQ(object(route(kStomped), "blu_patrol")["sprite"]["alpha"].get<float>(), 0.5f);
    EXPECT_FLOAT_EQ(object(route(kBlinkOver), "blu_patrol")["sprite"]["alpha"].get<float>(), 1);

    const json& dead = object(route(kSquashed), "blu_patrol");
    EXPECT_TRUE(dead["anim"]["isDie"].get<bool>());
    EXPECT_EQ(dead["colliders"][0]["enabled"], false);
    EXPECT_EQ(dead["body"]["type"], "kinematic");
    EXPECT_EQ(dead["sprite"]["visible"], true) << "seen dead for a moment";
    EXPECT_EQ(object(route(kHidden), "blu_patrol")["sprite"]["visible"], false);
    EXPECT_EQ(log_count(route(kHidden), "blue matiiiii!!!"), 1);
}

TEST_F(ShootersSandboxTest, TheStandingShooterShootsYellowIceAndTurnsToShootAfterAHeroThatStompedIt) {
    std::vector<const json*> coming;
    for (const json* s : named(route(kYellowIce), "ice_bullet"))
        if ((*s)["sprite"]["color"] == json::array({1, 1, 0, 1})) coming.push_back(s);
    ASSERT_EQ(coming.size(), 1u);
    float x = x_of(*coming[0]);
    EXPECT_LT(x, x_of(object(route(kYellowIce), "blu_stay")));
    EXPECT_GT(x, x_of(object(route(kYellowIce), "hero")));
    EXPECT_GT(object(route(kOverIt), "hero")["position"][1].get<float>(), 2) << "over it";

    const json& stay = object(route(kStayStomped), "blu_stay");
    EXPECT_EQ(stay["behaviours"]["Sc_musuh_blu"]["darahMusuh"], 2);
    EXPECT_FLOAT_EQ(stay["sprite"]["alpha"].get<float>(), 0.5f);
    EXPECT_NEAR(stay["euler"][1].get<float>(), 180, 1e-3f) << "turned to the hero, now on its right";
    EXPECT_NEAR(x_of(stay), x_of(object(route(kYellowIce), "blu_stay")), 0.1f) << "it never walks";
}

TEST_F(ShootersSandboxTest, AStompKnocksTheIceOutOfTheAirAndItDropsHarmless) {
    EXPECT_EQ(log_count(route(kIceStomped), "Bullet ice Kena Injak"), 1);
    const json* down = nullptr;
    for (const json* s : named(route(kIceStomped), "ice_bullet"))
        if (s->at("behaviours")["Sc_ice_bullet"]["statMati"].get<bool>()) down = s;
    ASSERT_NE(down, nullptr);
    EXPECT_FALSE(down->contains("colliders")) << "its collider is gone";
    EXPECT_EQ((*down)["body"]["type"], "dynamic");
    float x = x_of(*down), y = (*down)["position"][1].get<float>();
    const json* later = nullptr;
    for (const json* s : named(route(kIceDropped), "ice_bullet"))
        if (s->at("behaviours")["Sc_ice_bullet"]["statMati"].get<bool>()) later = s;
    ASSERT_NE(later, nullptr);
    EXPECT_NEAR(x_of(*later), x, 1e-3f) << "straight down";
    EXPECT_LT((*later)["position"][1].get<float>(), y - 1);
    EXPECT_EQ(log_count(route(kRouteEnd), "Hero Get Hit"), 0) << "not a hit taken on the whole route";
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
    EXPECT_GE(lo, kMalStart - 3);
    EXPECT_LE(hi, kMalStart + 3);
    EXPECT_LT(lo, kMalStart - 1);
    EXPECT_GT(hi, kMalStart + 1);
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
