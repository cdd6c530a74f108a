// The punch box on the game's own template, standing on a floor: the attack it picks by hit points
// and draw, the distance at which it stops and attacks, the draw of that distance, a punch that
// waits for its pace, its fist, three jumps and the dizzy spell they end in, its fight trigger and
// music, and its reset.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "bosses/Sc_boss_mulai_trigger.h"
#include "bosses/Sc_boss_punchbox.h"
#include "bosses/boss_fixture.h"
#include "platform/anim/animator.h"
#include "platform/physics/rigid_body.h"

namespace starhop::bosses::test {
namespace {

namespace anim_p = starhop::frame::anim;
namespace msg = starhop::frame::msg;

constexpr float kBossX = 10;
constexpr float kBossY = 1.3f;  // its middle, standing on the floor's top at 0

// boss is null until build has spawned it, and every accessor below goes through it, so build
// comes before any of them in a test.
class PunchBoxTest : public BossScene {
  protected:
    // The arena, a hero `dx` to the boss's left (a bare position, or a body that can be hit) and the
    // game's punch box, through its first frame.
    void build(float dx, bool hero_body = false) {
        make_arena_objects();
        // Centred half a unit below 0 and 1 thick, so its top lies at 0. At 40 wide it reaches
        // from -10 to 30, under the hero at every distance used here.
        box("floor", {kBossX, -0.5f}, {40, 1});
        if (hero_body) {
            make_hero({kBossX - dx, kBossY});
        } else {
            hero = &listener(frame::obj::hero, {kBossX - dx, kBossY});
        }
        boss = spawn("boss_punchbox", {kBossX, kBossY, 0});
        // A fatal assertion returns from the function it stands in, so this helper has to stay
        // void.
        ASSERT_NE(boss, nullptr);
        frames(1);
    }
    // The fight on, past its start delay on the next frame.
    void fight() {
        send(boss, msg::mulai_fight);
        // No frame runs in here, so whatever a test writes after fight() is in place before the
        // first fighting frame reads it.
        pb().life.delayMulai = 1;
    }
    Sc_boss_punchbox& pb() { return *boss->get_component<Sc_boss_punchbox>(); }
    BossLife& life() { return pb().life; }
    bool flag(const char* name) { return boss->get_component<Animator>()->get_bool(name); }
    float x() { return boss->transform().position().x; }
    GameObject* child(const char* name) { return boss->find_child(name); }
    bool fist_on() { return child(frame::obj::handcollider)->get_component<BoxCollider>()->enabled(); }
    bool sparks_on() { return child(frame::obj::par_listrik)->active(); }
    Color tint() { return boss->get_component<SpriteRenderer>()->color(); }

    GameObject* boss = nullptr;
};

// One row is a state set by hand and what a single frame must make of it. speedWalk comes to 6
// less the hit points: 3, 4 and 5 for 3, 2 and 1.
struct AttackCase {
    int darahBoss;
    int ranGerak;
    bool punches;  // else it crouches for a jump
    float speedWalk;
};

TEST_F(PunchBoxTest, TheAttackGoesByHitPointsAndTheDraw) {
    // With 3 hit points each draw gives a jump, with 2 only draw 0 punches, and with 1 it is the
    // other way round: draw 0 jumps while 1 and 2 punch.
    const AttackCase cases[] = {
        {3, 0, false, 3}, {3, 1, false, 3}, {3, 2, false, 3}, {2, 0, true, 4}, {2, 1, false, 4},
        {2, 2, false, 4}, {1, 0, false, 5}, {1, 1, true, 5},  {1, 2, true, 5},
    };
    for (const AttackCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.darahBoss) + " hit points, draw " + std::to_string(c.ranGerak));
        // Each case gets a new start and a new boss, so that no counter or flag of one row carries
        // over into the next.
        start(1);
        build(2);
        fight();
        life().darahBoss = c.darahBoss;
        life().ranGerak = c.ranGerak;
        // Far from 0, because the frame on which this counter reaches 0 draws again and would
        // overwrite the ranGerak set above.
        life().delaySerang = 100;
        // Above the 50 frames a punch waits for, so the rows that punch do so on this very frame.
        pb().delayAtk = 60;
        frames(1);
        EXPECT_TRUE(pb().statBossInAction);
        EXPECT_EQ(flag(anim_p::isAttack), c.punches);
        // One frame of crouching has been counted. The takeoff comes when the count is at 30, so
        // the jump itself is not visible yet.
        EXPECT_EQ(pb().delayJump, c.punches ? 0 : 1);
        EXPECT_EQ(life().speedWalk, c.speedWalk);
    }
}

struct ApproachCase {
    float jarak;  // jarakBatasBossAction
    float dx;     // the hero's distance
    bool attacks;
};

TEST_F(PunchBoxTest, ItWalksUpToTheHeroUntilTheApproachDistanceThenStopsAndAttacks) {
    // The rows sit close on either side of each distance. The limit itself counts as reached: with
    // 3, a hero exactly 3.0 away is attacked. 3.3 is the value it holds before any draw.
    const ApproachCase cases[] = {
        {3, 3.2f, false}, {3, 3.0f, true},    {4, 4.2f, false},
        {4, 3.9f, true},  {3.3f, 3.2f, true}, {3.3f, 3.4f, false},
    };
    for (const ApproachCase& c : cases) {
        SCOPED_TRACE("distance " + std::to_string(c.jarak) + ", hero " + std::to_string(c.dx) + " away");
        start(1);
        build(c.dx);
        fight();
        life().delaySerang = 100;
        pb().jarakBatasBossAction = c.jarak;
        frames(1);
        EXPECT_EQ(pb().statBossInAction, c.attacks);
        EXPECT_EQ(flag(anim_p::isWalk), !c.attacks);
        // At 60 frames a second one step is 3 / 60 = 0.05, so a walking boss goes from 10 to 9.95
        // and an attacking one stays at 10.
        EXPECT_NEAR(x(), c.attacks ? kBossX : kBossX - 3.0f / 60, 1e-4) << "towards the hero at 3 a second";
        // The pace counter goes up in both outcomes, whether the frame was spent walking or
        // standing.
        EXPECT_EQ(pb().delayAtk, 1);
    }
}

TEST_F(PunchBoxTest, TheApproachDistanceIsDrawnWhenTheWalkCounterReachesZeroAndNotMidAttack) {
    std::set<float> seen;
    for (uint64_t seed : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        start(seed);
        // 8 away is beyond both possible distances, so the boss is still walking when its counter
        // runs out.
        build(8);
        fight();
        // The next frame takes the counter from 1 to 0, which is the moment of the draw.
        life().delaySerang = 1;
        frames(1);
        EXPECT_EQ(life().delaySerang, 0);
        EXPECT_EQ(pb().jarakBatasBossAction, life().ranGerak == 0 ? 3.0f : 4.0f);
        // A set keeps one entry per value, so its size after ten seeds tells whether 3 and 4 both
        // came up.
        seen.insert(pb().jarakBatasBossAction);
    }
    EXPECT_EQ(seen.size(), 2u) << "the draws should give both distances";

    start(1);
    build(2);
    fight();
    // Marked as attacking by hand. The counter again has one frame to go, so only this flag
    // differs in kind from the seeds above.
    pb().statBossInAction = true;
    life().delaySerang = 1;
    frames(1);
    EXPECT_EQ(pb().jarakBatasBossAction, 3.3f) << "no draw while it attacks";
}

TEST_F(PunchBoxTest, APunchWaitsForFiftyFramesSinceTheLastStandingStillThenItsFistStrikes) {
    build(2, true);
    fight();
    life().darahBoss = 2;
    life().ranGerak = 0;
    // High enough that the 30 frames of waiting cannot bring the walk counter to 0 and draw
    // another attack.
    life().delaySerang = 100;
    // From 20, the 29 frames below bring the count to 49 and the next one to 50, where the punch
    // starts.
    pb().delayAtk = 20;
    frames(29);
    EXPECT_FALSE(flag(anim_p::isAttack)) << "29 frames on, delayAtk is 49";
    // The hero 2 away is inside the approach distance, so the boss spends the wait standing, not
    // walking.
    EXPECT_NEAR(x(), kBossX, 1e-4);
    frames(1);
    EXPECT_TRUE(flag(anim_p::isAttack));
    EXPECT_EQ(plays("boss_punchbox", "boss_punch"), 1);
    EXPECT_NEAR(child(frame::obj::handcollider)->transform().local_position().x, -2.5f, 1e-5)
        << "ahead, facing left";

    bool struck = false;
    int n = 0;
    // The cap of 120 frames ends the loop if the punch never finishes. The fist is on for only
    // part of the punch and off again at its end, so it has to be looked at after each frame.
    while (flag(anim_p::isAttack) && n++ < 120) {
        frames(1);
        struck = struck || fist_on();
    }
    EXPECT_TRUE(struck) << "the punch switches the fist on";
    EXPECT_EQ(heard_count(hero, "hero_get_hit(1)"), 1) << "the fist is the boss: it hits the hero 2.5 ahead";
    EXPECT_EQ(hero->get_component<SpriteRenderer>()->color().g, 0) << "tinted red";
    EXPECT_FALSE(fist_on());
    // The end of a punch starts the pace count again from 0, so the next punch has its full wait
    // ahead of it.
    EXPECT_EQ(pb().delayAtk, 0);
    EXPECT_EQ(life().delaySerang, 150);
    // One of the three attacks allowed before the dizzy spell is used up: 3 has become 2.
    EXPECT_EQ(pb().batasSerang, 2);
    EXPECT_FALSE(pb().statBossInAction);
}

TEST_F(PunchBoxTest, AtThreeHitPointsItJumpsThreeTimesThenStaysDizzyForThreeHundredFrames) {
    build(2);
    fight();
    int takeoffs = 0;
    bool in_air = false;
    int n = 0;
    while (!life().statPusing && n++ < 2000) {
        frames(1);
        // A takeoff is the frame on which isJump turns on. in_air holds the flag of the frame
        // before, so a jump lasting many frames counts once.
        if (flag(anim_p::isJump) && !in_air) {
            ++takeoffs;
            // The crouch has counted its 30 frames by the time the boss leaves the ground.
            EXPECT_EQ(pb().delayJump, 30) << "jump " << takeoffs;
            EXPECT_NEAR(boss->get_component<RigidBody>()->velocity().y, 10, 1e-3);
        }
        in_air = flag(anim_p::isJump);
    }
    ASSERT_TRUE(life().statPusing);
    EXPECT_EQ(takeoffs, 3);
    EXPECT_EQ(pb().batasSerang, 0);
    EXPECT_EQ(plays("boss_punchbox", "boss_jump"), 3);
    EXPECT_EQ(plays("boss_punchbox", "boss_land"), 3);

    int dizzy = 0;
    // The cap lies above the expected 300, so a spell that lasts too long shows up as a wrong
    // count instead of a hang.
    while (life().statPusing && dizzy < 400) {
        frames(1);
        ++dizzy;
        // The look of the spell is sampled well inside it, as its end puts the colour and the
        // sparks back.
        if (dizzy == 10) {
            EXPECT_FALSE(sparks_on());
            EXPECT_EQ(tint().r, 0.5f) << "grey";
            EXPECT_TRUE(flag(anim_p::isPusing));
            EXPECT_EQ(plays("boss_punchbox", "boss_dizzy"), 1);
        }
    }
    EXPECT_EQ(dizzy, 300);
    // With all 3 hit points left that is 6 - 3 = 3 attacks until the next spell; with 2 left it
    // would be 4.
    EXPECT_EQ(pb().batasSerang, 3) << "6 less its hit points";
    EXPECT_TRUE(sparks_on());
    EXPECT_EQ(tint(), Color::white());
    // The new walk counter is drawn, so only its range can be checked: 50 up to but not including
    // 70.
    EXPECT_GE(life().delaySerang, 50);
    EXPECT_LT(life().delaySerang, 70);
}

TEST_F(PunchBoxTest, ItsFightStartsTheBossMusicEachTimeTheHeroWalksIntoTheTrigger) {
    build(6, true);
    GameObject* trigger = spawn("boss_mulai_trigger", {kBossX - 4, 1.5f, 0});
    // The trigger is spawned apart from the boss, so the link between the two has to be made by
    // hand.
    trigger->get_component<Sc_boss_mulai_trigger>()->objBoss = boss->ref();
    frames(2);
    // The hero stands at 4 and the trigger at 6: nothing has been entered yet.
    EXPECT_EQ(heard_count(sound_manager, "music_boss"), 0);
    hero->transform().set_position({kBossX - 4, kBossY, 0});
    frames(3);
    EXPECT_TRUE(life().stat_mulai_fight);
    EXPECT_EQ(heard_count(sound_manager, "music_boss"), 1);
    // It has to leave the trigger first, since only a new entry can start the music a second time.
    hero->transform().set_position({kBossX - 8, kBossY, 0});
    frames(3);
    hero->transform().set_position({kBossX - 4, kBossY, 0});
    frames(3);
    EXPECT_EQ(heard_count(sound_manager, "music_boss"), 2);
}

TEST_F(PunchBoxTest, AResetPutsItsOwnValuesBackWithItsSparksOnAndItsFistOff) {
    build(2);
    fight();
    frames(5);
    // Each value written from here on differs from the one expected after the reset, so a field
    // that the reset skipped would fail its check.
    pb().delayAtk = 33;
    pb().powerJump = 7;
    pb().delayJump = 12;
    pb().jarakBatasBossAction = 4;
    pb().batasSerang = 1;
    pb().statBossInAction = true;
    life().veloInjakBoss = 5;
    life().ranGerak = 2;
    life().delayPusing = 17;
    pb().fist_on(true);
    child(frame::obj::par_listrik)->set_active(false);
    boss->get_component<Animator>()->set_float(anim_p::velojump, 0.7f);

    // No frame runs between the message and the checks, so they see what the reset itself wrote
    // and nothing a later update added.
    send(boss, msg::reset_boss);
    EXPECT_EQ(pb().delayAtk, 0);
    EXPECT_EQ(pb().powerJump, 10);
    EXPECT_EQ(pb().delayJump, 0);
    EXPECT_EQ(pb().jarakBatasBossAction, 3.3f);
    EXPECT_EQ(pb().batasSerang, 3);
    EXPECT_FALSE(pb().statBossInAction);
    EXPECT_EQ(life().veloInjakBoss, 20);
    EXPECT_EQ(life().ranGerak, 0);
    EXPECT_EQ(life().delayPusing, 200) << "a reset writes 200; creation and each spell's end 300";
    EXPECT_EQ(boss->get_component<Animator>()->get_float(anim_p::velojump), 0);
    EXPECT_FALSE(fist_on());
    EXPECT_TRUE(sparks_on());
    EXPECT_EQ(boss->get_component<Animator>()->current_state(), "boss_punchBox_idle");
}

}  // namespace
}  // namespace starhop::bosses::test
