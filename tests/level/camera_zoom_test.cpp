// Zoom: "change_target_cam" eases the view size at one unit per second; the limits keep the old
// size until "update_batas"; the zoom sensor asks for it while the hero is inside.
#include <gtest/gtest.h>

#include "frame/vocabulary.h"
#include "level/Sc_camresize_sensor.h"
#include "level/camera_fixture.h"
#include "platform/physics/collider.h"

namespace starhop::test {
namespace {

namespace msg = frame::msg;
using platform::ContactPhase;

// Runs the camera's zoom from its starting size of 5 and counts frames to see how far it gets and
// when it ends. The camera tests request a size, run frames until changeCamSize drops, then read
// the result from the engine camera. ZoomSensorTest adds a sensor and hands it overlaps directly;
// the request shows in targetCam at once, while the size follows over later frames. Several checks
// leave room for one step of 1/60, because a zoom ends on reaching or passing its target.
constexpr float kDt = 1.0f / 60;

TEST_F(CameraTest, ZoomGrowsByOneUnitPerSecondAndStopsAtOrJustPastTheTarget) {
    make_bounds();
    make_hero({0, 0, 0});
    level::Sc_camera& sc = make_camera();
    frames(1);
    engine->send(camObj, msg::change_target_cam, 7.0f);
    EXPECT_TRUE(sc.changeCamSize);
    EXPECT_FLOAT_EQ(sc.targetCam, 7);
    frames(1);
    EXPECT_NEAR(camera().orthographic_size(), 5 + kDt, 1e-5f);
    int n = 1;
    while (sc.changeCamSize && n < 1000) {
        frames(1);
        ++n;
    }
    // Growing from 5 to 7 by 1/60 a frame takes 2 x 60 = 120 steps; adding up rounded floats can
    // move the end by one frame.
    EXPECT_NEAR(n, 120, 1);
    // Not snapped: the last step may pass the target by up to one frame.
    EXPECT_GE(camera().orthographic_size(), 7);
    EXPECT_LT(camera().orthographic_size(), 7 + kDt);
    float settled = camera().orthographic_size();
    frames(10);
    EXPECT_FLOAT_EQ(camera().orthographic_size(), settled);
}

TEST_F(CameraTest, AZoomToTheCurrentSizeShrinksOneFrameAndEnds) {
    make_hero({0, 0, 0});
    level::Sc_camera& sc = make_camera();
    frames(1);
    engine->send(camObj, msg::change_target_cam, 5);  // an integer argument is taken as a size
    frames(1);
    EXPECT_FALSE(sc.changeCamSize);
    // With size and target equal, one downward step is still taken before the zoom ends: 5 - 1/60
    // = 4.98333.
    EXPECT_NEAR(camera().orthographic_size(), 5 - kDt, 1e-5f);
}

TEST_F(CameraTest, AZoomNeverShrinksTheViewToNothing) {
    make_hero({0, 0, 0});
    level::Sc_camera& sc = make_camera();
    frames(1);
    sc.change_target_cam(-2);  // a mistyped sensor
    // Shrinking from 5 to the floor of 0.5 takes 4.5 x 60 = 270 frames, so 600 also show that the
    // zoom ends there although -2 is never reached.
    frames(600);
    EXPECT_FALSE(sc.changeCamSize);
    EXPECT_FLOAT_EQ(camera().orthographic_size(), 0.5f);
}

TEST_F(CameraTest, LimitsKeepTheOldViewSizeUntilUpdateBatas) {
    make_bounds();
    make_hero({0, 0, 0});
    level::Sc_camera& sc = make_camera();
    frames(1);
    ASSERT_FLOAT_EQ(sc.minPosX, -40);
    ASSERT_FLOAT_EQ(sc.maxPosY, 15);
    sc.change_target_cam(7);
    frames(200);
    ASSERT_FALSE(sc.changeCamSize);
    // Read back instead of assuming 7, since the zoom may stop slightly past it. At exactly 7 the
    // new limits would be minPosX = -50 + 14 = -36 and maxPosY = 20 - 7 = 13.
    float size = camera().orthographic_size();
    EXPECT_FLOAT_EQ(sc.minPosX, -40);
    EXPECT_FLOAT_EQ(sc.maxPosY, 15);
    EXPECT_FLOAT_EQ(sc.CamHeight, 10);

    engine->send(camObj, msg::update_batas, {});
    EXPECT_FLOAT_EQ(sc.CamHeight, 2 * size);
    EXPECT_FLOAT_EQ(sc.CamWidth, 4 * size);
    EXPECT_FLOAT_EQ(sc.minPosX, -50 + 2 * size);
    EXPECT_FLOAT_EQ(sc.maxPosX, 50 - 2 * size);
    EXPECT_FLOAT_EQ(sc.minPosY, -20 + size);
    EXPECT_FLOAT_EQ(sc.maxPosY, 20 - size);
}

class ZoomSensorTest : public CameraTest {
  protected:
    void SetUp() override {
        CameraTest::SetUp();
        // Far from the sensor, so only the overlaps delivered below count.
        hero::Sc_hero& h = make_hero({1000, 0, 0});
        (void)h;
        // Two colliders on one hero let a test end one overlap while the other goes on. They are
        // set up alike; a test tells them apart by the pointer it delivers.
        bodyCollider = heroObj->add_component<platform::CapsuleCollider>();
        slideCollider = heroObj->add_component<platform::CapsuleCollider>();
        sc = &make_camera();
        sensor = &make_at("zoom_room", {0, -1000, 0}, {"Sc_camresize_sensor"});
        sensor->add_component<platform::BoxCollider>()->set_trigger(true);
        walker = &make_at("musuh_crab", {0, 1000, 0});
        walkerCollider = walker->add_component<platform::BoxCollider>();
        frames(1);
    }
    void overlap(ContactPhase phase, platform::Collider& other) {
        engine->deliver_overlap(*sensor, phase, other);
    }

    level::Sc_camera* sc = nullptr;
    GameObject* sensor = nullptr;
    GameObject* walker = nullptr;
    platform::Collider* bodyCollider = nullptr;
    platform::Collider* slideCollider = nullptr;
    platform::Collider* walkerCollider = nullptr;
};

TEST_F(ZoomSensorTest, TheHeroEnteringAndLeavingAsksForTheInAndOutSizes) {
    overlap(ContactPhase::Begin, *walkerCollider);
    EXPECT_FALSE(sc->changeCamSize) << "only the hero zooms";

    overlap(ContactPhase::Begin, *bodyCollider);
    EXPECT_TRUE(sc->changeCamSize);
    EXPECT_FLOAT_EQ(sc->targetCam, 7);
    frames(30);
    EXPECT_NEAR(camera().orthographic_size(), 5.5f, 1e-4f);

    overlap(ContactPhase::End, *walkerCollider);
    EXPECT_FLOAT_EQ(sc->targetCam, 7);
    overlap(ContactPhase::End, *bodyCollider);
    EXPECT_FLOAT_EQ(sc->targetCam, 5);
    // The way back from 5.5 to 5 takes about 30 frames, so 40 are enough for the zoom to end.
    frames(40);
    EXPECT_FALSE(sc->changeCamSize);
    EXPECT_LE(camera().orthographic_size(), 5);
}

TEST_F(ZoomSensorTest, SwappingBodyCollidersInsideTheAreaKeepsTheZoom) {
    auto* s = sensor->get_component<level::Sc_camresize_sensor>();
    s->targetSizeCamIn = 9;
    s->targetSizeCamOut = 4;
    overlap(ContactPhase::Begin, *bodyCollider);
    // A slide: the low-friction collider comes on, the normal one goes off.
    overlap(ContactPhase::Begin, *slideCollider);
    overlap(ContactPhase::End, *bodyCollider);
    // Two begins and one end leave one hero collider inside, so the target stays at the in size 9;
    // the end of the last one brings 4.
    EXPECT_FLOAT_EQ(sc->targetCam, 9);
    overlap(ContactPhase::End, *slideCollider);
    EXPECT_FLOAT_EQ(sc->targetCam, 4);
    // A stray end without a begin changes nothing.
    sc->targetCam = 6;
    overlap(ContactPhase::End, *bodyCollider);
    // 6 is neither the in size 9 nor the out size 4, so a request of either kind would show here.
    EXPECT_FLOAT_EQ(sc->targetCam, 6);
}

}  // namespace
}  // namespace starhop::test
