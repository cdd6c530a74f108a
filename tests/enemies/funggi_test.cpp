// The mushroom's life cycle: size classes, waking up, walking and the ledge probe, stomps, the shot,
// the hide and the revive at the start point, and turning at other enemies.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "enemy_fixture.h"

namespace starhop::enemies::test {
namespace {

// Mushrooms walk one unit per second by default, so this is also the distance they cover in a
// frame. A tolerance of 2 * kFrame allows two frames of walking, about 0.033 units.
constexpr float kFrame = 1.0f / 60.0f;

class FunggiTest : public EnemyScene {
  protected:
    // Flat ground from -60 to 60.
    void SetUp() override {
        // The base set-up has to come first: floor() creates its box in the scene, and make_hero
        // and make_funggi create the listener that it registers.
        EnemyScene::SetUp();
        floor(-60, 60);
    }
};

// --- Size classes and the first frame

TEST_F(FunggiTest, SizeSetsScaleAndHitPoints) {
    make_hero({5, 0.5f});
    for (int size : {1, 2, 3}) {
        // The mushrooms start at x = -10, -20 and -30, well clear of each other at widths of 0.9,
        // 1.8 and 2.7.
        GameObject& m = make_funggi("funggi_" + std::to_string(size), -10.0f * size, size);
        frames(1);
        float s = 2.0f * size;
        EXPECT_EQ(m.transform().local_scale(), Vec3(s, s, 0)) << "size " << size;
        EXPECT_EQ(funggi(m).darah, size);
        EXPECT_TRUE(anim(m).get_bool(frame::anim::isWalk));
        EXPECT_EQ(funggi(m).hero, hero_obj().ref());
        // Compared exactly, so the start point must be recorded before the first step moves the
        // mushroom. Size 2 has scale 4 and gives (-20, 1, 0).
        EXPECT_EQ(funggi(m).posAwalMusuh, Vec3(-10.0f * size, 0.5f * kCapsuleHeight * s, 0));
    }
}

TEST_F(FunggiTest, RecordsStartAnglesOfAMirroredMushroom) {
    make_hero({5, 0.5f});
    GameObject& m = make_funggi("funggi", 0, 1, true);
    frames(1);
    // The revive adds these recorded angles to the facing at death, so a wrong value here would
    // also bring the mushroom back facing the wrong way.
    EXPECT_NEAR(funggi(m).rotAwalMusuh.y, 180, 1e-3f);
}

// --- Waking up

TEST_F(FunggiTest, StandsStillUntilTheHeroComesWithinThirtyThenWalksForGood) {
    // A size 1 mushroom has its centre at y = 0.5, the same height as the hero, so the distance is
    // exactly 30 along x and tests the boundary itself.
    GameObject& hero = make_hero({30, 0.5f});
    GameObject& m = make_funggi("funggi", 0);
    frames(30);
    EXPECT_FALSE(funggi(m).mulaiGerak) << "exactly 30 away is not near";
    EXPECT_NEAR(pos(m).x, 0, 1e-4f);
    EXPECT_TRUE(anim(m).get_bool(frame::anim::isWalk)) << "the walking animation plays while it waits";

    hero.transform().set_position({29.9f, 0.5f, 0});
    frames(1);
    EXPECT_TRUE(funggi(m).mulaiGerak);

    // Waking is a one-way switch: once mulaiGerak is set, a hero 200 units away does not clear it.
    hero.transform().set_position({200, 0.5f, 0});
    float x0 = pos(m).x;
    frames(60);
    EXPECT_TRUE(funggi(m).mulaiGerak);
    EXPECT_NEAR(pos(m).x, x0 - 1, 0.02f) << "one unit per second to the left, hero gone or not";
}

TEST_F(FunggiTest, AMirroredMushroomWalksRightAndTheProbeFollowsTheFacing) {
    make_hero({0, 0.5f});
    // A speed of 2 over 30 frames covers one unit, which also shows that the speed field is used
    // and not a fixed pace.
    GameObject& m = make_funggi("funggi", 0, 1, true, 0, [](Sc_enemy_funggi& f) { f.speed = 2; });
    frames(30);
    EXPECT_NEAR(pos(m).x, 1, 0.04f);
    EXPECT_FLOAT_EQ(funggi(m).arahRay, -1);
}

// --- The ledge probe

struct LedgeCase {
    const char* what;
    int size;
    // True switches the ledge turn off.
    bool bisaJatuh;
    bool turns;
};

TEST_F(FunggiTest, LedgeProbeTurnsJustBeforeTheEdgeOnlyOnGround) {
    // The probe runs diagonally down and ahead from the centre, so it leaves the floor when the
    // centre is half the height (the centre's height) from the edge; the front edge is still on it.
    const LedgeCase cases[] = {
        {"size 1", 1, false, true},
        {"size 2", 2, false, true},
        {"size 3", 3, false, true},
        {"size 1 that may fall", 1, true, false},
    };
    int n = 0;
    for (const LedgeCase& c : cases) {
        SCOPED_TRACE(c.what);
        float base = 200.0f * ++n;  // each case on its own ledge, far from the others
        float edge = base + 5;
        floor(base - 5, edge, "ledge_" + std::to_string(n));
        // The hero is created on the first pass only and moved after that, so there is never a
        // second object with its name.
        if (!hero_) make_hero({0, 0.5f});
        // Within 30 of the mushroom, so it starts walking at once and the timing below holds.
        hero_to(base);
        float scale = 2.0f * c.size;
        float height = kCapsuleHeight * scale;
        // For size 2 the height is 2, so it must turn 1 unit before the edge and starts 2 units
        // before it.
        float start = edge - 0.5f * height - 1.0f;  // a second of walking from where it must turn
        GameObject& m = make_funggi("funggi_" + std::to_string(n), start, c.size, true, 0,
                                    [&](Sc_enemy_funggi& f) { f.bisaJatuh = c.bisaJatuh; });
        // NAN stands for "has not turned yet". The loop stops at the first turn, so a later one
        // cannot overwrite the position.
        float turned_at = NAN;
        // The turn is due after about 60 frames. The mushroom that may fall has its centre past
        // the edge after about 90, which leaves it a second to drop.
        for (int i = 0; i < 150 && std::isnan(turned_at); ++i) {
            frames(1);
            if (std::fabs(facing(m)) < 1e-3f) turned_at = pos(m).x;
        }
        if (c.turns) {
            ASSERT_FALSE(std::isnan(turned_at));
            EXPECT_NEAR(turned_at, edge - 0.5f * height, 2 * kFrame);
            // The margin is small: at size 1 the centre turns 0.5 before the edge and half the
            // width is 0.45, so only 0.05 of floor is left in front. Sizes 2 and 3 leave 0.1 and
            // 0.15.
            EXPECT_LT(turned_at + 0.5f * kCapsuleWidth * scale, edge) << "still standing on the ledge";
            EXPECT_TRUE(funggi(m).onGround);
        } else {
            EXPECT_TRUE(std::isnan(turned_at));
            EXPECT_GT(pos(m).x, edge);
            EXPECT_LT(pos(m).y, 0) << "walked off and fell";
        }
    }
}

TEST_F(FunggiTest, NoTurnAtALedgeWhileInTheAir) {
    // The hero is 17.5 units below the mushroom, near enough to wake it. If it slept, the missing
    // turn would prove nothing. At x = 100 the common floor has already ended.
    make_hero({100, 3});
    // Dropped from above empty space, walking: the probe finds nothing, but it is not on ground.
    GameObject& m = make_funggi("funggi", 100, 1, false, 20);
    frames(20);
    EXPECT_FALSE(funggi(m).onGround);
    EXPECT_NEAR(facing(m), 0, 1e-3f);
    // The centre starts at 20.5, so this also shows that it has fallen by more than half a unit.
    EXPECT_LT(pos(m).y, 20);
}

TEST_F(FunggiTest, StaysOnGroundWalkingAcrossTwoPiecesOfGround) {
    // Two boxes side by side: the contact with the first ends while the second holds it up. It must
    // still turn at the far edge of the second.
    make_hero({300, 0.5f});
    floor(290, 300, "piece_a");
    floor(300, 302, "piece_b");
    GameObject& m = make_funggi("funggi", 299, 1, true);
    float turned_at = NAN;
    // From 299 to the turn at 302 - 0.5 = 301.5 takes 2.5 s, or 150 of these 240 frames. If losing
    // contact with piece_a cleared onGround, the mushroom would walk off piece_b.
    for (int i = 0; i < 240 && std::isnan(turned_at); ++i) {
        frames(1);
        if (std::fabs(facing(m)) < 1e-3f) turned_at = pos(m).x;
    }
    EXPECT_TRUE(funggi(m).onGround);
    EXPECT_NEAR(turned_at, 301.5f, 2 * kFrame) << "at the ledge of piece_b, as on a single piece";
}

// --- Stomps and shots: message sequences and the states they leave

struct Expect {
    // The case table fills these fields by position, so reordering them changes the meaning of its
    // rows. The count is not clamped at 0: another stomp on a squashed mushroom gives -1.
    int darah;
    // Read from the isDie parameter, which a shot leaves false.
    bool dead;
    // 1 is normal, 0.5 a blink or a squash, and 0.8 a shot.
    float alpha;
    bool shown;
    bool collider;
    // A squash makes the body kinematic at once, a shot only when the mushroom is hidden.
    bool kinematic;
    bool shot;
};

struct Step {
    Name message;
    float wait;  // seconds after it
};

struct LifeCase {
    const char* what;
    int size;
    std::vector<Step> steps;
    Expect expect;
};

TEST_F(FunggiTest, LifeCycleByMessageSequence) {
    namespace m = frame::msg;
    // Timing decides several rows. In the blink that ends after death, the second stomp comes at
    // 0.1 s, the blink would end at 0.2 s, and the state is read just after 0.3 s, before the hide
    // at 0.5 s. Alpha must still be 0.5, so the end of a blink may not restore the colour of a
    // dead mushroom.
    const LifeCase cases[] = {
        {"size 1: one stomp squashes", 1, {{m::kena_injak, 0}}, {0, true, 0.5f, true, false, true, false}},
        {"squashed, hidden 0.4 s later",
         1,
         {{m::kena_injak, 0.45f}},
         {0, true, 0.5f, false, false, true, false}},
        {"size 2: one stomp blinks", 2, {{m::kena_injak, 0}}, {1, false, 0.5f, true, true, false, false}},
        {"size 2: the blink ends after 0.2 s",
         2,
         {{m::kena_injak, 0.25f}},
         {1, false, 1, true, true, false, false}},
        {"size 2: a second stomp at once counts",
         2,
         {{m::kena_injak, 0}, {m::kena_injak, 0}},
         {0, true, 0.5f, true, false, true, false}},
        {"size 2: a blink that ends after death leaves it squashed",
         2,
         {{m::kena_injak, 0.1f}, {m::kena_injak, 0.2f}},
         {0, true, 0.5f, true, false, true, false}},
        {"size 3: two stomps leave one",
         3,
         {{m::kena_injak, 0.3f}, {m::kena_injak, 0.3f}},
         {1, false, 1, true, true, false, false}},
        {"size 3: three stomps",
         3,
         {{m::kena_injak, 0.3f}, {m::kena_injak, 0.3f}, {m::kena_injak, 0}},
         {0, true, 0.5f, true, false, true, false}},
        {"shot", 1, {{m::mati_mental, 0}}, {1, false, 0.8f, true, false, false, true}},
        {"shot, hidden after 2 s and held there", 1, {{m::mati_mental, 2.05f}}, {1, false, 0.8f, false, false, true, true}},
        {"a stomp message to a flung mushroom changes nothing",
         2,
         {{m::mati_mental, 0.1f}, {m::kena_injak, 0}},
         {2, false, 0.8f, true, false, false, true}},
        {"a stomp message while squashed repeats the death",
         1,
         {{m::kena_injak, 0.1f}, {m::kena_injak, 0}},
         {-1, true, 0.5f, true, false, true, false}},
    };
    int n = 0;
    make_hero({0, 0.5f});
    for (const LifeCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case 100 units from the last; the hero stands 5 away, so nothing revives.
        float x = 100.0f * ++n;
        floor(x - 20, x + 20, "floor_" + std::to_string(n));
        hero_to(x + 5);
        GameObject& o = make_funggi("funggi_" + std::to_string(n), x, c.size);
        // The mushroom needs to have started, with its hit points set, before the first message
        // reaches it.
        frames(2);
        for (const Step& s : c.steps) {
            send(o, s.message);
            // A wait of 0 runs no frame at all, so two such steps deliver both messages within the
            // same frame.
            seconds(s.wait);
        }
        // Even a case without waits is read after a full frame, so the state must survive an
        // update and not only the message handler.
        frames(1);
        const Expect& e = c.expect;
        EXPECT_EQ(funggi(o).darah, e.darah);
        EXPECT_EQ(dead(o), e.dead);
        EXPECT_FLOAT_EQ(sprite(o).material_color().a, e.alpha);
        EXPECT_EQ(sprite(o).enabled(), e.shown);
        EXPECT_EQ(capsule(o).enabled(), e.collider);
        EXPECT_EQ(body(o).is_kinematic(), e.kinematic);
        EXPECT_EQ(funggi(o).matiMental, e.shot);
        // Only a squash stops the body. A shot mushroom is still flying, so its velocity is not
        // checked.
        if (e.dead) {
            EXPECT_EQ(body(o).velocity(), Vec2(0, 0));
            EXPECT_TRUE(body(o).freeze_rotation()) << "a squash keeps the rotation frozen";
        }
        // Rotation has to be released for the spin, and it stays released after the mushroom is
        // hidden.
        if (e.shot) {
            EXPECT_FALSE(body(o).freeze_rotation());
        }
        hero_to(x + 5);
    }
    // Four size 2 cases pass through 1 on their first stomp, and both size 3 cases pass through it
    // on their second. Size 1 goes straight to 0, and the stomp on the flung mushroom logs
    // nothing.
    EXPECT_EQ(log_count("darah funggi: 1"), 6) << "one line per stomp with the hit points left";
}

TEST_F(FunggiTest, ASquashLeavesAPuffOverTheMushroomForAFewFrames) {
    // The effect template: an inert object the mushroom copies.
    GameObject& fx = scene().create_prototype("fx_stomp");
    make_hero({5, 0.5f});
    GameObject& m = make_funggi("funggi", 0, 1, false, 0,
                                [&](Sc_enemy_funggi& f) { f.fxKenaInjak = TemplateRef{fx.ref()}; });
    frames(2);
    // Taken right before the stomp with no frame in between, so the puff's position can be
    // compared exactly.
    Vec3 at = pos(m);
    send(m, frame::msg::kena_injak);
    GameObject* puff = scene().find("fx_stomp");
    ASSERT_NE(puff, nullptr);
    EXPECT_EQ(puff->transform().position(), Vec3(at.x, at.y + 0.5f, 0));
    seconds(0.35f);
    // The lookup finding nothing also shows that the earlier hit was the copy and not the
    // prototype, which has the same name.
    EXPECT_EQ(scene().find("fx_stomp"), nullptr) << "gone after 0.3 s";
}

TEST_F(FunggiTest, WithoutAnEffectTheDeathStillRuns) {
    make_hero({5, 0.5f});
    // make_funggi leaves fxKenaInjak unset, so the death has to cope with an empty template
    // reference.
    GameObject& m = make_funggi("funggi", 0);
    frames(2);
    send(m, frame::msg::kena_injak);
    // No frame has run since the message: the squash takes effect inside send().
    EXPECT_TRUE(dead(m));
    EXPECT_FALSE(capsule(m).enabled());
}

TEST_F(FunggiTest, AShotMushroomSpinsFallsThroughTheFloorAndNeverReturns) {
    GameObject& hero = make_hero({5, 0.5f});
    GameObject& m = make_funggi("funggi", 0);
    frames(2);
    float y0 = pos(m).y;
    send(m, frame::msg::mati_mental);
    float top = y0;
    for (int i = 1; i <= 12; ++i) {
        frames(1);
        top = std::max(top, pos(m).y);
        // The spin adds 10 degrees per frame, starting with the first frame after the shot, so
        // frame 12 stands at 120.
        EXPECT_NEAR(std::fmod(m.transform().euler_angles().z, 360.0f), std::fmod(10.0f * i, 360.0f), 1e-2f)
            << "frame " << i;
    }
    EXPECT_GT(top, y0 + 0.5f) << "flung up first";
    // With the 12 frames above this is 1.7 s after the shot, still short of the hide. The next
    // wait brings it to 2.1 s.
    seconds(1.5f);
    EXPECT_LT(pos(m).y, -1) << "down through the floor, no collider to stop it";
    EXPECT_TRUE(sprite(m).enabled());
    seconds(0.4f);
    EXPECT_FALSE(sprite(m).enabled()) << "hidden 2 s after the shot";

    // Far beyond the 31 units at which a squashed mushroom would come back, so only the shot keeps
    // this one away.
    hero.transform().set_position({100, 0.5f, 0});
    frames(30);
    EXPECT_FALSE(sprite(m).enabled());
    EXPECT_TRUE(funggi(m).matiMental);
    EXPECT_LT(pos(m).y, -1);

    float hidden_at = pos(m).y;
    seconds(6);
    EXPECT_NEAR(pos(m).y, hidden_at, 1e-4f) << "held where it was hidden, not falling for ever";
}

TEST_F(FunggiTest, AShotAfterASquashNeverRevives) {
    GameObject& hero = make_hero({5, 0.5f});
    GameObject& m = make_funggi("funggi", 0);
    frames(2);
    send(m, frame::msg::kena_injak);
    send(m, frame::msg::mati_mental);
    // Long enough for both hides to pass, the squash's at 0.4 s and the shot's at 2 s.
    seconds(2.1f);
    hero.transform().set_position({100, 0.5f, 0});
    frames(10);
    // It is dead, hidden and far from the hero, which would normally revive it. The shot has to
    // overrule all of that.
    EXPECT_TRUE(dead(m));
    EXPECT_FALSE(sprite(m).enabled());
    EXPECT_FALSE(capsule(m).enabled());
}

// --- Revive

struct ReviveCase {
    float hero_x;  // relative to the start x
    bool revives;
};

TEST_F(FunggiTest, RevivesOnlyWhenTheHeroIsMoreThanThirtyOneFromTheStart) {
    // The comparison is strict and works the same on both sides: 31 exactly does not revive, 31.1
    // does.
    const ReviveCase cases[] = {{30.9f, false}, {31, false}, {31.1f, true}, {-31, false}, {-31.1f, true}};
    make_hero({0, 0.5f});
    int n = 0;
    for (const ReviveCase& c : cases) {
        SCOPED_TRACE("hero at start + " + std::to_string(c.hero_x));
        float x = 200.0f * ++n;
        floor(x - 40, x + 40, "floor_" + std::to_string(n));
        hero_to(x + 2);
        GameObject& m = make_funggi("funggi_" + std::to_string(n), x);
        frames(2);
        // It walked a little; the test uses the start point, not where it lies.
        EXPECT_LT(pos(m).x, x);
        send(m, frame::msg::kena_injak);
        // A revive waits for the hide at 0.4 s, so the mushroom must be hidden before the hero is
        // moved. Otherwise the single frame below would be too short.
        seconds(0.5f);
        ASSERT_FALSE(sprite(m).enabled());

        hero_to(x + c.hero_x);
        frames(1);
        EXPECT_EQ(!dead(m), c.revives);
        if (c.revives) {
            // The revive has to undo everything the squash changed: position, sprite, collider,
            // kinematic body, colour, hit points and animation. Anything left out would stay
            // broken for the mushroom's next life.
            EXPECT_NEAR(pos(m).x, x, 1e-4f) << "back at its start";
            EXPECT_TRUE(sprite(m).enabled());
            EXPECT_TRUE(capsule(m).enabled());
            EXPECT_FALSE(body(m).is_kinematic());
            EXPECT_TRUE(body(m).freeze_rotation());
            EXPECT_EQ(sprite(m).material_color(), Color::white());
            EXPECT_EQ(funggi(m).darah, 1);
            EXPECT_TRUE(anim(m).get_bool(frame::anim::isWalk));
            float x0 = pos(m).x;
            frames(30);
            // Half a second of walking is 0.5 units. It moves at once because the squash does not
            // put it back to sleep.
            EXPECT_LT(pos(m).x, x0 - 0.4f) << "walking again, without waiting for the hero";
        } else {
            EXPECT_FALSE(sprite(m).enabled());
        }
    }
}

TEST_F(FunggiTest, StaysDeadWhileNearAndComesBackTheFirstFrameTheHeroIsFurther) {
    GameObject& hero = make_hero({5, 0.5f});
    GameObject& m = make_funggi("funggi", 0, 2);
    frames(2);
    send(m, frame::msg::kena_injak);
    send(m, frame::msg::kena_injak);
    seconds(0.5f);
    // The hero walks away at five units per second; the frame after it passes 31 it is back.
    int revived_at = -1;
    // From 5 to 31 at five units per second takes 5.2 s, about 312 frames, so 600 leaves ample
    // room.
    for (int i = 0; i < 600 && revived_at < 0; ++i) {
        hero.transform().translate({5 * kFrame, 0, 0});
        frames(1);
        if (!dead(m)) revived_at = i;
        if (revived_at < 0) {
            ASSERT_FALSE(sprite(m).enabled()) << "hidden while dead";
            // Checked on every frame that it is still dead, so a late revive fails here. The small
            // allowance covers rounding in the summed steps.
            ASSERT_LE(pos(hero).x, 31 + 1e-4f) << "still dead with the hero beyond 31";
        }
    }
    ASSERT_GE(revived_at, 0);
    EXPECT_GT(pos(hero).x, 31);
    EXPECT_LT(pos(hero).x, 31 + 5 * kFrame + 1e-4f) << "on the first frame beyond";
    EXPECT_EQ(funggi(m).darah, 2);
    EXPECT_NEAR(pos(m).x, 0, 1e-4f);
}

TEST_F(FunggiTest, AReviveDueAtOnceWaitsForTheHide) {
    // Squashed while its start is already far from the hero: it is seen squashed, vanishes 0.4 s
    // later, and only then walks again at its start (never walking on invisible).
    GameObject& hero = make_hero({20, 0.5f});
    GameObject& m = make_funggi("funggi", 0);
    frames(2);
    // The mushroom is moved to 25 and the hero to 32. They are only 7 apart, but the hero is 32
    // from the start point, so the revive distance is already met at the moment of the stomp.
    m.transform().set_position({25, 0.5f, 0});
    hero.transform().set_position({32, 0.5f, 0});
    frames(1);
    send(m, frame::msg::kena_injak);
    float died_at = pos(m).x;
    // 20 frames are a third of a second, so the whole loop lies before the hide at 0.4 s.
    for (int i = 0; i < 20; ++i) {
        frames(1);
        ASSERT_TRUE(dead(m)) << "frame " << i;
        ASSERT_TRUE(sprite(m).enabled());
    }
    EXPECT_NEAR(pos(m).x, died_at, 1e-4f) << "lying where it was squashed";
    seconds(0.1f);  // the hide, then the revive on the next frame
    EXPECT_FALSE(dead(m));
    // The tolerance is wider here because it may already have walked a frame or two since the
    // revive.
    EXPECT_NEAR(pos(m).x, 0, 0.05f);
    seconds(1);
    EXPECT_TRUE(sprite(m).enabled()) << "no stale hide after the revive";
    EXPECT_TRUE(capsule(m).enabled());
}

TEST_F(FunggiTest, ReviveAddsTheStartAnglesToTheFacingItDiedWith) {
    struct Case {
        bool start_right;
        bool turned_before_death;
        float revived_facing;
    };
    // The revived facing is the start angle plus the angle at death. A mirrored mushroom that
    // never turned gives 180 + 180 = 360 and comes back facing left, while one that had turned to
    // 0 gives 180 and faces right.
    const Case cases[] = {{false, false, 0}, {false, true, 180}, {true, false, 0}, {true, true, 180}};
    make_hero({0, 0.5f});
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        float x = 200.0f * ++n;
        floor(x - 40, x + 40, "floor_" + std::to_string(n));
        hero_to(x + 2);
        GameObject& m = make_funggi("funggi_" + std::to_string(n), x, 1, c.start_right);
        frames(2);
        // Sent before the stomp, so that the mushroom turns while it is still alive and dies with
        // the new facing.
        if (c.turned_before_death) send(m, frame::msg::sentuh_tembok);
        send(m, frame::msg::kena_injak);
        seconds(0.5f);
        hero_to(x + 40);
        frames(1);
        ASSERT_FALSE(dead(m));
        EXPECT_NEAR(facing(m), c.revived_facing, 1e-3f);
    }
}

// --- Turning

TEST_F(FunggiTest, WallMessageAndPutarArahTurn) {
    make_hero({5, 0.5f});
    GameObject& m = make_funggi("funggi", 0);
    frames(1);
    send(m, frame::msg::sentuh_tembok);
    EXPECT_NEAR(facing(m), 180, 1e-3f);
    send(m, frame::msg::sentuh_tembok);
    EXPECT_NEAR(facing(m), 0, 1e-3f);
    // putarArah takes the angle to turn from: 0 gives 180, anything else gives 0.
    send(m, frame::msg::putarArah, 0.0f);
    EXPECT_NEAR(facing(m), 180, 1e-3f);
    send(m, frame::msg::putarArah, 180.0f);
    EXPECT_NEAR(facing(m), 0, 1e-3f);
    // The facing is already 0 and stays 0, so the result depends on the argument and not on the
    // current facing.
    send(m, frame::msg::putarArah, 42.0f);
    EXPECT_NEAR(facing(m), 0, 1e-3f);
}

TEST_F(FunggiTest, TwoMushroomsWalkingIntoEachOtherBothTurn) {
    // This hero has no body, so it can stand right where the two meet without getting in their
    // way.
    make_hero({0, 0.5f});
    GameObject& a = make_funggi("funggi_a", -2, 1, true);  // walks right
    GameObject& b = make_funggi("funggi_b", 2);            // walks left
    bool a_turned = false, b_turned = false;
    // The centres are 4 apart and each half width is 0.45, so a gap of 3.1 closes at two units per
    // second in about 93 frames.
    for (int i = 0; i < 180 && !(a_turned && b_turned); ++i) {
        frames(1);
        // Latched, because the two need not turn on the same frame.
        a_turned = a_turned || std::fabs(facing(a)) < 1e-3f;
        b_turned = b_turned || std::fabs(facing(b) - 180) < 1e-3f;
    }
    EXPECT_TRUE(a_turned);
    EXPECT_TRUE(b_turned);
    float gap = pos(b).x - pos(a).x;
    frames(60);
    // Walking apart for a second should add 2 units. 1.5 leaves room for the moment of contact.
    EXPECT_GT(pos(b).x - pos(a).x, gap + 1.5f) << "walking apart";
}

TEST_F(FunggiTest, WallSensorChildTurnsItBeforeTheWallAtEverySize) {
    make_hero({0, 0.5f});
    int n = 0;
    for (int size : {1, 2, 3}) {
        SCOPED_TRACE("size " + std::to_string(size));
        float x = 100.0f * ++n;
        hero_to(x);
        float scale = 2.0f * size;
        float half_width = 0.5f * kCapsuleWidth * scale;
        float wall = x + half_width + 1;  // the wall's face, a second of walking ahead
        floor(x - 10, x + 10, "floor_" + std::to_string(n));
        // The box is 1 wide, so shifting its centre by 0.5 puts the near face exactly at `wall`.
        // It is 6 high, twice the height of the largest mushroom.
        box("wall_" + std::to_string(n), {wall + 0.5f, 3}, {1, 6});
        GameObject& m = make_funggi("funggi_" + std::to_string(n), x, size, true);
        float turned_at = NAN;
        for (int i = 0; i < 150 && std::isnan(turned_at); ++i) {
            frames(1);
            if (std::fabs(facing(m)) < 1e-3f) turned_at = pos(m).x;
        }
        ASSERT_FALSE(std::isnan(turned_at));
        EXPECT_LE(turned_at + half_width, wall + 0.02f) << "at most touching";
        // Together with the check above, the front edge must turn between 0.55 before the face and
        // 0.02 past it, whatever the size.
        EXPECT_GT(turned_at + half_width, wall - 0.55f) << "not far before the wall";
    }
}

TEST_F(FunggiTest, AFlungMushroomIgnoresWallsAsItFalls) {
    make_hero({5, 0.5f});
    GameObject& m = make_funggi("funggi", 0);
    frames(2);
    send(m, frame::msg::mati_mental);
    frames(3);
    send(m, frame::msg::sentuh_tembok);
    EXPECT_NEAR(facing(m), 0, 1e-3f);
    // Three frames at 10 degrees each. A turn that wrote new angles would have wiped out the spin.
    EXPECT_NEAR(m.transform().euler_angles().z, 30, 1e-2f) << "the spin goes on";
}

}  // namespace
}  // namespace starhop::enemies::test
