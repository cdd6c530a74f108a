// Rigid bodies: falling and resting, teleports, parents, forces, mass, body types, constraints.
#include <cmath>

#include "physics_fixture.h"

namespace starhop::test {
namespace {

using namespace platform;

TEST_F(PhysicsTest, DroppedBoxLandsOnTileFloorAndRests) {
    tile_floor(10);
    GameObject& crate = object("crate", {5, 4});
    body(crate);
    box(crate);
    Sc_test_physics_probe& p = probe(crate);
    run(crate);

    // The 2.5 units of fall take about 0.7 s, some 36 steps of 0.02 s, so most of the 150 steps
    // are spent at rest.
    steps(150);
    // Top of the floor at 1, half the box above it (plus Box2D's polygon skin).
    EXPECT_NEAR(xy(crate).y, 1.5f, 0.03f);
    EXPECT_NEAR(xy(crate).x, 5.0f, 1e-3f);
    EXPECT_NEAR(crate.get_component<RigidBody>()->velocity().y, 0.0f, 1e-3f);
    // One begin and no end show that the crate did not bounce off or flicker between touching and
    // not touching.
    EXPECT_EQ(p.contact_begin, 1);
    EXPECT_EQ(p.contact_end, 0);
    // At rest it keeps hearing about the floor every step.
    int before = p.contact_continue;
    steps(10);
    EXPECT_EQ(p.contact_continue, before + 10);
}

// With no friction on either side and rotation frozen, a loss of speed or a hop can come only from
// the capsule catching on a seam between tiles.
TEST_F(PhysicsTest, SlidingCapsuleCrossesTileSeamsWithoutLosingSpeed) {
    GameObject& ground = tile_floor(130);
    ground.get_component<TileMapCollider>()->set_friction(0);
    GameObject& hero = object("hero", {2, 1.55f});
    RigidBody& rb = body(hero);
    rb.set_freeze_rotation(true);
    auto* cap = hero.add_component<CapsuleCollider>();
    cap->set_size({0.5f, 1.1f});
    cap->set_friction(0);
    run(hero);
    steps(20);  // settle on the floor
    rb.set_velocity({10, 0});
    int steps_taken = 0;
    float min_vx = 10, max_dy = 0;
    // At 10 units per second the hero covers 0.2 a step, so the 102 units take about 510 steps;
    // the cap of 1000 ends the loop if it gets stuck.
    while (xy(hero).x < 104 && steps_taken < 1000) {
        steps(1);
        ++steps_taken;
        // The worst values of the whole run are kept, since a brief snag could be over by the last
        // step.
        min_vx = std::min(min_vx, rb.velocity().x);
        max_dy = std::max(max_dy, std::fabs(xy(hero).y - 1.55f));
    }
    EXPECT_GE(xy(hero).x, 104.0f);  // crossed more than 100 tile boundaries
    EXPECT_GT(min_vx, 9.99f);
    EXPECT_LT(max_dy, 0.05f);
}

TEST_F(PhysicsTest, TransformWriteTeleportsAndKeepsVelocity) {
    GameObject& ball = object("ball", {0, 10});
    RigidBody& rb = body(ball);
    ball.add_component<CircleCollider>();
    run(ball);
    // Half a second of fall gives about -4.9, a speed clearly different from a body that was
    // reset.
    steps(25);
    Vec2 v = rb.velocity();
    ASSERT_LT(v.y, -4.0f);

    ball.transform().set_position({7, 20, 0});
    // Queries see the write at once, before any step.
    auto hit = physics().raycast({7, 25}, {0, -1}, 10, ~0u);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &ball);
    EXPECT_NEAR(hit->point.y, 20.5f, 1e-3f);

    steps(1);
    EXPECT_NEAR(xy(ball).x, 7.0f, 1e-4f);
    // Gravity changes the velocity first and the new velocity moves the body: from -4.905 it
    // becomes about -5.101, so y ends near 19.898. A step that moved first would give 19.902,
    // outside the tolerance.
    EXPECT_NEAR(xy(ball).y, 20.0f + (v.y - 9.81f * kStep) * kStep, 1e-3f);
    EXPECT_NEAR(rb.velocity().y, v.y - 9.81f * kStep, 1e-3f);
}

TEST_F(PhysicsTest, TransformKeepsDepthAndTurnsAboutTheScreenAxisOnly) {
    GameObject& wheel = object("wheel", {0, 0});
    wheel.transform().set_position({0, 0, -1});
    wheel.transform().set_euler_angles({0, 180, 0});
    RigidBody& rb = body(wheel);
    rb.set_gravity_scale(0);
    wheel.add_component<CircleCollider>();
    run(wheel);
    // Drag would slow the turn, and 50 steps at 90 degrees per second must come to exactly a
    // quarter turn.
    rb.set_angular_drag(0);
    rb.set_angular_velocity(90);  // counter-clockwise on screen
    steps(50);
    Vec3 e = wheel.transform().euler_angles();
    EXPECT_NEAR(wheel.transform().position().z, -1.0f, 1e-6f);
    EXPECT_NEAR(e.y, 180.0f, 1e-2f);
    // Mirrored by the turn about y, a counter-clockwise screen turn reads as a clockwise local one.
    EXPECT_NEAR(wrap_degrees(e.z), 270.0f, 0.5f);
    // The own x axis (world -x at the start) turned 90 degrees counter-clockwise: now world -y.
    EXPECT_NEAR(wheel.transform().right().y, -1.0f, 1e-2f);
}

// The rider's motion adds to its parent's: a write to the parent shifts the rider by 3 at once,
// and the next step adds its own 0.02 without the jump showing up as velocity.
TEST_F(PhysicsTest, BodyOnChildIsCarriedByMovingParent) {
    GameObject& platform = run(object("platform", {0, 0}));
    GameObject& rider = object("rider", {0, 5}, &platform);
    RigidBody& rb = body(rider);
    rb.set_gravity_scale(0);
    rb.set_velocity({1, 0});
    box(rider);
    run(rider);
    steps(10);
    Vec2 before = xy(rider);
    platform.transform().set_position({3, 0, 0});
    EXPECT_NEAR(xy(rider).x, before.x + 3, 1e-4f);
    steps(1);
    EXPECT_NEAR(xy(rider).x, before.x + 3 + kStep, 1e-3f);
    EXPECT_NEAR(rb.velocity().x, 1.0f, 1e-4f);
}

TEST_F(PhysicsTest, ColliderWithoutBodyFollowsItsTransformAndCarriesWhatRestsOnIt) {
    GameObject& lift = object("lift", {0, 0});
    box(lift, {4, 1});
    run(lift);
    // The crate rests at 1.0, half the lift plus half itself, so it starts 0.05 above and needs
    // the first 20 steps to settle.
    GameObject& crate = object("crate", {0, 1.05f});
    body(crate);
    box(crate, {1, 1});
    run(crate);
    steps(20);
    float start = xy(crate).y;
    // Fifty moves of 0.02 raise the lift by 1. Each is followed by a step, so the contact can push
    // the crate up a little at a time.
    for (int i = 0; i < 50; ++i) {
        lift.transform().translate({0, 0.02f, 0});
        steps(1);
    }
    EXPECT_NEAR(xy(crate).y, start + 1.0f, 0.05f);
    // Turned on edge, the lift stands 4 high: a ray meets its top there.
    lift.transform().set_euler_angles({0, 0, 90});
    auto hit = physics().raycast({0, 10}, {0, -1}, 10, ~0u);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &lift);
    // The lift's centre is now at y = 1 and half its former width of 4 stands above it. The crate,
    // near y = 2, reaches only about 2.5, so the ray meets the lift first.
    EXPECT_NEAR(hit->point.y, 1.0f + 2.0f, 1e-3f);
}

TEST_F(PhysicsTest, ForcesAddUpUntilTheNextStepAndAreThenCleared) {
    GameObject& puck = object("puck", {0, 0});
    RigidBody& rb = body(puck);
    rb.set_gravity_scale(0);
    rb.set_mass(2);
    box(puck);
    run(puck);
    rb.add_force({10, 0});
    rb.add_force({10, 0});  // a second frame before the step
    steps(1);
    // Both forces count in full: 20 * 0.02 / 2 = 0.2. If the second replaced the first, this would
    // be 0.1.
    EXPECT_NEAR(rb.velocity().x, 20.0f * kStep / 2.0f, 1e-5f);
    steps(1);
    EXPECT_NEAR(rb.velocity().x, 20.0f * kStep / 2.0f, 1e-5f);  // cleared after its step
    rb.add_impulse({0, 4});
    // An impulse acts at once, with no step between: 4 / 2 = 2.
    EXPECT_NEAR(rb.velocity().y, 2.0f, 1e-5f);
}

TEST_F(PhysicsTest, MassSetWhileRestingChangesHowForcesMoveIt) {
    tile_floor(10);
    GameObject& crate = object("crate", {5, 1.6f});
    RigidBody& rb = body(crate);
    // Without friction the floor does not hold the crate back, so its sideways speed depends on
    // force and mass alone.
    box(crate).set_friction(0);
    run(crate);
    steps(30);
    rb.set_mass(0.5f);
    rb.add_force({5, 0});
    steps(1);
    // The light crate gains 5 * 0.02 / 0.5 = 0.2 in a step; at mass 50 the same force adds only
    // 0.002, measured from the speed it already has.
    EXPECT_NEAR(rb.velocity().x, 5.0f * kStep / 0.5f, 1e-3f);
    rb.set_mass(50);
    float vx = rb.velocity().x;
    rb.add_force({5, 0});
    steps(1);
    EXPECT_NEAR(rb.velocity().x - vx, 5.0f * kStep / 50.0f, 1e-4f);
}

TEST_F(PhysicsTest, BodyTypeSwitchesAtRunTime) {
    GameObject& worm = object("worm", {0, 5});
    RigidBody& rb = body(worm, BodyType::Kinematic);
    box(worm);
    run(worm);
    rb.set_velocity({2, 0});
    steps(10);
    EXPECT_NEAR(xy(worm).y, 5.0f, 1e-5f);  // no gravity on a kinematic body
    EXPECT_NEAR(xy(worm).x, 0.4f, 1e-4f);  // but it keeps moving with its velocity
    rb.set_type(BodyType::Dynamic);
    steps(10);
    // Ten steps of gravity from rest drop it by about 0.22, to near 4.78.
    EXPECT_LT(xy(worm).y, 4.9f);
    rb.set_type(BodyType::Static);
    Vec2 held = xy(worm);
    steps(10);
    // The body still had its sideways speed of 2 when it became static, so an unchanged position
    // shows that this speed was dropped too.
    EXPECT_EQ(xy(worm), held);
    EXPECT_EQ(rb.velocity(), Vec2(0, 0));
}

TEST_F(PhysicsTest, ConstraintsHoldForKinematicAndDynamicBodies) {
    GameObject& hero = object("hero", {0, 0});
    RigidBody& rb = body(hero, BodyType::Kinematic);
    box(hero);
    run(hero);
    rb.set_velocity({3, 20});  // still carrying its jump
    rb.set_angular_velocity(45);
    // Set after the velocities on purpose: freezing has to cancel motion already under way in y
    // and rotation, while x runs on for 25 * 3 * 0.02 = 1.5.
    rb.set_constraints(kFreezePositionY | kFreezeRotation);
    steps(25);
    EXPECT_NEAR(xy(hero).y, 0.0f, 1e-6f);
    EXPECT_NEAR(xy(hero).x, 1.5f, 1e-4f);
    EXPECT_NEAR(hero.transform().euler_angles().z, 0.0f, 1e-4f);
    EXPECT_EQ(rb.velocity().y, 0.0f);

    // A dynamic body frozen in x is neither pushed nor knocked sideways.
    tile_floor(4, -2);
    GameObject& crate = object("crate", {0, 3});
    RigidBody& c = body(crate);
    c.set_constraints(kFreezePositionX);
    box(crate);
    run(crate);
    c.add_force({500, 0});
    steps(100);
    EXPECT_NEAR(xy(crate).x, 0.0f, 1e-5f);
    EXPECT_LT(xy(crate).y, 3.0f);
}

// At 60 units per second the shell moves about 1.2 a step, far more than the plank's 0.1. Tested
// only at the ends of steps it would go from about 0.6 to -0.6 and never touch, so the path
// between them has to be checked.
TEST_F(PhysicsTest, FastBodyDoesNotTunnelThroughThinGround) {
    GameObject& plank = object("plank", {0, 0});
    box(plank, {10, 0.1f});
    run(plank);
    GameObject& shell = object("shell", {0, 3});
    RigidBody& rb = body(shell);
    shell.add_component<CircleCollider>()->set_radius(0.1f);
    run(shell);
    rb.set_velocity({0, -60});
    steps(20);
    EXPECT_GT(xy(shell).y, 0.0f);
}

// Twelve crates fall in four columns only 0.1 apart, so small differences in contact order or
// leftover state would spread through the pile and show in the final positions.
TEST_F(PhysicsTest, SameInputsGiveTheSameResults) {
    auto run_once = [&](std::vector<Vec2>& out) {
        // Both runs, the first included, begin by resetting the world and clearing the scene, so
        // neither inherits anything from the fixture or from the other.
        engine->physics().reset();
        scene().clear();
        tile_floor(20);
        std::vector<GameObject*> crates;
        for (int i = 0; i < 12; ++i) {
            GameObject& c = object("c" + std::to_string(i), {3.0f + 0.7f * static_cast<float>(i % 4),
                                                             2.0f + 1.1f * static_cast<float>(i)});
            body(c);
            box(c, {0.6f, 0.6f});
            crates.push_back(&run(c));
        }
        steps(200);
        // Positions are copied out here because the next run clears the scene, after which the
        // crate pointers must not be used.
        out.clear();
        for (GameObject* c : crates)
            out.push_back(xy(*c));
    };
    std::vector<Vec2> a, b;
    run_once(a);
    run_once(b);
    // Compared without a tolerance: close is not enough for the same inputs to replay the same
    // way.
    EXPECT_EQ(a, b);
}

}  // namespace
}  // namespace starhop::test
