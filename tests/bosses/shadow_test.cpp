// The shadow on the game's own template, between two walls: the dash it picks by hit points and
// draw, its walk and dash into the first wall at 3 hit points and the dizzy spell after, the
// bouncing dash that rebounds off two walls and rams the third, the fast dash that it keeps, and a
// restart right after a stomp, which keeps the stomp.
#include <gtest/gtest.h>

#include <string>

#include "bosses/Sc_boss_shadow.h"
#include "bosses/boss_fixture.h"
#include "platform/anim/animator.h"
#include "platform/physics/rigid_body.h"

namespace starhop::bosses::test {
namespace {

namespace anim_p = starhop::frame::anim;
namespace msg = starhop::frame::msg;

constexpr float kLeftWall = 2;  // the faces of the walls: 2.5 and 25.5
constexpr float kRightWall = 26;
constexpr float kY = 1.2f;  // its middle, standing on the floor's top at 0

class ShadowTest : public BossScene {
  protected:
    void build(float x = 20) {
        make_arena_objects();
        box("floor", {14, -0.5f}, {40, 1});
        box("wall_left", {kLeftWall, 5}, {1, 10});
        box("wall_right", {kRightWall, 5}, {1, 10});
        hero = &listener(frame::obj::hero, {14, 12});
        boss = spawn("boss_shadow", {x, kY, 0});
        ASSERT_NE(boss, nullptr);
        frames(1);
    }
    void fight() {
        send(boss, msg::mulai_fight);
        sh().life.delayMulai = 1;
    }
    // Straight into the attack phase, past the frame that draws a new pattern.
    void attack_now(int darah, int ranGerak) {
        fight();
        life().darahBoss = darah;
        life().ranGerak = ranGerak;
        life().delaySerang = -5;
    }
    Sc_boss_shadow& sh() { return *boss->get_component<Sc_boss_shadow>(); }
    BossLife& life() { return sh().life; }
    bool flag(const char* name) { return boss->get_component<Animator>()->get_bool(name); }
    float x() { return boss->transform().position().x; }
    float vy() { return boss->get_component<RigidBody>()->velocity().y; }
    bool flame_on() { return boss->find_child(frame::obj::FireBall3)->active(); }
    Color tint() { return boss->get_component<SpriteRenderer>()->color(); }
    // Frames run until `done` holds (at most `limit`); -1 if it never does.
    template <class F>
    int frames_until(F done, int limit = 2000) {
        for (int n = 1; n <= limit; ++n) {
            frames(1);
            if (done()) return n;
        }
        return -1;
    }

    GameObject* boss = nullptr;
};

struct DashCase {
    int darahBoss;
    int ranGerak;
    float speed;        // units per second it runs at
    bool bounces;       // the bouncing dash, which lifts it
    float speedAttack;  // what speedAttack holds afterwards (its sign: the facing, left)
};

TEST_F(ShadowTest, TheDashGoesByHitPointsAndTheDraw) {
    const DashCase cases[] = {
        {3, 0, 15, false, -15},   {3, 1, 15, false, -15},   {3, 3, 15, false, -15}, {2, 0, 20, false, -20},
        {2, 1, 22.5f, true, -15}, {2, 3, 22.5f, true, -15}, {1, 0, 20, false, -20}, {1, 2, 22.5f, true, -15},
    };
    for (const DashCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.darahBoss) + " hit points, draw " + std::to_string(c.ranGerak));
        start(1);
        build();
        attack_now(c.darahBoss, c.ranGerak);
        frames(1);
        EXPECT_TRUE(flag(anim_p::isAttack));
        EXPECT_NEAR(x(), 20 - c.speed / 60, 1e-4);
        EXPECT_EQ(life().speedAttack, c.speedAttack);
        if (c.bounces) {
            EXPECT_NEAR(vy(), 3.5f, 1e-4);
        }
        EXPECT_EQ(plays("boss_shadow", "shadow_attack"), 1);
    }
}

TEST_F(ShadowTest, AtThreeHitPointsItWalksAheadDashesIntoTheWallAndIsDizzyForOneHundredFiftyFrames) {
    build();
    fight();
    EXPECT_EQ(tint(), Color::red());
    EXPECT_TRUE(flame_on());
    // 99 frames of walking at 3 a second, the way it faces, then the dash.
    EXPECT_EQ(frames_until([&] { return flag(anim_p::isAttack); }), 100);
    EXPECT_NEAR(x(), 20 - 99 * 3.0f / 60 - 15.0f / 60, 1e-3);
    int ram = frames_until([&] { return life().statPusing; });
    ASSERT_GT(ram, 0);
    // Its ray of 1 meets the wall's face at 2.5: it rams at most a frame's dash later.
    EXPECT_LE(x(), 3.5f);
    EXPECT_GT(x(), 3.5f - 15.0f / 60 - 1e-3);
    EXPECT_FALSE(flame_on());
    EXPECT_EQ(tint(), Color::white());
    EXPECT_EQ(plays("boss_shadow", "boss_crash"), 1);

    EXPECT_EQ(frames_until([&] { return !life().statPusing; }), 150);
    EXPECT_TRUE(life().faces_right()) << "away from the wall it rammed";
    EXPECT_EQ(tint(), Color::red());
    EXPECT_TRUE(flame_on());
    EXPECT_FALSE(flag(anim_p::isAttack));
    EXPECT_GE(life().delaySerang, 100);
    EXPECT_LT(life().delaySerang, 150);
}

TEST_F(ShadowTest, TheBouncingDashRisesUntilItsFirstReboundReboundsTwiceAndRamsTheThirdWall) {
    build(14);
    attack_now(2, 1);
    int turns = 0;
    bool right = life().faces_right();
    float rise_until_turn = 0;
    int n = 0;
    while (!life().statPusing && n++ < 600) {
        frames(1);
        if (turns == 0) rise_until_turn = vy();
        if (life().faces_right() != right) {
            right = life().faces_right();
            ++turns;
            EXPECT_EQ(life().gerakkan2noStat, turns);
        }
    }
    ASSERT_TRUE(life().statPusing);
    EXPECT_EQ(turns, 2);
    EXPECT_NEAR(rise_until_turn, 3.5f, 1e-4);
    EXPECT_EQ(life().gerakkan2noStat, 0) << "the ram counts the bounces from 0 again";
    EXPECT_LT(x(), 14) << "the third wall is the first one, on the left";
}

TEST_F(ShadowTest, OnceItHasChosenTheFastDashItsLaterBouncingDashesRunAtThirty) {
    build();
    attack_now(2, 0);
    frames(1);
    EXPECT_EQ(life().speedAttack, -20);
    life().ranGerak = 1;
    float before = x();
    frames(1);
    EXPECT_NEAR(before - x(), 30.0f / 60, 1e-4);

    send(boss, msg::reset_boss);
    EXPECT_EQ(life().speedAttack, 15);
}

TEST_F(ShadowTest, ARestartRightAfterAStompKeepsItSoTheNextSpellIsTheStompedCount) {
    build();
    make_hero({8, 5});
    fight();
    life().statPusing = true;
    frames(3);
    life().touch(sh(), *hero, BossTouch::Contact);
    ASSERT_TRUE(life().statKenaInjakHero);
    EXPECT_EQ(life().darahBoss, 2);

    send(boss, msg::reset_boss);
    EXPECT_TRUE(life().statKenaInjakHero) << "kept by its reset";
    EXPECT_FALSE(life().statPusing);
    EXPECT_EQ(life().darahBoss, 3);
    EXPECT_TRUE(flame_on()) << "lit again for the new fight";
    EXPECT_FALSE(flag(anim_p::isPusing));
    EXPECT_EQ(tint(), Color::red());

    fight();
    life().statPusing = true;
    EXPECT_EQ(frames_until([&] { return !life().statPusing; }), 100);
    frames(40);
    EXPECT_NEAR(boss->transform().local_scale().y, 1, 1e-3) << "the stomped count ends at full height";
    EXPECT_FALSE(life().statKenaInjakHero);
}

}  // namespace
}  // namespace starhop::bosses::test
