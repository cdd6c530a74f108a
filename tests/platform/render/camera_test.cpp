/*
 * Checks how the camera converts between world, viewport and screen coordinates, and which camera
 * the engine takes as its main one. The numbers rest on the fixture's camera at z = -10, with an
 * orthographic size of 5 on a 1280x720 screen. Viewport coordinates run from 0 to 1 across the
 * view, screen coordinates count pixels from the bottom left, and z in both is the depth in front
 * of the camera.
 */
#include <gtest/gtest.h>

#include "render_support.h"

namespace starhop::platform {
namespace {

using test::DrawTest;

constexpr float kW = 2 * 5 * 16.0f / 9.0f;  // view width of the default camera on a 16:9 screen

void expect_vec(Vec3 got, Vec3 want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-3f) << what;
}

TEST_F(DrawTest, CameraConvertsBetweenWorldViewportAndScreen) {
    struct Case {
        const char* what;
        Vec3 viewport;  // z: depth from the camera
        Vec3 world;
    };
    // Points outside 0 to 1 are not clamped: x = 1.2 is 0.7 view widths right of the centre at
    // 0.5, hence 0.7 * kW.
    const Case cases[] = {
        {"centre at depth 10 is the z = 0 plane", {0.5f, 0.5f, 10}, {0, 0, 0}},
        {"depth 0 is the camera's own z", {0, 0, 0}, {-kW / 2, -5, -10}},
        {"top right corner", {1, 1, 10}, {kW / 2, 5, 0}},
        {"right of the view", {1.2f, 0.5f, 10}, {0.7f * kW, 0, 0}},
        {"left and far above", {-0.5f, 2, 10}, {-kW, 15, 0}},
        {"beyond both edges", {2.1f, -0.1f, 10}, {1.6f * kW, -6, 0}},
    };
    for (const Case& c : cases) {
        expect_vec(camera->viewport_to_world(c.viewport), c.world, c.what);
        expect_vec(camera->world_to_viewport(c.world), c.viewport, std::string(c.what) + " (back)");
    }
    expect_vec(camera->world_to_screen({0, 0, 0}), {640, 360, 10}, "origin on the screen");
    // The angry sun's point: the middle of the top edge of the screen.
    expect_vec(camera->screen_to_world({640, 720, 10}), {0, 5, 0}, "top middle of the screen");
}

TEST_F(DrawTest, CameraFollowsItsPositionSizeAndViewport) {
    camera->object().transform().set_position({3, -2, -10});
    camera->set_orthographic_size(7);
    EXPECT_NEAR(camera->aspect(), 16.0f / 9.0f, 1e-5f);
    Rect view = camera->view_rect();
    // The camera's y less its size: -2 - 7 = -9.
    EXPECT_NEAR(view.min.y, -9, 1e-4f);
    EXPECT_NEAR(view.max.x, 3 + 7 * 16.0f / 9.0f, 1e-4f);
    for (Vec3 p : {Vec3(0, 0, 0), Vec3(10, 4, 1), Vec3(-20, -30, 5)})
        expect_vec(camera->screen_to_world(camera->world_to_screen(p)), p, "screen round trip");

    // The right half of the screen: the aspect and the screen mapping follow the rectangle.
    camera->set_viewport_rect({{0.5f, 0}, {1, 1}});
    EXPECT_NEAR(camera->aspect(), 640.0f / 720.0f, 1e-5f);
    // The camera's own position maps to the middle of its rectangle: 640 + 640 / 2 = 960.
    expect_vec(camera->world_to_screen({3, -2, 0}), {960, 360, 10}, "centre of the right half");
}

TEST_F(DrawTest, TheFirstCameraIsMainUntilOneClaimsIt) {
    EXPECT_EQ(engine->main_camera(), camera);
    GameObject& other = scene().create_object("second");
    auto* second = other.add_component<Camera>();
    scene().start_running(other);
    EXPECT_EQ(engine->main_camera(), camera) << "a plain second camera does not take over";

    GameObject& third = scene().create_object("third");
    auto* claimed = third.add_component<Camera>();
    claimed->set_main(true);
    scene().start_running(third);
    EXPECT_EQ(engine->main_camera(), claimed);

    // With the claiming camera gone neither of the others has a claim, and the first one is main
    // again.
    scene().destroy(third);
    scene().flush_destroyed();
    EXPECT_EQ(engine->main_camera(), camera) << "another camera takes over";
    // The claim is made on a camera that is already running, before the current main one is
    // destroyed.
    second->set_main(true);
    scene().destroy(camera->object());
    scene().flush_destroyed();
    EXPECT_EQ(engine->main_camera(), second);
    scene().destroy(other);
    scene().flush_destroyed();
    // With no camera left the main camera is null, so callers must allow for that.
    EXPECT_EQ(engine->main_camera(), nullptr);
}

}  // namespace
}  // namespace starhop::platform
