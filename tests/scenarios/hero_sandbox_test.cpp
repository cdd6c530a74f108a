// The hero in the sandbox level, played through the headless runner as a player would: walk, a
// tapped jump onto a dummy and a second stomp from the bounce, a wall, a held jump over it, a jump
// over the crawl space (which crushes: see the damage scenarios), the hill and a slide down its
// steep side into a dummy.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/headless.h"

namespace starhop::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Frames of the script below.
constexpr int kWalked = 30;        // walking right from x = 3
constexpr int kSecondStomp = 125;  // both stomps are over
constexpr int kAtWall = 285;       // pressed against the wall
constexpr int kOverWall = 360;
constexpr int kSliding = 720;
constexpr int kEnd = 800;

// Right all along, except while bouncing in place on the first dummy and while sliding.
constexpr const char* kScript = R"(
0   press right
40  tap space          # a tapped jump onto musuh_1
64  release right      # bounce in place: the second stomp is part of the chain
125 press right
200 down btnJump       # a held jump over the strong dummy
215 up btnJump
290 down btnJump       # and over the wall, which a tap would not clear
310 up btnJump
352 down btnJump       # onto the slab over the crawl space
367 up btnJump
705 release right      # on the steep side of the hill
705 press down         # ask for a slide
715 release down
)";

class HeroSandboxTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir_ = new ScratchDir("hero_sandbox");
        SceneRun run = play_scene("--scene sandbox --set sound=1", kScript,
                                  {kWalked, kSecondStomp, kAtWall, kOverWall, kSliding, kEnd}, *dir_);
        output_ = run.result.output;
        exit_code_ = run.result.exit_code;
        dumps_ = run.dumps;
    }
    static void TearDownTestSuite() {
        delete dir_;
        dir_ = nullptr;
    }

    void SetUp() override { ASSERT_EQ(exit_code_, 0) << output_; }

    // The state after `frame` frames.
    static const json& dump(int frame = kEnd) { return dumps_.at(frame); }
    static const json& object(const json& d, const std::string& name) { return dumped_object(d, name); }
    static const json& hero(const json& d) { return object(d, "hero"); }
    static float x(const json& d) { return hero(d)["position"][0].get<float>(); }
    // Frames of the run at which the sound manager played the clip of its field `clip_field`.
    static std::vector<int> played(const json& d, const std::string& clip_field) {
        return sound_frames(d, d, clip_field);
    }

    static inline ScratchDir* dir_ = nullptr;
    static inline std::string output_;
    static inline int exit_code_ = -1;
    static inline std::map<int, json> dumps_;
};

TEST_F(HeroSandboxTest, WalksAtFiveUnitsPerSecond) {
    EXPECT_NEAR(x(dump(kWalked)), 3 + 5.0f * kWalked / 60, 0.02f);
    EXPECT_EQ(hero(dump(kWalked))["anim"]["isWalk"], true);
}

TEST_F(HeroSandboxTest, TwoStompsInOneChainScoreOneHundredThenTwoHundred) {
    const json& d = dump(kSecondStomp);
    std::vector<int> stomps = played(dump(), "clipMusuhKenaInjak");
    ASSERT_GE(stomps.size(), 2u);
    EXPECT_LT(stomps[1], kSecondStomp);
    EXPECT_GE(stomps[1] - stomps[0], 10) << "the cool-down";
    EXPECT_EQ(dumped_behaviour(d, "cvs_ui", "Sc_cvs_ui")["lastSkor"], 300);
    EXPECT_EQ(dumped_behaviour(d, "hero", "Sc_hero")["pointInjak"], 200);
    bool popup = false;
    for (const auto& o : d["objects"])
        popup = popup || o["name"] == "uipoint_musuh";
    EXPECT_TRUE(popup) << "the second pop-up is still rising";
    EXPECT_EQ(played(dump(), "clipJump"), (std::vector<int>{40, 200, 290, 352})) << "one sound per jump";
}

TEST_F(HeroSandboxTest, TheWallStopsTheWalkAndAHeldJumpClearsIt) {
    // The wall's face is at x = 20; the sensor stops the hero 0.7 before it.
    EXPECT_NEAR(x(dump(kAtWall)), 19.3f, 0.1f);
    EXPECT_FLOAT_EQ(hero(dump(kAtWall))["euler"][1].get<float>(), 0);
    EXPECT_GT(x(dump(kOverWall)), 21.5f);
}

TEST_F(HeroSandboxTest, ASlideDownTheSteepSideKillsTheDummyAtItsFoot) {
    const json& d = dump(kSliding);
    const json& h = hero(d);
    EXPECT_EQ(h["anim"]["isSlide"], true);
    EXPECT_EQ(h["body"]["mass"], 2000);
    EXPECT_EQ(h["colliders"][0]["enabled"], false);
    EXPECT_EQ(h["colliders"][1]["enabled"], true);
    EXPECT_GT(h["body"]["velocity"][0].get<float>(), 1) << "gravity carries it down the slope";
    EXPECT_EQ(played(dump(), "clipSliding").size(), 1u);

    std::vector<int> hits = played(dump(), "clipMusuhKenaInjak");
    ASSERT_EQ(hits.size(), 3u) << "two stomps and the slide into musuh_2";
    EXPECT_GT(hits[2], kSliding);

    // On flat ground at the dummy the slide ends.
    const json& end = hero(dump());
    EXPECT_EQ(end["anim"]["isSlide"], false);
    EXPECT_EQ(end["body"]["mass"], 50);
    EXPECT_EQ(end["colliders"][0]["enabled"], true);
    EXPECT_NEAR(x(dump()), 59.15f, 0.2f) << "stopped against musuh_2";
}

}  // namespace
}  // namespace starhop::test
