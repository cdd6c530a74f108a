// The buoyancy area: light bodies float at its surface and follow it, heavy ones sink; it uses
// trigger colliders added after it; overlaps with it are reported both ways.
#include "physics_fixture.h"
#include "platform/physics/buoyancy_area.h"

namespace starhop::test {
namespace {

using namespace platform;

class BuoyancyTest : public PhysicsTest {
  protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        // Water from y = -10 up to its surface at 0; ground under it.
        GameObject& bed = object("bed", {0, -11});
        box(bed, {40, 2});
        run(bed);
        water = &object("water_group", {0, 0});
        area = water->add_component<BuoyancyArea>();
        water_probe = &probe(*water);
        run(*water);
        // The area's box arrives after the area, as the water behaviour adds it at run time.
        BoxCollider& b = box(*water, {30, 10}, true);
        b.set_offset({0, -5});
        b.set_used_by_effector(true);
    }

    GameObject& swimmer(float mass, Vec2 at = {0, 1}, float gravity_scale = 1, Vec2 size = {0.6f, 1.2f}) {
        GameObject& hero = object("hero", at);
        RigidBody& rb = body(hero);
        rb.set_mass(mass);
        rb.set_gravity_scale(gravity_scale);
        rb.set_freeze_rotation(true);
        auto* cap = hero.add_component<CapsuleCollider>();
        cap->set_size(size);
        probe(hero);
        return run(hero);
    }

    GameObject* water = nullptr;
    BuoyancyArea* area = nullptr;
    Sc_test_physics_probe* water_probe = nullptr;
};

TEST_F(BuoyancyTest, LightBodyFloatsAtTheSurfaceAndHeavyOneSinks) {
    GameObject& light = swimmer(0.1f, {-5, 1});
    GameObject& heavy = swimmer(50, {5, 1});
    // The hero's own capsule and gravity scale.
    GameObject& hero = swimmer(0.1f, {-10, 1}, 8, {0.7f, 1});
    steps(400);
    EXPECT_NEAR(xy(hero).y, 0.0f, 0.25f);
    EXPECT_NEAR(hero.get_component<RigidBody>()->velocity().y, 0.0f, 0.05f);

    // Floating: the surface cuts through the capsule, and it has settled.
    float y = xy(light).y;
    EXPECT_GT(y, -0.6f);
    EXPECT_LT(y, 0.6f);
    EXPECT_NEAR(light.get_component<RigidBody>()->velocity().y, 0.0f, 0.05f);
    // Sinking, slowed by the water.
    EXPECT_LT(xy(heavy).y, -5.0f);
    EXPECT_LT(heavy.get_component<RigidBody>()->velocity().y, -0.5f);

    // Raising the surface lifts the light body with it.
    area->set_surface_level(-4);
    EXPECT_NEAR(area->surface_world_y(), -4.0f, 1e-5f);
    steps(400);
    EXPECT_NEAR(xy(light).y, -4.0f, 0.6f);
    // So does moving the water object: the surface is in its frame.
    water->transform().set_position({0, 2, 0});
    steps(400);
    EXPECT_NEAR(xy(light).y, -2.0f, 0.6f);
    // The heavy one lies on the bed (top at -10).
    EXPECT_NEAR(xy(heavy).y, -9.4f, 0.05f);
}

TEST_F(BuoyancyTest, OverlapsWithTheWaterGoBothWays) {
    GameObject& hero = swimmer(0.1f);
    steps(100);
    auto* hero_probe = hero.get_component<Sc_test_physics_probe>();
    EXPECT_EQ(hero_probe->overlap_begin, 1);
    EXPECT_GT(hero_probe->overlap_continue, 50);
    EXPECT_EQ(water_probe->overlap_begin, 1);
    EXPECT_EQ(hero_probe->log.front(), "+o water_group");
    hero.transform().set_position({0, 20, 0});
    steps(1);
    EXPECT_EQ(hero_probe->overlap_end, 1);
    EXPECT_EQ(water_probe->overlap_end, 1);
}

TEST_F(BuoyancyTest, FlowPushesAndDisabledAreaDoesNothing) {
    area->set_flow_magnitude(1);
    area->set_flow_angle(0);
    GameObject& hero = swimmer(0.1f);
    steps(100);
    EXPECT_GT(xy(hero).x, 0.5f);
    area->set_enabled(false);
    steps(200);
    EXPECT_LT(xy(hero).y, -9.0f);  // no buoyancy: it sinks to the bed
}

}  // namespace
}  // namespace starhop::test
