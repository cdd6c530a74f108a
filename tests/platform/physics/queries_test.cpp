// Ray casts and overlap queries: masks, triggers, start-inside, order, normals; mirrored and
// scaled shapes as the queries see them.
#include <functional>
#include <string>
#include <vector>

#include "physics_fixture.h"

namespace starhop::test {
namespace {

using namespace platform;

// All 32 layer bits set, so a query with this mask leaves no layer out.
constexpr uint32_t kAll = ~0u;

class QueryTest : public PhysicsTest {
  protected:
    // Makes a 1x1 box centred on pos, so a block at x = 4 spans 3.5 to 4.5 on a ray along y = 0.
    // The layer is a bit index: a block on layer 12 answers to the mask 1u << 12.
    GameObject& block(const std::string& name, Vec2 pos, int layer, bool trigger = false) {
        GameObject& o = object(name, pos);
        o.set_layer(layer);
        box(o, {1, 1}, trigger);
        return run(o);
    }
};

TEST_F(QueryTest, FirstHitRespectsTheMaskAndSeesTriggers) {
    // The nearest face of the three is this block's, at 2 - 0.5 = 1.5, which is why the ray of
    // length 1.4 at the end finds nothing.
    block("near_trigger", {2, 0}, 9, true);
    block("wall", {4, 0}, 12);
    block("far", {6, 0}, 8);
    struct Case {
        uint32_t mask;
        const char* expect;
    };
    // With bits 8 and 12 both set the wall wins over far because it is nearer, not because of its
    // layer. No block is on layer 3, so the null name stands for a miss.
    for (Case c : {Case{kAll, "near_trigger"}, Case{1u << 12, "wall"}, Case{1u << 8, "far"},
                   Case{(1u << 8) | (1u << 12), "wall"}, Case{1u << 3, nullptr}}) {
        SCOPED_TRACE(c.mask);
        auto hit = physics().raycast({0, 0}, {1, 0}, 10, c.mask);
        if (!c.expect) {
            EXPECT_FALSE(hit);
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->object->name(), c.expect);
    }
    // The full list comes sorted from near to far, and the trigger is in it like the solid blocks.
    auto all = physics().raycast_all({0, 0}, {1, 0}, 10, kAll);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].object->name(), "near_trigger");
    EXPECT_EQ(all[1].object->name(), "wall");
    EXPECT_EQ(all[2].object->name(), "far");
    // The wall's near face is at 4 - 0.5 = 3.5, and the fraction is that distance over the ray
    // length, 3.5 / 10.
    EXPECT_NEAR(all[1].distance, 3.5f, 1e-4f);
    EXPECT_NEAR(all[1].fraction, 0.35f, 1e-5f);
    // Too short to reach.
    EXPECT_FALSE(physics().raycast({0, 0}, {1, 0}, 1.4f, kAll));
}

TEST_F(QueryTest, HitPointNormalAndDistanceWithAnUnnormalisedDirection) {
    tile_floor(10);
    // The direction is five units long but only its heading counts; the reach is the separate
    // length of 4. From y = 4 down to the floor's top at y = 1 is a distance of 3, so the fraction
    // is 3 / 4. Taking the direction's own length into account would change both numbers.
    auto hit = physics().raycast({3.5f, 4}, {0, -5}, 4, kAll);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 1.0f, 1e-4f);
    EXPECT_NEAR(hit->normal.x, 0.0f, 1e-5f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-5f);
    EXPECT_NEAR(hit->distance, 3.0f, 1e-4f);
    EXPECT_NEAR(hit->fraction, 0.75f, 1e-5f);
    // From the side into the floor's end: the normal faces back along the ray.
    auto side = physics().raycast({-3, 0.5f}, {1, 0}, 10, kAll);
    ASSERT_TRUE(side);
    EXPECT_NEAR(side->normal.x, -1.0f, 1e-5f);
    EXPECT_FALSE(physics().raycast({0, 0}, {0, 0}, 10, kAll));  // no direction, no ray
}

TEST_F(QueryTest, RayStartingInsideHitsAtDistanceZeroFacingBack) {
    // On layer 9, so the last ray, masked to layer 8, must miss it even though it starts inside.
    block("enemy", {0, 0}, 9);
    GameObject& ground = tile_floor(5, 10);
    // One start lies in a box and the other in tile ground, so both kinds of shape must count
    // their interior as solid, not just their outline.
    for (auto [origin, dir, name] : {std::tuple{Vec2(0.2f, 0.1f), Vec2(1, 0), "enemy"},
                                     std::tuple{Vec2(12.5f, 0.5f), Vec2(0, -1), "ground"}}) {
        SCOPED_TRACE(name);
        auto hit = physics().raycast(origin, dir, 1, kAll);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->object->name(), name);
        // The comparisons are exact on purpose: the answer for a start inside is the origin itself
        // and the reversed direction, with no surface point worked out.
        EXPECT_EQ(hit->distance, 0.0f);
        EXPECT_EQ(hit->point, origin);
        EXPECT_EQ(hit->normal, -dir);
        // The list query must agree with the single one and put the collider the ray starts in
        // first, at distance zero.
        auto all = physics().raycast_all(origin, dir, 1, kAll);
        ASSERT_FALSE(all.empty());
        EXPECT_EQ(all[0].distance, 0.0f);
    }
    // The mask still applies to colliders the ray starts in.
    EXPECT_FALSE(physics().raycast({0.2f, 0.1f}, {0, 1}, 0.2f, 1u << 8));
    (void)ground;
}

TEST_F(QueryTest, DisabledAndInactiveCollidersAreNotHit) {
    GameObject& a = block("a", {2, 0}, 0);
    GameObject& b = block("b", {4, 0}, 0);
    // Switching off the component and deactivating the whole object are two separate ways out of
    // the queries. No physics step runs after either, so the next ray has to notice the change by
    // itself.
    a.get_component<BoxCollider>()->set_enabled(false);
    auto hit = physics().raycast({0, 0}, {1, 0}, 10, kAll);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &b);
    b.set_active(false);
    EXPECT_FALSE(physics().raycast({0, 0}, {1, 0}, 10, kAll));
}

TEST_F(QueryTest, OverlapPointAndBox) {
    block("coin", {0, 0}, 16, true);
    // Spans x from 0.3 to 1.3 while the coin spans -0.5 to 0.5, so the point at x = 0.4 lies in
    // both.
    block("crate", {0.8f, 0}, 0);
    tile_floor(4, 10);
    std::vector<Collider*> at = physics().overlap_point({0.4f, 0}, kAll);
    ASSERT_EQ(at.size(), 2u);
    // Neither shape is nearer to a point, so the order expected is that in which they were set
    // running: coin, then crate.
    EXPECT_EQ(at[0]->object().name(), "coin");
    EXPECT_EQ(at[1]->object().name(), "crate");
    EXPECT_EQ(physics().overlap_point({0.4f, 0}, 1u << 16).size(), 1u);
    EXPECT_TRUE(physics().overlap_point({5, 5}, kAll).empty());
    // Inside the tile ground, away from its outline.
    ASSERT_EQ(physics().overlap_point({11.5f, 0.5f}, kAll).size(), 1u);
    // This box lies wholly within the ground and touches no edge of it, so a test against the
    // outline alone would return nothing.
    EXPECT_EQ(physics().overlap_box({{11.2f, 0.2f}, {11.8f, 0.8f}}, kAll).size(), 1u);
    EXPECT_EQ(physics().overlap_box({{-3, -3}, {-2, -2}}, kAll).size(), 0u);
    // Takes in the coin and the crate; the ground lies farther right and stays out of the count.
    EXPECT_EQ(physics().overlap_box({{-1, -1}, {3, 1}}, kAll).size(), 2u);
}

TEST_F(QueryTest, MirroredAndScaledShapesAreWhereTheyAreDrawn) {
    struct Case {
        const char* name;
        Vec3 euler;
        Vec3 scale;
        float expect_center_x;
        float expect_width;
    };
    // The box is offset by 1 from its object, so the transform acts on the offset as well as on
    // the size. A half turn about y or a scale of -1 moves the centre to -1 and keeps the width at
    // 1; a scale of 2 gives centre 2 and width 2.
    for (Case c : {Case{"plain", {0, 0, 0}, {1, 1, 1}, 1.0f, 1.0f},
                   Case{"turned about y", {0, 180, 0}, {1, 1, 1}, -1.0f, 1.0f},
                   Case{"negative scale", {0, 0, 0}, {-1, 1, 1}, -1.0f, 1.0f},
                   Case{"scaled twice", {0, 0, 0}, {2, 1, 1}, 2.0f, 2.0f}}) {
        SCOPED_TRACE(c.name);
        // Each case needs an empty world and scene, or the ray could hit the enemy left by the
        // case before.
        physics().reset();
        scene().clear();
        GameObject& enemy = object("enemy", {0, 0});
        enemy.transform().set_euler_angles(c.euler);
        enemy.transform().set_local_scale(c.scale);
        box(enemy).set_offset({1, 0});
        run(enemy);
        Rect bounds = enemy.get_component<BoxCollider>()->bounds();
        EXPECT_NEAR(bounds.center().x, c.expect_center_x, 1e-4f);
        EXPECT_NEAR(bounds.size().x, c.expect_width, 1e-4f);
        // The ray starts on the side where the box should be, so it meets the outer face first.
        float from = c.expect_center_x < 0 ? -10.0f : 10.0f;
        auto hit = physics().raycast({from, 0}, {from < 0 ? 1.0f : -1.0f, 0}, 20, kAll);
        ASSERT_TRUE(hit);
        // The outer face is half a width beyond the centre: -1 - 0.5 = -1.5 for the mirrored cases
        // and 2 + 0.5 * 2 = 3 for the one scaled twice.
        EXPECT_NEAR(hit->point.x, c.expect_center_x + (from < 0 ? -0.5f : 0.5f) * c.expect_width, 1e-3f);
    }
}

TEST_F(QueryTest, ChildOfATurnedParentIsMirroredWithIt) {
    GameObject& boss = object("boss", {0, 0});
    boss.transform().set_euler_angles({0, 180, 0});
    body(boss).set_gravity_scale(0);
    run(boss);
    // The fist gets no body of its own, so its collider belongs to the boss's body and has to take
    // the turn from the parent.
    GameObject& fist = object("fist", {0, 0}, &boss);
    fist.transform().set_local_position({2, 0, 0});
    box(fist, {0.5f, 0.5f}).set_offset({0.5f, 0});
    run(fist);
    // Local position 2 plus offset 0.5 puts the centre at 2.5, which the half turn mirrors to
    // -2.5. The box is 0.5 wide, so its outer face is at -2.75.
    EXPECT_NEAR(fist.get_component<BoxCollider>()->bounds().center().x, -2.5f, 1e-4f);
    auto hit = physics().raycast({-10, 0}, {1, 0}, 20, kAll);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &fist);
    EXPECT_NEAR(hit->point.x, -2.75f, 1e-3f);
    // Turned back, the fist is on the right again.
    boss.transform().set_euler_angles({0, 0, 0});
    // Only the parent was written and no step has run, yet the ray must already find the child's
    // collider at its new place.
    hit = physics().raycast({10, 0}, {-1, 0}, 20, kAll);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.x, 2.75f, 1e-3f);
}

TEST_F(QueryTest, EdgeColliderIsSolidFromBothSidesAndCapsuleBoundsCoverItsEnds) {
    GameObject& line = object("die_line", {0, 0});
    // An open line of two segments: flat from x = -5 to 0, then rising to (5, 1). The rays at x =
    // -2 cross the flat one, so their normals are straight up or down.
    line.add_component<EdgeCollider>()->set_points({{-5, 0}, {0, 0}, {5, 1}});
    run(line);
    auto from_above = physics().raycast({-2, 3}, {0, -1}, 10, kAll);
    auto from_below = physics().raycast({-2, -3}, {0, 1}, 10, kAll);
    ASSERT_TRUE(from_above);
    ASSERT_TRUE(from_below);
    // The line has no inside; the normal is the one that faces the side the ray came from.
    EXPECT_NEAR(from_above->normal.y, 1.0f, 1e-4f);
    EXPECT_NEAR(from_below->normal.y, -1.0f, 1e-4f);

    GameObject& hero = object("hero", {20, 0});
    auto* cap = hero.add_component<CapsuleCollider>();
    // The height of 2 includes the round ends, so the capsule reaches from y = -1 to 1. Adding the
    // radius of 0.25 at each end would make it 1.25 and fail the bounds below.
    cap->set_size({0.5f, 2});
    run(hero);
    Rect b = cap->bounds();
    EXPECT_NEAR(b.min.y, -1.0f, 1e-4f);
    EXPECT_NEAR(b.max.y, 1.0f, 1e-4f);
    EXPECT_NEAR(b.size().x, 0.5f, 1e-4f);
    auto top = physics().raycast({20, 5}, {0, -1}, 10, kAll);
    ASSERT_TRUE(top);
    EXPECT_NEAR(top->point.y, 1.0f, 1e-3f);
}

TEST_F(QueryTest, RayStartingInsideOverlappingShapesHitsTheFirstAttachedOnce) {
    // A capsule is a box and two circles: a ray from inside its box leaves through a circle, and
    // still counts as starting inside, once. The block attached after it overlaps the same point.
    GameObject& hero = object("hero", {0, 0});
    // With size 1 by 3 the radius is 0.5: the box part covers y from -1 to 1 and the circles reach
    // on to 1.5 either way.
    hero.add_component<CapsuleCollider>()->set_size({1, 3});
    run(hero);
    // Spans x from -0.2 to 0.8, so the start at x = 0.1 lies in it and in the hero at the same
    // distance of zero. Being attached first is what decides for the hero.
    block("crate", {0.3f, 0}, 0);
    block("wall", {3, 0}, 0);
    // A ray of length zero still reports the collider it starts in.
    for (float length : {0.0f, 10.0f}) {
        SCOPED_TRACE(length);
        auto hit = physics().raycast({0.1f, 0}, {1, 0}, length, kAll);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->object, &hero);
        EXPECT_EQ(hit->distance, 0.0f);
    }
    // The start at y = 0.9 is above the crate's top at 0.5 but within the capsule's box part.
    // Going up, the ray leaves through the upper circle, and the hero must still be listed just
    // once.
    auto all = physics().raycast_all({0.1f, 0.9f}, {0, 1}, 10, kAll);
    std::vector<std::string> names;
    for (const RayHit& h : all)
        names.push_back(h.object->name());
    EXPECT_EQ(names, (std::vector<std::string>{"hero"}));
    // Both shapes around the start tie at distance zero and keep their order of attachment; the
    // wall follows with its face at x = 2.5.
    all = physics().raycast_all({0.1f, 0}, {1, 0}, 10, kAll);
    names.clear();
    for (const RayHit& h : all)
        names.push_back(h.object->name() + (h.distance == 0 ? " inside" : ""));
    EXPECT_EQ(names, (std::vector<std::string>{"hero inside", "crate inside", "wall"}));
}

// Queries look only at what was written since the last look; every way a collider can move must
// reach them before the next step, also a second write after a query in the same frame.
TEST_F(QueryTest, RaysSeeEveryTransformWriteBeforeTheNextStep) {
    GameObject& mover = object("mover", {0, 0});
    RigidBody& rb = body(mover, BodyType::Kinematic);
    box(mover);
    run(mover);
    GameObject& arm = object("arm", {0, 2}, &mover);  // a collider of the mover's body, on a child
    arm.set_layer(3);
    box(arm);
    run(arm);
    GameObject& lift = object("lift", {0, 0});  // no body: a static body of its own
    lift.set_layer(4);
    box(lift);
    run(lift);
    GameObject& carrier = run(object("carrier", {0, 0}));  // no body, carries the rider
    GameObject& rider = object("rider", {0, 0}, &carrier);
    rider.set_layer(5);
    body(rider, BodyType::Kinematic);
    box(rider);
    run(rider);
    // The last step in this test. From here on the rays alone must pick up what is written to the
    // transforms.
    steps(1);
    (void)rb;

    // Where a ray straight down at x finds the top of the collider on `layer` (none: -100).
    auto top_at = [&](float x, int layer) {
        // Each collider is probed by its own layer, so those that share an x do not hide one
        // another. The ray reaches from y = 50 down to -50, so -100 can't be mistaken for a hit.
        auto hit = physics().raycast({x, 50}, {0, -1}, 100, 1u << layer);
        return hit ? hit->point.y : -100.0f;
    };
    struct Case {
        const char* what;
        std::function<void()> write;
        float x;
        int layer;
        float top;
    };
    // The cases run in order on shared objects, and each starts from the places the one before
    // left; reordering them breaks the expected numbers. Tops are the centre plus half a unit,
    // such as the arm at y = 2 giving 2.5. The empty write checks that the mover's last move has
    // carried the arm along.
    const Case cases[] = {
        {"a body's own transform",
         [&] {
             mover.transform().set_position({10, 0, 0});
         },
         10, 0, 0.5f},
        {"the same body again in the same frame",
         [&] {
             mover.transform().set_position({20, 0, 0});
         },
         20, 0, 0.5f},
        {"its child collider, by its parent", [] {}, 20, 3, 2.5f},
        {"its child collider, by itself",
         [&] {
             arm.transform().set_local_position({0, 4, 0});
         },
         20, 3, 4.5f},
        {"a collider without a body",
         [&] {
             lift.transform().set_position({30, 1, 0});
         },
         30, 4, 1.5f},
        {"a body carried by its parent",
         [&] {
             // The carrier has neither body nor collider, so the write reaches the rider's own
             // body only through the hierarchy: local zero under (40, 2) gives a top at 2.5.
             carrier.transform().set_position({40, 2, 0});
         },
         40, 5, 2.5f},
        {"a collider moved under another body", [&] { lift.transform().set_parent(&mover); }, 30, 4, 1.5f},
        {"and carried by it",
         [&] {
             // Changing the parent left the lift where it was, at x = 30 with the mover at 20. The
             // mover's shift by 30 to x = 50 must therefore take it to 60.
             mover.transform().set_position({50, 0, 0});
         },
         60, 4, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.write();
        EXPECT_NEAR(top_at(c.x, c.layer), c.top, 1e-3f);
    }
    // Gone from the scene, a collider is not looked at again (and its transform tells no one).
    scene().destroy(rider);
    scene().flush_destroyed();
    // The rider's former parent moves after the rider is gone; neither the old place at x = 40 nor
    // the new one at 0 may show a collider on layer 5.
    carrier.transform().set_position({0, 0, 0});
    EXPECT_EQ(top_at(40, 5), -100.0f);
    EXPECT_EQ(top_at(0, 5), -100.0f);
}

}  // namespace
}  // namespace starhop::test
