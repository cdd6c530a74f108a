// Contact and overlap events: which pairs get them, their counts and timing, what ends them, and
// the contact points and normals they carry.
#include <functional>

#include "physics_fixture.h"
#include "platform/reflection.h"

namespace starhop::test {

// Changes the world from inside its handlers: destroys and disables what it meets, spawns a
// collider, teleports itself.
class Sc_test_physics_vandal : public platform::Behaviour {
  public:
    int begins = 0;
    // Every call made here reaches into state the physics world is reporting from. `other` is
    // still used after it is disabled, and its object is destroyed next, which works because
    // destruction only takes effect at a later flush. The teleport comes last and carries this
    // object away from the remaining partners, whose events may still be due in the same step.
    void on_overlap_begin(platform::Collider& other) override {
        ++begins;
        other.set_enabled(false);
        destroy(other.object().ref());
        // The new object is set up completely before `start_running`, so its collider first goes
        // live as a trigger and not for a moment as a solid box.
        platform::GameObject& spawned = object().scene().create_object("spawned");
        spawned.add_component<platform::BoxCollider>()->set_trigger(true);
        object().scene().start_running(spawned);
        transform().set_position({50, 50, 0});
    }
    // Turning the partner into a trigger changes the kind of the very pair being reported, and the
    // new mass changes the body while its contact is being handled. The body is looked up with a
    // null check because a collider can report contacts without a `RigidBody` on its object.
    void on_contact_begin(const platform::Collision& c) override {
        ++begins;
        c.other_collider->set_trigger(true);
        if (auto* rb = object().get_component<platform::RigidBody>()) rb->set_mass(0.1f);
    }
};

// Registration is what lets the test below create this behaviour by name through `ClassRegistry`.
STARHOP_REGISTER(Sc_test_physics_vandal) {}

namespace {

using namespace platform;

// `None` means that the object gets no `RigidBody` at all, which is a different case from
// `Static`, where it has one of static type. The table below gives the two different results for
// triggers.
enum class Kind { None, Dynamic, Kinematic, Static };
enum class Expect { Nothing, Contact, Overlap };

// One row of the table: how each side is built, and which single kind of event both sides must
// hear. The trigger flags belong to the boxes, the kinds to their objects.
struct PairCase {
    const char* name;
    Kind a;
    bool a_trigger;
    Kind b;
    bool b_trigger;
    Expect expect;
};

class PairRulesTest : public PhysicsTest, public ::testing::WithParamInterface<PairCase> {};

// Builds the pair already overlapping, counts the events of five steps, then moves one side far
// away and counts the ends. Both probes are checked alike, so an event delivered to one party only
// fails the test.
TEST_P(PairRulesTest, BeginContinueEndForBothParties) {
    const PairCase& pc = GetParam();
    auto make_side = [&](const char* name, Kind k, bool trigger, Vec2 pos) -> GameObject& {
        GameObject& o = object(name, pos);
        if (k != Kind::None) {
            // Gravity is off so that a dynamic side stays beside its partner, and only the pair's
            // own rules decide what is reported.
            RigidBody& rb = body(o, k == Kind::Dynamic     ? BodyType::Dynamic
                                    : k == Kind::Kinematic ? BodyType::Kinematic
                                                           : BodyType::Static);
            rb.set_gravity_scale(0);
        }
        box(o, {1, 1}, trigger);
        probe(o);
        return run(o);
    };
    GameObject& a = make_side("a", pc.a, pc.a_trigger, {0, 0});
    // With boxes of side 1, this offset leaves them overlapping by 0.8 in x and 0.1 in y, so the
    // pair exists from the first step. The shallow side is y, which leaves a solid pair little to
    // push apart.
    GameObject& b = make_side("b", pc.b, pc.b_trigger, {0.2f, 0.9f});
    steps(5);
    for (GameObject* o : {&a, &b}) {
        SCOPED_TRACE(o->name());
        const auto& p = *o->get_component<Sc_test_physics_probe>();
        // For `Nothing` these two pick the overlap counters, but they go unused: that branch
        // checks the sum of both kinds instead.
        int begins = pc.expect == Expect::Contact ? p.contact_begin : p.overlap_begin;
        int continues = pc.expect == Expect::Contact ? p.contact_continue : p.overlap_continue;
        if (pc.expect == Expect::Nothing) {
            EXPECT_EQ(p.contact_begin + p.overlap_begin, 0);
            continue;
        }
        EXPECT_EQ(begins, 1);
        // Five steps give one begin in the first and a continue in each of the other four. A begin
        // and a continue in the same step would make this 5.
        EXPECT_EQ(continues, 4);
        EXPECT_EQ(p.contact_begin + p.overlap_begin, 1);  // only the expected kind
    }
    // 30 units is far beyond the reach of the boxes, so the end can come only from the move. The
    // second step would expose an end that is reported twice.
    b.transform().set_position({30, 0, 0});
    steps(2);
    for (GameObject* o : {&a, &b}) {
        SCOPED_TRACE(o->name());
        const auto& p = *o->get_component<Sc_test_physics_probe>();
        int ends = pc.expect == Expect::Contact ? p.contact_end : p.overlap_end;
        EXPECT_EQ(ends, pc.expect == Expect::Nothing ? 0 : 1);
    }
}

// In these rows a solid pair gets contacts only if one side is dynamic. A trigger pair needs a
// `RigidBody` on at least one side, and a static one is enough: compare `static_body_trigger` with
// `no_body_trigger`. The row names become test names, so they must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Pairs, PairRulesTest,
    ::testing::Values(
        PairCase{"dynamic_static", Kind::Dynamic, false, Kind::None, false, Expect::Contact},
        PairCase{"dynamic_kinematic", Kind::Dynamic, false, Kind::Kinematic, false, Expect::Contact},
        PairCase{"dynamic_trigger", Kind::Dynamic, false, Kind::None, true, Expect::Overlap},
        PairCase{"kinematic_trigger_static", Kind::Kinematic, true, Kind::None, false, Expect::Overlap},
        PairCase{"kinematic_static_trigger", Kind::Kinematic, false, Kind::None, true, Expect::Overlap},
        PairCase{"kinematic_kinematic", Kind::Kinematic, true, Kind::Kinematic, false, Expect::Overlap},
        PairCase{"static_body_trigger", Kind::Static, true, Kind::None, false, Expect::Overlap},
        PairCase{"kinematic_static_solid", Kind::Kinematic, false, Kind::None, false, Expect::Nothing},
        PairCase{"kinematic_static_body", Kind::Kinematic, false, Kind::Static, false, Expect::Nothing},
        PairCase{"no_body_trigger", Kind::None, true, Kind::None, false, Expect::Nothing}),
    [](const ::testing::TestParamInfo<PairCase>& i) { return std::string(i.param.name); });

// A hero overlapping a coin trigger, and the ways that overlap can be ended.
class EndingTest : public PhysicsTest {
  protected:
    // The boxes overlap by 0.7 each way, and without gravity the hero stays there. Every test
    // therefore starts with exactly one begin on each side, which the later counts build on. If an
    // assertion fails here, the test body is not run.
    void SetUp() override {
        PhysicsTest::SetUp();
        hero = &object("hero", {0, 0});
        body(*hero).set_gravity_scale(0);
        box(*hero);
        hero_probe = &probe(*hero);
        run(*hero);
        coin = &object("coin", {0.3f, 0.3f});
        coin_collider = &box(*coin, {1, 1}, true);
        coin_probe = &probe(*coin);
        run(*coin);
        steps(3);
        ASSERT_EQ(hero_probe->overlap_begin, 1);
        ASSERT_EQ(coin_probe->overlap_begin, 1);
    }
    GameObject* hero = nullptr;
    // The scene owns the objects and these are plain pointers, so once a test has flushed a
    // destroyed coin or collider it must not use the matching pointers again.
    GameObject* coin = nullptr;
    Collider* coin_collider = nullptr;
    Sc_test_physics_probe* hero_probe = nullptr;
    Sc_test_physics_probe* coin_probe = nullptr;
};

// The ways run one after another on the same pair, so the counts add up: in round n the end count
// must reach n and the begin count n + 1, the extra one coming from `SetUp`. After four rounds
// that is 4 ends and 5 begins. Each `on` must fully undo its `off`, or the next round starts
// without an overlap.
TEST_F(EndingTest, SwitchingOffEndsAndSwitchingOnBeginsAgain) {
    struct Way {
        const char* name;
        std::function<void()> off, on;
    };
    const std::vector<Way> ways = {
        {"collider disabled", [this] { coin_collider->set_enabled(false); },
         [this] { coin_collider->set_enabled(true); }},
        {"object deactivated", [this] { coin->set_active(false); }, [this] { coin->set_active(true); }},
        {"layers switched off",
         [this] {
             // The step between the layer change and the matrix change lets the overlap carry on
             // under the new layers, so that switching the pair off is what ends it. The objects
             // keep layers 8 and 9 for the following round.
             hero->set_layer(8);
             coin->set_layer(9);
             steps(1);
             physics().set_layers_collide(8, 9, false);
         },
         [this] { physics().set_layers_collide(8, 9, true); }},
        {"made solid, then trigger again", [this] { coin_collider->set_trigger(false); },
         [this] { coin_collider->set_trigger(true); }},
    };
    int round = 1;
    for (const Way& w : ways) {
        SCOPED_TRACE(w.name);
        w.off();
        steps(3);
        EXPECT_EQ(hero_probe->overlap_end, round);
        EXPECT_EQ(coin_probe->overlap_end, round);
        // Sampled after the end has arrived, so that continues from before the switch do not
        // count.
        int continues = hero_probe->overlap_continue;
        steps(2);
        EXPECT_EQ(hero_probe->overlap_continue, continues);  // nothing while switched off
        w.on();
        // Two steps, so that a begin repeated in the second one would show as a count too high.
        steps(2);
        EXPECT_EQ(hero_probe->overlap_begin, round + 1);
        EXPECT_EQ(coin_probe->overlap_begin, round + 1);
        ++round;
    }
}

// The end is delivered by `flush_destroyed` itself, without a step, and while the coin's name can
// still be read for the log. The later steps check that the pair is truly forgotten. `coin` and
// `coin_probe` are dangling after the flush and are left alone.
TEST_F(EndingTest, DestroyingTheObjectEndsTheOverlapForThePartner) {
    scene().destroy(*coin);
    steps(1);
    EXPECT_EQ(hero_probe->overlap_end, 0);  // still there until the end of the frame
    scene().flush_destroyed();
    EXPECT_EQ(hero_probe->overlap_end, 1);
    EXPECT_EQ(hero_probe->log.back(), "-o coin");
    int continues = hero_probe->overlap_continue;
    steps(2);
    EXPECT_EQ(hero_probe->overlap_continue, continues);
    EXPECT_EQ(hero_probe->overlap_end, 1);
}

// Only the collider goes, so the coin's probe is still alive and must hear its own end as well.
// The last steps check that no leftover shape starts the overlap again.
TEST_F(EndingTest, DestroyingTheColliderEndsTheOverlapForBothObjects) {
    scene().destroy(*coin_collider);
    scene().flush_destroyed();
    EXPECT_EQ(hero_probe->overlap_end, 1);
    EXPECT_EQ(coin_probe->overlap_end, 1);  // the coin itself lives on
    steps(2);
    EXPECT_EQ(hero_probe->overlap_begin, 1);
}

// The probes die with their scene, so their own counters cannot be read afterwards; the static
// `ends_everywhere` can. The load fails for want of the scene, yet the old one is still emptied,
// as the object count shows.
TEST_F(EndingTest, SceneLoadEndsNothingIntoTheOldScene) {
    // The old scene goes as a whole; none of its handlers may run while it does.
    int ends = Sc_test_physics_probe::ends_everywhere;
    EXPECT_FALSE(engine->load_scene_now("no_such_scene").is_ok());
    EXPECT_EQ(Sc_test_physics_probe::ends_everywhere, ends);
    EXPECT_EQ(scene().object_count(), 0u);
}

// The pair is set as (8, 9) and read as (9, 8), because the matrix has to be symmetric.
TEST_F(EndingTest, LayerMatrixComesBackOnReset) {
    physics().set_layers_collide(8, 9, false);
    EXPECT_FALSE(physics().layers_collide(9, 8));
    physics().reset();
    EXPECT_TRUE(physics().layers_collide(8, 9));
}

// Pairs of two non-dynamic bodies come from our own test, which is skipped while nothing that is
// not dynamic moved or changed; every such change must still begin and end them at the next step.
TEST_F(PhysicsTest, ResolvedOverlapsOfRestingBodiesFollowEveryChange) {
    GameObject& coin = object("coin", {0, 0});
    RigidBody& coin_body = body(coin, BodyType::Kinematic);
    box(coin, {1, 1}, true);
    Sc_test_physics_probe& seen = probe(coin);
    run(coin);
    GameObject& block = object("block", {5, 0});  // no body: a static body of its own
    box(block);
    run(block);
    GameObject* spawned = nullptr;
    steps(3);
    ASSERT_EQ(seen.overlap_begin, 0);

    // The order is `on` before `off` here, the reverse of the struct in the test above, which
    // matters when adding a row. `steps_on` is how many steps the overlap may take to begin.
    struct Way {
        const char* name;
        std::function<void()> on, off;
        int steps_on = 1;
    };
    // Each way starts from the state the previous one left: coin at 0, block at 5, nothing
    // overlapping. Boxes of side 1 overlap once their centres are less than 1 apart, so moving one
    // of them to within 0.5 of the other is enough.
    const std::vector<Way> ways = {
        {"a collider without a body moved onto it",
         [&] {
             block.transform().set_position({0.5f, 0, 0});
         },
         [&] {
             block.transform().set_position({5, 0, 0});
         }},
        {"the coin's transform written",
         [&] {
             coin.transform().set_position({4.5f, 0, 0});
         },
         [&] {
             coin.transform().set_position({0, 0, 0});
         }},
        {"the coin under way",
         [&] {
             // At 25 units per second and 0.02 seconds a step, the coin moves 0.5 a step. After 8
             // steps its centre is at 4 and its right side at 4.5, where the block's left side is.
             // The two further steps take it to 5, still on the block.
             coin_body.set_velocity({25, 0});
         },
         [&] {
             coin_body.set_velocity({0, 0});
             coin.transform().set_position({0, 0, 0});
         },
         8},
        {"a collider built on it",
         [&] {
             // Kept in a variable outside the lambdas so that `off` can find the object again.
             // There the flush removes it at once, before the next step is taken.
             spawned = &object("spawned", {0.2f, 0.2f});
             box(*spawned);
             run(*spawned);
         },
         [&] {
             scene().destroy(*spawned);
             scene().flush_destroyed();
         }},
        {"the layer pair switched on",
         [&] {
             // The block is put in place while the pair is off and two steps pass, so the begin
             // can come only from the matrix change. This way leaves the block on the coin and the
             // pair switched off, so it has to stay last.
             physics().set_layers_collide(0, 0, false);
             block.transform().set_position({0.5f, 0, 0});
             steps(2);
             physics().set_layers_collide(0, 0, true);
         },
         [&] { physics().set_layers_collide(0, 0, false); }},
    };
    int round = 0;
    for (const Way& w : ways) {
        SCOPED_TRACE(w.name);
        w.on();
        steps(w.steps_on);
        // Nothing overlapped at the start, so `round` counts from 0 here and begins and ends both
        // reach `round + 1`.
        EXPECT_EQ(seen.overlap_begin, round + 1);
        int continues = seen.overlap_continue;
        steps(2);
        EXPECT_EQ(seen.overlap_continue, continues + 2);  // still there while nothing changes
        w.off();
        steps(1);
        EXPECT_EQ(seen.overlap_end, round + 1);
        steps(2);
        EXPECT_EQ(seen.overlap_begin, round + 1);  // and stays ended
        ++round;
    }
}

// Three triggers overlap the body from the start, and the wall's top at -0.5 meets its underside.
// The first overlap handler already teleports it, yet at least three begins must still arrive.
// Whole frames are run rather than bare steps, so that the destroyed objects are really removed
// while the world goes on.
TEST_F(PhysicsTest, HandlersMayDestroyDisableSpawnAndTeleport) {
    GameObject& a = object("a", {0, 0});
    body(a).set_gravity_scale(0);
    box(a);
    a.attach_component(ClassRegistry::instance().create("Sc_test_physics_vandal"));
    run(a);
    for (int i = 0; i < 3; ++i) {
        GameObject& t = object("t" + std::to_string(i), {0.1f * static_cast<float>(i), 0});
        box(t, {1, 1}, true);
        run(t);
    }
    GameObject& wall = object("wall", {0, -1});
    box(wall, {4, 1});
    run(wall);
    frames(5);
    auto* v = a.get_component<Sc_test_physics_vandal>();
    EXPECT_GE(v->begins, 3);
    EXPECT_NEAR(xy(a).x, 50.0f, 1.0f);
}

// The same contact is seen from both sides: the floor's normal points up to the meteor, the
// meteor's points down to the floor. The points are asserted to be present first, since the loops
// below would pass on empty lists.
TEST_F(PhysicsTest, ContactNormalsPointFromReceiverTowardsTheOther) {
    GameObject& ground = tile_floor(10);
    Sc_test_physics_probe& floor_probe = probe(ground);
    GameObject& meteor = object("meteor", {5.5f, 3});
    body(meteor);
    box(meteor, {0.8f, 0.8f});
    Sc_test_physics_probe& meteor_probe = probe(meteor);
    run(meteor);
    steps(60);
    ASSERT_EQ(floor_probe.contact_begin, 1);
    ASSERT_FALSE(floor_probe.last_points.empty());
    ASSERT_FALSE(meteor_probe.last_points.empty());
    EXPECT_EQ(floor_probe.last.other, &meteor);
    EXPECT_EQ(meteor_probe.last.other, &ground);
    for (const ContactPoint& p : floor_probe.last_points) {
        EXPECT_NEAR(p.normal.y, 1.0f, 1e-4f);
        EXPECT_NEAR(p.point.y, 1.0f, 0.03f);
        // The cell under the contact, found by stepping back against the normal, is the solid one.
        Cell c = ground.get_component<TileMap>()->world_to_cell(
            {p.point.x - p.normal.x * 0.1f, p.point.y - p.normal.y * 0.1f, 0});
        EXPECT_EQ(c, (Cell{5, 0}));
    }
    for (const ContactPoint& p : meteor_probe.last_points)
        EXPECT_NEAR(p.normal.y, -1.0f, 1e-4f);
}

// The boss has a body but no collider, and the fist a collider but no body, so the fist's box
// attaches to the parent's body. Events then go to the probes of both objects, each counting the
// contact once, with `collider` naming the fist's box as the part that was hit.
TEST_F(PhysicsTest, ChildColliderBelongsToTheParentBodyAndReportsToBoth) {
    tile_floor(10);
    GameObject& boss = object("boss", {5, 4});
    RigidBody& rb = body(boss);
    Sc_test_physics_probe& boss_probe = probe(boss);
    run(boss);
    GameObject& fist = object("fist", {5.5f, 3.5f}, &boss);
    BoxCollider& fist_box = box(fist, {0.5f, 0.5f});
    Sc_test_physics_probe& fist_probe = probe(fist);
    run(fist);
    EXPECT_EQ(fist_box.attached_body(), &rb);
    steps(100);
    // The body fell carrying the fist, which landed on the floor.
    EXPECT_NEAR(fist_box.bounds().min.y, 1.0f, 0.03f);
    EXPECT_EQ(fist_probe.contact_begin, 1);
    EXPECT_EQ(boss_probe.contact_begin, 1);
    EXPECT_EQ(boss_probe.last.collider, &fist_box);
    EXPECT_EQ(boss_probe.last.other->name(), "ground");

    // Moved relative to its body, the fist collides where it now is.
    fist.transform().set_local_position({-1, 1, 0});
    steps(60);
    EXPECT_NEAR(fist_box.bounds().min.y, 1.0f, 0.03f);
}

// The crate covers x from 5.1 to 5.9, and clearing cells 4 to 6 leaves a gap of 3 that it cannot
// catch on. No rebuild is asked for: the collider has to notice the change by itself. Falling
// below y = 0 means that the crate has passed the whole row.
TEST_F(PhysicsTest, ClearedTileStopsCollidingBeforeTheNextStep) {
    GameObject& ground = tile_floor(10);
    GameObject& crate = object("crate", {5.5f, 1.45f});
    body(crate);
    box(crate, {0.8f, 0.8f});
    Sc_test_physics_probe& p = probe(crate);
    run(crate);
    steps(20);
    ASSERT_EQ(p.contact_begin, 1);
    auto* map = ground.get_component<TileMap>();
    for (int x = 4; x <= 6; ++x)
        map->clear_tile({x, 0});
    steps(40);
    EXPECT_LT(xy(crate).y, 0.0f);
    EXPECT_EQ(p.contact_end, 1);
}

TEST_F(PhysicsTest, RebuiltShapesKeepTheirContactsGoing) {
    // Facing flips, resizes and tile changes elsewhere rebuild shapes; a resting contact must go on
    // without an end and a new begin.
    GameObject& ground = tile_floor(20);
    GameObject& crate = object("crate", {10, 1.6f});
    body(crate).set_freeze_rotation(true);
    BoxCollider& b = box(crate);
    Sc_test_physics_probe& p = probe(crate);
    run(crate);
    steps(30);
    ASSERT_EQ(p.contact_begin, 1);
    // Each pass turns the crate, changes its width between 1.00, 1.01 and 1.02, and writes cell 1
    // or 18, far from cells 9 and 10 beneath it. Exactly one continue a step shows that the
    // contact neither lapsed nor was reported twice.
    for (int i = 0; i < 20; ++i) {
        crate.transform().set_euler_angles({0, i % 2 ? 0.0f : 180.0f, 0});
        b.set_size({1.0f + 0.01f * static_cast<float>(i % 3), 1});
        ground.get_component<TileMap>()->set_tile({i % 2 ? 1 : 18, 0}, i % 2);
        int before = p.contact_continue;
        steps(1);
        EXPECT_EQ(p.contact_continue, before + 1);
    }
    EXPECT_EQ(p.contact_begin, 1);
    EXPECT_EQ(p.contact_end, 0);
}

// The loops are read straight from the map, with no collider and no running object. If the corner
// cell were joined to the ring, there would be fewer loops and one with more than four corners.
TEST_F(PhysicsTest, TileLoopsMergeRunsAndSeparateCornerNeighbours) {
    GameObject& o = object("map", {0, 0});
    auto* map = o.add_component<TileMap>();
    // ####.
    // #..#.
    // ####.
    // ....#   <- touches the block above only at a corner
    map->resize(5, 4);
    for (int x = 0; x < 4; ++x) {
        map->set_tile({x, 3}, 1);
        map->set_tile({x, 1}, 1);
    }
    map->set_tile({0, 2}, 1);
    map->set_tile({3, 2}, 1);
    map->set_tile({4, 0}, 1);
    auto loops = tile_map_loops(*map);
    ASSERT_EQ(loops.size(), 3u);
    int outer = 0, holes = 0;
    for (const auto& l : loops) {
        float area = 0;
        for (size_t i = 0; i < l.size(); ++i) {
            const Vec2& u = l[i];
            const Vec2& v = l[(i + 1) % l.size()];
            // Twice the signed area, summed edge by edge: positive for a counter-clockwise loop,
            // negative for a clockwise one. Here the loops give 12 for the outline, -2 for the
            // hole and 1 for the corner cell, together the 11 tiles that were set.
            area += u.x * v.y - v.x * u.y;
        }
        area *= 0.5f;
        ASSERT_EQ(l.size(), 4u);  // every loop here is a rectangle: corners only
        if (area > 0) ++outer;
        if (area < 0) ++holes;
    }
    EXPECT_EQ(outer, 2);  // the ring's outline and the corner cell, counter-clockwise
    EXPECT_EQ(holes, 1);  // the ring's hole, clockwise
}

}  // namespace
}  // namespace starhop::test
