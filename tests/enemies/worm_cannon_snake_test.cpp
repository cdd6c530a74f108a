// The enemies that do not patrol the ground: the hovering worm (its bands, chase, shots, bobbing,
// death and revive), the cannon (start rotation, aim and fire timings, three stomps) and the two
// pop-up snakes (their timers, early ducks and contact damage). Random waits come from the
// engine's seeded generator, so only their bounds are asserted.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "enemies/Sc_musuh_body_cannon.h"
#include "enemies/Sc_musuh_cannon.h"
#include "enemies/Sc_musuh_snek.h"
#include "enemies/Sc_musuh_snek2.h"
#include "enemies/Sc_musuh_worm.h"
#include "enemies/Sc_snek_hit_hero.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "shooters_fixture.h"

namespace starhop::enemies::test {
namespace {

// The length of one frame in seconds. Expected distances are written as frames times speed times
// this, so 60 frames at 10 units a second give 10 units.
constexpr float kFrame = 1.0f / 60.0f;

// --- The worm

class WormTest : public ShooterScene {
  protected:
    // The worm as its template: kinematic, a capsule, the mouth "mulut" ahead, contact damage. Its
    // bullets are bare copies named "worm_bullet" that stay, so a test counts the shots.
    GameObject& make_worm(Vec2 at, std::function<void(Sc_musuh_worm&)> set = {}) {
        // The parts are put together by hand and the object is started only at the end, so the
        // behaviour finds its Animator, sprite, collider and mouth in place.
        GameObject& o = scene().create_object("worm");
        o.set_tag(frame::tag::musuh);
        o.set_layer(layer("musuh"));
        o.transform().set_position({at.x, at.y, 0});
        auto* rb = o.add_component<RigidBody>();
        rb->set_type(BodyType::Kinematic);
        rb->set_freeze_rotation(true);
        o.add_component<CapsuleCollider>()->set_size({0.6f, 1});
        o.add_component<SpriteRenderer>()->set_size({1, 1});
        auto* a = o.add_component<Animator>();
        a->declare(frame::anim::isFire, false);
        a->declare(frame::anim::isDie, false);
        auto* w = static_cast<Sc_musuh_worm*>(
            o.attach_component(ClassRegistry::instance().create("Sc_musuh_worm")));
        w->prePeluru = effect_template("worm_bullet");
        // The test's own settings go in before start_running, so the first frame already uses
        // them. Set later, a first wait or a start position could already have been taken from the
        // defaults.
        if (set) set(*w);
        o.attach_component(ClassRegistry::instance().create("Sc_enemy_hit_hero"));
        GameObject& mouth = scene().create_object("mulut", &o);
        mouth.transform().set_local_position({-0.4f, 0.2f, 0});
        scene().start_running(o);
        return o;
    }
    static Sc_musuh_worm& worm(GameObject& o) { return *o.get_component<Sc_musuh_worm>(); }
    // Counts the copies in the scene. Since they stay, the number only grows until a test destroys
    // them, and a rise means a new shot.
    int shots() { return count("worm_bullet"); }
};

// The worm starts 20 away. At 10 units a second it needs 15 units, about 90 frames, to come within
// 5, so the search for the first shot covers frames 61 to 119.
TEST_F(WormTest, AMovingWormChasesAtTenUntilTheHeroIsWithinFiveThenShoots) {
    make_hero({20, 5});
    GameObject& w = make_worm({0, 5}, [](Sc_musuh_worm& m) { m.wormGerak = true; });
    frames(1);
    EXPECT_NEAR(facing(w), 180, 1e-3f) << "faces the hero on its right";
    EXPECT_EQ(shots(), 0);
    frames(59);
    EXPECT_NEAR(pos(w).x, 60 * 10 * kFrame, 1e-3f) << "ten units a second from the first frame";
    EXPECT_EQ(pos(w).y, 5);
    int shot_at = -1;
    for (int f = 61; f < 120 && shot_at < 0; ++f) {
        frames(1);
        if (shots() > 0) shot_at = f;
    }
    ASSERT_GT(shot_at, 0);
    // One step is 10/60, about 0.167, so the gap on stopping must lie between 4.833 and 5. The two
    // bounds together catch both stopping early and running on for another step.
    EXPECT_LE(20 - pos(w).x, 5 + 1e-3f) << "the chase ends within 5";
    EXPECT_GT(20 - pos(w).x, 5 - 10 * kFrame - 1e-3f) << "on the step that came within 5";
    EXPECT_TRUE(anim(w).get_bool(frame::anim::isFire));
    float x = pos(w).x;
    // Sixty frames is well under the shortest wait of 200, so a second shot here would mean the
    // wait was not applied.
    frames(60);
    EXPECT_EQ(pos(w).x, x) << "within 5 it hovers";
    EXPECT_EQ(shots(), 1) << "the next shot waits 200 to 299 frames";
    // A chase wait of 200 that ran down through these 60 frames would read 140. The bound of 199
    // allows a single frame's count and no more.
    EXPECT_GE(worm(w).delayKejar, 200 - 1);
}

// The table pins the edges of the waiting band. For a moving worm 4.9 shoots while exactly 5
// waits; for a still one 150 waits while 151 shoots. With jarakY off only the x distance counts,
// so a hero 10 straight above is at 0 and gets shot at; with it on he is at 10.
TEST_F(WormTest, WhereItShootsAndWhereItWaitsByDistance) {
    struct Case {
        const char* what;
        bool gerak;
        bool jarakY;
        Vec2 hero;  // from the worm
        bool shoots;
    };
    const Case cases[] = {
        {"still: the hero 3 away", false, false, {3, 0}, true},
        {"still: the hero 15 away is in the band", false, false, {15, 0}, false},
        {"still: 150 to the left is in the band", false, false, {-150, 0}, false},
        {"still: beyond 150", false, false, {-151, 0}, true},
        {"moving: 4.9 away", true, false, {4.9f, 0}, true},
        {"moving: 50 away is in the band", true, false, {50, 0}, false},
        {"along x, a hero straight above is at 0", true, false, {0, 10}, true},
        {"in the plane, a hero straight above at 10 is in the right band", true, true, {0, 10}, false},
        {"in the plane, 3 up and 4 to the left is 5: in the band", true, true, {-4, 3}, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case has its own place, 1000 units from the last, so nothing from one case is
        // within reach of another.
        Vec2 at{1000.0f * ++n, 0};
        make_hero({at.x + c.hero.x, at.y + c.hero.y});
        GameObject& w = make_worm(at, [&](Sc_musuh_worm& m) {
            m.wormGerak = c.gerak;
            m.hitungJarakY = c.jarakY;
            // A long wait, so a chase does not move it out of the case.
            m.delayKejar = 1000;
        });
        frames(2);
        EXPECT_EQ(shots() > 0, c.shoots);
        scene().destroy(w);
        scene().destroy(hero_obj());
        // shots() counts by name over the whole scene, so a bullet left from this case would make
        // a following case that expects no shot fail.
        for (GameObject* b : named("worm_bullet"))
            scene().destroy(*b);
        frames(1);
    }
}

// The hero stands 3 away, in shooting range for a still worm, for the whole run. With a first shot
// on frame 1 and gaps of at most 299, shots fall no later than 300, 599, 898, 1197 and 1496, so at
// least five must show up in 1500 frames.
TEST_F(WormTest, ShootsEveryTwoHundredToThreeHundredFramesAndBobsTwoUnitsAtTwoAUnitASecond) {
    make_hero({3, 10});
    GameObject& w = make_worm({0, 10}, [](Sc_musuh_worm& m) { m.wormNaikTurun = true; });
    std::vector<int> shot_frames;
    float lo = 10, hi = 10;
    int last = 0;
    for (int f = 1; f <= 1500; ++f) {
        frames(1);
        // A shot is noticed by the change in the count, so its frame number is the frame on which
        // the copy appeared.
        if (shots() != last) shot_frames.push_back(f);
        last = shots();
        lo = std::min(lo, pos(w).y);
        hi = std::max(hi, pos(w).y);
        if (f == 30) {
            // Thirty frames at 2 units a second is 1 unit, so y is 9 here.
            EXPECT_NEAR(pos(w).y, 10 - 30 * 2 * kFrame, 1e-3f) << "down first, two units a second";
        }
        if (f == 1) {
            EXPECT_EQ(shots(), 1) << "the first frame already";
        }
        // The animation's end clears the fire flag.
        if (f % 50 == 0) send(w, frame::msg::selesaiTembak);
    }
    ASSERT_GE(shot_frames.size(), 5u);
    for (size_t i = 1; i < shot_frames.size(); ++i) {
        int gap = shot_frames[i] - shot_frames[i - 1];
        EXPECT_GE(gap, 200);
        EXPECT_LE(gap, 299);
    }
    // The turn happens on a whole step, so the extremes may miss 8 and 12 a little. The tolerance
    // is two steps of 2/60, about 0.067.
    EXPECT_NEAR(lo, 8, 2 * kFrame * 2);
    EXPECT_NEAR(hi, 12, 2 * kFrame * 2);
    EXPECT_EQ(pos(w).x, 0);
}

// At 20 away the hero is in the band of a still worm. The 300 frames outlast the longest wait of
// 299, so a shot timer that ran regardless of distance would be caught.
TEST_F(WormTest, InABandItNeitherShootsNorBobsAndAStillWormNeverMoves) {
    make_hero({20, 0});
    GameObject& w = make_worm({0, 0}, [](Sc_musuh_worm& m) { m.wormNaikTurun = true; });
    frames(300);
    EXPECT_EQ(shots(), 0);
    EXPECT_EQ(pos(w), Vec3(0, 0, 0));
}

// wormTembak off removes the shots but leaves the movement. Near the hero the worm bobs, about 1
// unit down after 30 frames; once he is 20 away it closes in on him.
TEST_F(WormTest, AWormThatDoesNotShootStillBobsButNeverChases) {
    make_hero({3, 0});
    GameObject& w = make_worm({0, 0}, [](Sc_musuh_worm& m) {
        m.wormTembak = false;
        m.wormNaikTurun = true;
        m.wormGerak = true;
    });
    frames(30);
    EXPECT_EQ(shots(), 0);
    EXPECT_LT(pos(w).y, -0.9f);
    hero_to(20, 0);
    frames(60);
    // A full 60 frames of chase would cover about 10 units. Asking for more than 5 leaves room for
    // the first wait, and the worm is still short of x 15, where it would be within 5.
    EXPECT_GT(pos(w).x, 5) << "in the band it chases after the first wait of 1 frame";
}

// Both ways of dying run through the same steps. They differ in the log line, the tint, whether
// the sprite goes at once and the body type, and they must end in the same revived state.
TEST_F(WormTest, StompedOrShotItComesBackWhenTheHeroIsMoreThanTwentyFiveFromItsStart) {
    for (bool shot : {false, true}) {
        SCOPED_TRACE(shot ? "shot" : "stomped");
        make_hero({2, 0});
        GameObject& w = make_worm({0, 0});
        frames(1);
        send(w, shot ? frame::msg::mati_mental : frame::msg::kena_injak);
        // Sent with no frame between, so the first message alone must have marked it dead. In the
        // shot pass this checks that a stomp cannot follow a shot, hence the count of 0 for the
        // stomp line.
        send(w, frame::msg::kena_injak);  // a second message finds it dead
        EXPECT_EQ(log_count(shot ? "Worm Mati Mental" : "Musuh Worm Kena Injak"), 1);
        EXPECT_EQ(log_count("Musuh Worm Kena Injak"), shot ? 0 : 1);
        EXPECT_FALSE(capsule(w).enabled());
        EXPECT_FLOAT_EQ(sprite(w).material_color().a, shot ? 0.8f : 0.5f);
        EXPECT_EQ(sprite(w).enabled(), !shot) << "a shot worm vanishes at once";
        // Only a dynamic body can be flung and fall. A stomped worm stays kinematic and so keeps
        // its height.
        EXPECT_EQ(body(w).type(), shot ? BodyType::Dynamic : BodyType::Kinematic);
        frames(20);
        if (shot) {
            EXPECT_GT(pos(w).y, 0.5f) << "flung up, and falling";
        } else {
            EXPECT_EQ(pos(w).y, 0) << "it hangs where it died";
        }
        // With the 20 frames above, about 0.63 seconds have passed since death, and the stomped
        // worm must be hidden by now too.
        seconds(0.3f);
        EXPECT_FALSE(sprite(w).enabled());
        float y = pos(w).y;
        frames(10);
        EXPECT_EQ(pos(w).y, y) << "held still once hidden";

        // The hero goes to exactly 25 first and then to 25.1 on the other side, which checks that
        // the edge is not included and that the distance has no sign.
        hero_to(25, 0);
        frames(5);
        // A stomp and a shot may be recorded in different flags, so either one counts as dead
        // here. After the revive both must be clear.
        EXPECT_TRUE(dead(w) || worm(w).matiMental) << "25 is not more than 25";
        hero_to(-25.1f, 0);
        frames(1);
        EXPECT_EQ(log_count("RESET WORM FLY"), 1);
        EXPECT_FALSE(dead(w));
        EXPECT_FALSE(worm(w).matiMental);
        // It returns to where it was made, even though the shot worm was thrown away from there.
        // The physics body, tint and collider checked below must be put back as well.
        EXPECT_EQ(pos(w), Vec3(0, 0, 0));
        EXPECT_TRUE(sprite(w).enabled());
        EXPECT_EQ(sprite(w).material_color(), Color::white());
        EXPECT_TRUE(capsule(w).enabled());
        EXPECT_EQ(body(w).type(), BodyType::Kinematic);
        // The revive draws a new wait of 200 to 299. The lower bound is one less because the wait
        // may already have been counted once on that frame.
        EXPECT_GE(worm(w).delayFire, 200 - 1);
        EXPECT_LE(worm(w).delayFire, 299);
        scene().destroy(w);
        scene().destroy(hero_obj());
        frames(1);
        // The log counts at the top expect exactly one line, so the second pass has to begin with
        // an empty log.
        engine->log().clear_kept();
    }
}

// The distance rule is already met when the worm dies. The revive must still hold back: it is dead
// after 20 frames, about 0.33 seconds, and back by about 0.63.
TEST_F(WormTest, KilledWithItsStartAlreadyFarItComesBackOnlyAfterTheHide) {
    make_hero({2, 0});
    GameObject& w = make_worm({0, 0});
    frames(1);
    hero_to(60, 0);
    send(w, frame::msg::kena_injak);
    frames(20);
    EXPECT_TRUE(dead(w)) << "the player sees it die";
    seconds(0.3f);
    EXPECT_FALSE(dead(w));
    EXPECT_TRUE(sprite(w).enabled());
    // A further second passes so that a hide still pending from the death would have time to
    // switch the sprite off again.
    seconds(1);
    EXPECT_TRUE(sprite(w).enabled()) << "no hide lands after the revive";
}

// --- The cannon

class CannonTest : public ShooterScene {
  protected:
    // The body (static, "musuh_kuat") with the barrel as its child and the muzzle "ujung" one unit
    // out along the barrel's -x. Its bullets are real cannon bullets.
    GameObject& make_cannon(Vec2 at, float arah, std::function<void(Sc_musuh_cannon&)> set = {}) {
        GameObject& o = scene().create_object("cannon");
        o.set_tag(frame::tag::musuh_kuat);
        o.set_layer(layer("musuhFix"));
        o.transform().set_position({at.x, at.y, 0});
        o.add_component<BoxCollider>()->set_size({1, 1});
        auto* body = static_cast<Sc_musuh_body_cannon*>(
            o.attach_component(ClassRegistry::instance().create("Sc_musuh_body_cannon")));
        body->objExplode = effect_template("cannon_explosion");
        // The barrel sits half a unit above the body. Ranges and angles are taken from there,
        // which is why several tests place the hero at a height of 0.5.
        GameObject& barrel = scene().create_object("barrel", &o);
        barrel.set_tag(frame::tag::musuh_kuat);
        barrel.set_layer(layer("musuhFix"));
        barrel.transform().set_local_position({0, 0.5f, 0});
        barrel.add_component<AudioSource>();
        auto* c = static_cast<Sc_musuh_cannon*>(
            barrel.attach_component(ClassRegistry::instance().create("Sc_musuh_cannon")));
        c->arahMoncongAwal = arah;
        c->prePeluru = bullet_template("Sc_cannon_bullet", "cannon_bullet");
        c->fxLedakkan = effect_template("muzzle_flash");
        c->clipTembak = {"cannon_shot"};
        if (set) set(*c);
        // The muzzle is a child of the barrel and turns with it. At a half turn its place goes
        // from x -1 to x +1 relative to the barrel.
        GameObject& tip = scene().create_object("ujung", &barrel);
        tip.transform().set_local_position({-1, 0, 0});
        scene().start_running(o);
        return o;
    }
    static GameObject& barrel(GameObject& cannon) { return *cannon.find_child("barrel"); }
    static float barrel_z(GameObject& cannon) { return barrel(cannon).transform().euler_angles().z; }
    // Counts the shot sound over the whole engine, so it is independent of how long a bullet
    // lives. With more than one cannon in range it would add them together.
    int shots_heard() {
        int n = 0;
        for (const auto& p : engine->audio().played())
            n += p.clip == "cannon_shot";
        return n;
    }
};

// The hero is far outside the firing range of 15, so aiming cannot disturb the start rotation. The
// odd values show that the number is not an angle: 0.25, 90 and -270 each give 180.
TEST_F(CannonTest, TheStartRotationIsAHalfTurnForAnyValueButZero) {
    make_hero({0, 100});
    struct Case {
        float arah;
        float z;
    };
    int n = 0;
    for (const Case& c :
         {Case{0, 0}, Case{1, 180}, Case{-1, 180}, Case{0.25f, 180}, Case{90, 180}, Case{-270, 180}}) {
        SCOPED_TRACE(c.arah);
        GameObject& cannon = make_cannon({50.0f * ++n, 0}, c.arah);
        frames(1);
        Vec3 e = barrel(cannon).transform().euler_angles();
        EXPECT_NEAR(e.z, c.z, 1e-3f);
        EXPECT_NEAR(e.x, 0, 1e-3f);
        EXPECT_NEAR(e.y, 0, 1e-3f);
    }
}

TEST_F(CannonTest, InRangeItAimsAfterAHundredFramesAndFiresThenEveryTwoHundred) {
    // The hero up and to the left: the muzzle (unturned, pointing left) has 53.13 degrees to go.
    make_hero({-6, 8.5f});
    // From the barrel at height 0.5 the hero is 6 to the left and 8 up, a distance of 10 and so in
    // range. The angle is that of a 6-8-10 triangle.
    GameObject& cannon = make_cannon({0, 0}, 0);
    std::vector<int> shots;
    // One entry more than the frames, so that the index is the frame number. Entry 0 is not used.
    std::vector<float> z(701);
    for (int f = 1; f <= 700; ++f) {
        frames(1);
        z[f] = barrel_z(cannon);
        if (static_cast<int>(shots.size()) < shots_heard()) shots.push_back(f);
    }
    // The cycle is a hold of about 100 frames and then about 100 of aiming, ending in a shot. Only
    // the first shot comes after a hold alone.
    EXPECT_EQ(shots, (std::vector<int>{100, 300, 500, 700}));
    EXPECT_EQ(count("muzzle_flash"), 4);
    for (int f = 1; f < 100; ++f)
        ASSERT_EQ(z[f], 0) << "frame " << f << ": still for the first 99 frames";
    EXPECT_NE(z[100], 0) << "the first turn, on the frame of the first shot";
    for (int f = 101; f < 200; ++f)
        ASSERT_EQ(z[f], z[100]) << "frame " << f << ": held after the shot";
    // Each frame it turns 1/60 of what is left.
    const float target = 360 - 53.130102f;
    // One turn on the frame of the first shot, and 101 from frame 200 to the second shot.
    float left = 53.130102f * std::pow(59.0f / 60.0f, 102.0f);
    // Turning by a share of what is left never lands exactly on the target. After 102 turns about
    // 18 percent remains, some 9.57 degrees. delta_angle compares across the jump between 0 and
    // 360.
    EXPECT_NEAR(std::fabs(delta_angle(z[300], target)), left, 0.05f);
    for (int f = 301; f < 400; ++f)
        ASSERT_EQ(z[f], z[300]) << "frame " << f;
}

TEST_F(CannonTest, ItsBulletLeavesTheMuzzleTheWayTheBarrelPoints) {
    // Turned at the start (muzzle right) and the hero straight to the right: the first shot flies
    // right at 6.
    make_hero({10, 0.5f});
    GameObject& cannon = make_cannon({0, 0}, 1);
    // Stops on the frame of the shot, while the bullet is still at the muzzle. The hero is level
    // with the barrel on the side it faces, so aiming has nothing to turn.
    frames(100);
    std::vector<GameObject*> b = named("cannon_bullet");
    ASSERT_EQ(b.size(), 1u);
    // A turn of 270 about z carries the up direction round to the right, the way the bullet then
    // moves: 30 frames at 6 units a second take it from x 1 to x 4.
    EXPECT_NEAR(b[0]->transform().euler_angles().z, 270, 1e-3f);
    EXPECT_NEAR(pos(*b[0]).x, 1, 1e-3f) << "at the muzzle, one unit out";
    EXPECT_NEAR(pos(*b[0]).y, 0.5f, 1e-3f);
    frames(30);
    EXPECT_NEAR(pos(*b[0]).x, 1 + 30 * 6 * kFrame, 1e-3f);
    (void)cannon;
}

TEST_F(CannonTest, OutOfRangeNothingCounts) {
    make_hero({15, 0.5f});  // exactly 15 from the barrel
    GameObject& cannon = make_cannon({0, 0}, 0);
    frames(300);
    EXPECT_EQ(shots_heard(), 0);
    EXPECT_EQ(barrel_z(cannon), 0);
    // The timer still holds its full 100 after 300 frames. Had it run down out of range, the shot
    // below would come sooner than a hundred frames after the hero steps in.
    EXPECT_EQ(barrel(cannon).get_component<Sc_musuh_cannon>()->delayTembak, 100);
    hero_to(14.9f, 0.5f);
    frames(100);
    EXPECT_EQ(shots_heard(), 1) << "the first shot 100 frames in range";
}

TEST_F(CannonTest, TheBodyBlowsUpOnTheThirdStompOnBodyOrBarrelAndShotsDoNothing) {
    struct Case {
        const char* what;
        std::vector<bool> on_barrel;  // each stomp: on the barrel, else on the body
    };
    const Case cases[] = {
        {"three on the body", {false, false, false}},
        {"three on the barrel", {true, true, true}},
        {"mixed", {true, false, true}},
    };
    make_hero({0, 100});
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& cannon = make_cannon({50.0f * ++n, 0}, 0);
        // These references can be asked whether their object still exists. The plain ones cannot
        // be used once the third stomp has destroyed the cannon.
        ObjRef body_ref = cannon.ref(), barrel_ref = barrel(cannon).ref();
        frames(1);
        // Five shots on each part are more than the three stomps needed, so if shots counted at
        // all the cannon would be gone too early and the checks in the next loop would fail.
        for (int i = 0; i < 5; ++i) {
            send(cannon, frame::msg::mati_mental);
            send(barrel(cannon), frame::msg::mati_mental);
        }
        for (size_t i = 0; i < c.on_barrel.size(); ++i) {
            ASSERT_TRUE(body_ref) << "stomp " << i;
            // Checked before each stomp, so an explosion after the first or second one is caught.
            // Stomps on the body and on the barrel must add to the same count for the mixed case
            // to end on the third.
            EXPECT_EQ(count("cannon_explosion"), 0);
            send(c.on_barrel[i] ? barrel(cannon) : cannon, frame::msg::kena_injak);
            frames(1);
        }
        EXPECT_FALSE(body_ref);
        EXPECT_FALSE(barrel_ref) << "the barrel goes with it";
        std::vector<GameObject*> fx = named("cannon_explosion");
        ASSERT_EQ(fx.size(), 1u);
        // The explosion is at the body's position, height 0, even when the last stomp was on the
        // barrel half a unit higher. It is removed afterwards because the next case expects none.
        EXPECT_EQ(pos(*fx[0]), Vec3(50.0f * n, 0, 0));
        scene().destroy(*fx[0]);
        frames(1);
    }
}

// --- The snakes

class SnakeTest : public ShooterScene {
  protected:
    // Sc_musuh_snek: the timer on the parent (the pipe), the snake on the child "snake" with its
    // capsule and Sc_snek_hit_hero.
    GameObject& make_snek(Vec2 at, std::function<void(Sc_musuh_snek&)> set = {}) {
        GameObject& o = scene().create_object("snek");
        o.transform().set_position({at.x, at.y, 0});
        o.add_component<Animator>()->declare(frame::anim::isShow, false);
        auto* s = static_cast<Sc_musuh_snek*>(
            o.attach_component(ClassRegistry::instance().create("Sc_musuh_snek")));
        // As with the other enemies, the timer values are set before the object starts. A first
        // rise on frame 1 would otherwise have used the defaults.
        if (set) set(*s);
        GameObject& snake = scene().create_object("snake", &o);
        snake.set_tag(frame::tag::musuh);
        snake.set_layer(layer("musuhFix"));
        snake.transform().set_local_position({0, 0.5f, 0});
        snake.add_component<CapsuleCollider>()->set_size({0.5f, 1});
        snake.attach_component(ClassRegistry::instance().create("Sc_snek_hit_hero"));
        scene().start_running(o);
        return o;
    }
    // Sc_musuh_snek2: all in one, its small box down (0.6 x 0.2 at its foot).
    GameObject& make_snek2(Vec2 at, std::function<void(Sc_musuh_snek2&)> set = {}) {
        GameObject& o = scene().create_object("snek2");
        o.set_tag(frame::tag::musuh);
        o.set_layer(layer("musuhFix"));
        o.transform().set_position({at.x, at.y, 0});
        o.add_component<Animator>()->declare(frame::anim::isShow, false);
        auto* box = o.add_component<BoxCollider>();
        box->set_size({0.6f, 0.2f});
        box->set_offset({0, 0.1f});
        auto* s = static_cast<Sc_musuh_snek2*>(
            o.attach_component(ClassRegistry::instance().create("Sc_musuh_snek2")));
        if (set) set(*s);
        scene().start_running(o);
        return o;
    }
    // Reads the animator's flag, which both kinds of snake set, so the same tests can follow
    // either one.
    static bool up(GameObject& o) { return o.get_component<Animator>()->get_bool(frame::anim::isShow); }
    static CapsuleCollider& snake_capsule(GameObject& snek) {
        return *snek.find_child("snake")->get_component<CapsuleCollider>();
    }
    static BoxCollider& box(GameObject& o) { return *o.get_component<BoxCollider>(); }

    // The frames (1 = the first) on which `o` went up and down, over `n` frames.
    std::vector<std::pair<int, bool>> changes(GameObject& o, int n, std::function<void(int)> at_frame = {}) {
        std::vector<std::pair<int, bool>> out;
        bool was = up(o);
        for (int f = 1; f <= n; ++f) {
            if (at_frame) at_frame(f);
            frames(1);
            if (up(o) != was) out.push_back({f, up(o)});
            was = up(o);
        }
        return out;
    }
};

// lamaMuncul is negative: -400 means 400 frames up. With a first rise on frame 1 it goes down at
// 401, and a delay of 400 brings it up at 801. With -100 and 250 the cycle is 350 frames, so the
// rises are at 1, 351, 701 and 1051.
TEST_F(SnakeTest, UpFourHundredFramesDownFourHundredFromItsFirstFrame) {
    using Changes = std::vector<std::pair<int, bool>>;
    struct Case {
        const char* what;
        int awal;
        int lama;
        int delay;
        Changes want;
    };
    const Case cases[] = {
        {"the defaults", 1, -400, 400, {{1, true}, {401, false}, {801, true}, {1201, false}}},
        {"a later first rise", 50, -400, 400, {{50, true}, {450, false}, {850, true}, {1250, false}}},
        {"up 100, down 250",
         1,
         -100,
         250,
         {{1, true},
          {101, false},
          {351, true},
          {451, false},
          {701, true},
          {801, false},
          {1051, true},
          {1151, false}}},
    };
    make_hero({0, 100});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& s = make_snek({0, 0}, [&](Sc_musuh_snek& m) {
            m.awalMuncul = c.awal;
            m.lamaMuncul = c.lama;
            m.delayMuncul = c.delay;
        });
        GameObject& s2 = make_snek2({5, 0}, [&](Sc_musuh_snek2& m) {
            m.awalMuncul = c.awal;
            m.lamaMuncul = c.lama;
            m.delayMuncul = c.delay;
        });
        bool checked_colliders = false;
        Changes seen = changes(s, 1250, [&](int f) {
            // Looks once, while the snakes are up and after at least one full frame, so the
            // colliders have followed the flag. The one-in-one snake enlarges its box where the
            // other switches its capsule on.
            if (f > 1 && !checked_colliders && up(s)) {
                checked_colliders = true;
                EXPECT_TRUE(snake_capsule(s).enabled());
                EXPECT_EQ(box(s2).size(), Vec2(0.6f, 0.72f));
                EXPECT_EQ(box(s2).offset(), Vec2(0, 0.35f));
            }
        });
        EXPECT_EQ(seen, c.want);
        // This compares the state at the end of the run only; in all three cases both snakes are
        // down by then, so the capsule must be off.
        EXPECT_EQ(up(s2), up(s)) << "both timers alike";
        EXPECT_EQ(snake_capsule(s).enabled(), up(s));
        scene().destroy(s);
        scene().destroy(s2);
        frames(1);
    }
}

TEST_F(SnakeTest, DownTheBoxOfTheOneInOneSnakeIsItsTemplatesAgain) {
    make_hero({0, 100});
    // Up for 10 frames from frame 1 puts the duck on frame 11. The first check is at frame 5 and
    // the second at 15, one on each side of it.
    GameObject& s2 = make_snek2({0, 0}, [](Sc_musuh_snek2& m) { m.lamaMuncul = -10; });
    frames(5);
    EXPECT_TRUE(up(s2));
    frames(10);
    EXPECT_FALSE(up(s2));
    EXPECT_EQ(box(s2).size(), Vec2(0.6f, 0.2f));
    EXPECT_EQ(box(s2).offset(), Vec2(0, 0.1f));
}

// A cycle lasts at most 10 frames up and 499 hidden, 509 in all, so 6000 frames contain at least
// 11 complete waits and the demand for ten holds for any seed.
TEST_F(SnakeTest, WithARandomDelayItHidesOneHundredFiftyToFourHundredNinetyNineFrames) {
    make_hero({0, 100});
    GameObject& s = make_snek({0, 0}, [](Sc_musuh_snek& m) {
        m.randomDelay = true;
        m.lamaMuncul = -10;
    });
    auto seen = changes(s, 6000);
    std::vector<int> waits;
    // A wait is a rise minus the duck just before it. Starting at 1 leaves out the first rise,
    // which has no duck before it.
    for (size_t i = 1; i < seen.size(); ++i)
        if (seen[i].second) waits.push_back(seen[i].first - seen[i - 1].first);
    ASSERT_GE(waits.size(), 10u);
    for (int w : waits) {
        EXPECT_GE(w, 150);
        EXPECT_LE(w, 499);
    }
    // The shortest and longest differ, which shows that the wait is drawn anew and not once for
    // the whole life of the snake.
    EXPECT_NE(*std::min_element(waits.begin(), waits.end()), *std::max_element(waits.begin(), waits.end()));
}

// A stomp hides the snake but leaves its timer alone. The next rise stays at 801, as if nothing
// had happened, and does not come 400 frames after the stomp.
TEST_F(SnakeTest, AStompedSnakeDucksAtOnceAndTheNextRiseWaitsForTheFullCycle) {
    make_hero({0, 100});
    GameObject& s = make_snek({0, 0});
    GameObject& s2 = make_snek2({5, 0});
    GameObject& snake = *s.find_child("snake");
    auto seen = changes(s, 900, [&](int f) {
        if (f == 100) {
            send(snake, frame::msg::kena_injak);
            send(s2, frame::msg::kena_injak);
            // Checked straight after the messages with no frame between, so the duck has to happen
            // in the message handler and not on the next update.
            EXPECT_FALSE(up(s));
            EXPECT_FALSE(up(s2));
            EXPECT_FALSE(snake_capsule(s).enabled());
            EXPECT_EQ(box(s2).size(), Vec2(0.6f, 0.2f));
        }
        if (f == 500) {
            // Down: a stomp does nothing, a shot ducks it (it is down already).
            send(snake, frame::msg::kena_injak);
            send(s2, frame::msg::mati_mental);
            EXPECT_FALSE(up(s2));
        }
    });
    EXPECT_EQ(seen, (std::vector<std::pair<int, bool>>{{1, true}, {100, false}, {801, true}}));
    EXPECT_TRUE(up(s2));
    // One line from each snake at frame 100. The third stomp, sent to the hidden snake at 500,
    // must not add another.
    EXPECT_EQ(log_count("Musuh Snek Kena Injak"), 2);
}

TEST_F(SnakeTest, AShotDucksItToo) {
    make_hero({0, 100});
    GameObject& s = make_snek({0, 0});
    frames(10);
    send(*s.find_child("snake"), frame::msg::mati_mental);
    EXPECT_FALSE(up(s));
    EXPECT_FALSE(snake_capsule(s).enabled());
}

// The wait of 450 lands between the duck at 401 and the rise at 801. The capsule is off then and
// the touch does nothing, while the one-in-one snake still hurts through the box it keeps at its
// foot.
TEST_F(SnakeTest, TouchingItHurtsAndKnocksTheHeroAwaySidewaysFromAnySide) {
    struct Case {
        const char* what;
        bool snek2;
        int wait;   // frames before the touch: 0 up, 450 down
        Vec2 hero;  // from the snake's foot
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"from the left", false, 0, {-0.55f, 0.5f}, {"hero_get_hit_left(1)"}},
        {"from the right", false, 0, {0.55f, 0.5f}, {"hero_get_hit_right(1)"}},
        {"landing on it, a little to its left", false, 0, {-0.1f, 1.45f}, {"hero_get_hit_left(1)"}},
        {"down: nothing to touch", false, 450, {-0.55f, 0.5f}, {}},
        {"one-in-one from the left", true, 0, {-0.6f, 0.4f}, {"hero_get_hit_left(1)"}},
        {"one-in-one down, through its small box", true, 450, {-0.6f, 0.4f}, {"hero_get_hit_left(1)"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Vec2 at{100.0f * ++n, 0};
        // The hero starts 100 up, out of touch, and is moved in only when the snake is in the
        // wanted state.
        make_hero({at.x, 100}, true);
        GameObject& s = c.snek2 ? make_snek2(at) : make_snek(at);
        frames(1 + c.wait);
        hero_to(at.x + c.hero.x, at.y + c.hero.y);
        frames(3);
        // Three frames of contact must give exactly one message, and its side follows from the
        // hero's x alone: landing on top at -0.1 still counts as left.
        EXPECT_EQ(hero_heard(), c.heard);
        scene().destroy(s);
        scene().destroy(hero_obj());
        frames(1);
    }
}

}  // namespace
}  // namespace starhop::enemies::test
