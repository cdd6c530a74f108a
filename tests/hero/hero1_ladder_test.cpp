// The ladder hero, Sc_hero1, on the hero's body without the full controller: flat ground, a
// ladder (a trigger tagged "tangga" on the "ladder" layer) from the ground up to y = 6, and a wall.
#include "hero/Sc_hero1.h"
#include "hero_fixture.h"
#include "level/Sc_water_maker.h"
#include "platform/content/scene_loader.h"
#include "platform/input.h"

namespace starhop::hero::test {
namespace {

namespace anim_p = starhop::frame::anim;

// Height of the centre of a hero 1 unit high standing on ground whose surface is at y = 0.
constexpr float kStand = 0.5f;
constexpr float kLadderX = 4;
constexpr float kLadderTop = 6;
constexpr float kWallFace = -12;  // the wall's right face

// Scene for tests that drive Sc_hero1 by keys and read back its position, flags and animator
// parameters. The hero is on flat ground at x = 0, with the wall to its left and the ladder to its
// right.
class Hero1Test : public HeroScene {
  protected:
    void SetUp() override {
        HeroScene::SetUp();
        sound_ = &listener(frame::obj::sound_manager);
        box("ground", {0, -0.5f}, {60, 1});
        box("wall", {kWallFace - 0.5f, 2}, {1, 4});
        // Centred at half its height, so it spans y 0 to 6 and x 3.5 to 4.5. As a trigger it
        // doesn't block the hero.
        box("ladder", {kLadderX, kLadderTop / 2}, {1, kLadderTop}, "tangga", "ladder", 0, true);
        GameObject& o = make_hero({0, kStand}, false);
        auto* h = static_cast<Sc_hero1*>(o.attach_component(ClassRegistry::instance().create("Sc_hero1")));
        // The masks are filled in before start_running(), so the component has them from its first
        // frame.
        h->groundMask = mask({"ground"});
        h->ladderMask = mask({"ladder"});
        scene().start_running(o);
        frames(5);
    }

    Sc_hero1& hero1() { return *hero_obj().get_component<Sc_hero1>(); }
    void key(Key k, bool down) { engine->input().set_key(k, down); }
    bool flag(const char* p) { return anim().get_bool(p); }
    void stand_under_ladder() {
        place({kLadderX, kStand});
        frames(5);
    }
};

// The cases share one scene, so each sets its own start position and lets the hero settle again at
// the end.
TEST_F(Hero1Test, WalksFacingByItsScaleAndStopsAtWalls) {
    struct Case {
        const char* what;
        Key k;
        Vec2 from;
        float scale_x;  // the sign the hero faces by
        bool moves;
        bool wall_left;  // the wall flag where it starts
    };
    const Case cases[] = {
        {"right", Key::Right, {0, kStand}, 1, true, false},
        {"left", Key::Left, {0, kStand}, -1, true, false},
        {"left into the wall, 0.7 from its face", Key::Left, {kWallFace + 0.7f, kStand}, -1, false, true},
        {"right, away from the wall", Key::Right, {kWallFace + 0.7f, kStand}, 1, true, true},
    };
    for (const Case& c : cases) {
        place(c.from);
        // Gives the wall flags time to follow the new position before a key is pressed.
        frames(2);
        EXPECT_EQ(hero1().isHitLeftWall, c.wall_left) << c.what;
        EXPECT_FALSE(hero1().isHitRightWall) << c.what;
        key(c.k, true);
        // Run-up before x is sampled: the short gap to the wall is used up here, so the blocked
        // case shows no movement in the second half second.
        frames(30);
        float x = pos().x;
        frames(30);
        key(c.k, false);
        EXPECT_FLOAT_EQ(hero_obj().transform().local_scale().x, c.scale_x) << c.what;
        EXPECT_EQ(std::abs(pos().x - x) > 1, c.moves) << c.what;
        // Expected true in all four cases; against the wall it is false || true.
        EXPECT_EQ(flag(anim_p::isRun), c.moves || c.wall_left)
            << c.what << ": the walk pose follows the input";
        EXPECT_FLOAT_EQ(hero_obj().transform().euler_angles().y, 0) << c.what << ": never turned";
        frames(60);
    }
}

TEST_F(Hero1Test, SpaceJumpsAtItsOwnTakeOffSpeed) {
    key(Key::Space, true);
    frames(1);
    EXPECT_NEAR(vy(), 8, 0.5f);
    EXPECT_TRUE(flag(anim_p::isJump));
    key(Key::Space, false);
    frames(60);
    EXPECT_FALSE(flag(anim_p::isJump)) << "landed";
    EXPECT_NEAR(pos().y, kStand, 0.05f);
}

TEST_F(Hero1Test, UpAloneDoesNotStartAClimbButWDoes) {
    stand_under_ladder();
    key(Key::Up, true);
    frames(20);
    EXPECT_FALSE(hero1().isClimbing);
    EXPECT_NEAR(pos().y, kStand, 0.05f);
    key(Key::Up, false);

    key(Key::W, true);
    // Half a second at 6 units per second is about 3 units, so a gain of 2 leaves room for the
    // start of the climb.
    frames(30);
    EXPECT_TRUE(hero1().isClimbing);
    EXPECT_TRUE(flag(anim_p::isClimb));
    EXPECT_FLOAT_EQ(body().gravity_scale(), 0);
    EXPECT_NEAR(body().velocity().y, 6, 1e-3f) << "W is up on the vertical axis: 6 units per second";
    EXPECT_GT(pos().y, kStand + 2);
}

TEST_F(Hero1Test, LettingGoOfWKeepsItOnTheLadderUntilItLeaves) {
    stand_under_ladder();
    key(Key::W, true);
    frames(30);
    key(Key::W, false);
    // Lets the climbing speed drop to zero before the height is sampled.
    frames(2);
    const float held = pos().y;
    frames(60);
    EXPECT_TRUE(hero1().isClimbing) << "still on the ladder";
    EXPECT_NEAR(pos().y, held, 0.05f) << "hangs there: no gravity, no vertical input";

    key(Key::Down, true);
    // A third of a second at 6 units per second would be 2 units, from roughly 3.5, so the hero
    // moves more than 1 and stays clear of the ground.
    frames(20);
    EXPECT_LT(pos().y, held - 1) << "the vertical keys climb down";
    key(Key::Down, false);

    // Off the ladder sideways: gravity again, and it falls to the ground.
    key(Key::Right, true);
    frames(40);
    key(Key::Right, false);
    EXPECT_FALSE(hero1().isClimbing);
    EXPECT_FLOAT_EQ(body().gravity_scale(), 8);
    frames(60);
    EXPECT_NEAR(pos().y, kStand, 0.05f);
    EXPECT_FALSE(flag(anim_p::isClimb));
}

TEST_F(Hero1Test, TheLadderEndsWhereItsTopPassesTheHerosCentre) {
    stand_under_ladder();
    key(Key::W, true);
    float top = pos().y;
    bool let_go = false;
    // 150 frames are 2.5 seconds, enough for 15 units at 6 per second, so the top at 6 is passed
    // well before the end. Letting go is latched, because W catches the ladder again on the way
    // down and isClimbing alone could read true at the end.
    for (int i = 0; i < 150; ++i) {
        frames(1);
        top = std::max(top, pos().y);
        let_go = let_go || !hero1().isClimbing;
    }
    EXPECT_TRUE(let_go) << "past the top the ray above the head finds no ladder";
    EXPECT_GT(top, kLadderTop);
    EXPECT_LT(top, kLadderTop + 1) << "gravity takes it back to the ladder, where W holds it again";
}

// What reads the full controller's fields (the camera, the water) finds none on the ladder hero and
// goes on with the hero object alone.
class Hero1InTheLevelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine = starhop::test::make_game_engine();
        ASSERT_TRUE(engine);
    }
    // Returns nullptr when the template has no prototype; a bad report fails the test without
    // ending it.
    GameObject* instance(const std::string& name, Vec3 at) {
        LoadReport report;
        TemplateRef t = engine->loader().load_template(name, engine->scene(), report);
        EXPECT_TRUE(report.ok()) << report.text();
        GameObject* proto = t.proto.get();
        return proto ? engine->scene().instantiate(*proto, at, quat_identity()) : nullptr;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->run_frame();
    }
    std::unique_ptr<Engine> engine;
};

TEST_F(Hero1InTheLevelTest, TheCameraAndTheWaterGoOnWithoutTheFullController) {
    GameObject& floor = engine->scene().create_object("floor");
    floor.set_tag(frame::tag::ground);
    floor.set_layer(engine->project().layer("ground"));
    floor.transform().set_position({10, -0.5f, 0});
    floor.add_component<BoxCollider>()->set_size({80, 1});
    engine->scene().start_running(floor);
    GameObject* water = instance("water_group", {14.5f, 2.5f, 0});
    ASSERT_NE(water, nullptr);
    GameObject* hero = instance("hero1", {2, 0.5f, -1});
    ASSERT_NE(hero, nullptr);
    GameObject* camera = instance("main_camera", {2, 5, -10});
    ASSERT_NE(camera, nullptr);
    // A precondition: with Sc_hero on the object the test would no longer show what it is for.
    ASSERT_EQ(hero->get_component<Sc_hero>(), nullptr);

    engine->input().set_key(Key::Right, true);
    // Four seconds of walking from x 2; the checks need at least 13 units of it.
    frames(240);  // into the pool at x 14 and on through it
    EXPECT_GT(hero->transform().position().x, 15);
    EXPECT_GT(camera->transform().position().x, 8) << "the view follows the hero object";
    EXPECT_TRUE(water->get_component<level::Sc_water_maker>()->isHeroInWater);
    engine->input().set_key(Key::Space, true);  // a stroke: the water reads the keys
    // No check follows: the water handling the key has to get through these frames without the
    // full controller.
    frames(30);
}

TEST_F(Hero1InTheLevelTest, TheQuicksandHoldsItAndAJumpPressLiftsIt) {
    GameObject& floor = engine->scene().create_object("floor");
    floor.set_tag(frame::tag::ground);
    floor.set_layer(engine->project().layer("ground"));
    // Its right edge is at x = 0: centre -10, width 20. The hero walks off it onto the sand.
    floor.transform().set_position({-10, -0.5f, 0});
    floor.add_component<BoxCollider>()->set_size({20, 1});
    engine->scene().start_running(floor);
    ASSERT_NE(instance("pasir_hisap", {1.5f, -1.5f, 0}), nullptr);  // its top level with the floor
    GameObject* hero = instance("hero1", {-1, 0.5f, -1});
    ASSERT_NE(hero, nullptr);

    engine->input().set_key(Key::Right, true);
    frames(30);
    engine->input().set_key(Key::Right, false);
    const float held = hero->transform().position().y;
    EXPECT_NEAR(held, 0.5f, 0.1f) << "held with its feet at the sand's top";
    frames(60);
    // A second sample 60 frames later shows the sinking; the press then has to lift the hero over
    // 0.2 above this lower height, not above the first.
    const float sunk = hero->transform().position().y;
    EXPECT_LT(sunk, held);
    engine->input().set_key(Key::Space, true);
    frames(1);
    engine->input().set_key(Key::Space, false);
    frames(1);
    EXPECT_GT(hero->transform().position().y, sunk + 0.2f);
}

}  // namespace
}  // namespace starhop::hero::test
