// The camera sandbox level loaded in-process from the game's content: the hero is put where the test
// needs it and the bounds, band sensors and camera limits are checked through the real physics.
#include <gtest/gtest.h>

#include <memory>

#include "level/Sc_camera.h"
#include "platform/engine.h"
#include "platform/physics/rigid_body.h"
#include "support/engine_fixture.h"

namespace starhop::test {
namespace {

using platform::GameObject;
using platform::Vec3;

constexpr float kEps = 1e-3f;

class CameraSandboxLevelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine = starhop::test::make_game_engine();
        ASSERT_TRUE(engine);
        platform::Status s = engine->load_scene_now("sandbox_camera");
        ASSERT_TRUE(s.is_ok()) << s.message();
        hero = engine->scene().find("hero");
        camObj = engine->scene().find("Main Camera");
        ASSERT_TRUE(hero && camObj);
        cam = camObj->get_component<level::Sc_camera>();
        ASSERT_TRUE(cam);
        frames(1);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->run_frame();
    }
    // Puts the hero down at rest, as a respawn would.
    void put_hero(float x, float y) {
        hero->transform().set_position({x, y, -1});
        if (auto* rb = hero->get_component<platform::RigidBody>()) rb->set_velocity({0, 0});
    }
    float y_of(const char* name) const { return engine->scene().find(name)->transform().position().y; }

    std::unique_ptr<platform::Engine> engine;
    GameObject* hero = nullptr;
    GameObject* camObj = nullptr;
    level::Sc_camera* cam = nullptr;
};

TEST_F(CameraSandboxLevelTest, TheBandsFollowTheHeroUpTheStairsAndBack) {
    // The lower band: bottom 2, top 18.
    EXPECT_NEAR(cam->minPosY, 7, kEps);
    EXPECT_NEAR(cam->maxPosY, 13, kEps);

    put_hero(72, 20.6f);  // on the last step, above the divider at 18
    frames(5);
    EXPECT_NEAR(y_of("batas_bawah"), 18, kEps);
    EXPECT_NEAR(y_of("batas_atas"), 38, kEps);
    EXPECT_NEAR(cam->minPosY, 23, kEps);
    EXPECT_NEAR(cam->maxPosY, 33, kEps);
    frames(240);
    EXPECT_NEAR(camObj->transform().position().y, 23, kEps) << "eased up to the upper band's floor";

    put_hero(3, 5.6f);  // back on the ground floor
    frames(5);
    EXPECT_NEAR(y_of("batas_bawah"), 2, kEps);
    EXPECT_NEAR(y_of("batas_atas"), 18, kEps);
    frames(300);
    EXPECT_NEAR(camObj->transform().position().y, 7, kEps);
}

TEST_F(CameraSandboxLevelTest, TheBandSensorsRaiseTheDividerAndPutItBack) {
    put_hero(76.5f, 23.6f);  // into "band_raise" (x 75 .. 78, y 23 .. 27) on the upper floor
    frames(5);
    EXPECT_NEAR(y_of("batas_special1"), 25, kEps);
    // Below the raised divider the hero is in the lower band, which now reaches up to 25.
    EXPECT_NEAR(y_of("batas_atas"), 25, kEps);
    EXPECT_NEAR(y_of("batas_bawah"), 2, kEps);
    EXPECT_NEAR(cam->maxPosY, 20, kEps);

    put_hero(41, 5.6f);  // into "band_reset" (x 40 .. 42) on the ground floor
    frames(5);
    EXPECT_NEAR(y_of("batas_special1"), 18, kEps);
    EXPECT_NEAR(y_of("batas_atas"), 18, kEps);
    EXPECT_NEAR(cam->maxPosY, 13, kEps);
}

}  // namespace
}  // namespace starhop::test
