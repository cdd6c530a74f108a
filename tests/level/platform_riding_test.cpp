// Riding: the game's hero on the game's platforms. It becomes a child of the platform (of its
// "detect_hero" area, or of a bobbing platform itself), is carried with no lag and no slide
// through turns and reversals, keeps its size and stays upright on a stretched spinning square,
// and is set down when it jumps or walks off, at a river log's end and when it dies.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "frame/vocabulary.h"
#include "hero/Sc_hero.h"
#include "level/Sc_kayu_air.h"
#include "level/Sc_move_platform.h"
#include "level/Sc_platform_turunnaik.h"
#include "level/platforms_fixture.h"
#include "platform/input.h"
#include "platform/physics/rigid_body.h"

namespace starhop::test {
namespace {

using platform::GameObject;

class RidingTest : public PlatformsTest {
  protected:
    // The hero's parent's name, or "" when it has none.
    std::string parent_of(const GameObject& h) const { return h.parent() ? h.parent()->name() : ""; }
    // The on-screen jump, held for `hold` frames.
    void jump(GameObject& h, int hold = 3) {
        engine->send(&h, frame::msg::btnJumpJoystick_down, {});
        frames(hold);
        engine->send(&h, frame::msg::btnJumpJoystick_up, {});
    }
};

// A waypoint platform: right 6, up 3, back to the start; the hero stands still on it all the way.
TEST_F(RidingTest, WaypointPlatformCarriesTheHeroWithoutLagOrSlideAndLetsItJumpOff) {
    GameObject& p = spawn("move_platform", {0, 3});
    auto& mp = of<level::Sc_move_platform>(p);
    mp.point = markers({{0, 3}, {6, 3}, {6, 6}});
    mp.speed = 4;
    GameObject& h = hero({0.5f, 3.26f});
    frames(30);
    ASSERT_EQ(parent_of(h), frame::obj::detect_hero);
    Vec3 offset = pos(h) - pos(p);
    // Along the platform's whole round, turns and the jump back to the start included.
    for (int f = 0; f < 300; ++f) {
        frames(1);
        Vec3 now = pos(h) - pos(p);
        ASSERT_NEAR(now.x, offset.x, 1e-3) << f;
        // Heights agree within the physics' contact slop (0.005), a sixth of a pixel.
        ASSERT_NEAR(now.y, offset.y, 6e-3) << f;
    }
    EXPECT_EQ(parent_of(h), frame::obj::detect_hero);
    jump(h);
    frames(20);
    EXPECT_EQ(parent_of(h), "");
    EXPECT_GT(pos(h).y - pos(p).y, 1.5f);
}

// Riding by standing on it: carried down and up with it, set down on walking off its end.
TEST_F(RidingTest, BobbingPlatformCarriesTheHeroWhileItStandsOnIt) {
    ground({20, -5}, {60, 1});
    GameObject& p = spawn("platform_turunnaik", {0, 0});
    GameObject& h = hero({0, 0.26f});
    frames(10);
    ASSERT_EQ(parent_of(h), "platform_turunnaik");
    float above = pos(h).y - pos(p).y;
    for (int f = 0; f < 400; ++f) {
        frames(1);
        ASSERT_NEAR(pos(h).y - pos(p).y, above, 6e-3) << f;
        ASSERT_NEAR(pos(h).x, 0, 1e-3) << f;
    }
    engine->input().set_key(platform::Key::Right, true);
    frames(60);
    EXPECT_EQ(parent_of(h), "");
    EXPECT_GT(pos(h).x, 1.8f);
}

// The square is stretched (2 x 1) and spins; the hero on it stays its own size and upright.
TEST_F(RidingTest, OnAStretchedSpinningSquareTheHeroKeepsItsSizeAndStaysUpright) {
    GameObject& sq = spawn("square_platform", {0, 0});
    sq.transform().set_local_scale({2, 1, 1});
    GameObject& h = hero({0, 1.01f});
    frames(20);
    ASSERT_EQ(parent_of(h), frame::obj::detect_hero);
    for (int f = 0; f < 60; ++f) {
        frames(1);
        if (h.parent() == nullptr) break;
        platform::Vec3 s = h.transform().lossy_scale();
        ASSERT_NEAR(s.x, 1, 1e-4) << f;
        ASSERT_NEAR(s.y, 1, 1e-4) << f;
        // Set upright on every physics step: at most two frames' turn (one degree) in between.
        ASSERT_NEAR(platform::delta_angle(h.transform().euler_angles().z, 0), 0, 1.1f) << f;
    }
    jump(h, 12);
    frames(4);  // high above, out of the area
    EXPECT_EQ(parent_of(h), "");
    platform::Vec3 s = h.transform().local_scale();
    EXPECT_NEAR(s.x, 1, 1e-4);
    EXPECT_NEAR(s.y, 1, 1e-4);
}

// A river log from (0, 0) to (4.02, 0) at 3 a second: the hero rides to the end and is left there
// while the log starts over.
TEST_F(RidingTest, RiverLogSetsTheHeroDownAtItsEnd) {
    GameObject& log = spawn("kayu_air", {0, 0});
    auto& k = of<level::Sc_kayu_air>(log);
    auto ends = markers({{0, 0}, {4.02f, 0}});
    k.titikAwal = ends[0];
    k.titikAkhir = ends[1];
    k.defDelayJatuh = 30;
    GameObject& h = hero({0, 0.31f});
    frames(29);
    ASSERT_EQ(parent_of(h), frame::obj::detect_hero);
    bool dropped = false;
    for (int f = 0; f < 120 && !dropped; ++f) {
        float x_before = pos(h).x;
        float log_before = pos(log).x;
        frames(1);
        if (pos(log).x < log_before - 1) {
            dropped = true;
            EXPECT_EQ(parent_of(h), "");
            EXPECT_NEAR(pos(h).x, x_before, 0.01f) << "left where the log ended";
        } else {
            ASSERT_EQ(parent_of(h), frame::obj::detect_hero) << f;
        }
    }
    EXPECT_TRUE(dropped);
}

// A hero that dies riding comes back at its checkpoint on its own, whether the platform's area
// has noticed the death yet or not.
TEST_F(RidingTest, AHeroThatDiesRidingRespawnsUnparented) {
    for (int frames_between : {30, 0}) {
        SCOPED_TRACE(frames_between);
        start(1.0f / 60);
        GameObject& p = spawn("move_platform", {0, 3});
        auto& mp = of<level::Sc_move_platform>(p);
        mp.point = markers({{0, 3}, {10, 3}});
        GameObject& h = hero({0, 3.26f});
        frames(20);
        ASSERT_EQ(parent_of(h), frame::obj::detect_hero);
        engine->send(&h, frame::msg::update_pos_checkpoint, platform::Vec2{-20, 1});
        engine->send(&h, frame::msg::hero_mati, {});
        frames(frames_between);
        engine->send(&h, frame::msg::restart_from_checkpoint, {});
        EXPECT_EQ(parent_of(h), "");
        frames(30);
        EXPECT_EQ(parent_of(h), "");
        EXPECT_NEAR(pos(h).x, -20, 1e-3) << "not carried off by the platform";
    }
}

// The game's hero jumps up through a one-way platform 3 above its feet and lands on it: no pop on
// the way through, no sideways push.
TEST_F(RidingTest, HeroJumpsUpThroughAOneWayPlatformAndLandsOnIt) {
    ground({0, -0.5f}, {20, 1});
    GameObject& p = spawn("oneway_platform", {0, 3});
    GameObject& h = hero({0, 0.01f});
    frames(10);
    jump(h, 12);
    float apex = 0;
    for (int f = 0; f < 90; ++f) {
        frames(1);
        apex = std::max(apex, pos(h).y);
        ASSERT_NEAR(pos(h).x, 0, 1e-3) << f;
    }
    EXPECT_GT(apex, 4.5f) << "rose past the platform unslowed";
    // Standing on its top (3.15): the centre half a unit above.
    EXPECT_NEAR(pos(h).y, 3.15f + 0.5f, 0.03f);
    EXPECT_NEAR(h.get_component<platform::RigidBody>()->velocity().y, 0, 0.1f);
    (void)p;
}

}  // namespace
}  // namespace starhop::test
