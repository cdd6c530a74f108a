// The camera's placement modes against hand-computed positions, frame by frame.
//
// View 20 x 10 (aspect 2, orthographic size 5); bounds x -50..50, y -20..20, so the camera centre
// is limited to x -40..40 and y -15..15. One frame is 1/60 s.
#include <gtest/gtest.h>

#include "level/camera_fixture.h"

namespace starhop::test {
namespace {

constexpr float kEps = 1e-4f;

struct Step {
    float hx, hy;      // the hero's position this frame
    float camX, camY;  // where the camera ends the frame
    float speed;       // speedYCam after the frame
    const char* why;
};

TEST_F(CameraTest, FollowsAcrossAtOnceAndUpOrDownWithTheEasedSpeed) {
    make_bounds();
    make_hero({3, 0, 0});
    level::Sc_camera& sc = make_camera();

    const Step path[] = {
        {3, 0, 3, 0, 10, "first frame: the hero at the reference height keeps the speed"},
        {4, 3, 4, 0.1f, 6, "above, viewport 0.8: (0.8 - 0.5) x 10 x 2"},
        {4, 3, 4, 0.196667f, 5.8f, "viewport 0.79 against the camera's last height"},
        {-45, 3, -40, 0.290111f, 5.606667f, "across: clamped to the left limit at once"},
        {0, 1, 0, 0.323444f, 2, "above but low in the view: the base upward speed"},
        {0, -4, 0, -0.120176f, 26.617222f, "below, viewport 0.068: (0.6 - v) x 10 x 5"},
        {0, -4, 0, -0.526828f, 24.399120f, ""},
        {0, -30, 0, -3.066259f, 152.365860f, "far below: a fast drop towards the bottom limit"},
    };
    for (const Step& s : path) {
        SCOPED_TRACE(s.why);
        put_hero(s.hx, s.hy);
        frames(1);
        EXPECT_NEAR(cam_pos().x, s.camX, kEps);
        EXPECT_NEAR(cam_pos().y, s.camY, kEps);
        EXPECT_FLOAT_EQ(cam_pos().z, -10);
        EXPECT_NEAR(sc.speedYCam, s.speed, kEps);
    }
    // The bottom limit holds: the bottom bound plus half the view.
    put_hero(0, -30);
    frames(120);
    EXPECT_NEAR(cam_pos().y, -15, kEps);
}

TEST_F(CameraTest, AHeroAtTheReferenceHeightKeepsTheLastSpeed) {
    make_bounds();
    make_hero({0, 0, 0});
    level::Sc_camera& sc = make_camera();
    frames(1);
    put_hero(0, 3);
    frames(1);  // speed 6, camera at 0.1, reference height 0
    ASSERT_NEAR(sc.speedYCam, 6, kEps);
    put_hero(0, 0);  // exactly the reference height
    frames(1);
    EXPECT_NEAR(sc.speedYCam, 6, kEps);
    EXPECT_NEAR(cam_pos().y, 0, kEps);  // 0.1 down at 6 units per second reaches 0 exactly
}

TEST_F(CameraTest, BoundsCloserThanTheViewRestAtTheMaximum) {
    // Bounds 10 apart, view 20 wide: minPosX = 5 > maxPosX = -5.
    make_bounds({-5, 5, -20, 20});
    make_hero({0, 0, 0});
    level::Sc_camera& sc = make_camera();
    frames(1);
    ASSERT_FLOAT_EQ(sc.minPosX, 5);
    ASSERT_FLOAT_EQ(sc.maxPosX, -5);
    const struct { float hx, camX; } cases[] = {{-10, 5}, {4.9f, 5}, {5, -5}, {100, -5}};
    for (auto c : cases) {
        SCOPED_TRACE(c.hx);
        put_hero(c.hx, 0);
        frames(1);
        EXPECT_FLOAT_EQ(cam_pos().x, c.camX);
    }
}

TEST_F(CameraTest, VerticalAimByTheLevelsFlags) {
    const struct {
        bool sorot, onGround;
        float hy, newPosYHero, camY;
    } cases[] = {
        {false, false, 4, 1, 4},    {true, false, 4, 1, 6.5f},  // a quarter of the view height above the hero
        {false, true, 4, 1, 1},                                 // the last ground height
        {true, true, 4, 1, 6.5f},                               // aiming low wins
        {true, false, 14, 1, 15},                               // still inside the limits
        {false, true, 4, -30, -15},
    };
    for (auto c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "sorot " << c.sorot << " onGround " << c.onGround << " y " << c.hy);
        SetUp();
        make_bounds();
        hero::Sc_hero& h = make_hero({0, c.hy, 0});
        make_camera({0, 0, -10}, [&](level::Sc_camera& s) {
            s.camSorotBawahHero = c.sorot;
            s.onGroundHeroFollow = c.onGround;
        });
        frames(1);
        h.newPosYHero = c.newPosYHero;
        frames(600);
        EXPECT_NEAR(cam_pos().y, c.camY, kEps);
    }
}

TEST_F(CameraTest, TheViewHoldsStillWhileTheHeroIsDead) {
    make_bounds();
    hero::Sc_hero& h = make_hero({3, 3, 0});
    make_camera();
    frames(2);
    Vec3 before = cam_pos();
    h.statMati = true;
    put_hero(20, -10);  // falling out of the level
    frames(30);
    EXPECT_EQ(cam_pos(), before);
    h.statMati = false;
    frames(1);
    EXPECT_FLOAT_EQ(cam_pos().x, 20);
}

TEST_F(CameraTest, UpwardAutoScrollDragsTheBoundsAndKeepsTheDeathLineBelowTheView) {
    make_bounds();
    hero::Sc_hero& h = make_hero({3, 0, 0});
    make_camera({0, 0, -10}, [](level::Sc_camera& s) {
        s.camMove = true;
        s.CamMoveDir = level::camMovDir::top;
    });

    frames(1);
    // Bounds from the view before the move: viewport x -0.5 is a full view width left of centre;
    // depth 0 from the camera puts them at the camera's z.
    EXPECT_EQ(bawah->transform().position(), Vec3(-20, -5, -10));
    EXPECT_EQ(atas->transform().position(), Vec3(-20, 5, -10));
    EXPECT_EQ(dieLine->transform().position(), Vec3(7, -8, 0));
    EXPECT_NEAR(cam_pos().x, 3, kEps);
    EXPECT_NEAR(cam_pos().y, 2.0f / 60, kEps);

    put_hero(60, 100);  // across: clamped; up: ignored
    frames(1);
    EXPECT_NEAR(cam_pos().x, 40, kEps);
    EXPECT_NEAR(cam_pos().y, 4.0f / 60, kEps);
    EXPECT_NEAR(bawah->transform().position().x, 3 - 20, kEps);
    EXPECT_NEAR(bawah->transform().position().y, 2.0f / 60 - 5, kEps);

    // No vertical limit, and the death line stays 3 below the bottom of the view it was placed from.
    for (int i = 0; i < 600; ++i) {
        float prevY = cam_pos().y;
        frames(1);
        ASSERT_NEAR(dieLine->transform().position().y, prevY - 5 - 3, kEps) << "frame " << i;
        ASSERT_NEAR(cam_pos().y, prevY + 2.0f / 60, kEps);
    }
    EXPECT_GT(cam_pos().y, 15);
    EXPECT_FLOAT_EQ(dieLine->transform().position().x, 7);

    // Dead: the view waits, the bounds are placed from that unmoved view.
    h.statMati = true;
    Vec3 still = cam_pos();
    frames(3);
    EXPECT_EQ(cam_pos(), still);
    EXPECT_NEAR(bawah->transform().position().y, still.y - 5, kEps);
    EXPECT_NEAR(dieLine->transform().position().y, still.y - 8, kEps);
}

TEST_F(CameraTest, ARespawnUnderAnUpwardAutoScrollPutsTheDeathLineUnderTheNewView) {
    // The hero was caught standing at his checkpoint: the line froze there with the view. The
    // respawn puts him back at the checkpoint, and the next physics step comes before the camera's
    // next late update, so the line must move with the respawn itself.
    make_bounds();
    hero::Sc_hero& h = make_hero({3, 0, 0});
    make_camera({0, 0, -10}, [](level::Sc_camera& s) {
        s.camMove = true;
        s.CamMoveDir = level::camMovDir::top;
    });
    frames(60 * 10);  // the view rose 20
    h.statMati = true;
    frames(2);
    const float caught = dieLine->transform().position().y;
    ASSERT_NEAR(caught, cam_pos().y - 8, kEps);

    h.posLastCheckPoint = {3, caught + 0.5f};
    h.restart_from_checkpoint();
    EXPECT_NEAR(cam_pos().y, caught + 0.5f, kEps);
    EXPECT_NEAR(dieLine->transform().position().y, caught + 0.5f - 8, kEps) << "before any physics step";
    EXPECT_NEAR(bawah->transform().position().y, caught + 0.5f - 5, kEps);
    EXPECT_FLOAT_EQ(dieLine->transform().position().x, 7);
}

TEST_F(CameraTest, RightwardAutoScrollDragsTheSideBoundsAndStillEasesVertically) {
    make_bounds();
    make_hero({3, 3, 0});
    level::Sc_camera& sc = make_camera({0, 0, -10}, [](level::Sc_camera& s) {
        s.camMove = true;
        s.CamMoveDir = level::camMovDir::right;
        s.kecCamMove = 3;
    });

    frames(1);
    EXPECT_EQ(kiri->transform().position(), Vec3(-10, -5, -10));
    EXPECT_EQ(kanan->transform().position(), Vec3(10, -5, -10));
    EXPECT_NEAR(cam_pos().x, 0.05f, kEps);
    EXPECT_NEAR(cam_pos().y, 10.0f / 60, kEps);  // the starting speed towards y 3

    frames(1);
    EXPECT_NEAR(kiri->transform().position().x, 0.05f - 10, kEps);
    EXPECT_NEAR(cam_pos().x, 0.1f, kEps);
    EXPECT_NEAR(sc.speedYCam, 5.666667f, kEps);  // viewport 0.783
    EXPECT_NEAR(cam_pos().y, 0.261111f, kEps);

    // The right bound's limit is not applied: the scroll goes on past it.
    frames(60 * 40);
    EXPECT_GT(cam_pos().x, 100);
    EXPECT_NEAR(cam_pos().y, 3, kEps);
}

TEST_F(CameraTest, WithoutHorizontalFollowTheLeftEdgeSitsOnTheLeftBound) {
    make_bounds();
    make_hero({30, 0, 0});
    make_camera({0, 0, -10}, [](level::Sc_camera& s) { s.camFollowHeroX = false; });
    frames(1);
    EXPECT_FLOAT_EQ(cam_pos().x, -40);
    kiri->transform().set_position({-30, 0, 0});  // the boss arena moves it; no "update_batas"
    frames(1);
    EXPECT_FLOAT_EQ(cam_pos().x, -20);
}

TEST_F(CameraTest, ALevelWithoutBoundsOrHeroControllerStillFollows) {
    // Practice scenes carry a hero variant and may leave bounds out.
    make_at("hero", {12, 0, 0});
    make_camera();
    frames(1);
    EXPECT_FLOAT_EQ(cam_pos().x, 12);
}

}  // namespace
}  // namespace starhop::test
