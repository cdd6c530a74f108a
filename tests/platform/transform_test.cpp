/*
 * Checks the rotation maths and the transform hierarchy built on it. The first tests convert Euler
 * angles to quaternions and back without an engine; the fixture tests then pose parent and child
 * objects and compare world positions, angles and scales. Most results are compared with a small
 * tolerance, while facings and clamped end values must match exactly.
 */
#include <gtest/gtest.h>

#include "platform/math.h"
#include "support/engine_fixture.h"

namespace starhop::platform {
namespace {

using test::EngineTest;

TEST(EulerTest, ReadBackTable) {
    // Angles are in degrees and read back in the range from 0 up to 360, so -20 returns as 340 and
    // -180 as 180.
    struct Case {
        Vec3 in;
        Vec3 out;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 0}},         {{0, 180, 0}, {0, 180, 0}},
        {{0, 180, 30}, {0, 180, 30}},  // a mirrored object spun about z keeps y = 180
        {{0, 180, -20}, {0, 180, 340}}, {{0, 0, 270}, {0, 0, 270}},
        {{0, -180, 0}, {0, 180, 0}},    {{30, 45, 60}, {30, 45, 60}},
        {{-30, 10, 0}, {330, 10, 0}},
    };
    for (const auto& c : cases) {
        Vec3 e = euler_from_quat(quat_from_euler(c.in));
        EXPECT_NEAR(e.x, c.out.x, 1e-3) << c.in.x << "," << c.in.y << "," << c.in.z;
        EXPECT_NEAR(e.y, c.out.y, 1e-3) << c.in.x << "," << c.in.y << "," << c.in.z;
        EXPECT_NEAR(e.z, c.out.z, 1e-3) << c.in.x << "," << c.in.y << "," << c.in.z;
    }
    // Facings compare exactly.
    EXPECT_EQ(euler_from_quat(quat_from_euler({0, 180, 0})).y, 180.0f);
    EXPECT_EQ(euler_from_quat(quat_from_euler({0, 0, 0})).y, 0.0f);
}

TEST(EulerTest, PositiveZTurnsCounterClockwise) {
    Vec3 right = quat_from_euler({0, 0, 90}) * Vec3(1, 0, 0);
    EXPECT_NEAR(right.x, 0, 1e-6);
    EXPECT_NEAR(right.y, 1, 1e-6);
}

TEST(EulerTest, RawQuaternionIsNormalised) {
    // Dividing by the length 5 gives (0, 0, 1, 0), which is a half turn about z.
    Quat q = quat_from_components(0, 0, 5, 0);  // a half turn about z for any non-zero z
    EXPECT_NEAR(euler_from_quat(q).z, 180, 1e-3);
    // All zeros have no length to divide by, so this input has to come out as no rotation.
    Quat id = quat_from_components(0, 0, 0, 0);
    EXPECT_EQ(euler_from_quat(id), Vec3(0, 0, 0));
}

class TransformTest : public EngineTest {};

TEST_F(TransformTest, MirroringReversesLocalXForTheSubtree) {
    GameObject& parent = make("enemy");
    GameObject& child = make("sensor", {}, &parent);
    child.transform().set_local_position({1, 0.5f, 0});
    parent.transform().set_position({10, 0, 0});
    parent.transform().set_euler_angles({0, 180, 0});
    // The half turn about y sends the child's local x of 1 to -1, so it stands at 10 - 1 = 9. Its
    // y is unaffected.
    EXPECT_NEAR(child.transform().position().x, 9, 1e-5);
    EXPECT_NEAR(child.transform().position().y, 0.5f, 1e-5);
    EXPECT_NEAR(parent.transform().right().x, -1, 1e-5);
    // Moving in own axes walks along world -x.
    parent.transform().translate({2, 0, 0});
    EXPECT_NEAR(parent.transform().position().x, 8, 1e-5);
}

TEST_F(TransformTest, ZeroScaleGivesNoNaN) {
    GameObject& parent = make("cloud");
    // A z scale of 0 cannot be inverted, yet placing a child in world space needs the parent's
    // inverse. x and y must survive (3 / 2 = 1.5 locally, times 2 is 3 again); z only has to be a
    // number.
    parent.transform().set_local_scale({2, 2, 0});
    GameObject& child = make("part", {}, &parent);
    child.transform().set_position({3, 4, 5});
    Vec3 p = child.transform().position();
    EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z));
    EXPECT_NEAR(p.x, 3, 1e-5);
    EXPECT_NEAR(p.y, 4, 1e-5);
    Vec3 local = parent.transform().inverse_transform_point({1, 1, 1});
    EXPECT_FALSE(std::isnan(local.z));
}

TEST_F(TransformTest, ReparentKeepsWorldPose) {
    GameObject& a = make("a");
    a.transform().set_position({5, 1, 0});
    a.transform().set_euler_angles({0, 0, 90});
    a.transform().set_local_scale({2, 2, 1});
    GameObject& b = make("b");
    b.transform().set_position({6, 2, 0});
    // b is (1, 1) away from a. Undoing the 90 degree turn gives (1, -1), and halving for the scale
    // gives a local position of (0.5, -0.5). The local scale becomes 0.5 so that the world scale
    // stays 1.
    b.transform().set_parent(&a);
    EXPECT_NEAR(b.transform().position().x, 6, 1e-5);
    EXPECT_NEAR(b.transform().position().y, 2, 1e-5);
    EXPECT_NEAR(b.transform().lossy_scale().x, 1, 1e-5);
    b.transform().set_parent(nullptr);
    EXPECT_NEAR(b.transform().position().x, 6, 1e-5);
    EXPECT_EQ(a.transform().child_count(), 0);
    // No cycles.
    a.transform().set_parent(&b);
    // a already hangs under b, so this request would close a loop. It is ignored and b stays a
    // root.
    b.transform().set_parent(&a);
    EXPECT_EQ(b.parent(), nullptr);
}

TEST_F(TransformTest, RotateIsAdditiveAndRotateAroundOrbits) {
    GameObject& o = make("o");
    o.transform().set_euler_angles({0, 0, 10});
    o.transform().rotate({0, 0, 20});
    EXPECT_NEAR(o.transform().euler_angles().z, 30, 1e-3);
    o.transform().set_position({1, 0, 0});
    // Orbiting changes both position and heading: (1, 0, 0) swings to (0, 1, 0), and z goes from
    // 30 to 30 + 90 = 120.
    o.transform().rotate_around({0, 0, 0}, {0, 0, 1}, 90);
    EXPECT_NEAR(o.transform().position().x, 0, 1e-5);
    EXPECT_NEAR(o.transform().position().y, 1, 1e-5);
    EXPECT_NEAR(o.transform().euler_angles().z, 120, 1e-3);
}

TEST(MathTest, ApproachNeverOvershoots) {
    EXPECT_EQ(approach(0.0f, 1.0f, 0.3f), 0.3f);
    EXPECT_EQ(approach(0.9f, 1.0f, 0.3f), 1.0f);
    EXPECT_EQ(approach(Vec3(0), Vec3(3, 4, 0), 10), Vec3(3, 4, 0));
    // The step is a distance along the line, not per axis: the target is 5 away, so a step of 1
    // covers a fifth and x becomes 3 / 5 = 0.6.
    EXPECT_NEAR(approach(Vec3(0), Vec3(3, 4, 0), 1).x, 0.6f, 1e-6);
}

}  // namespace
}  // namespace starhop::platform
