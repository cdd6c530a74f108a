// The ice queen on the game's template, in an arena of her own with four spike spots: the charge
// (the sink to 1.4 above the hero, the rush whose speed grows as she weakens, the ram and the rise
// after it), the spike attacks she picks by hit points with a seeded random, and her aura, the cue
// that she can be stomped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "bosses/Sc_boss_iceQueen.h"
#include "bosses/boss_fixture.h"
#include "platform/anim/animator.h"

namespace starhop::bosses::test {
namespace {

namespace msg = starhop::frame::msg;
namespace anim_p = starhop::frame::anim;

// The arena: a floor whose top is at 2 between walls whose faces stand at x 17 and 34; she starts
// 3 above the floor; the spots stand on the floor, left to right.
const Vec3 kQueenAt{30, 5, 0};
const float kFloorTop = 2;
// The spike patterns in these tests are indexes into this list: {0, 2} means spikes at x 19.5 and
// 27.5.
const std::vector<float> kSpotX{19.5f, 23.5f, 27.5f, 31.5f};
// Out of her reach: behind the left or the right wall, on the floor.
const Vec2 kHeroBehindLeft{10, kFloorTop + 0.5f};
const Vec2 kHeroBehindRight{40, kFloorTop + 0.5f};

class IceQueenTest : public BossScene {
  protected:
    // Starts a new scene with the given seed and sends her into the fight. Spots and hit points
    // are set before her first frame, and the fight message follows it. `seen_` is emptied because
    // ids from an earlier scene could come up again; `patterns` is kept, so a test that builds
    // more than once and reads it must clear it first.
    void build(int darah, Vec2 heroAt = kHeroBehindRight, uint64_t seed = 1) {
        start(seed);
        seen_.clear();
        make_arena_objects();
        make_hero(heroAt);
        box("floor", {25.5f, kFloorTop - 0.5f}, {40, 1});
        box("wall_left", {16.5f, 7}, {1, 12});
        box("wall_right", {34.5f, 7}, {1, 12});
        std::vector<ObjRef> spots;
        for (size_t i = 0; i < kSpotX.size(); ++i)
            spots.push_back(listener("spot_" + std::to_string(i), {kSpotX[i], kFloorTop}).ref());
        boss = spawn("boss_icequeen", kQueenAt);
        ASSERT_NE(boss, nullptr);
        queen = boss->get_component<Sc_boss_iceQueen>();
        queen->spikes.locationPointAtk = spots;
        queen->life.darahBoss = darah;
        frames(1);
        send(boss, msg::mulai_fight);
    }
    // Runs at least one frame before asking `done`, and returns the number of frames run, the one
    // in which it came true included. At the limit it records a failure and returns, so the test
    // goes on. Spikes are noted before `done` is asked, so a condition may read `patterns`.
    template <class Done>
    int run_until(Done done, int limit = 4000) {
        for (int f = 0; f < limit; ++f) {
            frames(1);
            note_spikes();
            if (done()) return f + 1;
        }
        ADD_FAILURE() << "not reached in " << limit << " frames";
        return limit;
    }
    // The spots of each spike pattern grown so far, in the order they grew.
    void note_spikes() {
        // The spikes first seen in the same frame make up one pattern. A spike stays in the scene
        // for many frames, so `seen_` keeps it from being noted again.
        std::vector<int> grown;
        for (GameObject* s : named("ice_spike")) {
            // An index can be used again for a later object, so the generation goes into the upper
            // 32 bits to tell the two apart.
            uint64_t id = (uint64_t{s->ref().generation()} << 32) | s->ref().index();
            if (!seen_.insert(id).second) continue;
            float x = s->transform().position().x;
            auto it = std::find_if(kSpotX.begin(), kSpotX.end(),
                                   [&](float sx) { return std::fabs(sx - x) < 1e-4f; });
            EXPECT_NE(it, kSpotX.end()) << "a spike off the spots at x " << x;
            EXPECT_NEAR(s->transform().position().y, kFloorTop, 1e-4f);
            grown.push_back(static_cast<int>(it - kSpotX.begin()));
        }
        if (!grown.empty()) patterns.push_back(grown);
    }
    bool dizzy() const { return queen->life.statPusing; }
    bool aura_on() const { return boss->find_child(frame::obj::par_aura)->active_self(); }
    // Read from the animator: the flag goes on as the rush begins, and the ram clears it.
    bool rushing() const { return anim_bool(queen->life.anim, anim_p::isAttack2); }
    Color tint() const { return boss->get_component<SpriteRenderer>()->color(); }
    Vec3 at() const { return boss->transform().position(); }

    GameObject* boss = nullptr;
    Sc_boss_iceQueen* queen = nullptr;
    std::vector<std::vector<int>> patterns;

  private:
    std::set<uint64_t> seen_;
};

TEST_F(IceQueenTest, AtThreeHitPointsSheSinksRushesAtTwelveRamsAndRisesBeforeTheNextCharge) {
    build(3);
    EXPECT_TRUE(aura_on());
    run_until([&] { return rushing(); });
    // The target is 2.5 + 1.4 = 3.9. She sinks in frame steps, so the height is held only to one
    // step of 4 / 60, about 0.067.
    EXPECT_NEAR(at().y, kHeroBehindRight.y + 1.4f, 4.0f / 60 + 1e-4f) << "just above the hero's height";
    float rushY = at().y;
    Vec3 before = at();
    // Checks every frame of the rush: 12 / 60 = 0.2 to the right and no change in height. The ram
    // is asked for first because the wall cuts that frame's step short.
    run_until([&] {
        if (dizzy()) return true;
        EXPECT_NEAR(at().x - before.x, 12.0f / 60, 1e-3f) << "towards the hero, at 12 a second";
        EXPECT_FLOAT_EQ(at().y, rushY);
        before = at();
        return false;
    });
    const float ramX = at().x;
    EXPECT_TRUE(queen->charge.statReposition);
    EXPECT_EQ(queen->spikes.jmlSerangEs, 3);
    EXPECT_EQ(tint().r, 0.5f) << "grey from the ram";
    EXPECT_TRUE(anim_bool(queen->life.anim, anim_p::isPusing));
    EXPECT_FALSE(anim_bool(queen->life.anim, anim_p::isAttack2));
    EXPECT_EQ(plays("boss_iceQueen", "boss_crash"), 1);

    frames(1);
    EXPECT_FALSE(aura_on()) << "out while she can be stomped";
    // The 1 is the frame already run for the aura check. Together they make 150 frames, 2.5 s at
    // 60 a second.
    int dizzyFrames = 1 + run_until([&] { return !dizzy(); });
    EXPECT_EQ(dizzyFrames, 150);
    EXPECT_TRUE(aura_on());
    EXPECT_EQ(tint(), Color::white());
    EXPECT_FALSE(queen->life.faces_right()) << "turned from the wall";

    // The next charge only takes her back up; the one after it rushes.
    float highest = at().y;
    run_until([&] {
        highest = std::max(highest, at().y);
        return !queen->charge.statReposition;
    });
    // She starts at 5, so the rise has to reach 6, and it may pass that by less than one step of 5
    // / 60.
    EXPECT_GE(highest, kQueenAt.y + 1);
    EXPECT_LT(highest, kQueenAt.y + 1 + 5.0f / 60 + 1e-4f);
    EXPECT_FALSE(rushing());
    EXPECT_GE(queen->life.delaySerang, 100);
    EXPECT_LT(queen->life.delaySerang, 150);
    EXPECT_NEAR(at().x, ramX, 1e-4f) << "no rush yet";
    // Still by the wall, the next rush sinks to the hero's height again and rams at once.
    run_until([&] { return dizzy(); });
    // Both sinks aim at the same height, 3.9, but may stop at different points within a frame
    // step.
    EXPECT_NEAR(at().y, rushY, 4.0f / 60 + 1e-4f);
}

TEST_F(IceQueenTest, TheRushGetsFasterAsSheWeakens) {
    struct Case {
        int darah;
        float speed;
    };
    for (const Case& c : std::vector<Case>{{3, 12}, {2, 16}, {1, 25}}) {
        SCOPED_TRACE(std::to_string(c.darah) + " hit points");
        build(c.darah, kHeroBehindLeft);
        queen->spikes.jmlSerangEs = 0;  // no spike attacks left: she charges
        run_until([&] { return rushing(); });
        Vec3 a = at();
        frames(3);
        // The hero stands on the left, so the way is negative. Over three frames it is 0.6 at 12 a
        // second, 0.8 at 16 and 1.25 at 25.
        EXPECT_NEAR(at().x - a.x, -c.speed * 3 / 60, 1e-3f);
    }
}

TEST_F(IceQueenTest, AtTwoHitPointsThreeSpikeAttacksEachWithAWalkAfterComeBeforeACharge) {
    build(2);
    std::vector<int> walks;
    int attacks = 0;
    run_until([&] {
        // The count starts at 3 and drops by one as an attack ends, so 3 - `attacks` is the value
        // before the next drop. The walk is read in that very frame, while it is newly drawn. Once
        // the count goes to 2, `attacks` becomes 1 and nothing more is noted until it reaches 1.
        if (queen->spikes.jmlSerangEs < 3 - attacks) {
            ++attacks;
            walks.push_back(queen->life.delaySerang);
        }
        return rushing();
    });
    ASSERT_EQ(patterns.size(), 3u);
    ASSERT_EQ(walks.size(), 3u);
    for (int w : walks) {
        EXPECT_GE(w, 100);
        EXPECT_LT(w, 150);
    }
    EXPECT_EQ(queen->spikes.jmlSerangEs, 0);
    // One sound for each spike, not for each attack: patterns of 2, 2 and 3 spikes give 7.
    EXPECT_EQ(plays("boss_iceQueen", "ice_form"),
              static_cast<int>(patterns[0].size() + patterns[1].size() + patterns[2].size()));
}

TEST_F(IceQueenTest, SheRisesBeforeHerFirstSpikesAndEachSpikeLastsThreeSeconds) {
    build(2);
    float highest = at().y;
    run_until([&] {
        highest = std::max(highest, at().y);
        return !patterns.empty();
    });
    EXPECT_GE(highest, kQueenAt.y + 1);
    EXPECT_TRUE(queen->spikes.iceSpikeShow);
    // Taken in the frame the spikes appear, so the two waits below bracket their life: still all
    // there after 2.9 s, gone after 3.1 s.
    size_t grown = named("ice_spike").size();
    EXPECT_EQ(grown, patterns[0].size());
    seconds(2.9f);
    EXPECT_EQ(named("ice_spike").size(), grown);
    seconds(0.2f);
    EXPECT_TRUE(named("ice_spike").empty());
}

TEST_F(IceQueenTest, HerSpikePatternsAmongSeeds) {
    const std::set<std::vector<int>> kAll{{0, 2}, {0, 1}, {2, 3}, {1, 3}, {1, 2, 3}, {0, 1, 2}};
    std::set<std::vector<int>> seen;
    // Stops as soon as all the patterns have turned up, and gives up after 40 seeds.
    for (uint64_t seed = 1; seed <= 40 && seen.size() < kAll.size(); ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // `build` keeps the old patterns, so without this `patterns[0]` would still be the one
        // from the first seed.
        patterns.clear();
        build(2, kHeroBehindRight, seed);
        run_until([&] { return !patterns.empty(); });
        EXPECT_EQ(kAll.count(patterns[0]), 1u) << "a pattern of its own";
        seen.insert(patterns[0]);
    }
    EXPECT_EQ(seen, kAll) << "every pattern, the three spots 1, 2 and 3 among them";
}

TEST_F(IceQueenTest, AStompWhileSheIsDizzyLeavesTheAuraOutUntilTheStompedCountEnds) {
    build(3);
    run_until([&] { return dizzy(); });
    frames(5);
    ASSERT_FALSE(aura_on());
    Vec3 q = at();
    // Puts the hero over her head, already falling at 10 a second. In the 20 frames allowed he can
    // cover more than 3 units, enough for the 2.2 between them.
    hero->transform().set_position({q.x, q.y + 2.2f, 0});
    hero->get_component<RigidBody>()->set_velocity({0, -10});
    run_until([&] { return queen->life.statKebal; }, 20);
    EXPECT_EQ(queen->life.darahBoss, 2);
    EXPECT_EQ(plays("boss_iceQueen", "boss_stomped"), 1) << "her trigger plays the stomped sound";
    // This local count hides the fixture's `frames()` for the rest of the test.
    int frames = run_until([&] {
        if (dizzy()) {
            EXPECT_FALSE(aura_on());
        }
        return !dizzy();
    });
    // After 5 frames and a fall of at most 20, an undisturbed dizzy spell of 150 would have 125 or
    // more left. About 100 shows that the stomp sets a count of its own in place of the rest.
    EXPECT_GE(frames, 99);
    EXPECT_LE(frames, 100);
    EXPECT_TRUE(aura_on());
}

TEST_F(IceQueenTest, AResetStartsHerLaterWithHerAuraAndLeavesTheSpikeCount) {
    build(2);
    queen->spikes.jmlSerangEs = 0;
    run_until([&] { return dizzy(); });
    frames(2);
    // Neither empty nor the full 3, so the check after the reset would notice a refill as well as
    // a clearing.
    queen->spikes.jmlSerangEs = 1;
    send(boss, msg::reset_boss);
    EXPECT_TRUE(aura_on()) << "before the fight it shows";
    EXPECT_EQ(tint(), Color::white());
    EXPECT_EQ(queen->life.delayMulai, 200);
    EXPECT_EQ(queen->life.delaySerang, 100);
    // Back to 3, not to the 2 this fight was built with.
    EXPECT_EQ(queen->life.darahBoss, 3);
    EXPECT_FALSE(queen->charge.statReposition);
    EXPECT_FALSE(queen->charge.statTerjangGerakkan2);
    EXPECT_FALSE(queen->spikes.iceSpikeShow);
    EXPECT_EQ(queen->spikes.jmlSerangEs, 1);
    EXPECT_EQ(queen->life.anim.get()->current_state(), "boss_iceQueen_idle");
    EXPECT_NEAR(at().x, kQueenAt.x, 1e-4f);
    EXPECT_NEAR(at().y, kQueenAt.y, 1e-4f);
}

TEST_F(IceQueenTest, AResetWhileHerSpikesAreOutDropsTheEndOfThatAttack) {
    build(2);
    run_until([&] { return !patterns.empty(); });
    ASSERT_TRUE(queen->spikes.iceSpikeShow);
    // The attack is counted off only at its end, so the count is still full while the spikes
    // stand. That end is what the reset has to cancel.
    ASSERT_EQ(queen->spikes.jmlSerangEs, 3);
    send(boss, msg::reset_boss);
    seconds(2.5f);  // past the end the attack had on its way
    EXPECT_EQ(queen->life.delaySerang, 100) << "her first walk after a restart";
    EXPECT_EQ(queen->spikes.jmlSerangEs, 3) << "no spike attack counted off";
    EXPECT_FALSE(queen->spikes.iceSpikeShow);
}

}  // namespace
}  // namespace starhop::bosses::test
