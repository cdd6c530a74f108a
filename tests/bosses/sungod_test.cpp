// The sun god on the game's template: its attacks by hit points (with a seeded random where the
// pattern is drawn), its slash and fire bullet aimed at the hero, the fireball rain's two rows,
// the flame as the dizzy cue, and a stomp through the physics.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "bosses/Sc_boss_sungod.h"
#include "bosses/Sc_slash_peluru.h"
#include "bosses/boss_fixture.h"
#include "level/Sc_fireball_vector_luci.h"
#include "platform/anim/animator.h"

namespace starhop::bosses::test {
namespace {

namespace msg = starhop::frame::msg;
namespace anim_p = starhop::frame::anim;

// Boss and hero start level with each other and 9 apart, the hero on the left, so the boss has to
// face left by default.
const Vec3 kBossAt{27, 2.5f, 0};
const Vec2 kHeroAt{18, 2.5f};
// The first fireball of a rain falls from here, and the others line up to its right.
const Vec3 kRainAt{17.5f, 11, 0};
const float kRainHeight = 5.5f;

// New copies of a template, in the order they appeared, with where each appeared.
struct Spawned {
    // seen tells new copies from known ones. at and frame grow together, so one index names the
    // same copy in both.
    std::set<uint64_t> seen;
    std::vector<Vec3> at;
    std::vector<int> frame;
};

// The three lists of copies fill only while run_until runs; frames passed with frames() or
// seconds() are not recorded.
class SunGodTest : public BossScene {
  protected:
    void build(int darah, uint64_t seed = 1) {
        // The start comes first because the objects below belong to the scene it sets up, and the
        // seed fixes the draws that follow.
        start(seed);
        make_arena_objects();
        make_hero(kHeroAt);
        box("floor", {25, 1.5f}, {40, 1});
        listener(frame::obj::pos_bola_api, {kRainAt.x, kRainAt.y});
        GameObject& top = listener("pos_atas", {25, kRainHeight});
        boss = spawn("boss_sungod", kBossAt);
        ASSERT_NE(boss, nullptr);
        god = boss->get_component<Sc_boss_sungod>();
        // The boss reads its rain height from this object, which is no part of its template, so
        // the reference is set by hand.
        god->posAtas = top.ref();
        // Set before the first frame, so that even this one runs with the hit points under test.
        god->life.darahBoss = darah;
        frames(1);
        send(boss, msg::mulai_fight);
    }
    // Runs frame by frame until `done` holds (at most `limit` frames), noting new copies.
    template <class Done>
    int run_until(Done done, int limit = 3000) {
        // New copies are noted before done is asked, so a condition may rely on the lists
        // including the current frame. The result counts from 1: a condition that holds after the
        // first frame returns 1.
        for (int f = 0; f < limit; ++f) {
            frames(1);
            ++frame_;
            note("slash_peluru", slashes);
            note("fireball_vector_luci", bullets);
            note("bola_api", rain);
            if (god->life.delaySerang > 0 && !god->life.statPusing) ++walkFrames;
            if (done()) return f + 1;
        }
        // A missed condition is recorded as a failure but does not end the test; the caller goes
        // on with limit as the count.
        ADD_FAILURE() << "not reached in " << limit << " frames";
        return limit;
    }
    void note(const std::string& name, Spawned& s) {
        for (GameObject* o : named(name)) {
            // The generation fills the upper 32 bits and the index the lower ones, so index 7 of
            // generation 2 and index 7 of generation 3 count as two copies.
            uint64_t id = (uint64_t{o->ref().generation()} << 32) | o->ref().index();
            // insert reports true only for an id not yet in the set, so position and frame are
            // those of a copy's first sighting, not of its later flight.
            if (s.seen.insert(id).second) {
                s.at.push_back(o->transform().position());
                s.frame.push_back(frame_);
            }
        }
    }
    bool dizzy() const { return god->life.statPusing; }
    bool flame_on() { return boss->find_child(frame::obj::body_fire)->active_self(); }

    GameObject* boss = nullptr;
    Sc_boss_sungod* god = nullptr;
    Spawned slashes, bullets, rain;
    int frame_ = 0;
    int walkFrames = 0;
};

TEST_F(SunGodTest, AtFiveHitPointsItOnlySlashesThreeTimesWithAShortWalkBetweenThenIsDizzy) {
    build(5);
    std::vector<int> walkAfter;  // the walk counter each slash sets
    size_t seen = 0;
    run_until([&] {
        // The lists are already up to date when this runs, so delaySerang is read on the same
        // frame on which the new slash appeared.
        if (slashes.at.size() > seen) {
            seen = slashes.at.size();
            walkAfter.push_back(god->life.delaySerang);
        }
        return dizzy();
    });
    EXPECT_EQ(slashes.at.size(), 3u);
    EXPECT_TRUE(bullets.at.empty());
    EXPECT_TRUE(rain.at.empty());
    // The count of slashes starts at 3 and each one takes 1 away; at 0 the dizzy spell follows.
    EXPECT_EQ(god->banyakSlash, 0);
    ASSERT_EQ(walkAfter.size(), 3u);
    EXPECT_EQ(walkAfter[0], 50);
    EXPECT_EQ(walkAfter[1], 50);
    EXPECT_LE(walkAfter[2], 0) << "the third slash makes it dizzy instead of walking";
    EXPECT_FALSE(flame_on()) << "the flame goes out for the dizzy spell";
    // The boss came down (or up) to the hero's height for each slash.
    for (const Vec3& s : slashes.at)
        EXPECT_NEAR(s.y, kHeroAt.y, 0.5f);
}

TEST_F(SunGodTest, AtFourHitPointsItOnlyShootsThreeFireBulletsThenIsDizzy) {
    build(4);
    run_until([&] { return dizzy(); });
    EXPECT_EQ(bullets.at.size(), 3u);
    EXPECT_TRUE(slashes.at.empty());
    EXPECT_TRUE(rain.at.empty());
    // Three shots have used up the bullets' own count of 3.
    EXPECT_EQ(god->banyakFireBullet, 0);
    EXPECT_FALSE(flame_on());
}

TEST_F(SunGodTest, AFireBulletFliesAtTwentyUnitsASecondStraightAtWhereTheHeroWas) {
    build(4);
    // Higher than the boss and to its side, so the aim has both an x and a y part to check.
    hero->transform().set_position({20, 6, 0});  // above and to the left of the boss
    GameObject* shot = nullptr;
    run_until([&] {
        auto all = named("fireball_vector_luci");
        // Caught on the frame it first shows up, so the hero has not moved since the aim was
        // taken.
        if (!all.empty()) shot = all.front();
        return shot != nullptr;
    });
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->get_component<level::Sc_fireball_vector_luci>()->speed, 20);
    Vec3 a = shot->transform().position();
    hero->transform().set_position({5, 2.5f, 0});  // the hero moves away: the shot flies on
    frames(6);
    Vec3 b = shot->transform().position();
    Vec2 moved{b.x - a.x, b.y - a.y};
    // The direction is taken to where the hero stood at the shot, (20, 6), and not to where it is
    // now.
    Vec2 towards{20 - a.x, 6 - a.y};
    float len = std::sqrt(moved.x * moved.x + moved.y * moved.y);
    float tlen = std::sqrt(towards.x * towards.x + towards.y * towards.y);
    // Six frames are a tenth of a second, so at 20 a second the shot covers 2 units.
    EXPECT_NEAR(len, 20.0f * 6 / 60, 1e-3f);
    // Dividing each vector by its length leaves the direction alone, so the two can be compared
    // although one is 2 units long and the other much longer.
    EXPECT_NEAR(moved.x / len, towards.x / tlen, 1e-3f);
    EXPECT_NEAR(moved.y / len, towards.y / tlen, 1e-3f);
    EXPECT_NEAR(a.y, kBossAt.y - 1, 0.2f) << "a unit below the boss's centre";
}

// The pattern follows the draw of the attack phase's second frame (its first frame still goes by
// the previous attack's draw: see the next test).
TEST_F(SunGodTest, AtThreeHitPointsTheDrawPicksASlashOrAFireBulletAndItWalksFaster) {
    std::set<bool> sawSlash;
    // The loop stops as soon as both patterns have been seen, and 12 seeds are the most it tries.
    for (uint64_t seed = 1; seed <= 12 && sawSlash.size() < 2; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        build(3, seed);
        // The attack phase begins at 0, so -1 is its second frame, the first one that goes by the
        // new draw.
        run_until([&] { return god->life.delaySerang == -1; });
        // With 3 hit points draw 0 means the slash and any other draw the fire bullet.
        bool slash = god->life.ranGerak == 0;
        EXPECT_TRUE(anim_bool(god->life.anim, slash ? anim_p::isAttack1 : anim_p::isAttack2));
        EXPECT_FALSE(anim_bool(god->life.anim, anim_p::isAttack3));
        // speedWalk carries the facing in its sign, so only its size is compared.
        EXPECT_EQ(std::fabs(god->life.speedWalk), 4);
        Spawned& mine = slash ? slashes : bullets;
        run_until([&] { return !mine.at.empty(); });
        sawSlash.insert(slash);
    }
    EXPECT_EQ(sawSlash.size(), 2u) << "both patterns among the seeds";
}

TEST_F(SunGodTest, TheFirstAttackFrameGoesByThePreviousDraw) {
    for (int previous : {0, 1}) {
        SCOPED_TRACE("previous draw " + std::to_string(previous));
        build(3);
        // Written after build, while the boss still has its walk ahead, so it stands in for the
        // draw of an earlier attack.
        god->life.ranGerak = previous;
        // 0 is the first frame of the attack phase: a new draw is made around it, but the
        // animation flags still follow the old one.
        run_until([&] { return god->life.delaySerang == 0; });
        EXPECT_EQ(anim_bool(god->life.anim, anim_p::isAttack1), previous == 0);
        EXPECT_EQ(anim_bool(god->life.anim, anim_p::isAttack2), previous != 0);
    }
}

TEST_F(SunGodTest, AtTwoHitPointsARainIsTwoRowsOfEightOneSecondApartAndTwoRainsMakeItDizzy) {
    // The draw picks the rain two times in three: a seed where both attacks before the dizzy spell
    // are rains (the first attack frame goes by the previous draw, set to a rain here).
    bool found = false;
    for (uint64_t seed = 1; seed <= 30 && !found; ++seed) {
        // Copies from a rejected seed would otherwise be counted with those of the next and spoil
        // the total of 32.
        slashes = bullets = rain = Spawned{};
        build(2, seed);
        god->life.ranGerak = 1;
        run_until([&] { return dizzy(); });
        // A run without a single fire bullet is taken as one in which both attacks were rains.
        found = bullets.at.empty();
    }
    ASSERT_TRUE(found) << "no seed with two rains in a row";
    // Two rains of two rows with 8 fireballs each: 2 * 2 * 8 = 32.
    ASSERT_EQ(rain.at.size(), 32u);
    EXPECT_EQ(god->banyakBolaApi, 0);
    EXPECT_FALSE(flame_on());
    EXPECT_EQ(std::fabs(god->life.speedWalk), 5);
    // Rows 0 and 1 are the first rain, rows 2 and 3 the second.
    for (size_t r = 0; r < 4; ++r) {
        SCOPED_TRACE("row " + std::to_string(r));
        float shift = r % 2 ? 2.0f : 0.0f;  // the second row of a rain falls between the first's
        for (size_t i = 0; i < 8; ++i) {
            // Copies were noted in order of appearance, row after row: ball 3 of row 2 is entry 2
            // * 8 + 3 = 19.
            size_t k = r * 8 + i;
            EXPECT_EQ(rain.frame[k], rain.frame[r * 8]) << "a row at once";
            // Neighbours are 4 apart. Ball 3 belongs at 17.5 + 12 = 29.5 in a first row and at
            // 31.5 in a second one.
            EXPECT_NEAR(rain.at[k].x, kRainAt.x + 4.0f * static_cast<float>(i) + shift, 0.3f) << i;
            EXPECT_NEAR(rain.at[k].y, kRainAt.y, 0.3f) << i;
        }
    }
    // Entries 0 and 8 open the two rows of the first rain, 16 and 24 those of the second; 60
    // frames are one second.
    EXPECT_EQ(rain.frame[8] - rain.frame[0], 60) << "the second row a second after the first";
    EXPECT_EQ(rain.frame[24] - rain.frame[16], 60);
    EXPECT_GE(boss->transform().position().y, kRainHeight) << "it rose to the rain height first";
}

TEST_F(SunGodTest, TheSlashFliesTwelveUnitsASecondTowardsTheSideTheBossFaced) {
    for (bool heroRight : {false, true}) {
        SCOPED_TRACE(heroRight ? "hero on the right" : "hero on the left");
        build(5);
        // 36 is 9 to the right of the boss, the mirror image of the usual place at 18.
        if (heroRight) hero->transform().set_position({36, 2.5f, 0});
        GameObject* slash = nullptr;
        run_until([&] {
            auto all = named("slash_peluru");
            if (!all.empty()) slash = all.front();
            return slash != nullptr;
        });
        ASSERT_NE(slash, nullptr);
        EXPECT_EQ(god->life.faces_right(), heroRight);
        // Both positions are read on the frame the slash was found, before either can move on.
        Vec3 b = boss->transform().position();
        Vec3 a = slash->transform().position();
        EXPECT_NEAR(a.x, b.x + (heroRight ? 3.5f : -3.5f), 0.2f) << "in front of the boss";
        frames(6);
        float dx = slash->transform().position().x - a.x;
        // Six frames at 12 a second make 1.2 units, negative when the boss faced left.
        EXPECT_NEAR(dx, (heroRight ? 12.0f : -12.0f) * 6 / 60, 1e-3f);
    }
}

TEST_F(SunGodTest, TheSlashFlashAppearsInFrontAndRemovesItself) {
    build(5);
    GameObject* flash = nullptr;
    run_until([&] {
        auto all = named("fx_slash");
        if (!all.empty()) flash = all.front();
        return flash != nullptr;
    });
    ASSERT_NE(flash, nullptr);
    // The hero is on the left, so in front means 3 units towards smaller x.
    EXPECT_NEAR(flash->transform().position().x, boss->transform().position().x - 3, 0.2f);
    seconds(1);
    EXPECT_TRUE(named("fx_slash").empty());
}

TEST_F(SunGodTest, ItFacesTheHeroOnlyBeyondOneUnit) {
    build(5);
    // The method is called directly and no frame runs, so only the hero's place and the present
    // facing decide. 0.9 and 1.1 lie just inside and just outside the limit on both sides.
    god->life.face(false);
    hero->transform().set_position({kBossAt.x + 0.9f, 2.5f, 0});
    god->cek_lokasi_hadap_hero();
    EXPECT_FALSE(god->life.faces_right()) << "within a unit it keeps its facing";
    hero->transform().set_position({kBossAt.x + 1.1f, 2.5f, 0});
    god->cek_lokasi_hadap_hero();
    EXPECT_TRUE(god->life.faces_right());
    hero->transform().set_position({kBossAt.x - 0.9f, 2.5f, 0});
    god->cek_lokasi_hadap_hero();
    EXPECT_TRUE(god->life.faces_right());
    hero->transform().set_position({kBossAt.x - 1.1f, 2.5f, 0});
    god->cek_lokasi_hadap_hero();
    EXPECT_FALSE(god->life.faces_right());
}

TEST_F(SunGodTest, AHeroLandingOnTheDizzyBossStompsItAndHearsIt) {
    build(5);
    run_until([&] { return dizzy(); });
    // The hero drops onto the boss's head from above, as after a jump.
    Vec3 b = boss->transform().position();
    // High enough to start clear above the boss, and straight over its middle, so that it comes
    // down on the head.
    hero->transform().set_position({b.x, b.y + 3.4f, 0});
    // The fall is given at once: at 10 a second the ten frames below cover more than 1.6 units.
    hero->get_component<RigidBody>()->set_velocity({0, -10});
    frames(10);
    EXPECT_EQ(god->life.darahBoss, 4);
    EXPECT_TRUE(god->life.statKebal);
    EXPECT_EQ(plays("boss_sunGod", "boss_stomped"), 1) << "the trigger's path plays the stomped sound";
    EXPECT_GT(hero->get_component<RigidBody>()->velocity().y, 0) << "bounced";
    EXPECT_EQ(heard_count(hero, "hero_get_hit(1)"), 0);
}

TEST_F(SunGodTest, AResetRefillsTheAttacksAndLightsTheFlameAgain) {
    build(5);
    // At 5 hit points only slashes are used, so it is the slash count that stands at 0 here and
    // has to be refilled.
    run_until([&] { return dizzy(); });
    ASSERT_FALSE(flame_on());
    send(boss, msg::reset_boss);
    EXPECT_TRUE(flame_on()) << "before the fight it burns";
    EXPECT_EQ(god->banyakSlash, 3);
    EXPECT_EQ(god->banyakFireBullet, 3);
    EXPECT_EQ(god->banyakBolaApi, 2);
    EXPECT_EQ(god->life.darahBoss, 5);
    EXPECT_EQ(god->life.panjangRay, 1);
    EXPECT_EQ(god->life.anim.get()->current_state(), "boss_sungod_walk");
    for (const char* b :
         {anim_p::isAttack1, anim_p::isAttack2, anim_p::isAttack3, anim_p::isAttack4, anim_p::isPusing})
        EXPECT_FALSE(anim_bool(god->life.anim, b)) << b;
}

}  // namespace
}  // namespace starhop::bosses::test
