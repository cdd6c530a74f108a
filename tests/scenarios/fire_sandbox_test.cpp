// The fire sandbox through the headless runner: the hero, standing at the start, shoots the
// mushroom ahead (one shot), then two shots through the strong enemy behind it into the two
// breakable blocks, which empties the magazine; a fourth press while the bar reloads only clicks.
// The HUD's slots and reload bar are read from the dump.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/headless.h"

namespace starhop::test {
namespace {

using nlohmann::json;

constexpr const char* kArgs = "--scene sandbox_fire --set sound=1";

// Frames of the route.
constexpr int kFirstShot = 30;
constexpr int kMushroomShot = 80;  // the first bullet has met the mushroom 8 units ahead
constexpr int kThirdShot = 120;
constexpr int kClick = 150;
constexpr int kBlocksBroken = 230;
// At 60 frames a second, 300 frames are the five seconds, so this is frame 422: two frames of
// slack, and still ahead of kRouteEnd.
constexpr int kReloaded = kThirdShot + 300 + 2;  // five seconds after the third shot
constexpr int kRouteEnd = 480;

// The frames are literals here, so moving a press means changing kFirstShot, kThirdShot or kClick
// with it, as well as the frame lists expected in ThreeShotsAndAClick.
constexpr const char* kRoute = R"(
30  tap x
90  tap x
120 tap lctrl    # the last shot: the reload starts
150 tap x        # while reloading: the click
)";

const json& object(const json& d, const std::string& name) {
    return dumped_object(d, name);
}
// Counts exact name matches over the dump's whole object list, whether or not the objects are
// active, so a result of 0 means no object is listed under that name.
int count_named(const json& d, const std::string& name) {
    int n = 0;
    for (const auto& o : d["objects"])
        n += o["name"] == name;
    return n;
}
// The five slots as the player sees them: "L" loaded, "e" empty, "-" hidden.
std::string slots(const json& d) {
    std::string out;
    for (int n = 1; n <= 5; ++n) {
        const json& s = object(d, "cvs_ui/Panel/barFire/optFire" + std::to_string(n));
        const std::string sprite = s["image"]["sprite"];
        // The active flag is tested first, so a hidden slot gives '-' whatever its sprite; any
        // sprite but the full one reads as 'e'.
        out += !s["active"].get<bool>() ? '-' : sprite == "ui/opt_fire_full" ? 'L' : 'e';
    }
    return out;
}
// The frame, the bar and the label must switch together; a mismatch is reported from here without
// stopping the test, and the bar's state is returned.
bool reload_bar_shown(const json& d) {
    bool frame = object(d, "cvs_ui/Panel/barFire/bar_bingkai")["active"];
    bool bar = object(d, "cvs_ui/Panel/barFire/barloading")["active"];
    bool label = object(d, "cvs_ui/Panel/barFire/txtReload")["active"];
    EXPECT_EQ(frame, bar);
    EXPECT_EQ(bar, label);
    return bar;
}
float reload_fill(const json& d) {
    return object(d, "cvs_ui/Panel/barFire/barloading")["image"]["fill"];
}

class FireSandboxTest : public ::testing::Test {
  protected:
    // The level is played once for the whole suite and the tests only read its dumps, so they
    // don't depend on each other's order. Every frame a test reads has to be in the list below.
    static void SetUpTestSuite() {
        dir_ = new ScratchDir("fire_sandbox");
        run_ = new SceneRun(play_scene(
            kArgs, kRoute,
            {kFirstShot - 1, kFirstShot + 1, kMushroomShot, kClick + 1, kBlocksBroken, kReloaded, kRouteEnd},
            *dir_));
    }
    static void TearDownTestSuite() {
        delete run_;
        delete dir_;
        run_ = nullptr;
        dir_ = nullptr;
    }
    // A fatal failure here keeps the test body from running, so no test reads dumps of a failed
    // run.
    void SetUp() override { ASSERT_EQ(run_->result.exit_code, 0) << run_->result.output; }
    static const json& at(int frame) { return run_->at(frame); }

    // Static because googletest builds a new fixture object for each test, while the run has to
    // outlive them all.
    static ScratchDir* dir_;
    static SceneRun* run_;
};
ScratchDir* FireSandboxTest::dir_ = nullptr;
SceneRun* FireSandboxTest::run_ = nullptr;

TEST_F(FireSandboxTest, TheHudShowsTheMagazineEmptyingAndRefilling) {
    EXPECT_EQ(slots(at(kFirstShot - 1)), "LLL--") << "three of five slots";
    EXPECT_FALSE(reload_bar_shown(at(kFirstShot - 1)));
    EXPECT_EQ(slots(at(kFirstShot + 1)), "LLe--");

    const json& clicked = at(kClick + 1);
    EXPECT_EQ(slots(clicked), "eee--");
    EXPECT_TRUE(reload_bar_shown(clicked));
    EXPECT_TRUE(object(clicked, "barFire")["behaviours"]["Sc_bar_fire"]["statReload"].get<bool>());
    // Frame 151 is 31 frames after the third shot; at 0.2 of the bar per second the fill is about
    // 0.103. The tolerance of 0.01 allows three frames either way.
    EXPECT_NEAR(reload_fill(clicked), 0.2f * 31 / 60, 0.01f);

    const json& reloaded = at(kReloaded);
    EXPECT_EQ(slots(reloaded), "LLL--");
    EXPECT_FALSE(reload_bar_shown(reloaded));
    EXPECT_EQ(object(reloaded, "barFire")["behaviours"]["Sc_bar_fire"]["jmlMaxFire"], 3);
    EXPECT_EQ(at(kRouteEnd)["store"]["jumlah_max_fire"], 3);
}

TEST_F(FireSandboxTest, ThreeShotsAndAClick) {
    const json& d = at(kRouteEnd);
    std::vector<int> fire, empty;
    // The clips are looked up in the manager's own dumped fields, so the test holds no clip names
    // of its own.
    const json& manager = object(d, "sound_manager")["behaviours"]["Sc_sound_manager"];
    for (const auto& s : d["sounds"]) {
        if (s["clip"] == manager["clipFire"]) fire.push_back(s["frame"]);
        if (s["clip"] == manager["clipFireEmpty"]) empty.push_back(s["frame"]);
    }
    // Whole lists are compared, so an extra shot sound, such as one at the press on frame 150,
    // fails too.
    EXPECT_EQ(fire, (std::vector<int>{30, 90, 120}));
    EXPECT_EQ(empty, (std::vector<int>{150}));
}

TEST_F(FireSandboxTest, TheMushroomIsShotAndFlung) {
    const json& before = at(kFirstShot - 1);
    const json& hit = at(kMushroomShot);
    const json& later = at(kBlocksBroken);
    EXPECT_FALSE(object(before, "funggi_tembak")["behaviours"]["Sc_enemy_funggi"]["matiMental"].get<bool>());
    EXPECT_TRUE(object(hit, "funggi_tembak")["behaviours"]["Sc_enemy_funggi"]["matiMental"].get<bool>());
    EXPECT_FLOAT_EQ(object(hit, "funggi_tembak")["sprite"]["alpha"].get<float>(), 0.8f);
    EXPECT_LT(object(later, "funggi_tembak")["position"][1].get<float>(), -1.0f) << "through the floor";
    EXPECT_EQ(object(hit, "txtScore")["text"], "000000100");
    EXPECT_EQ(object(at(kRouteEnd), "txtScore")["text"], "000000100") << "blocks score nothing";
}

TEST_F(FireSandboxTest, TwoShotsPassTheStrongEnemyAndBreakBothBlocks) {
    EXPECT_EQ(count_named(at(kFirstShot - 1), "batu_hancur"), 2) << "named on their first frame";
    EXPECT_EQ(count_named(at(kBlocksBroken), "batu_hancur"), 0);
    EXPECT_EQ(count_named(at(kBlocksBroken), "musuh_kuat_1"), 1);
    EXPECT_EQ(count_named(at(kBlocksBroken), "star_bullet"), 0);
}

}  // namespace
}  // namespace starhop::test
