// One-way platforms (PlatformEffector): solid for what lands on them from above, passable from
// below and from the side, and never a shove for a body that is inside when the contact starts.
#include <algorithm>
#include <ostream>

#include "physics_fixture.h"
#include "platform/physics/platform_effector.h"

namespace starhop::test {
namespace {

using namespace platform;

// The platform: 4 wide, 0.4 thick, centred at y = 5, so its top is at 5.2.
constexpr float kTop = 5.2f;
// A 0.5 box resting on it has its centre a quarter above the top, plus the skins.
constexpr float kRestLow = kTop + 0.24f;
constexpr float kRestHigh = kTop + 0.28f;

struct OneWayCase {
    const char* name;
    Vec2 start;
    Vec2 velocity;
    float gravity_scale;
    bool effector;
    int steps;
    float final_min, final_max;  // where the body's centre ends, y
    float apex_min, apex_max;    // the highest it got, y
    int contact_begins;          // solid contacts the body heard
};
void PrintTo(const OneWayCase& c, std::ostream* os) {
    *os << c.name;
}

class OneWayTest : public PhysicsTest, public ::testing::WithParamInterface<OneWayCase> {
  protected:
    GameObject& platform(bool effector) {
        GameObject& p = object("platform", {0, 5});
        BoxCollider& b = box(p, {4, 0.4f});
        b.set_used_by_effector(true);
        if (effector) p.add_component<PlatformEffector>();
        return run(p);
    }
    GameObject& mover(Vec2 at, Vec2 v, float gravity_scale) {
        GameObject& o = object("mover", at);
        RigidBody& rb = body(o);
        rb.set_gravity_scale(gravity_scale);
        rb.set_freeze_rotation(true);
        rb.set_velocity(v);
        box(o, {0.5f, 0.5f});
        probe(o);
        return run(o);
    }
};

TEST_P(OneWayTest, HoldsOnlyWhatLandsFromAbove) {
    const OneWayCase& c = GetParam();
    platform(c.effector);
    GameObject& m = mover(c.start, c.velocity, c.gravity_scale);
    float apex = c.start.y;
    for (int i = 0; i < c.steps; ++i) {
        steps(1);
        apex = std::max(apex, xy(m).y);
    }
    EXPECT_GE(xy(m).y, c.final_min);
    EXPECT_LE(xy(m).y, c.final_max);
    EXPECT_GE(apex, c.apex_min);
    EXPECT_LE(apex, c.apex_max);
    EXPECT_EQ(m.get_component<Sc_test_physics_probe>()->contact_begin, c.contact_begins);
}

// A launch at 12 units per second from y = 3 rises about 7.2 in free flight.
INSTANTIATE_TEST_SUITE_P(
    Cases, OneWayTest,
    ::testing::Values(
        OneWayCase{"LandsFromAbove", {0, 7}, {0, 0}, 1, true, 150, kRestLow, kRestHigh, 7, 7, 1},
        OneWayCase{"AFastFallLandsToo", {0, 20}, {0, -30}, 1, true, 150, kRestLow, kRestHigh, 20, 20, 1},
        OneWayCase{"JumpsUpThroughUnslowedAndLandsOnIt",
                   {0, 3},
                   {0, 12},
                   1,
                   true,
                   300,
                   kRestLow,
                   kRestHigh,
                   10.1f,
                   10.4f,
                   1},
        OneWayCase{"WalksThroughFromTheSideWithoutAPop",
                   {-4, 5},
                   {3, 0},
                   0,
                   true,
                   100,
                   4.9999f,
                   5.0001f,
                   5,
                   5.0001f,
                   0},
        OneWayCase{"WithoutTheEffectorTheHeadHitsItsUnderside",
                   {0, 3},
                   {0, 12},
                   1,
                   false,
                   60,
                   -100,
                   4.56f,
                   3,
                   4.56f,
                   1}),
    [](const ::testing::TestParamInfo<OneWayCase>& i) { return std::string(i.param.name); });

TEST_F(OneWayTest, SwitchedOnAroundABodyLetsItBe) {
    GameObject& p = platform(true);
    BoxCollider& b = *p.get_component<BoxCollider>();
    b.set_enabled(false);
    GameObject& m = mover({1, 5.1f}, {0, 0}, 0);
    steps(2);
    b.set_enabled(true);
    steps(50);
    EXPECT_NEAR(xy(m).x, 1, 1e-5);
    EXPECT_NEAR(xy(m).y, 5.1f, 1e-5);
    EXPECT_EQ(m.get_component<Sc_test_physics_probe>()->contact_begin, 0);
    // Once it has left the platform it lands on it like anything else.
    m.get_component<RigidBody>()->set_gravity_scale(1);
    m.get_component<RigidBody>()->set_velocity({0, 6});
    steps(150);
    EXPECT_GE(xy(m).y, kRestLow);
    EXPECT_LE(xy(m).y, kRestHigh);
    EXPECT_EQ(m.get_component<Sc_test_physics_probe>()->contact_begin, 1);
}

}  // namespace
}  // namespace starhop::test
