// The platforms that react rather than travel: the falling, vanishing, bouncy, swinging and
// one-way platforms and the ground meteors break, frame by frame.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "level/Sc_fall_platform.h"
#include "level/Sc_oneway_platform.h"
#include "level/Sc_platform_bukatutup.h"
#include "level/Sc_platform_hilang.h"
#include "level/Sc_platform_membel.h"
#include "level/Sc_tile_platform2.h"
#include "level/platforms_fixture.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/physics/collision.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/tile_map.h"
#include "platform/tween/tween_system.h"

namespace starhop::test {
namespace {

using platform::GameObject;

constexpr float kTol = 1e-3f;

class SpecialPlatformsTest : public PlatformsTest {};

// --- Falling: stood on in frame L, it shakes on that frame and the next 98, falls on frame L + 99
// at 7 a second, passes through the ground under it and is back 5 s later.
TEST_F(SpecialPlatformsTest, FallingPlatformShakesFallsThroughTheGroundAndComesBack) {
    ground({0, 0.5f}, {8, 1});  // top at y = 1
    GameObject& p = spawn("fall_platform", {0, 3});
    auto& fp = of<level::Sc_fall_platform>(p);
    auto* col = p.get_component<platform::BoxCollider>();
    GameObject& h = body_named_hero({0, 3.26f});
    ASSERT_GE(frames_until_contact(h), 0);
    int done = 0;  // frames after the landing frame
    auto to = [&](int after) {
        frames(after - done);
        done = after;
    };
    to(10);
    // Stepping off does not stop it.
    h.transform().set_position({20, 20, 0});
    h.get_component<platform::RigidBody>()->set_gravity_scale(0);
    to(50);
    EXPECT_TRUE(engine->tweens().is_tweening(p.ref())) << "shaking";
    // Landing again while it shakes changes nothing.
    int left = fp.delayJatuh;
    platform::Collision again;
    again.other = &h;
    fp.on_contact_begin(again);
    EXPECT_EQ(fp.delayJatuh, left);

    struct Row {
        int after;
        float y;
        bool falling;
        bool solid;
        int delay;
    };
    const std::vector<Row> table = {
        {98, 3, false, true, 1},
        {99, 3 - 7.0f / 60, true, true, 0},
        {110, 3 - 12 * 7.0f / 60, true, true, -11},   // bottom at 1.35: above the ground
        {120, 3 - 22 * 7.0f / 60, true, false, -21},  // it met the ground on the way
        {200, 3 - 102 * 7.0f / 60, true, false, -101},
        {395, 3 - 297 * 7.0f / 60, true, false, -296},
        {402, 3, false, true, 100},
    };
    for (const Row& r : table) {
        to(r.after);
        SCOPED_TRACE(r.after);
        EXPECT_NEAR(pos(p).y, r.y, kTol);
        EXPECT_EQ(fp.isFalling, r.falling);
        EXPECT_EQ(col->enabled(), r.solid);
        EXPECT_EQ(fp.delayJatuh, r.delay);
    }
    EXPECT_FALSE(fp.statKeInjek);
    EXPECT_TRUE(logged(*engine, "Jatuh....!!!"));
    to(430);
    EXPECT_NEAR(pos(p).y, 3, kTol) << "waits for the next landing";
}

TEST_F(SpecialPlatformsTest, FallingPlatformKeepsItsOwnDelayForEveryLanding) {
    GameObject& p = spawn("fall_platform", {0, 3});
    auto& fp = of<level::Sc_fall_platform>(p);
    fp.delayJatuh = 30;
    body_named_hero({0, 3.26f});
    frames(400);
    ASSERT_TRUE(logged(*engine, "Jatuh....!!!"));
    EXPECT_FALSE(fp.isFalling);
    EXPECT_EQ(fp.delayJatuh, 30);
}

// --- Vanishing, one physics step a frame (frame time 0.02): the cycle starts at 15 s and each
// step takes 0.02. It shows up in the first step (14.98 left), vanishes at 11 s left (step 200),
// starts over once 0 is reached (step 750) and shows up again on the step after.
TEST_F(SpecialPlatformsTest, VanishingPlatformSwitchesOnlyInsideItsWindows) {
    start(0.02f);
    GameObject& p = spawn("platform_hilang", {0, 0});
    auto* sprite = p.get_component<platform::SpriteRenderer>();
    auto* col = p.get_component<platform::BoxCollider>();
    struct Change {
        int step;
        bool shown;
    };
    std::vector<Change> changes;
    bool shown = false;  // its first frame hides it
    for (int step = 1; step <= 1600; ++step) {
        frames(1);
        EXPECT_EQ(col->enabled(), sprite->enabled()) << step;
        if (sprite->enabled() != shown) changes.push_back({step, !shown});
        shown = sprite->enabled();
    }
    const std::vector<Change> want = {{1, true}, {200, false}, {751, true}, {950, false}, {1501, true}};
    ASSERT_EQ(changes.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(changes[i].step, want[i].step, 1);
        EXPECT_EQ(changes[i].shown, want[i].shown);
    }
    // Between the windows it writes nothing: switched on by hand in the gone stretch (7 s left),
    // it is still there a second before the cycle ends.
    frames(300);
    sprite->set_enabled(true);
    col->set_enabled(true);
    frames(300);
    EXPECT_TRUE(sprite->enabled());
    EXPECT_TRUE(col->enabled());
}

// --- Bouncy: whatever lands is sent up at 25; the sound plays near the hero only.
struct BounceCase {
    const char* name;
    bool lander_is_hero;
    float hero_distance;  // horizontal, from the platform
    bool sound;
    float volume;
};
void PrintTo(const BounceCase& c, std::ostream* os) {
    *os << c.name;
}

class BouncyPlatformTest : public SpecialPlatformsTest, public ::testing::WithParamInterface<BounceCase> {};

TEST_P(BouncyPlatformTest, LaunchesStraightUpAndSoundsNearTheHero) {
    const BounceCase& c = GetParam();
    GameObject& p = spawn("platform_membel", {0, 0});
    GameObject* lander = nullptr;
    if (c.lander_is_hero) {
        lander = &body_named_hero({0, 0.5f});
    } else {
        GameObject& hero_spot = scene().create_object(frame::obj::hero);
        hero_spot.transform().set_position({c.hero_distance, 0, 0});
        scene().start_running(hero_spot);
        lander = &body_named_hero({0, 0.5f}, 1, "crate");
    }
    lander->get_component<platform::RigidBody>()->set_velocity({3, -4});
    ASSERT_GE(frames_until_contact(*lander), 0);
    platform::Vec2 v = lander->get_component<platform::RigidBody>()->velocity();
    EXPECT_EQ(v.x, 0);
    EXPECT_EQ(v.y, 25);
    EXPECT_TRUE(engine->tweens().is_tweening(p.ref())) << "the wobble";
    const auto& played = engine->audio().played();
    EXPECT_EQ(played.size(), c.sound ? 1u : 0u);
    if (c.sound && !played.empty()) {
        EXPECT_EQ(played[0].object, "platform_membel");
        EXPECT_EQ(played[0].clip, "bouncy_platform");
        EXPECT_NEAR(p.get_component<platform::AudioSource>()->volume(), c.volume, kTol);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BouncyPlatformTest,
    ::testing::Values(BounceCase{"TheHero", true, 0, true, 0.7f},
                      BounceCase{"SomethingNearTheHero", false, 19.9f, true, 0.4f},
                      BounceCase{"SomethingFarFromTheHeroLaunchesSilently", false, 20, false, 0}),
    [](const ::testing::TestParamInfo<BounceCase>& i) { return std::string(i.param.name); });

// --- Swinging, 10 degrees a frame once the hero is within 10.
struct SwingRow {
    int frame;
    float turn;
    bool shutting;
};

class SwingingPlatformTest : public SpecialPlatformsTest {
  protected:
    level::Sc_platform_bukatutup& board(float hero_x) {
        GameObject& hero_spot = scene().create_object(frame::obj::hero);
        hero_spot.transform().set_position({hero_x, 0, 0});
        scene().start_running(hero_spot);
        GameObject& p = spawn("platform_bukatutup", {0, 5});
        board_ = &p;
        return of<level::Sc_platform_bukatutup>(p);
    }
    void expect(const level::Sc_platform_bukatutup& b, const std::vector<SwingRow>& table) {
        int done = 0;
        for (const SwingRow& r : table) {
            frames(r.frame - done);
            done = r.frame;
            SCOPED_TRACE(r.frame);
            EXPECT_NEAR(b.putaran, r.turn, kTol);
            EXPECT_NEAR(platform::delta_angle(board_->transform().local_euler_angles().z, r.turn), 0, kTol);
            EXPECT_EQ(b.isBuka, r.shutting);
        }
    }
    GameObject* board_ = nullptr;
};

TEST_F(SwingingPlatformTest, OneShotOpensInNineFramesAndStaysOpen) {
    auto& b = board(10);
    expect(b, {{1, -10, false}, {8, -80, false}, {9, -90, false}, {200, -90, false}});
}

TEST_F(SwingingPlatformTest, WaitsWhileTheHeroIsOutOfReach) {
    auto& b = board(10.5f);
    frames(60);
    EXPECT_FALSE(b.mulaiPutar);
    EXPECT_EQ(b.putaran, 0);
}

// The first phase (opening) is 100 frames, every later one 200.
TEST_F(SwingingPlatformTest, LoopingOpensForAHundredFramesThenTakesTurnsOfTwoHundred) {
    auto& b = board(-3);
    b.loop = true;
    b.Arah = level::arahBukaTutup::bawah;
    expect(b, {{9, 90, false},
               {99, 90, false},
               {100, 90, true},
               {101, 80, true},
               {109, 0, true},
               {299, 0, true},
               {300, 0, false},
               {301, 10, false},
               {499, 90, false},
               {500, 90, true}});
}

TEST_F(SwingingPlatformTest, ASpeedThatDoesNotDivideNinetyEndsPastOpen) {
    auto& b = board(0);
    b.speedPutar = 25;
    expect(b, {{3, -75, false}, {4, -100, false}, {10, -100, false}});
}

// --- One-way: the collider is on exactly while the hero is above the platform's own height.
TEST_F(SpecialPlatformsTest, OneWayPlatformIsSolidOnlyWhileTheHeroIsAbove) {
    GameObject& hero_spot = scene().create_object(frame::obj::hero);
    scene().start_running(hero_spot);
    GameObject& p = spawn("oneway_platform", {0, 5});
    auto* col = p.get_component<platform::BoxCollider>();
    struct Row {
        float hero_y;
        bool solid;
    };
    for (Row r :
         {Row{4, false}, Row{4.99f, false}, Row{5, false}, Row{5.01f, true}, Row{9, true}, Row{2, false}}) {
        SCOPED_TRACE(r.hero_y);
        hero_spot.transform().set_position({0, r.hero_y, 0});
        frames(1);
        EXPECT_EQ(col->enabled(), r.solid);
    }
}

// --- Breakable ground: a 6 x 2 slab of bricks with its bottom-left corner at (0, 0).
struct MeteorCase {
    const char* name;
    const char* tag;
    platform::Vec2 start;
    platform::Vec2 velocity;
    float gravity_scale;
    std::vector<platform::Cell> cleared;
};
void PrintTo(const MeteorCase& c, std::ostream* os) {
    *os << c.name;
}

class BreakableGroundTest : public SpecialPlatformsTest, public ::testing::WithParamInterface<MeteorCase> {};

TEST_P(BreakableGroundTest, AMeteorKnocksOutTheCellItStrikes) {
    const MeteorCase& c = GetParam();
    GameObject& slab = spawn("tile_platform2", {0, 0});
    auto* map = slab.get_component<platform::TileMap>();
    GameObject& m = scene().create_object("meteor");
    m.set_tag(c.tag);
    m.set_layer(layer("meteor"));
    m.transform().set_position({c.start.x, c.start.y, 0});
    auto* rb = m.add_component<platform::RigidBody>();
    rb->set_gravity_scale(c.gravity_scale);
    rb->set_velocity(c.velocity);
    m.add_component<platform::CircleCollider>()->set_radius(0.3f);
    m.attach_component(platform::ClassRegistry::instance().create("Sc_test_platform_probe"));
    scene().start_running(m);
    ASSERT_GE(frames_until_contact(m), 0);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 6; ++x) {
            bool gone = false;
            for (platform::Cell k : c.cleared)
                gone = gone || (k.x == x && k.y == y);
            EXPECT_EQ(map->has_tile({x, y}), !gone) << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BreakableGroundTest,
    ::testing::Values(MeteorCase{"FallingOnTheTop", "meteor", {2.5f, 4}, {0, -12}, 1, {{2, 1}}},
                      MeteorCase{"IntoTheSide", "meteor", {-1.5f, 0.5f}, {12, 0}, 0, {{0, 0}}},
                      MeteorCase{"FromBelow", "meteor", {4.5f, -2}, {0, 12}, 0, {{4, 0}}},
                      MeteorCase{"AnythingElseBreaksNothing", "Untagged", {2.5f, 4}, {0, -12}, 1, {}}),
    [](const ::testing::TestParamInfo<MeteorCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace starhop::test

namespace starhop::test {
namespace {

// The game's meteor knocks out the brick it lands on before it bursts, whatever the phase of its
// fall when it arrives (its speed and size are drawn at random).
TEST_F(SpecialPlatformsTest, TheGamesMeteorKnocksOutTheBrickItLandsOn) {
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        start(1.0f / 60);
        engine->random().reseed(static_cast<uint64_t>(i) + 1);
        GameObject& slab = spawn("tile_platform2", {0, 0});
        auto* map = slab.get_component<platform::TileMap>();
        spawn("meteor", {1.5f + 0.1f * static_cast<float>(i), 3 + 0.037f * static_cast<float>(i)});
        frames(120);
        int top = 0, bottom = 0;
        for (int x = 0; x < 6; ++x) {
            top += map->has_tile({x, 1});
            bottom += map->has_tile({x, 0});
        }
        EXPECT_EQ(top, 5) << "one brick of the top row knocked out";
        EXPECT_EQ(bottom, 6);
    }
}

}  // namespace
}  // namespace starhop::test
