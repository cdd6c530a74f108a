// The traps and hazards, through the physics: who gets which hit from where, the spring's launch,
// the spikes' repeat, the drill and crusher cycles, the ice blocks, and the quicksand.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "level/Sc_IceSpike.h"
#include "level/Sc_chain_trap.h"
#include "level/Sc_ice_water.h"
#include "level/Sc_mac.h"
#include "level/Sc_pasir_hisap.h"
#include "level/Sc_skew_rotate.h"
#include "level/Sc_spike_circle.h"
#include "level/Sc_spring.h"
#include "level/traps_fixture.h"
#include "platform/input.h"

namespace starhop::test {
namespace {

using platform::GameObject;

constexpr float kTol = 1e-3f;

class TrapsTest : public TrapsScene {};

// --- Who is hit how: the balls on chains and the drill push the hero away from their side, a hero
// at exactly their x gets the plain hit; the rest never push.
struct SideCase {
    const char* trap;
    float dx;  // the hero's x relative to the hurting part
    const char* want;
};
std::ostream& operator<<(std::ostream& os, const SideCase& c) {
    return os << c.trap << " at " << c.dx;
}

class TrapSideTest : public TrapsScene, public ::testing::WithParamInterface<SideCase> {};

TEST_P(TrapSideTest, TheHeroGetsOneHitByItsSide) {
    const SideCase& c = GetParam();
    const std::string trap = c.trap;
    GameObject* part = nullptr;
    if (trap == "chain_trap") {
        GameObject& t = spawn(trap, {0, 5}, [](GameObject& p) { of<level::Sc_chain_trap>(p).speed = 0; });
        frames(1);
        part = t.find_child(frame::obj::pusat_chain)->find_child("ball");
    } else if (trap == "spike_circle") {
        GameObject& t =
            spawn(trap, {0, 5}, [](GameObject& p) { of<level::Sc_spike_circle>(p).jalanToPoint = false; });
        frames(1);
        part = t.find_child(frame::obj::child_spike_circle);
    } else {
        part = &spawn(trap, {0, 5});
        frames(1);
        if (trap == "ice_spike") of<level::Sc_IceSpike>(*part).colider_active();
    }
    ASSERT_NE(part, nullptr);
    const Vec3 at = pos(*part);
    // Inside the hurting part: the ball's centre, just inside the drill's tip, the foot of the ice
    // spike, the crusher's middle.
    const float up = trap == "drill" || trap == "ice_spike" ? 0.6f : 0;
    make_hero({at.x + c.dx, at.y + up});
    frames(2);
    EXPECT_EQ(hits(), std::vector<std::string>{c.want});
}

INSTANTIATE_TEST_SUITE_P(Cases, TrapSideTest,
                         ::testing::Values(SideCase{"chain_trap", -0.2f, "hero_get_hit_left(1)"},
                                           SideCase{"chain_trap", 0, "hero_get_hit(1)"},
                                           SideCase{"chain_trap", 0.2f, "hero_get_hit_right(1)"},
                                           SideCase{"drill", -0.2f, "hero_get_hit_left(1)"},
                                           SideCase{"drill", 0, "hero_get_hit(1)"},
                                           SideCase{"drill", 0.2f, "hero_get_hit_right(1)"},
                                           SideCase{"spike_circle", -0.2f, "hero_get_hit(1)"},
                                           SideCase{"spike_circle", 0.2f, "hero_get_hit(1)"},
                                           SideCase{"crusher", -0.2f, "hero_get_hit(1)"},
                                           SideCase{"crusher", 0.2f, "hero_get_hit(1)"},
                                           SideCase{"ice_spike", -0.2f, "hero_get_hit(1)"},
                                           SideCase{"ice_spike", 0.2f, "hero_get_hit(1)"}));

// --- The spring: 20 x 1.35 for every physics step the hero has stood on it, at most 28.
TEST_F(TrapsTest, SpringLaunchesHarderTheLongerTheHeroStays) {
    struct Case {
        int steps;  // physics steps on the spring before the press ends (-1: the animation's own end)
        float launch;
        const char* logged;
    };
    const Case cases[] = {{1, 27, "powerBounce:27"}, {2, 28, "powerBounce:36.45"}, {-1, 28, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        SetUp();
        box("ground", {0, -0.5f}, {10, 1});
        GameObject& s = spawn("spring", {0, 0});
        auto& spring = of<level::Sc_spring>(s);
        // Counted steps: the press is held still, so its pad never drops from under the hero.
        if (c.steps > 0) s.get_component<platform::Animator>()->set_enabled(false);
        make_hero({0, 1.5f}, 8);
        int f = 0;
        while (!spring.hero && f++ < 100)
            frames(1);
        ASSERT_TRUE(spring.hero) << "landed";
        EXPECT_TRUE(s.get_component<platform::Animator>()->get_bool(frame::anim::isInjak));
        if (c.steps > 0) {
            frames(c.steps);
            ASSERT_EQ(heard_count(sound_manager, "sfx_springPer"), 0) << "the press is still running";
            spring.start_bounce();
        } else {
            while (heard_count(sound_manager, "sfx_springPer") == 0 && f++ < 200)
                frames(1);
        }
        EXPECT_EQ(heard_count(sound_manager, "sfx_springPer"), 1);
        EXPECT_NEAR(hero->get_component<platform::RigidBody>()->velocity().y, c.launch, kTol);
        EXPECT_EQ(hero->get_component<platform::RigidBody>()->velocity().x, 0);
        if (c.logged) {
            EXPECT_EQ(logged(*engine, c.logged), 1);
        }
        EXPECT_EQ(spring.powerBounce, 20) << "ready for the next one";
        EXPECT_FALSE(spring.hero);
        EXPECT_FALSE(s.get_component<platform::Animator>()->get_bool(frame::anim::isInjak));
    }
}

TEST_F(TrapsTest, SpringPressedWithNobodyOnItOnlyResets) {
    GameObject& s = spawn("spring", {0, 0});
    auto& spring = of<level::Sc_spring>(s);
    frames(1);
    spring.powerBounce = 25;
    s.get_component<platform::Animator>()->set_bool(frame::anim::isInjak, true);
    spring.start_bounce();
    EXPECT_EQ(spring.powerBounce, 20);
    EXPECT_FALSE(s.get_component<platform::Animator>()->get_bool(frame::anim::isInjak));
    EXPECT_EQ(heard_count(sound_manager, "sfx_springPer"), 0);
    EXPECT_TRUE(engine->log().lines().empty() ||
                logged_starting(engine->log().lines(), "powerBounce:").empty());
}

// --- Spikes: a hit on landing and one every 100 contact updates while the hero stays.
TEST_F(TrapsTest, SpikesHurtOnLandingAndEveryHundredUpdatesAfter) {
    box("ground", {0, -0.5f}, {10, 1});
    spawn("spike", {0, 0});
    make_hero({0, 1.2f}, 8);
    std::vector<int> at;
    size_t seen = 0;
    for (int f = 0; f < 330; ++f) {
        frames(1);
        if (hits().size() != seen) {
            seen = hits().size();
            at.push_back(f);
        }
    }
    ASSERT_EQ(at.size(), 4u);
    for (size_t i = 1; i < at.size(); ++i)
        EXPECT_EQ(at[i] - at[0], 100 * static_cast<int>(i));
    EXPECT_EQ(hits(), std::vector<std::string>(4, "hero_get_hit(1)"));
    // Off and on again: hurt at once.
    put(*hero, {0, 2});
    frames(10);
    size_t before = hits().size();
    put(*hero, {0, 1.05f});
    int f = 0;
    while (hits().size() == before && f++ < 30)
        frames(1);
    EXPECT_LT(f, 30);
}

// --- Quicksand: held at the top, sinking 0.7/100 a frame; a jump press lifts 0.3.
TEST_F(TrapsTest, QuicksandSinksEveryFrameAndEachJumpPressLifts) {
    GameObject& q = spawn("pasir_hisap", {0, 0});  // 3 x 3: top at 1.5
    auto& sand = of<level::Sc_pasir_hisap>(q);
    make_hero({0, 2.2f}, 8);
    auto* body = hero->get_component<platform::RigidBody>();
    int f = 0;
    while (!sand.heroInSand && f++ < 60)
        frames(1);
    ASSERT_TRUE(sand.heroInSand);
    // The frame it got in: put at the top with its feet on the sand, and one frame's sinking.
    float want = 1.5f + 0.5f - 0.007f;
    EXPECT_NEAR(pos(*hero).y, want, kTol);
    EXPECT_EQ(body->gravity_scale(), 0);
    // Deep enough that a press or two keep it in the sand.
    frames(150);
    want -= 150 * 0.007f;
    EXPECT_NEAR(pos(*hero).y, want, kTol);
    auto& in = engine->input();
    // A press every other frame at most (a press needs the key up in between).
    const std::vector<bool> presses = {false, true, false, true, false, false, false, true, false};
    for (bool press : presses) {
        in.set_key(platform::Key::Space, press);
        frames(1);
        want += -0.007f + (press ? 0.3f : 0);
        EXPECT_NEAR(pos(*hero).y, want, kTol);
        EXPECT_EQ(pos(*hero).x, 0);
        EXPECT_EQ(body->gravity_scale(), press ? 8 : 0) << "its own gravity for the frame of a press";
    }
    in.set_key(platform::Key::Space, false);
    EXPECT_EQ(sand.defGravityScale, 8);
    // Out of the sand (walked off a side): free, its gravity back.
    put(*hero, {3, 3});
    frames(2);
    EXPECT_FALSE(sand.heroInSand);
    EXPECT_EQ(body->gravity_scale(), 8);
}

}  // namespace
}  // namespace starhop::test
