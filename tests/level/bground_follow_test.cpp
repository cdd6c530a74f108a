// The background travels with the camera as the level asks, a frame behind it, and on auto-scroll
// levels its texture scrolls on its own.
#include <gtest/gtest.h>

#include "level/Sc_bground.h"
#include "level/camera_fixture.h"
#include "platform/render/sprite_renderer.h"

namespace starhop::test {
namespace {

// Builds a background the way a level would and keeps it in bg, which sprite() reads, so
// make_bground() has to come first. The camera, hero and bounds come from CameraTest.
class BgroundTest : public CameraTest {
  protected:
    level::Sc_bground& make_bground(Vec3 at, const std::function<void(level::Sc_bground&)>& setup = {}) {
        GameObject& o = scene().create_object("bground");
        o.transform().set_position(at);
        o.add_component<platform::SpriteRenderer>()->set_tiled(true);
        o.attach_component(platform::ClassRegistry::instance().create("Sc_bground"));
        auto* b = o.get_component<level::Sc_bground>();
        // Runs after the component is attached but before start_running(), so the fields a test
        // sets are in place when the background starts.
        if (setup) setup(*b);
        scene().start_running(o);
        bg = &o;
        return *b;
    }
    platform::SpriteRenderer& sprite() const { return *bg->get_component<platform::SpriteRenderer>(); }
    GameObject* bg = nullptr;
};

TEST_F(BgroundTest, FollowsTheCameraOnTheAxesTheLevelAsksFor) {
    const struct {
        bool followX, followY;
        Vec3 expected;
    } cases[] = {
        {true, false, {8, 2, 3}},
        {false, true, {1, -4, 3}},
        {true, true, {8, -4, 3}},
        {false, false, {1, 2, 3}},
    };
    for (auto c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.followX << " y " << c.followY);
        // Called again by hand, as gtest runs it once per test and not per case.
        SetUp();
        GameObject& camo = make_camera_object({});
        scene().start_running(camo);
        make_bground({1, 2, 3}, [&](level::Sc_bground& b) {
            b.camFollowX = c.followX;
            b.camFollowY = c.followY;
        });
        camo.transform().set_position({8, -4, -10});
        frames(1);
        // A followed axis takes the camera's own coordinate and drops its starting one: x becomes
        // 8, not 1 + 8. Depth stays at 3 in all four cases.
        EXPECT_EQ(bg->transform().position(), c.expected);
        EXPECT_EQ(sprite().texture_offset(), platform::Vec2(0, 0));
    }
}

TEST_F(BgroundTest, UsesTheCameraPositionOfThePreviousLateUpdate) {
    make_bounds();
    make_hero({0, 0, 0});
    make_camera({0, 0, -10});
    make_bground({0, 2, 3});
    frames(1);
    EXPECT_FLOAT_EQ(bg->transform().position().x, 0);
    put_hero(6, 0);
    frames(1);  // the camera reaches 6 in this frame's late update
    // The background moved earlier in this frame, while the camera was still at 0, so it gets to 6
    // one frame later.
    EXPECT_FLOAT_EQ(bg->transform().position().x, 0);
    frames(1);
    EXPECT_FLOAT_EQ(bg->transform().position().x, 6);
}

TEST_F(BgroundTest, OnAutoScrollTheTextureScrollsAndOnlyXFollows) {
    make_hero({0, 0, 0});
    make_camera({0, 0, -10}, [](level::Sc_camera& s) {
        s.camMove = true;
        s.kecCamMove = 3;
    });
    level::Sc_bground& b = make_bground({0, 2, 3}, [](level::Sc_bground& bb) {
        bb.camFollowY = true;  // ignored while auto-scrolling
        bb.repeatTilingBg = true;
    });
    frames(1);
    // The test set these values on the camera's component only; after one frame the background has
    // picked them up from there.
    EXPECT_TRUE(b.statCamMove);
    EXPECT_FLOAT_EQ(b.kecCamMove, 3);
    EXPECT_EQ(sprite().texture_scale(), platform::Vec2(15, 8));
    frames(59);
    // 1 + 59 frames is one second, so the offset is 3 * 0.02 = 0.06.
    EXPECT_NEAR(sprite().texture_offset().x, 3 * 0.02f * 60 / 60, 1e-5f);
    EXPECT_FLOAT_EQ(sprite().texture_offset().y, 0);
    // The camera moves 3 / 60 = 0.05 a frame, and the background trails it by that one frame.
    EXPECT_NEAR(bg->transform().position().x, cam_pos().x - 3.0f / 60, 1e-4f);
    EXPECT_FLOAT_EQ(bg->transform().position().y, 2);
}

TEST_F(BgroundTest, ALevelPicksItsWorldsPictureAndOtherwiseKeepsTheTemplates) {
    const struct {
        const char* picture;
        const char* expected;
    } cases[] = {{"bg_w4", "bg_w4"}, {"", "bg_w1"}};
    for (auto c : cases) {
        SCOPED_TRACE(c.picture);
        SetUp();
        make_bground({0, 0, 3}, [&](level::Sc_bground& b) { b.picture.name = c.picture; });
        // Set after the background was started but before its first frame, so the bg_w4 case
        // passes only if the level's picture is put on during that frame, over this one.
        sprite().set_sprite({"bg_w1"});
        frames(1);
        EXPECT_EQ(sprite().sprite().name, c.expected);
    }
}

}  // namespace
}  // namespace starhop::test
