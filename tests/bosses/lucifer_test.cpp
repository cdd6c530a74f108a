// The lucifer on the game's template, in an arena of its own: the charge (the fly-up, the dash at
// twice its attack speed, three wall bounces and the ram), the attacks it picks by hit points with a
// seeded random, the spell's river and bolts, and what a reset and a defeat do to the river.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "bosses/Sc_boss_lucifer.h"
#include "bosses/boss_fixture.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"

namespace starhop::bosses::test {
namespace {

namespace msg = starhop::frame::msg;
namespace anim_p = starhop::frame::anim;

// The arena: a floor whose top is at -3.25 between walls whose faces stand at x 17 and 34; the boss
// starts 2 below height 0, where its first fly-up ends.
const Vec3 kBossAt{30, -2, 0};
const float kFloorTop = -3.25f;
const float kLeftFace = 17, kRightFace = 34;
// Out of the boss's reach: high over the arena, or behind its right wall on the floor.
const Vec2 kHeroHigh{25, 5};
const Vec2 kHeroBehindWall{40, kFloorTop + 0.5f};

enum class Attack { Charge, Spell };

class LuciferTest : public BossScene {
  protected:
    // Builds the arena in a new scene and starts the fight. The river is spawned before the boss
    // and is not handed to it. Hit points are set before the first frame. The list of noted
    // attacks outlives a rebuild, so a test that builds more than once and reads it clears it
    // first.
    void build(int darah, Vec2 heroAt = kHeroHigh, uint64_t seed = 1, Vec3 bossAt = kBossAt) {
        start(seed);
        make_arena_objects();
        make_hero(heroAt);
        box("floor", {25.5f, kFloorTop - 0.5f}, {30, 1});
        // The walls are 1 thick, so their centres stand half a unit outside the faces at 17 and
        // 34.
        box("wall_left", {kLeftFace - 0.5f, 2}, {1, 12});
        box("wall_right", {kRightFace + 0.5f, 2}, {1, 12});
        river = spawn("lightning_river", {25.5f, kFloorTop + 0.175f, 0});
        boss = spawn("boss_lucifer", bossAt);
        ASSERT_NE(boss, nullptr);
        luci = boss->get_component<Sc_boss_lucifer>();
        luci->life.darahBoss = darah;
        frames(1);
        send(boss, msg::mulai_fight);
    }
    // Runs frame by frame until `done` holds (at most `limit` frames), noting the attacks begun.
    template <class Done>
    int run_until(Done done, int limit = 4000) {
        for (int f = 0; f < limit; ++f) {
            frames(1);
            note_attacks();
            // Asked after the attacks are noted, so a condition may depend on `attacks`. The
            // result counts this frame too, and is therefore at least 1.
            if (done()) return f + 1;
        }
        ADD_FAILURE() << "not reached in " << limit << " frames";
        return limit;
    }
    // Notes an attack only in the frame its animator flag goes from off to on, so a long dash
    // counts once. Two spells in a row count as two because the flag drops between them.
    void note_attacks() {
        bool dash = anim_bool(luci->life.anim, anim_p::isAttack);
        bool spell = anim_bool(luci->life.anim, anim_p::isAttack2);
        if (dash && !wasDash_) attacks.push_back(Attack::Charge);
        if (spell && !wasSpell_) attacks.push_back(Attack::Spell);
        wasDash_ = dash;
        wasSpell_ = spell;
    }
    bool dizzy() const { return luci->life.statPusing; }
    // The charge keeps its phase as text. This is the dash between the walls; after the ram the
    // phase is "terbang keatas" again.
    bool dashing() const { return luci->charge.statGerak1 == "maju serang"; }
    Vec3 at() const { return boss->transform().position(); }
    std::vector<GameObject*> bolts() { return named("senjata_lightning"); }

    GameObject* boss = nullptr;
    GameObject* river = nullptr;
    Sc_boss_lucifer* luci = nullptr;
    std::vector<Attack> attacks;

  private:
    bool wasDash_ = false;
    bool wasSpell_ = false;
};

TEST_F(LuciferTest, AtThreeHitPointsOneChargeFliesUpDashesAtTwentyBouncesThriceAndRamsTheFourthWall) {
    build(3, kHeroBehindWall);
    EXPECT_FLOAT_EQ(luci->charge.batasAtasTerbang, kBossAt.y + 2);
    // The hero's centre is at -3.25 + 0.5 = -2.75, so the dash may sink to -1.75.
    EXPECT_FLOAT_EQ(luci->charge.gerak1BatasTerbangY, kHeroBehindWall.y + 1);
    run_until([&] { return dashing(); });
    EXPECT_GE(at().y, 0) << "up to 2 above its start";
    // It climbs in steps of 4 / 60, so it can pass height 0 by less than one step.
    EXPECT_LT(at().y, 4.0f / 60 + 1e-4f);

    int turns = 0;
    bool facing = luci->life.faces_right();
    Vec3 before = at();
    float lowest = at().y;
    // Follows the dash frame by frame. The ram is asked for first, since the wall cuts that step
    // short, and a frame in which it turns only counts the turn. In the others it must move 20 /
    // 60, about 0.333, the way it faces.
    run_until([&] {
        if (dizzy()) return true;
        Vec3 now = at();
        if (luci->life.faces_right() == facing) {
            // Between two walls: 20 units a second along its facing.
            EXPECT_NEAR(now.x - before.x, (facing ? 20.0f : -20.0f) / 60, 1e-3f);
        } else {
            ++turns;
            facing = !facing;
        }
        lowest = std::min(lowest, now.y);
        before = now;
        return false;
    });
    EXPECT_EQ(turns, 3) << "three walls turn it";
    // Each bounce takes one off the count, which starts at 3. The fourth wall finds none left, so
    // it is the ram, and the count is full again for the next charge.
    EXPECT_EQ(luci->charge.gerak1Loop, 3) << "the ram refills the bounces";
    EXPECT_EQ(luci->charge.statGerak1, "terbang keatas");
    EXPECT_NEAR(lowest, kHeroBehindWall.y + 1, 4.0f / 60 + 1e-4f) << "it sinks to 1 above the hero";
    EXPECT_FALSE(anim_bool(luci->life.anim, anim_p::isAttack));
    EXPECT_EQ(plays("boss_lucifer", "boss_crash"), 1);
    // The ram also refills the spells, to 2 or 3, which decides how many may come before the next
    // charge.
    EXPECT_GE(luci->spell.jmlSerangFire, 2);
    EXPECT_LE(luci->spell.jmlSerangFire, 3);
    EXPECT_EQ(luci->life.gerakkan2noStat, 0) << "it keeps no count of its bounces";

    bool facingWhenDizzy = luci->life.faces_right();
    // Counted from the frame after the ram: 150 frames are 2.5 s.
    int dizzyFrames = run_until([&] { return !dizzy(); });
    EXPECT_EQ(dizzyFrames, 150);
    EXPECT_NE(luci->life.faces_right(), facingWhenDizzy) << "it walks away from the wall";
    EXPECT_GE(luci->life.delaySerang, 100);
    EXPECT_LT(luci->life.delaySerang, 150);
    EXPECT_FALSE(anim_bool(luci->life.anim, anim_p::isPusing));
}

TEST_F(LuciferTest, AfterEachBounceTheDashAimsAtTheHerosNewHeight) {
    build(3, kHeroBehindWall);
    run_until([&] { return dashing(); });
    // The hero jumps high before the dash reaches the wall: after the bounce the boss climbs.
    hero->transform().set_position({kHeroBehindWall.x, 4, 0});
    bool facing = luci->life.faces_right();
    run_until([&] { return luci->life.faces_right() != facing; });
    EXPECT_FLOAT_EQ(luci->charge.flySpeed, 4);
    // The limit is taken anew at the bounce: 4 + 1 = 5, where it was -2.75 + 1 = -1.75 at the
    // start of the dash.
    EXPECT_FLOAT_EQ(luci->charge.gerak1BatasTerbangY, 5);
    EXPECT_EQ(luci->charge.gerak1Loop, 2);
    float y = at().y;
    frames(3);
    EXPECT_FLOAT_EQ(at().y, y) << "it climbs only while above that floor, so it holds its height";
}

// `expected` lists the attacks from the start of the fight. Where a spell follows a charge, it
// shows that the ram has refilled the spells.
struct AttackOrderCase {
    const char* name;
    int darah;
    int jmlSerangFire;
    std::vector<Attack> expected;
};

TEST_F(LuciferTest, ItsAttacksByHitPoints) {
    using enum Attack;
    const std::vector<AttackOrderCase> cases = {
        {"3: only charges", 3, 3, {Charge, Charge, Charge}},
        {"2: a spell first, spells until none are left, then a charge",
         2,
         3,
         {Spell, Spell, Spell, Charge, Spell}},
        {"2: the first is a spell even with none left", 2, 0, {Spell, Charge, Spell}},
        {"1: spells until none are left", 1, 3, {Spell, Spell, Spell, Charge, Spell}},
        {"1: with none left it charges at once", 1, 0, {Charge, Spell}},
    };
    for (const AttackOrderCase& c : cases) {
        SCOPED_TRACE(c.name);
        build(c.darah);
        // Written after the build and before the next frame, so each case starts from its own
        // number of spells and not from the boss's own.
        luci->spell.jmlSerangFire = c.jmlSerangFire;
        attacks.clear();
        // Up to five attacks with the walks between them need more time than the usual limit; 6000
        // frames are 100 s.
        run_until([&] { return attacks.size() >= c.expected.size(); }, 6000);
        EXPECT_EQ(attacks, c.expected);
        if (c.darah == 2) {
            // The sign of the walking speed is dropped, so the check holds whichever way it walks.
            EXPECT_EQ(std::fabs(luci->life.speedWalk), 4);
        }
        if (c.darah == 1) {
            EXPECT_EQ(std::fabs(luci->life.speedWalk), 5);
        }
    }
}

TEST_F(LuciferTest, TheFirstSpellLightsTheRiverWithItsHum) {
    build(2);
    EXPECT_FALSE(river->active_self()) << "off from the first frame";
    run_until([&] { return luci->spell.listrikNyala; });
    EXPECT_TRUE(river->active_self());
    EXPECT_EQ(plays("boss_lucifer", "boss_magic"), 1);
    // The hum is started once and then loops, so a single play is right however long the river
    // stays lit.
    EXPECT_EQ(plays("boss_lucifer", "electric_loop"), 1);
    const AudioSource* hum = luci->spell.soSfxLoop.get();
    ASSERT_NE(hum, nullptr);
    EXPECT_TRUE(hum->is_playing());
    EXPECT_TRUE(hum->loop());
}

TEST_F(LuciferTest, TheLitRiverBitesAHeroLandingOnItAndOffItIsNotThere) {
    build(2);
    // Drops the hero from 1.2 above the floor at 10 a second. His feet are 0.7 above the floor and
    // 0.35 above the strip, about 5 and 3 frames of falling, so ten frames are enough for either
    // landing.
    auto dropOntoRiver = [&] {
        hero->transform().set_position({22, kFloorTop + 1.2f, 0});
        hero->get_component<RigidBody>()->set_velocity({0, -10});
        frames(10);
        hero->get_component<RigidBody>()->set_velocity({0, 0});
    };
    dropOntoRiver();
    EXPECT_EQ(heard_count(hero, "hero_get_hit(1)"), 0) << "off, the hero lands on the floor";
    // The unlit river does not hold him: he rests at -2.75, half his height above the floor. On
    // the lit strip he stands 0.35 higher, at -2.4, and the tolerance of 0.05 keeps the two apart.
    EXPECT_NEAR(hero->transform().position().y, kFloorTop + 0.5f, 0.05f);

    run_until([&] { return luci->spell.listrikNyala; });
    hero->transform().set_position({kHeroHigh.x, kHeroHigh.y, 0});
    frames(120);  // the bolts have flown by
    // The bolts may have hit him already, so the landing is measured as one more hit than before.
    int before = heard_count(hero, "hero_get_hit(1)");
    dropOntoRiver();
    EXPECT_EQ(heard_count(hero, "hero_get_hit(1)"), before + 1) << "lit, it bites on landing";
    EXPECT_NEAR(hero->transform().position().y, kFloorTop + 0.35f + 0.5f, 0.05f) << "standing on the strip";
}

struct BoltCase {
    uint64_t seed;
    bool heroRight;
};

TEST_F(LuciferTest, ASpellThrowsThreeBoltsAtTheHerosHeightAndTwoToThreePointTwoAboveAndBelow) {
    for (const BoltCase& c : std::vector<BoltCase>{{1, false}, {2, false}, {3, true}, {4, true}}) {
        SCOPED_TRACE("seed " + std::to_string(c.seed) + (c.heroRight ? ", hero right" : ", hero left"));
        Vec2 heroAt{c.heroRight ? 33.5f : 18, 5};
        build(1, heroAt, c.seed);
        run_until([&] { return !bolts().empty(); });
        std::vector<GameObject*> thrown = bolts();
        ASSERT_EQ(thrown.size(), 3u);
        Vec3 b = at();
        std::vector<float> dy;
        for (GameObject* bolt : thrown) {
            Vec3 p = bolt->transform().position();
            EXPECT_GE(p.x, b.x - 1 - 1e-4f);
            EXPECT_LE(p.x, b.x + 1 + 1e-4f);
            EXPECT_NEAR(bolt->transform().euler_angles().y, c.heroRight ? 180 : 0, 1e-3f);
            dy.push_back(p.y - heroAt.y);
        }
        // Sorted so that the order in which the bolts are thrown does not matter: below, level,
        // above. With the hero at height 5 they start between 1.8 and 3, at 5, and between 7 and
        // 8.2.
        std::sort(dy.begin(), dy.end());
        EXPECT_GE(dy[0], -3.2f - 1e-4f);
        EXPECT_LE(dy[0], -2 + 1e-4f);
        EXPECT_NEAR(dy[1], 0, 1e-4f);
        EXPECT_GE(dy[2], 2 - 1e-4f);
        EXPECT_LE(dy[2], 3.2f + 1e-4f);
        // They fly towards the hero's side.
        float x0 = thrown[0]->transform().position().x;
        frames(3);
        // One comparison serves both sides: x must have grown when the hero is on the right, and
        // must not have when he is on the left.
        EXPECT_EQ(thrown[0]->transform().position().x > x0, c.heroRight);
        // One spell is spent out of 3, although it throws three bolts.
        EXPECT_EQ(luci->spell.jmlSerangFire, 2);
        EXPECT_GE(luci->life.delaySerang, 100);
        EXPECT_LT(luci->life.delaySerang, 150);
        EXPECT_EQ(plays("boss_lucifer", "boss_fire"), 1);
    }
}

TEST_F(LuciferTest, AResetPutsTheRiverOutAndFromThenOnTheFlyUpEndsAtHeightZero) {
    // Started 5 below height 0, its first fly-up ends at -3.
    build(2, kHeroBehindWall, 1, {30, -5, 0});
    // The first limit is the start height plus 2: -5 + 2 = -3. From the usual start at -2 this
    // would also be 0, so only a lower start can tell it from the fixed height 0 that holds after
    // a reset.
    EXPECT_FLOAT_EQ(luci->charge.batasAtasTerbang, -3);
    run_until([&] { return luci->spell.listrikNyala; });
    ASSERT_TRUE(river->active_self());
    hero->transform().set_position({kHeroHigh.x, kHeroHigh.y, 0});

    send(boss, msg::reset_boss);
    EXPECT_FALSE(river->active_self());
    EXPECT_FALSE(luci->spell.listrikNyala);
    EXPECT_FALSE(luci->spell.soSfxLoop.get()->is_playing()) << "the hum stops";
    EXPECT_EQ(luci->spell.jmlSerangFire, 3);
    EXPECT_EQ(luci->charge.statGerak1, "terbang keatas");
    EXPECT_FLOAT_EQ(luci->charge.flySpeed, -4);
    EXPECT_EQ(luci->charge.gerak1Loop, 3);
    EXPECT_FLOAT_EQ(luci->charge.batasAtasTerbang, 0);
    EXPECT_FLOAT_EQ(luci->charge.gerak1BatasTerbangY, 0);
    EXPECT_EQ(luci->life.darahBoss, 3);
    EXPECT_EQ(luci->life.anim.get()->get_int(anim_p::idle), 0);
    EXPECT_EQ(luci->life.anim.get()->current_state(), "boss_lucifer_idle");
    EXPECT_NEAR(at().y, -5, 1e-4f);

    // A reset ends the fight, so the boss has to be started again before it flies.
    send(boss, msg::mulai_fight);
    float highest = at().y;
    run_until([&] {
        highest = std::max(highest, at().y);
        return dashing();
    });
    // Back at -5, it now climbs 5 units to height 0 instead of stopping at -3, again passing the
    // limit by less than one step of 4 / 60.
    EXPECT_GE(highest, 0);
    EXPECT_LT(highest, 4.0f / 60 + 1e-4f);
}

TEST_F(LuciferTest, BeatenItGoesQuietButTheRiverStaysLit) {
    build(1);
    luci->spell.jmlSerangFire = 1;  // one spell, which lights the river, then a charge
    // The ram at the end of the charge makes it dizzy, and with one hit point left a single stomp
    // then beats it.
    run_until([&] { return dizzy(); });
    ASSERT_TRUE(river->active_self());
    // The hero drops onto its head.
    Vec3 b = at();
    hero->transform().set_position({b.x, b.y + 2.2f, 0});
    hero->get_component<RigidBody>()->set_velocity({0, -10});
    run_until([&] { return luci->life.statMati; }, 20);
    seconds(1.4f);
    EXPECT_FALSE(boss->get_component<SpriteRenderer>()->enabled()) << "exploded";
    // A defeat silences the hum but leaves the river burning, whereas a reset puts out both.
    EXPECT_TRUE(river->active_self());
    EXPECT_FALSE(luci->spell.soSfxLoop.get()->is_playing());
    EXPECT_EQ(heard_count(star, "turunin_star_finish"), 1);
}

TEST_F(LuciferTest, ItFacesTheHeroOnlyBeyondTwoUnits) {
    build(3);
    struct Case {
        float dx;
        bool startRight;
        bool endRight;
    };
    for (const Case& c : std::vector<Case>{
             {1.9f, false, false}, {2.1f, false, true}, {-1.9f, true, true}, {-2.1f, true, false}}) {
        SCOPED_TRACE("hero " + std::to_string(c.dx) + " away");
        // Each case starts with the boss facing away from the hero, so a turn, or the lack of one,
        // shows.
        luci->life.face(c.startRight);
        hero->transform().set_position({at().x + c.dx, 5, 0});
        // Called directly with no frame in between, so nothing else can turn it. The hero is also
        // about 7 above the boss; that it stays put at 1.9 shows that only the sideways distance
        // counts.
        luci->hadap_lokasi_hero();
        EXPECT_EQ(luci->life.faces_right(), c.endRight);
    }
}

}  // namespace
}  // namespace starhop::bosses::test
