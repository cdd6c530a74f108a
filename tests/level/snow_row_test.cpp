/*
 * Runs a snow row for one frame and checks the copies it spawned, then runs five more to see that
 * none are added.
 */
#include <gtest/gtest.h>

#include "level/Sc_particle_snow.h"
#include "level/camera_fixture.h"

namespace starhop::test {
namespace {

TEST_F(CameraTest, SnowRowSpawnsCopiesAlongTheLevelAsChildren) {
    GameObject& proto = scene().create_prototype("snow_fx");
    // The copies should keep this z and the 30 degree turn, but not the x and y of -3.
    proto.transform().set_position({-3, -3, 2});
    proto.transform().set_euler_angles({0, 0, 30});

    GameObject& row = scene().create_object("snow");
    // Off the origin on purpose: the copies are expected at world x 0, 30 and 60 and y 12,
    // unshifted by their parent's (5, 5).
    row.transform().set_position({5, 5, 0});
    row.attach_component(platform::ClassRegistry::instance().create("Sc_particle_snow"));
    auto* snow = row.get_component<level::Sc_particle_snow>();
    snow->objDuplicate = platform::TemplateRef{proto.ref()};
    snow->jmlx = 3;
    snow->posY = 12;
    scene().start_running(row);
    frames(1);

    ASSERT_EQ(row.transform().child_count(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        GameObject* c = row.transform().child(i);
        EXPECT_EQ(c->name(), "snow_fx");
        Vec3 p = c->transform().position();
        EXPECT_NEAR(p.x, 30.0f * static_cast<float>(i), 1e-4f);
        EXPECT_NEAR(p.y, 12, 1e-4f);
        EXPECT_NEAR(p.z, 2, 1e-4f);
        EXPECT_NEAR(c->transform().euler_angles().z, 30, 1e-3f);
    }
    frames(5);
    EXPECT_EQ(row.transform().child_count(), 3) << "nothing happens after the first frame";
}

}  // namespace
}  // namespace starhop::test
