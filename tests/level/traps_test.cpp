// The traps and hazards, through the physics: who gets which hit from where, the spring's launch,
// the spikes' repeat, the drill and crusher cycles, the ice blocks, and the quicksand.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "platform/render/line_renderer.h"

namespace starhop::test {
namespace {

using platform::GameObject;

constexpr float kTol = 1e-3f;

class TrapsTest : public TrapsScene {
  protected:
    // A 3 x 3 quicksand (top at 1.5) and a hero dropped onto it from just above, run until it is in.
    level::Sc_pasir_hisap& drop_hero_into_sand() {
        auto& sand = of<level::Sc_pasir_hisap>(spawn("pasir_hisap", {0, 0}));
        make_hero({0, 2.2f}, 8);
        for (int f = 0; !sand.heroInSand && f < 60; ++f)
            frames(1);
        return sand;
    }
};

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
    level::Sc_pasir_hisap& sand = drop_hero_into_sand();
    ASSERT_TRUE(sand.heroInSand);
    auto* body = hero->get_component<platform::RigidBody>();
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

// A tap every sixth frame keeps the hero bobbing at the sand's top for as long as the player keeps
// tapping: each lift pops it just out, and it drops back in from above. The sand holds it, so no
// falling speed builds up over the pops (a hero that came back fast enough to pass the sand's middle
// in one physics step would be taken for one coming from below and put under the sand).
TEST_F(TrapsTest, QuicksandTappedEveryFewFramesHoldsTheHeroAtTheTopForGood) {
    level::Sc_pasir_hisap& sand = drop_hero_into_sand();
    ASSERT_TRUE(sand.heroInSand);
    auto* body = hero->get_component<platform::RigidBody>();
    auto& in = engine->input();
    float lowest = pos(*hero).y, fastest = 0;
    for (int i = 0; i < 100 * 6; ++i) {
        in.set_key(platform::Key::Space, i % 6 == 0);
        frames(1);
        lowest = std::min(lowest, pos(*hero).y);
        fastest = std::min(fastest, body->velocity().y);
    }
    in.set_key(platform::Key::Space, false);
    // Held at its top (centre 2.0 less a few frames' sinking), never let through.
    EXPECT_GT(lowest, 1.9f);
    EXPECT_GT(sand.sandSurface, 1.9f);
    // Dropping back from a 0.3 pop with gravity 8 lands at about 7 a second.
    EXPECT_GT(fastest, -10.0f);
}

// --- The drill: it drives the way it points, crashes into ground, waits half a second, winds back
// at 3 a second and counts down again.
TEST_F(TrapsTest, DrillDrivesItsWayCrashesAndWindsBack) {
    struct Case {
        int arah;
        Vec2 way;
    };
    const Case cases[] = {{level::arah::kiri, {-1, 0}},
                          {level::arah::kanan, {1, 0}},
                          {level::arah::atas, {0, 1}},
                          {level::arah::bawah, {0, -1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arah);
        SetUp();
        const Vec2 across{c.way.y, c.way.x};
        // A wall across its way, its near face 5.5 ahead; the hero 5 to one side.
        box("wall", c.way * 6.0f, c.way.x != 0 ? Vec2(1, 12) : Vec2(12, 1));
        GameObject& d =
            spawn("drill", {0, 0}, [&](GameObject& p) { of<level::Sc_skew_rotate>(p).Arah = c.arah; });
        auto& drill = of<level::Sc_skew_rotate>(d);
        make_hero(across * 5.0f);
        auto spin = [&] {
            GameObject* seg = d.transform().children().back();
            return seg->get_component<platform::Animator>()->get_float(frame::anim::speed);
        };
        frames(99);
        EXPECT_EQ(drill.isMuncul, level::statmuncul::awal);
        EXPECT_EQ(d.transform().children().size(), 6u) << "the tip and five segments";
        frames(1);
        EXPECT_EQ(drill.isMuncul, level::statmuncul::serang) << "after 100 frames in range";
        EXPECT_EQ(spin(), 2);
        EXPECT_EQ(plays("drill", "drill"), 1);
        frames(10);
        EXPECT_NEAR(pos(d).x, c.way.x * 1.6f, kTol);
        EXPECT_NEAR(pos(d).y, c.way.y * 1.6f, kTol);
        int f = 0;
        while (drill.kecSkew != 0 && f++ < 100)
            frames(1);
        ASSERT_EQ(drill.kecSkew, 0) << "crashed";
        const float reached = pos(d).x * c.way.x + pos(d).y * c.way.y;
        EXPECT_NEAR(reached, 5.5f, 0.2f) << "at the wall";
        EXPECT_EQ(spin(), 0);
        EXPECT_EQ(plays("drill", "drill_hit"), 1);
        frames(24);
        EXPECT_EQ(drill.isMuncul, level::statmuncul::serang) << "half a second still";
        frames(2);
        EXPECT_EQ(drill.isMuncul, level::statmuncul::balik);
        EXPECT_EQ(spin(), -1);
        frames(10);
        EXPECT_NEAR(pos(d).x * c.way.x + pos(d).y * c.way.y, reached - 10 * 0.06f, 0.07f) << "3 a second";
        f = 0;
        while (drill.isMuncul != level::statmuncul::awal && f++ < 200)
            frames(1);
        EXPECT_EQ(drill.isMuncul, level::statmuncul::awal);
        EXPECT_LT(platform::distance(Vec2(pos(d)), Vec2(0, 0)), 0.1f);
        EXPECT_EQ(drill.delayMuncul, 100);
        EXPECT_EQ(spin(), 0);
        EXPECT_TRUE(hits().empty());
    }
}

TEST_F(TrapsTest, DrillCountdownWaitsWhileTheHeroIsAway) {
    GameObject& d = spawn("drill", {0, 0});
    auto& drill = of<level::Sc_skew_rotate>(d);
    make_hero({-10, 0});
    frames(60);
    EXPECT_EQ(drill.delayMuncul, 40);
    put(*hero, {-20, 0});  // exactly 20 away: out of range
    frames(200);
    EXPECT_EQ(drill.delayMuncul, 40);
    EXPECT_FALSE(drill.mulaiSerang);
    EXPECT_EQ(drill.isMuncul, level::statmuncul::awal);
    put(*hero, {-19.9f, 0});
    frames(39);
    EXPECT_EQ(drill.isMuncul, level::statmuncul::awal);
    frames(1);
    EXPECT_EQ(drill.isMuncul, level::statmuncul::serang);
}

// --- The crusher: drops when the hero is within 3 across, lies 100 frames, rises at 2 a second,
// and drops again only once home.
TEST_F(TrapsTest, CrusherDropsRestsRisesAndDropsAgainOnlyFromHome) {
    box("ground", {0, -0.5f}, {20, 1});
    GameObject& c = spawn("crusher", {0, 6});
    auto& mac = of<level::Sc_mac>(c);
    auto* body = c.get_component<platform::RigidBody>();
    make_hero({3.5f, 0.5f});  // beside it, out of reach
    frames(30);
    EXPECT_EQ(pos(c).y, 6);
    put(*hero, {2.9f, 0.5f});
    frames(1);
    EXPECT_EQ(body->gravity_scale(), 3);
    EXPECT_TRUE(c.get_component<platform::Animator>()->get_bool(frame::anim::isAttack));
    int f = 0;
    while (!mac.onGround && f++ < 200)
        frames(1);
    ASSERT_TRUE(mac.onGround);
    const float landed = pos(c).y;
    // Its box's foot at the ground, or as far into it as one physics step of its fall took it.
    EXPECT_LE(landed, 0.9f);
    EXPECT_GT(landed, 0.9f - 0.45f);
    EXPECT_EQ(body->gravity_scale(), 0);
    EXPECT_EQ(body->velocity(), Vec2(0, 0));
    EXPECT_EQ(plays("crusher", "crusher_land"), 1);
    frames(98);
    EXPECT_NEAR(pos(c).y, landed, kTol) << "lying";
    frames(2);
    EXPECT_GT(pos(c).y, landed) << "rising";
    frames(50);
    EXPECT_NEAR(pos(c).y, landed + 0.04f * 51, 0.05f) << "2 a second";
    // The hero under it while it rises: no drop until it is home.
    EXPECT_EQ(body->gravity_scale(), 0);
    f = 0;
    while (body->gravity_scale() == 0 && f++ < 300)
        frames(1);
    EXPECT_NEAR(pos(c).y, 6, 0.1f) << "dropped again from home";
    EXPECT_TRUE(hits().empty());
    EXPECT_EQ(plays("crusher", "crusher_land"), 1);
}

// --- The chain: swings between 90 and 270 degrees through straight down, turning about 7 degrees
// before each end; or spins by speed degrees a frame.
TEST_F(TrapsTest, ChainSwingsBetweenItsEndsOrSpins) {
    GameObject& t = spawn("chain_trap", {0, 5});
    GameObject& pivot = *t.find_child(frame::obj::pusat_chain);
    float lo = 360, hi = 0;
    int turns = 0;
    bool left = of<level::Sc_chain_trap>(t).isGoyangKiri;
    for (int f = 0; f < 1500; ++f) {
        frames(1);
        const float z = pivot.transform().local_euler_angles().z;
        lo = std::min(lo, z);
        hi = std::max(hi, z);
        if (of<level::Sc_chain_trap>(t).isGoyangKiri != left) {
            left = !left;
            ++turns;
        }
    }
    EXPECT_GT(lo, 90);
    EXPECT_LT(lo, 98);
    EXPECT_GT(hi, 262);
    EXPECT_LT(hi, 270);
    EXPECT_GE(turns, 4);

    SetUp();
    GameObject& s = spawn("chain_trap", {0, 5}, [](GameObject& p) {
        of<level::Sc_chain_trap>(p).isRotate = true;
        of<level::Sc_chain_trap>(p).speed = 3;
    });
    frames(10);
    EXPECT_NEAR(s.find_child(frame::obj::pusat_chain)->transform().local_euler_angles().z, 210, 0.01f);
}

// --- The spike ball: its track's points in order, round again after the last.
TEST_F(TrapsTest, SpikeBallTravelsItsTrackInOrder) {
    GameObject& t = spawn("spike_circle", {0, 0});
    auto& circle = of<level::Sc_spike_circle>(t);
    circle.arPoint = {};
    for (Vec2 p : {Vec2(0, 0), Vec2(2, 0), Vec2(2, 2)}) {
        GameObject& m = scene().create_object("point");
        put(m, p);
        scene().start_running(m);
        circle.arPoint.push_back(m.ref());
    }
    GameObject& ball = *t.find_child(frame::obj::child_spike_circle);
    std::vector<int> targets;
    for (int f = 0; f < 700; ++f) {
        frames(1);
        if (targets.empty() || targets.back() != circle.target) targets.push_back(circle.target);
        if (f == 49) {
            EXPECT_NEAR(pos(ball).x, 1, 0.03f);
            EXPECT_NEAR(pos(ball).y, 0, kTol);
        }
    }
    EXPECT_EQ(targets, (std::vector<int>{1, 2, 0, 1, 2, 0, 1})) << "a round takes about 6.5 s";
    const auto& drawn = t.get_component<platform::LineRenderer>()->positions();
    EXPECT_EQ(drawn, (std::vector<Vec3>{{0, 0, 0}, {2, 0, 0}, {2, 2, 0}}));
    EXPECT_NEAR(ball.transform().local_euler_angles().z, std::fmod(700 * 5.0f, 360.0f), 0.1f);
}

// --- The ice spike hurts only while formed, as its animation switches it.
TEST_F(TrapsTest, IceSpikeHurtsOnlyWhileFormed) {
    GameObject& s = spawn("ice_spike", {0, 0});
    make_hero({0, 0.6f});
    auto* col = s.get_component<platform::BoxCollider>();
    std::vector<int> hit_at, on, off;
    bool was = false;
    size_t seen = 0;
    for (int f = 1; f <= 250; ++f) {
        frames(1);
        if (col->enabled() != was) (was ? off : on).push_back(f);
        was = col->enabled();
        if (hits().size() != seen) {
            seen = hits().size();
            hit_at.push_back(f);
        }
    }
    ASSERT_EQ(on.size(), 2u);
    ASSERT_EQ(off.size(), 2u);
    EXPECT_LT(on[0], off[0]);
    EXPECT_LT(off[0], on[1]);
    EXPECT_NEAR((off[0] - on[0]) * kFrame, 1.2f, 0.1f) << "up for about a second";
    EXPECT_NEAR((on[1] - on[0]) * kFrame, 2.8f, 0.1f) << "one cycle";
    ASSERT_EQ(hit_at.size(), 2u) << "once each time it forms round the hero";
    EXPECT_LE(hit_at[0] - on[0], 1);
    EXPECT_LE(hit_at[1] - on[1], 1);
    EXPECT_EQ(hits(), std::vector<std::string>(2, "hero_get_hit(1)"));
    EXPECT_EQ(plays("ice_spike", "ice_form"), 2);
}

// --- The chained ice block: not solid until three shots break its chain; then it floats up to its
// height above the water and a hero standing on it presses it about a unit lower.
TEST_F(TrapsTest, ChainedIceBlockFloatsUpOnceItsChainIsShot) {
    GameObject& water = scene().create_object(frame::obj::water_group);
    scene().start_running(water);
    GameObject& b = spawn("ice_water", {0, -3});
    auto& ice = of<level::Sc_ice_water>(b);
    auto* col = b.get_component<platform::BoxCollider>();
    GameObject* chain = b.find_child(frame::obj::chain_group);
    ASSERT_NE(chain, nullptr);
    make_hero({0, -1.5f}, 1);
    frames(40);
    EXPECT_LT(pos(*hero).y, -3) << "it fell through the chained block";
    EXPECT_FALSE(col->enabled());
    EXPECT_EQ(pos(b).y, -3) << "held down";
    put(*hero, {10, 10});
    hero->get_component<platform::RigidBody>()->set_gravity_scale(0);
    hero->get_component<platform::RigidBody>()->set_velocity({0, 0});
    for (int shot = 1; shot <= 3; ++shot) {
        engine->send(chain, frame::msg::mati_mental, {});
        frames(1);
        SCOPED_TRACE(shot);
        EXPECT_EQ(ice.hasChain, shot < 3);
        EXPECT_EQ(col->enabled(), shot == 3);
        EXPECT_EQ(count_named(frame::obj::chain_group), shot < 3 ? 1 : 0);
    }
    // Up at 1 a second (from the frame of the last shot) to the water's y plus its height, 1.25.
    frames(50);
    EXPECT_NEAR(pos(b).y, -3 + 51 * kFrame, kTol);
    frames(200);
    EXPECT_NEAR(pos(b).y, 1.25f, 0.03f);
    // Stood on: it settles about a unit lower, and back up once the hero is off.
    put(*hero, {0, 2.4f});
    hero->get_component<platform::RigidBody>()->set_gravity_scale(8);
    frames(150);
    EXPECT_TRUE(ice.heroInjakIce);
    EXPECT_NEAR(pos(b).y, 0.25f, 0.1f);
    put(*hero, {10, 10});
    hero->get_component<platform::RigidBody>()->set_gravity_scale(0);
    frames(100);
    EXPECT_FALSE(ice.heroInjakIce);
    EXPECT_NEAR(pos(b).y, 1.25f, 0.03f);
}

}  // namespace
}  // namespace starhop::test
