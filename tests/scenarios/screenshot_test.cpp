// The headless runner's screenshots: the built game draws a fixture scene offscreen and the PNG
// shows what the scene holds where it should be.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "support/engine_fixture.h"
#include "support/headless.h"
#include "support/screenshot.h"

namespace starhop::test {
namespace {

namespace fs = std::filesystem;

// scratch must be declared before dir, which refers to its path. scene_args starts with a space
// and holds what the runs share, so each test adds just its frames and screenshot options.
class ScreenshotTest : public ::testing::Test {
  protected:
    ScratchDir scratch{"shots"};
    const fs::path& dir = scratch.path();
    std::string scene_args() const {
        return " --headless --content " + fixture_path("content") + " --scene-file " +
               fixture_path("content/scenes/render_basic.json");
    }
};

TEST_F(ScreenshotTest, TheLastFrameShowsTheSceneWhereItIs) {
    fs::path shot = dir / "s.png";
    HeadlessResult r = run_starhop(scene_args() + " --frames 30 --screenshot " + shot.string());
    ASSERT_EQ(r.exit_code, 0) << r.output;
    Png png(shot);
    ASSERT_TRUE(png.ok());
    ASSERT_EQ(png.w(), 1280);
    // The size is asserted before any pixel is read, because the coordinates below hold for
    // 1280x720 only: the centre is (640, 360), so x = -4 falls at 640 - 4 * 72 = 352 and x = 4 at
    // 928.
    ASSERT_EQ(png.h(), 720);
    // One unit is 72 pixels; the red box is at (-4, 0), the green one at (4, 0), both 2 units.
    EXPECT_EQ(png.at(352, 360), (Rgb{255, 0, 0}));
    EXPECT_EQ(png.at(928, 360), (Rgb{0, 255, 0}));
    // The box reaches 72 pixels from its centre, so 80 lands 8 pixels past its right edge.
    EXPECT_EQ(png.at(352 + 80, 360), (Rgb{26, 26, 26})) << "the camera's background beside it";
    EXPECT_EQ(png.at(70, 45), (Rgb{0, 0, 255})) << "the HUD panel";
}

// Frames 5 and 10 get numbered files and s.png holds the last frame. At 640x360 a unit is 36
// pixels, which puts the red box at 320 - 4 * 36 = 176.
TEST_F(ScreenshotTest, ChosenFramesAndSizesGetTheirOwnFiles) {
    fs::path shot = dir / "s.png";
    HeadlessResult r = run_starhop(
        scene_args() + " --frames 12 --screenshot-at 5,10 --size 640x360 --screenshot " + shot.string());
    ASSERT_EQ(r.exit_code, 0) << r.output;
    for (const char* name : {"s.5.png", "s.10.png", "s.png"}) {
        Png png(dir / name);
        ASSERT_TRUE(png.ok()) << name;
        EXPECT_EQ(png.w(), 640) << name;
        EXPECT_EQ(png.at(176, 180), (Rgb{255, 0, 0})) << name << ": the same scene at half the size";
    }
}

TEST_F(ScreenshotTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
    HeadlessResult r =
        run_starhop(scene_args() + " --frames 1 --screenshot " + (dir / "no/such/folder/s.png").string());
    EXPECT_EQ(r.exit_code, 2) << r.output;
    // Bad arguments also exit with 2, so the message is what ties this failure to the screenshot.
    EXPECT_NE(r.output.find("cannot write the screenshot"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace starhop::test
