// Clouds drift left and, on leaving the view, come back beyond the right edge with a new size,
// speed and height, drawn from the seeded random generator.
#include <gtest/gtest.h>

#include "level/Sc_cloud.h"
#include "level/camera_fixture.h"
#include "platform/random.h"
#include "platform/render/sprite_renderer.h"

namespace starhop::test {
namespace {

constexpr uint64_t kSeed = 4242;

class CloudTest : public CameraTest {
  protected:
    level::Sc_cloud& make_cloud(Vec3 at) {
        cloud = &make_at("cloud", at, {"Sc_cloud"});
        return *cloud->get_component<level::Sc_cloud>();
    }
    GameObject* cloud = nullptr;
};

TEST_F(CloudTest, StartsWithARolledSizeAndSpeedAndDrifts) {
    engine->random().reseed(kSeed);
    platform::Random expect(kSeed);
    level::Sc_cloud& c = make_cloud({4, 6, 1});
    frames(1);
    float size = expect.range(1.5f, 3.0f);
    float speed = expect.range(1.5f, 3.0f);
    EXPECT_FLOAT_EQ(c.size, size);
    EXPECT_FLOAT_EQ(c.speed, speed);
    EXPECT_EQ(cloud->transform().local_scale(), Vec3(size, size, 0));
    EXPECT_FLOAT_EQ(c.posAwalX, 4);
    EXPECT_FLOAT_EQ(c.posAwalY, 6);
    // The start variant keeps its place; the first frame's update already drifts it.
    EXPECT_NEAR(cloud->transform().position().x, 4 - speed / 60, 1e-5f);
    EXPECT_FLOAT_EQ(cloud->transform().position().y, 6);
    frames(60);
    EXPECT_NEAR(cloud->transform().position().x, 4 - speed * 61 / 60, 1e-4f);
}

TEST_F(CloudTest, LeavingTheViewComesBackBeyondTheRightEdge) {
    GameObject& camo = make_camera_object({}, {10, 0, -10});
    scene().start_running(camo);
    engine->random().reseed(kSeed);
    platform::Random expect(kSeed);
    level::Sc_cloud& c = make_cloud({4, 6, 1});
    frames(1);
    expect.range(1.5f, 3.0f);
    expect.range(1.5f, 3.0f);

    engine->log().clear_kept();
    engine->deliver_left_view(*cloud);
    ASSERT_FALSE(engine->log().lines().empty());
    EXPECT_EQ(engine->log().lines().back(), "called OnBecameInvisible");
    float size = expect.range(1.5f, 3.0f);
    float speed = expect.range(1.5f, 3.0f);
    float dy = expect.range(-1.0f, 1.0f);
    EXPECT_FLOAT_EQ(c.size, size);
    EXPECT_FLOAT_EQ(c.speed, speed);
    EXPECT_EQ(cloud->transform().local_scale(), Vec3(size, size, 0));
    // Viewport x 2.1 of a 20-wide view centred on 10: 1.1 view widths past the right edge.
    Vec3 p = cloud->transform().position();
    EXPECT_NEAR(p.x, 10 + 1.6f * 20, 1e-4f);
    EXPECT_FLOAT_EQ(p.y, 6 + dy);
    EXPECT_FLOAT_EQ(p.z, 1);
}

TEST_F(CloudTest, WithoutAMainCameraARerollKeepsThePosition) {
    engine->random().reseed(kSeed);
    level::Sc_cloud& c = make_cloud({4, 6, 1});
    frames(1);
    float oldSize = c.size;
    Vec3 before = cloud->transform().position();
    engine->deliver_left_view(*cloud);
    EXPECT_NE(c.size, oldSize);
    EXPECT_EQ(cloud->transform().position(), before);
}

TEST_F(CloudTest, TheVisibilityPassKeepsTheSkyGoing) {
    GameObject& camo = make_camera_object({});
    scene().start_running(camo);
    // Just inside the left edge of the view (x -10 .. 10), drawn: it leaves within a second.
    GameObject& o = scene().create_object("cloud");
    o.transform().set_position({-10, 3, 1});
    o.add_component<platform::SpriteRenderer>();
    o.attach_component(platform::ClassRegistry::instance().create("Sc_cloud"));
    scene().start_running(o);
    auto count = [&] {
        int n = 0;
        for (const auto& l : engine->log().lines())
            n += l == "called OnBecameInvisible";
        return n;
    };
    frames(90);
    EXPECT_EQ(count(), 1);
    EXPECT_GT(o.transform().position().x, 10) << "back beyond the right edge";
    // It drifts back through the view and leaves again on the left.
    frames(60 * 40);
    EXPECT_GE(count(), 2);
}

}  // namespace
}  // namespace starhop::test
