// The moving platforms frame by frame: where each one is at chosen frames, worked out by hand from
// its speed at 60 frames per second (a waypoint platform at speed 2 moves 1/30 per frame).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "level/Sc_batu_gerak.h"
#include "level/Sc_kayu_air.h"
#include "level/Sc_kayuputar.h"
#include "level/Sc_move_platform.h"
#include "level/Sc_move_platform_zigzag.h"
#include "level/Sc_platform_turunnaik.h"
#include "level/Sc_square_platform.h"
#include "level/platforms_fixture.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"

namespace starhop::test {
namespace {

using level::Sc_kayu_air;
using level::Sc_kayuputar;
using level::Sc_move_platform;
using level::Sc_move_platform_zigzag;
using level::Sc_platform_turunnaik;
using platform::GameObject;

constexpr float kTol = 1e-3f;

struct At {
    int frame;
    float x, y;
    int target;  // -1: not checked
};

// --- Waypoints: (0, 0) and (2, 0), at speed 7 (7/60 a frame, so no distance of the trip lands on
// the 0.1 that counts as reached). The first update finds the platform on waypoint 0; it reaches
// waypoint 1 on frame 18 (x = 17 * 7/60, 1/60 short) and heads straight back, reaching waypoint 0
// on frame 35.

TEST_F(PlatformsTest, WaypointPlatformStartsOverFromTheFirstWaypoint) {
    GameObject& p = spawn("move_platform", {0, 0});
    auto& mp = of<Sc_move_platform>(p);
    mp.point = markers({{0, 0}, {2, 0}});
    mp.speed = 7;
    constexpr float step = 7.0f / 60;
    const std::vector<At> table = {{1, 0, 0, 1},          {10, 9 * step, 0, 1}, {18, 17 * step, 0, 0},
                                   {19, 16 * step, 0, 0}, {35, 0, 0, 1},        {36, step, 0, 1}};
    int done = 0;
    for (const At& a : table) {
        frames(a.frame - done);
        done = a.frame;
        SCOPED_TRACE(a.frame);
        EXPECT_NEAR(pos(p).x, a.x, kTol);
        EXPECT_NEAR(pos(p).y, a.y, kTol);
        EXPECT_EQ(mp.target, a.target);
    }
}

// At the default speed 2 (1/30 a frame) towards (2.01, 0): reached on frame 59, 0.077 short.
TEST_F(PlatformsTest, WaypointPlatformWithStopAtLastPointHaltsThereForGood) {
    GameObject& p = spawn("move_platform", {0, 0});
    auto& mp = of<Sc_move_platform>(p);
    mp.point = markers({{0, 0}, {2.01f, 0}});
    mp.stopAtLastPoint = true;
    frames(58);
    EXPECT_EQ(mp.target, 1);
    frames(1);
    EXPECT_NEAR(pos(p).x, 58.0f / 30, kTol);
    EXPECT_EQ(mp.target, 2);
    frames(300);
    EXPECT_NEAR(pos(p).x, 58.0f / 30, kTol);
    EXPECT_EQ(mp.target, 2);
}

TEST_F(PlatformsTest, WaypointPlatformShowsAMarkerOnEachWaypointAndALineThroughThem) {
    std::vector<platform::ObjRef> pts = markers({{0, 0}, {4, 0}, {4, 3}});
    GameObject& p = spawn("move_platform", {0, 0});
    of<Sc_move_platform>(p).point = pts;
    frames(1);
    int shown = 0;
    for (GameObject* o : scene().all_objects()) {
        if (o->name() != "platform_marker") continue;
        ++shown;
        Vec3 at = pos(*o);
        bool on_a_waypoint = false;
        for (const auto& w : pts)
            on_a_waypoint = on_a_waypoint || platform::distance(at, pos(*w.get())) < kTol;
        EXPECT_TRUE(on_a_waypoint);
    }
    EXPECT_EQ(shown, 3);
    auto* line = p.get_component<platform::LineRenderer>();
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->enabled());
    ASSERT_EQ(line->position_count(), 3);
    EXPECT_NEAR(line->position(2).x, 4, kTol);
    EXPECT_NEAR(line->position(2).y, 3, kTol);
}

// --- Circling: centre (10, 5), radius 2, 2 radians per second: the angle grows 1/30 a frame and the
// position on frame n is the one for the angle of the frame before.
TEST_F(PlatformsTest, CirclingPlatformGoesRoundItsCentreAndItsPathIsThatCircle) {
    GameObject& p = spawn("move_platform", {12, 5});
    auto& mp = of<Sc_move_platform>(p);
    mp.gerakPutar = true;
    mp.rotationCenter = markers({{10, 5}})[0];
    const std::vector<At> table = {
        {1, 12, 5, -1},
        {16, 10 + 2 * std::cos(0.5f), 5 + 2 * std::sin(0.5f), -1},
        {48, 10 + 2 * std::cos(47.0f / 30), 5 + 2 * std::sin(47.0f / 30), -1},
        {96, 10 + 2 * std::cos(95.0f / 30), 5 + 2 * std::sin(95.0f / 30), -1},
    };
    int done = 0;
    for (const At& a : table) {
        frames(a.frame - done);
        done = a.frame;
        SCOPED_TRACE(a.frame);
        EXPECT_NEAR(pos(p).x, a.x, kTol);
        EXPECT_NEAR(pos(p).y, a.y, kTol);
    }
    // Many turns later the angle is still within one turn.
    frames(60 * 60);
    EXPECT_GE(mp.angle, 0);
    EXPECT_LT(mp.angle, 6.2832f);
    auto* line = p.get_component<platform::LineRenderer>();
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->enabled());
    EXPECT_EQ(line->position_count(), 51);
    for (const Vec3& q : line->positions())
        EXPECT_NEAR(platform::distance2d(q, {10, 5, 0}), 2, kTol);
}

// The waiting platform starts 0.6 s (36 frames) after the hero lands, not before.
TEST_F(PlatformsTest, WaitingPlatformStartsSixTenthsOfASecondAfterTheFirstLanding) {
    GameObject& p = spawn("move_platform", {0, 0});
    auto& mp = of<Sc_move_platform>(p);
    mp.point = markers({{0, 0}, {5, 0}});
    mp.mulaiGerak = false;
    frames(30);
    EXPECT_FALSE(mp.mulaiGerak);
    GameObject& h = body_named_hero({0, 0.26f});
    auto& probe = of<Sc_test_platform_probe>(h);
    int landed = -1;
    for (int f = 0; f < 20 && landed < 0; ++f) {
        frames(1);
        if (probe.contact_begin > 0) landed = f;
    }
    ASSERT_GE(landed, 0) << "the body never landed";
    frames(35);
    EXPECT_FALSE(mp.mulaiGerak) << "35 frames after the landing";
    frames(2);
    EXPECT_TRUE(mp.mulaiGerak) << "37 frames after the landing";
    EXPECT_NEAR(pos(p).x, 0, kTol);
    frames(30);
    EXPECT_GT(pos(p).x, 0.5f);
}

// --- Back and forth: (0, 0) to (2, 0) at speed 7. At each end the target stays for a frame while
// the direction turns; the platform goes on to that end for the frame (it is within 0.1).
TEST_F(PlatformsTest, BackAndForthPlatformTurnsAtBothEnds) {
    GameObject& p = spawn("move_platform_zigzag", {0, 0});
    auto& z = of<Sc_move_platform_zigzag>(p);
    z.point = markers({{0, 0}, {2, 0}});
    z.speed = 7;
    constexpr float step = 7.0f / 60;
    struct Row {
        int frame;
        float x;
        int target;
        bool up;
    };
    const std::vector<Row> table = {{18, 17 * step, 1, false},    {19, 2, 0, false}, {20, 2 - step, 0, false},
                                    {36, 2 - 17 * step, 0, true}, {37, 0, 1, true},  {38, step, 1, true}};
    int done = 0;
    for (const Row& r : table) {
        frames(r.frame - done);
        done = r.frame;
        SCOPED_TRACE(r.frame);
        EXPECT_NEAR(pos(p).x, r.x, kTol);
        EXPECT_EQ(z.target, r.target);
        EXPECT_EQ(z.statTambah, r.up);
    }
}

TEST_F(PlatformsTest, StoppedBackAndForthPlatformWaitsForItsAreaAndGivesUpOnAFarHero) {
    GameObject& p = spawn("move_platform_zigzag", {0, 0});
    auto& z = of<Sc_move_platform_zigzag>(p);
    z.point = markers({{0, 0}, {8, 0}});
    z.statJalan = false;
    GameObject& h = body_named_hero({-3, -5}, 0);
    frames(60);
    EXPECT_NEAR(pos(p).x, 0, kTol);
    // Something passes through the area: it starts.
    h.transform().set_position({0, 0.8f, 0});
    frames(2);
    EXPECT_TRUE(z.statJalan);
    h.transform().set_position({-3, -5, 0});
    frames(60);
    EXPECT_GT(pos(p).x, 1.5f);
    // The hero is now 15 units behind: back to the first waypoint, waiting.
    h.transform().set_position({pos(p).x - 15.5f, -5, 0});
    frames(1);
    EXPECT_NEAR(pos(p).x, 0, kTol);
    EXPECT_EQ(z.target, 0);
    EXPECT_FALSE(z.statJalan);
    frames(30);
    EXPECT_NEAR(pos(p).x, 0, kTol);
}

// --- Bobbing: speed 2, 1.01 each way, from y = 0 going up. Up is 1/30 a frame, down 1/60: up
// crosses 1.01 on frame 31 (1.0333), down crosses -1.01 on frame 154 (-1.0167, 123 frames) and up
// crosses again on frame 215 (1.0167, 61 frames): twice as long down as up.
TEST_F(PlatformsTest, BobbingPlatformSinksAtHalfTheSpeedItRises) {
    GameObject& p = spawn("platform_turunnaik", {0, 0});
    auto& t = of<Sc_platform_turunnaik>(p);
    t.jarakTurunNaik = 1.01f;
    struct Row {
        int frame;
        float y;
        bool down;
    };
    const std::vector<Row> table = {{31, 31.0f / 30, true},
                                    {32, 31.0f / 30 - 1.0f / 60, true},
                                    {154, 31.0f / 30 - 123.0f / 60, false},
                                    {155, -1.01667f + 1.0f / 30, false},
                                    {214, -1.01667f + 60.0f / 30, false},
                                    {215, -1.01667f + 61.0f / 30, true}};
    int done = 0;
    for (const Row& r : table) {
        frames(r.frame - done);
        done = r.frame;
        SCOPED_TRACE(r.frame);
        EXPECT_NEAR(pos(p).y, r.y, kTol);
        EXPECT_EQ(t.isTurun, r.down);
        EXPECT_NEAR(pos(p).x, 0, kTol);
    }
}

// Sideways at speed 2 too: 3.01 to the right of the start is crossed on frame 91 (3.0333).
TEST_F(PlatformsTest, BobbingPlatformAlsoSwaysWhenAsked) {
    GameObject& p = spawn("platform_turunnaik", {0, 0});
    auto& t = of<Sc_platform_turunnaik>(p);
    t.gerakKananKiri = true;
    t.isKanan = true;
    t.jarakKiriKanan = 3.01f;
    frames(90);
    EXPECT_NEAR(pos(p).x, 3, kTol);
    EXPECT_TRUE(t.isKanan);
    frames(1);
    EXPECT_NEAR(pos(p).x, 91.0f / 30, kTol);
    EXPECT_FALSE(t.isKanan);
    frames(1);
    EXPECT_NEAR(pos(p).x, 90.0f / 30, kTol);
}

TEST_F(PlatformsTest, SquareSpinsHalfADegreeClockwiseEachFrame) {
    GameObject& p = spawn("square_platform", {0, 0});
    frames(30);
    EXPECT_NEAR(p.transform().euler_angles().z, 345, kTol);
    frames(150);
    EXPECT_NEAR(p.transform().euler_angles().z, 270, kTol);
}

TEST_F(PlatformsTest, RollingLogsLayOutTheirRowAndCoverItWithTheirBox) {
    GameObject& row = spawn("kayuputar", {10, 2});
    of<Sc_kayuputar>(row).banyakObj = 5;
    frames(1);
    ASSERT_EQ(row.transform().child_count(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(pos(*row.transform().child(i)).x, 10 + i, kTol);
        EXPECT_NEAR(pos(*row.transform().child(i)).y, 2, kTol);
    }
    auto* box = row.get_component<platform::BoxCollider>();
    EXPECT_NEAR(box->offset().x, 2, kTol);
    EXPECT_NEAR(box->size().x, 5, kTol);
    // Carrying to the left, the logs turn anticlockwise, 10 degrees a physics step.
    frames(6);  // five physics steps at 60 frames and 50 steps a second
    EXPECT_NEAR(row.transform().child(0)->transform().euler_angles().z, 50, 10.5f);
}

// A standing body moves by a tenth of a unit per physics step, at any frame rate: one second is
// 50 steps, 5 units.
TEST_F(PlatformsTest, RollingLogsCarryAStandingHeroAFixedStepPerPhysicsStep) {
    struct Rate {
        float frame_time;
        int frames_per_second;
    };
    for (Rate r : {Rate{1.0f / 60, 60}, Rate{1.0f / 30, 30}, Rate{1.0f / 144, 144}}) {
        SCOPED_TRACE(r.frames_per_second);
        start(r.frame_time);
        GameObject& row = spawn("kayuputar", {0, 0});
        auto& k = of<Sc_kayuputar>(row);
        k.banyakObj = 40;
        k.arahputar = level::arahKayuPutar::kanan;
        GameObject& h = body_named_hero({5, 0.5f});
        frames(1);
        float x0 = pos(h).x;
        frames(r.frames_per_second);
        EXPECT_NEAR(pos(h).x - x0, 5, 0.11f);
        // The push is a teleport: the body gathers no speed from it.
        EXPECT_NEAR(h.get_component<platform::RigidBody>()->velocity().x, 0, kTol);
    }
}

// --- The river log: start (0, 0), end (1, 0), 3.3 units per second (0.055 a frame), 100 frames of
// fading in. It moves from frame 100 and is within 0.1 of the end on frame 117 (0.935): back to the
// start, rider set down.
TEST_F(PlatformsTest, RiverLogFadesInDriftsToItsEndAndStartsOver) {
    GameObject& log = spawn("kayu_air", {0, 0});
    auto& k = of<Sc_kayu_air>(log);
    std::vector<platform::ObjRef> ends = markers({{0, 0}, {1, 0}});
    k.titikAwal = ends[0];
    k.titikAkhir = ends[1];
    k.kecJatuh = 3.3f;
    auto* sprite = log.get_component<platform::SpriteRenderer>();
    struct Row {
        int frame;
        float x;
        float alpha;
    };
    // The template starts at 0.7: fading in at 0.5 a second it is full after 36 frames and stays
    // there; over the last 8 units it fades 0.3 a second.
    const std::vector<Row> table = {{36, 0, 1},
                                    {99, 0, 1},
                                    {100, 0.055f, 1 - 0.3f / 60},
                                    {116, 17 * 0.055f, 1 - 17 * 0.3f / 60},
                                    {117, 0, 0.7f},
                                    {118, 0, 0.7f + 0.5f / 60}};
    int done = 0;
    for (const Row& r : table) {
        frames(r.frame - done);
        done = r.frame;
        SCOPED_TRACE(r.frame);
        EXPECT_NEAR(pos(log).x, r.x, kTol);
        EXPECT_NEAR(sprite->color().a, r.alpha, kTol);
    }
    EXPECT_EQ(k.delayJatuh, 99);
    EXPECT_TRUE(logged(*engine, "CAlled Force Remove Hero"));
}

// A stone floating between two walls (faces at x = -3 and x = 3) slides left at 5 a second and
// turns at each one.
TEST_F(PlatformsTest, SlidingStoneTurnsAtEveryWall) {
    ground({-3.5f, 0}, {1, 4});
    ground({3.5f, 0}, {1, 4});
    GameObject& stone = spawn("batu_gerak", {0, 0});
    auto& b = of<level::Sc_batu_gerak>(stone);
    float lo = 0, hi = 0;
    int turns = 0;
    bool was_right = b.gerakkanan;
    for (int f = 0; f < 300; ++f) {
        frames(1);
        lo = std::min(lo, pos(stone).x);
        hi = std::max(hi, pos(stone).x);
        if (b.gerakkanan != was_right) ++turns;
        was_right = b.gerakkanan;
    }
    // 5 seconds: 25 units of travel over a run of 4 between the walls, so six turns.
    EXPECT_EQ(turns, 6);
    EXPECT_GT(lo, -2.2f);
    EXPECT_LT(hi, 2.2f);
    EXPECT_LT(lo, -1.9f);
    EXPECT_GT(hi, 1.9f);
    EXPECT_NEAR(pos(stone).y, 0, kTol);
}

}  // namespace
}  // namespace starhop::test
