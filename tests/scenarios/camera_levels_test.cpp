// The camera levels through the headless runner: the sandbox (zoom room, pit onto the death line,
// two-band divider) and the two auto-scroll test levels.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "support/headless.h"

namespace starhop::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The runner's default screen is 1280 x 720: at orthographic size 5 the view is 17.78 x 10.
constexpr float kHalfWidth = 8.88889f;
constexpr float kEps = 1e-3f;

class CameraLevelsTest : public ::testing::Test {
  protected:
    // Runs a level and returns the dumps after each of `at` frames (the last is the final one).
    // With lives left and offline, a death leaves the level only 1.3 s later, so the view can be
    // watched while the hero falls.
    std::vector<json> run(const std::string& level, const std::string& input, std::vector<int> at) {
        SceneRun r = play_scene("--scene " + level + " --set life_hero=3 --offline", input, at, dir);
        EXPECT_EQ(r.result.exit_code, 0) << r.result.output;
        std::vector<json> dumps;
        for (int f : at)
            dumps.push_back(r.at(f));
        return dumps;
    }

    ScratchDir dir{"camera"};
};

float x_of(const json& d, const std::string& path) {
    return dumped_object(d, path)["position"][0].get<float>();
}
float y_of(const json& d, const std::string& path) {
    return dumped_object(d, path)["position"][1].get<float>();
}
const json& cam(const json& d) {
    return dumped_behaviour(d, "Main Camera", "Sc_camera");
}

TEST_F(CameraLevelsTest, SandboxZoomRoomThenThePitOntoTheDeathLine) {
    // Walk right from x 3: the zoom room spans x 10 .. 22, the pit x 30 .. 34.
    auto d = run("sandbox_camera", "0 press right\n", {1, 150, 300, 420});
    ASSERT_EQ(d.size(), 4u);

    // The lower band: bounds y 2 .. 18, so the camera centre stays within y 7 .. 13.
    EXPECT_NEAR(cam(d[0])["minPosY"].get<float>(), 7, kEps);
    EXPECT_NEAR(cam(d[0])["maxPosY"].get<float>(), 13, kEps);
    EXPECT_NEAR(y_of(d[0], "Main Camera"), 7, kEps);

    // Inside the zoom room: zooming out towards 7, and the divider's "update_batas" every frame keeps
    // the limits in step with the growing view.
    const json& z = cam(d[1]);
    EXPECT_NEAR(z["targetCam"].get<float>(), 7, kEps);
    EXPECT_TRUE(z["changeCamSize"].get<bool>());
    float h = z["CamHeight"].get<float>();
    EXPECT_GT(h, 11);
    EXPECT_LT(h, 14);
    EXPECT_NEAR(z["minPosY"].get<float>(), 2 + h / 2, kEps);
    EXPECT_NEAR(x_of(d[1], "Main Camera"), x_of(d[1], "hero"), kEps) << "across: follows at once";

    // Past the room: back towards 5.
    EXPECT_NEAR(cam(d[2])["targetCam"].get<float>(), 5, kEps);
    EXPECT_LT(cam(d[2])["CamHeight"].get<float>(), h);

    // In the pit, through the death line: the view went no lower than the bottom bound and holds
    // still over the pit since the hero died.
    float hy = y_of(d[3], "hero");
    EXPECT_LT(hy, 2) << "the hero fell into the pit";
    EXPECT_GE(y_of(d[3], "Main Camera"), cam(d[3])["minPosY"].get<float>() - kEps);
    EXPECT_NEAR(x_of(d[3], "Main Camera"), 32, 2) << "over the pit";
    EXPECT_NEAR(y_of(d[3], "batas_bawah"), 2, kEps);
    EXPECT_NEAR(y_of(d[3], "batas_atas"), 18, kEps);
}

TEST_F(CameraLevelsTest, UpwardAutoScrollCarriesTheBoundsAndTheDeathLine) {
    auto d = run("test_autoscroll_up", "", {60, 120});
    ASSERT_EQ(d.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        int frames = i == 0 ? 60 : 120;
        float cy = y_of(d[i], "Main Camera");
        EXPECT_NEAR(cy, 10 + frames / 60.0f, kEps) << "1 unit per second, no easing";
        float before = cy - 1 / 60.0f;  // the view the bounds were placed from
        EXPECT_NEAR(y_of(d[i], "batas_bawah"), before - 5, kEps);
        EXPECT_NEAR(y_of(d[i], "batas_atas"), before + 5, kEps);
        EXPECT_NEAR(dumped_object(d[i], "batas_bawah")["position"][2].get<float>(), -10, kEps);
        EXPECT_NEAR(y_of(d[i], "die_line"), before - 5 - 3, kEps);
        EXPECT_NEAR(x_of(d[i], "die_line"), 12, kEps);
    }
    // The hero stood still on the floor (x 12): the view follows it across, within the limits.
    EXPECT_NEAR(x_of(d[1], "Main Camera"), 12, kEps);
}

TEST_F(CameraLevelsTest, UpwardAutoScrollCatchesAHeroWhoStaysOnTheFloor) {
    // The floor is at hero height 7.5; the rising death line reaches it after about 4.5 s.
    auto d = run("test_autoscroll_up", "", {240, 290, 320});
    ASSERT_EQ(d.size(), 3u);
    EXPECT_FALSE(dumped_behaviour(d[0], "hero", "Sc_hero")["statMati"].get<bool>());
    EXPECT_EQ(d[0]["store"]["life_hero"], 3);

    EXPECT_TRUE(dumped_behaviour(d[1], "hero", "Sc_hero")["statMati"].get<bool>());
    EXPECT_EQ(d[1]["store"]["life_hero"], 2);
    bool fell = false;
    for (const auto& line : d[1]["log"])
        fell = fell || line == "Hero Mati Jatuh!!!";
    EXPECT_TRUE(fell) << "killed by the death line";

    // The view and the line it drags wait while the hero is dead.
    EXPECT_NEAR(y_of(d[2], "Main Camera"), y_of(d[1], "Main Camera"), kEps);
    EXPECT_NEAR(y_of(d[2], "die_line"), y_of(d[1], "die_line"), kEps);
}

TEST_F(CameraLevelsTest, RightwardAutoScrollMovesOnWithoutTheHero) {
    auto d = run("test_autoscroll_right", "", {300});
    ASSERT_EQ(d.size(), 1u);
    float cx = x_of(d[0], "Main Camera");
    EXPECT_NEAR(cx, 8.9f + 300 * 2 / 60.0f, kEps);
    float before = cx - 2 / 60.0f;
    EXPECT_NEAR(x_of(d[0], "batas_kiri"), before - kHalfWidth, kEps);
    EXPECT_NEAR(x_of(d[0], "batas_kanan"), before + kHalfWidth, kEps);
    EXPECT_LT(x_of(d[0], "hero"), x_of(d[0], "batas_kiri")) << "the hero was left behind";
    // The vertical follow still holds the bottom limit (bound at y 3: centre 8).
    EXPECT_NEAR(y_of(d[0], "Main Camera"), 8, kEps);
    // The background keeps up with the camera of the frame before.
    EXPECT_NEAR(x_of(d[0], "bground"), before, kEps);
}

}  // namespace
}  // namespace starhop::test
