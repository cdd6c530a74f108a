// Fire hazards built from their templates: fireballs and pillars, the fire launcher and its shots,
// the sun god's fire bullet and rain fireballs, the exploder's blast and the effects that remove
// themselves.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "frame/keys.h"
#include "level/Sc_bola_api.h"
#include "level/Sc_fireball.h"
#include "level/Sc_fireball_vector.h"
#include "level/Sc_point_fireball.h"
#include "level/fire_fixture.h"
#include "platform/anim/animator.h"
#include "platform/render/camera.h"

namespace starhop::level {
namespace {

using platform::GameObject;
using platform::Vec2;
using platform::Vec3;
using test::FireScene;

// Seconds per frame. The distances below are speed * frames * kFrame, so they hold only while
// run_frame advances the scene by a sixtieth of a second.
constexpr float kFrame = 1.0f / 60.0f;

class FireTest : public FireScene {
  protected:
    Vec3 pos(GameObject* o) { return o->transform().position(); }
    // The object must carry an Sc_fireball, as spawns of "fireball" and "fireball_pillar" do; the
    // result is a reference, so it ends with the object.
    Sc_fireball& fireball(GameObject* o) { return *o->get_component<Sc_fireball>(); }
};

TEST_F(FireTest, EffectsRemoveThemselvesWhenTheirAnimationHasPlayed) {
    // Four frames at 12 a second: the last one is shown a third of a second in.
    for (const char* name : {"fx_explode_fire", "fx_explode"}) {
        SCOPED_TRACE(name);
        ASSERT_NE(spawn(name), nullptr);
        // A third of a second is 20 frames: 18 stops short of it, and 18 + 4 = 22 is past it.
        frames(18);
        EXPECT_EQ(count_named(name), 1) << "still playing";
        frames(4);
        EXPECT_EQ(count_named(name), 0);
    }
}

// --- Fireballs and pillars

TEST_F(FireTest, PillarRisesFallsRestsAndSoundsOncePerRise) {
    engine->store().set_int(frame::key::sound, 1);
    make_hero({5, 0});
    GameObject* p = spawn("fireball_pillar", {0, 0, 0});
    ASSERT_NE(p, nullptr);
    Sc_fireball& f = fireball(p);
    // Distance covered in one frame. The pillar moves in whole steps, so it may pass its top or
    // its resting line by less than one step, and the checks below allow just that much.
    const float step = f.fireballSpeed * kFrame;

    // Watch every frame: the top it reaches, where it rests, how long, and the sound of each rise.
    float top = 0;
    int rest_frames = 0;
    std::vector<int> rests;
    std::vector<int> sounds_at_rest;
    // Starts as rising, so that the first pass cannot be taken for the end of a rest and record
    // one of zero frames.
    int prev = Sc_fireball::kRising;
    // Ends at the second finished rest. A pillar that gets stuck runs out the 600 frames and fails
    // on the size of rests instead of looping forever.
    for (int i = 0; i < 600 && rests.size() < 2; ++i) {
        frames(1);
        top = std::max(top, pos(p).y);
        if (f.isNaik == Sc_fireball::kResting) {
            ++rest_frames;
            EXPECT_LE(pos(p).y, 0.0f);
            EXPECT_GT(pos(p).y, -step);
        }
        // A rest is stored when the next rise begins, so rests holds complete counts and not one
        // still running.
        if (prev == Sc_fireball::kResting && f.isNaik == Sc_fireball::kRising) {
            rests.push_back(rest_frames);
            rest_frames = 0;
        }
        // Sampled on landing, when the rise just made has had its sound. The loop ends as a third
        // rise begins, and a count taken there could already include that rise's sound.
        if (prev == Sc_fireball::kFalling && f.isNaik == Sc_fireball::kResting)
            sounds_at_rest.push_back(plays("fireball_pillar", "fireball"));
        prev = f.isNaik;
    }
    EXPECT_GE(top, f.jarakNaik);
    EXPECT_LT(top, f.jarakNaik + step);
    ASSERT_EQ(rests.size(), 2u);
    for (int r : rests) {
        // The length is drawn anew for each rest, so the two may differ; with a default of 100
        // each lies in 98 to 100.
        EXPECT_GE(r, f.DefDelayNaikTurun - 2);
        EXPECT_LE(r, f.DefDelayNaikTurun);
    }
    EXPECT_EQ(sounds_at_rest, (std::vector<int>{1, 2})) << "one sound for each rise";
}

TEST_F(FireTest, PillarRestsBetweenNinetyEightAndOneHundredFrames) {
    // The draw leaves out its upper end: Def - 2 .. Def, never Def + 1.
    std::set<int> seen;
    // Each start replaces the engine, so one seed gives one draw. Forty draws from three values
    // leave hardly a chance of missing one, and fixed seeds make the result repeat from run to
    // run.
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        start(seed);
        make_hero({5, 0});
        GameObject* p = spawn("fireball_pillar");
        frames(1);
        // Read after a single frame, while the pillar is still on its first rise, so this is the
        // draw itself and not a rest partly counted down.
        seen.insert(fireball(p).delayNaikTurun);
    }
    EXPECT_EQ(seen, (std::set<int>{98, 99, 100}));
}

TEST_F(FireTest, PillarFreezesWhileTheHeroIsTwentyOrMoreAway) {
    make_hero({0, 0});
    GameObject* p = spawn("fireball_pillar", {0, 0, 0});
    Sc_fireball& f = fireball(p);
    struct Phase {
        const char* name;
        int state;
    };
    // The phases are listed in the order the pillar passes through them, so each wait below leads
    // straight into the next one. The pillar stands at x 0, which makes the hero's x the distance
    // between them.
    for (Phase phase : {Phase{"mid-rise", Sc_fireball::kRising}, Phase{"mid-fall", Sc_fireball::kFalling},
                        Phase{"mid-rest", Sc_fireball::kResting}}) {
        SCOPED_TRACE(phase.name);
        hero->transform().set_position({0, 0, 0});
        // With the hero beside it the pillar runs on into the wanted phase; the cap of 600 frames
        // lets the assertion below report a phase that is not reached.
        for (int i = 0; i < 600 && f.isNaik != phase.state; ++i)
            frames(1);
        frames(10);  // well inside the phase
        ASSERT_EQ(f.isNaik, phase.state);

        // 20 is the edge itself and already freezes the pillar; -20 shows that the side does not
        // matter.
        for (float away : {20.0f, -20.0f, 35.0f}) {
            hero->transform().set_position({away, 0, 0});
            // Taken after the hero has moved but before another frame runs, so the pillar must
            // hold exactly these values and the comparisons need no tolerance.
            Vec3 at = pos(p);
            int rest = f.delayNaikTurun;
            frames(30);
            EXPECT_EQ(pos(p).y, at.y) << "hero at " << away;
            EXPECT_EQ(f.delayNaikTurun, rest) << "hero at " << away;
            EXPECT_EQ(f.isNaik, phase.state);
        }
        hero->transform().set_position({19.9f, 0, 0});
        Vec3 at = pos(p);
        int rest = f.delayNaikTurun;
        frames(1);
        // One frame changes either the height, in a rise or a fall, or the rest counter, in a
        // rest. Checking for either lets the same line serve all three phases.
        EXPECT_TRUE(pos(p).y != at.y || f.delayNaikTurun != rest) << "moves again within 20";
    }
}

TEST_F(FireTest, FlyingFireballsFollowTheirOwnAxisAndGoAfterFiveSeconds) {
    struct Case {
        int arah;
        float turn_z;
        Vec2 direction;
    };
    // kanan flies along the fireball's own x axis and atas along its own y axis. Turned by 90
    // degrees, x points up and y points left, hence {0, 1} and {-1, 0}.
    for (Case c : {Case{pilihanArah::kanan, 0, {1, 0}}, Case{pilihanArah::kanan, 90, {0, 1}},
                   Case{pilihanArah::atas, 0, {0, 1}}, Case{pilihanArah::atas, 90, {-1, 0}}}) {
        SCOPED_TRACE(testing::Message() << "arah " << c.arah << " turned " << c.turn_z);
        start(1);
        make_hero({0, -50});
        GameObject* f = spawn("fireball", {0, 0, 0}, c.turn_z);
        // Set before the first frame runs, so that all 60 frames of travel go the same way and the
        // distance below comes out whole.
        fireball(f).arah = c.arah;
        frames(60);
        float travelled = fireball(f).fireballSpeed * 60 * kFrame;
        EXPECT_NEAR(pos(f).x, c.direction.x * travelled, 1e-3f);
        EXPECT_NEAR(pos(f).y, c.direction.y * travelled, 1e-3f);
        // 60 + 238 = 298 frames is just short of five seconds (300); four more make 302, just past
        // it.
        frames(238);
        EXPECT_EQ(count_named("fireball"), 1);
        frames(4);
        EXPECT_EQ(count_named("fireball"), 0) << "five seconds after its first frame";
    }
}

TEST_F(FireTest, FireKillsAndBlackensAnEnemyHurtsTheHeroAndStays) {
    struct Case {
        const char* fire;
        const char* tag;
    };
    for (Case c : {Case{"fireball_pillar", frame::tag::musuh}, Case{"fireball", frame::tag::musuh},
                   Case{"fireball_pillar", frame::tag::musuh_kuat}}) {
        SCOPED_TRACE(testing::Message() << c.fire << " on " << c.tag);
        start(1);
        make_hero({8, -30});
        GameObject& e = enemy("enemy", {3, 0}, c.tag);
        auto* sprite = e.get_component<platform::SpriteRenderer>();
        // An alpha other than 1 shows whether burning replaces the whole colour or only red, green
        // and blue.
        sprite->set_material_color({1, 1, 1, 0.8f});
        GameObject* f = spawn(c.fire, {0, 0, 0});
        // Held still, the fire stays where the test puts it. It gets one frame away from the enemy
        // first, so the touch begins when it is moved and not at its spawn.
        fireball(f).isMove = false;
        frames(1);
        f->transform().set_position({3, 0, 0});
        frames(3);
        bool weak = std::string(c.tag) == frame::tag::musuh;
        // The whole list is compared, so three frames of touching must give one message and no
        // more. An enemy tagged musuh_kuat must hear nothing and keep its colour.
        EXPECT_EQ(heard(&e), weak ? std::vector<std::string>{"kena_injak"} : std::vector<std::string>{});
        platform::Color burnt = sprite->material_color();
        const platform::Color expected =
            weak ? platform::Color{0, 0, 0, 0.8f} : platform::Color{1, 1, 1, 0.8f};
        EXPECT_EQ(burnt, expected) << "black, its alpha (the enemy's damage state) kept";
        EXPECT_TRUE(heard(hero).empty());

        // The same fire goes on to the hero, which also proves that the enemy did not use it up.
        f->transform().set_position(pos(hero));
        frames(3);
        EXPECT_EQ(heard(hero), std::vector<std::string>{"hero_get_hit(1)"});
        EXPECT_EQ(count_named(c.fire), 1) << "the fire goes on";
    }
}

TEST_F(FireTest, ARealMushroomTouchingFireDiesBlack) {
    make_hero({6, -30});
    box("floor", {0, -0.5f}, {20, 1});
    GameObject* m = spawn("enemy_funggi", {3, 0.5f, 0});
    // Waits 20 units to the left, beyond the floor's end at x -10, so the mushroom has two frames
    // to start before the fire is put on it.
    GameObject* f = spawn("fireball_pillar", {-20, 0.5f, 0});
    fireball(f).isMove = false;
    frames(2);
    f->transform().set_position({3, 0.5f, 0});
    frames(3);
    EXPECT_TRUE(m->get_component<platform::Animator>()->get_bool(frame::anim::isDie));
    platform::Color c = m->get_component<platform::SpriteRenderer>()->material_color();
    // The channels are not negative, so a sum of zero means that all three are zero. Alpha is left
    // out on purpose, since burning keeps it.
    EXPECT_EQ(c.r + c.g + c.b, 0.0f);
}

// --- The launcher and its shots

TEST_F(FireTest, LauncherShootsEveryDefDelayFramesTheWayArahSays) {
    struct Case {
        int arah;
        Vec2 direction;
    };
    for (Case c : {Case{arah::atas, {0, 1}}, Case{arah::bawah, {0, -1}}, Case{arah::kiri, {-1, 0}},
                   Case{arah::kanan, {1, 0}}}) {
        SCOPED_TRACE(c.arah);
        start(1);
        // The hero is 47 units above the launcher but only 10 across, and the launcher still
        // counts: its range of thirty is measured horizontally. Shots flying up for 4 s at 7 a
        // second cover 28 units and do not reach him.
        make_hero({10, 50});
        GameObject* l = spawn("point_fireball", {0, 3, 0});
        auto& launcher = *l->get_component<Sc_point_fireball>();
        launcher.Arah = c.arah;
        frames(249);
        EXPECT_EQ(count_named("fireball_vector"), 0);
        frames(1);
        ASSERT_EQ(count_named("fireball_vector"), 1) << "on the 250th frame, its first one counted";
        GameObject* shot = first_named("fireball_vector");
        Vec3 at = pos(shot);
        // The shot may already have moved in the frame it appeared in. A step is 7 / 60, about
        // 0.12, so 0.2 leaves room for one step but not for two.
        EXPECT_LT(std::fabs(at.x) + std::fabs(at.y - 3), 0.2f) << "from the launcher";
        frames(30);
        float travelled = shot->get_component<Sc_fireball_vector>()->speed * 30 * kFrame;
        EXPECT_NEAR(pos(shot).x - at.x, c.direction.x * travelled, 1e-3f);
        EXPECT_NEAR(pos(shot).y - at.y, c.direction.y * travelled, 1e-3f);
        EXPECT_EQ(plays("point_fireball", "fireball"), 1) << "whatever the sound setting";
        // 250 + 30 + 215 = 495 frames, when the shot is 245 frames old and past its 240. Five more
        // make 500, the second multiple of 250, so the next shot is due in that very frame.
        frames(215);
        EXPECT_EQ(count_named("fireball_vector"), 0) << "gone 4 s after the shot";
        frames(5);
        EXPECT_EQ(count_named("fireball_vector"), 1) << "250 frames after the first";
    }
}

TEST_F(FireTest, LauncherCountsOnlyWhileTheHeroIsWithinThirty) {
    make_hero({30, 0});
    GameObject* l = spawn("point_fireball", {0, 0, 0});
    auto& launcher = *l->get_component<Sc_point_fireball>();
    frames(400);
    // Exactly 30 away is out of range, so 400 frames, enough for a shot otherwise, leave the
    // counter at its full 250.
    EXPECT_EQ(launcher.delayFire, 250);
    hero->transform().set_position({-29.9f, 0, 0});
    frames(10);
    // Just inside the range on the other side, ten frames take the counter from 250 to 240.
    EXPECT_EQ(launcher.delayFire, 240);
}

TEST_F(FireTest, RandomLauncherIntervalsAreTwoHundredFortySevenToTwoHundredFiftyOne) {
    // A shot lives 4 s, less than the shortest interval: each new shot finds the last one gone.
    std::set<int> intervals;
    for (uint64_t seed = 1; seed <= 4; ++seed) {
        start(seed);
        make_hero({0, 50});
        GameObject* l = spawn("point_fireball", {0, 0, 0});
        l->get_component<Sc_point_fireball>()->randDelayFire = true;
        int last = -1;
        bool out = false;
        // Even if every interval were the longest, 251 frames, a run would hold 12 shots and so 11
        // intervals; four seeds give at least 44 for five possible values.
        for (int f = 1; f <= 251 * 12; ++f) {
            frames(1);
            bool now = count_named("fireball_vector") == 1;
            // A shot is counted in the frame where none was out before and one is now. The first
            // shot only sets the starting point, since the wait before it is not an interval
            // between two shots.
            if (now && !out) {
                if (last >= 0) intervals.insert(f - last);
                last = f;
            }
            out = now;
        }
    }
    ASSERT_FALSE(intervals.empty());
    // Only the shortest and longest are checked; the values between them need not all turn up.
    EXPECT_EQ(*intervals.begin(), 247);
    EXPECT_EQ(*intervals.rbegin(), 251);
}

TEST_F(FireTest, ShotsBurstOnGroundAndOnTheHeroOnly) {
    // All on one line, since the shot flies left from x 0: enemies at -3 and -4, the hero at -6,
    // the wall at -10. The hero stops the shot before the wall can.
    make_hero({-6, 0});
    box("wall", {-10, 0}, {1, 4});
    enemy("crab", {-3, 0});
    GameObject& strong = enemy("cannon", {-4, 0}, frame::tag::musuh_kuat);
    GameObject* shot = spawn("fireball_vector", {0, 0, 0});
    frames(60);  // 7 units: past the enemies, into the hero
    EXPECT_EQ(heard(hero), std::vector<std::string>{"hero_get_hit(1)"});
    EXPECT_EQ(count_named("fireball_vector"), 0);
    EXPECT_EQ(count_named("fx_explode_fire"), 1);
    EXPECT_TRUE(heard(&strong).empty());
    (void)shot;

    // With the hero gone, the next shot has 3.5 units to the wall's face at x -9.5, about 30
    // frames at 7 a second. At frame 40 its burst is some ten frames into its 20, while the first
    // one has run out.
    hero->transform().set_position({0, 30, 0});
    spawn("fireball_vector", {-6, 0, 0});
    frames(40);
    EXPECT_EQ(count_named("fireball_vector"), 0) << "burst on the wall";
    EXPECT_EQ(count_named("fx_explode_fire"), 1) << "the first burst has gone, the second plays";
}

TEST_F(FireTest, FollowingLauncherRidesRightOfTheViewAtTheHeroHeight) {
    GameObject& cam = scene().create_object("Main Camera");
    cam.transform().set_position({4, 1, -10});
    cam.add_component<platform::Camera>()->set_orthographic_size(5);
    scene().start_running(cam);
    make_hero({4, 2.5f});
    GameObject* l = spawn("point_fireball", {0, 0, 0});
    auto& launcher = *l->get_component<Sc_point_fireball>();
    launcher.isFollowRightCam = true;
    launcher.randomPos = true;
    // Ten frames instead of 250, set before the first frame, so that the 200 frames below bring
    // many shots to compare.
    launcher.defDelayFire = 10;
    frames(1);
    // The orthographic size is half the view's height, and the view is 16:9, so half its width is
    // 5 * 16 / 9 = 8.89.
    const float half_width = 5.0f * 16 / 9;
    // The left edge plus 1.2 view widths: 4 - 8.89 + 21.33 = 16.44. That is a fifth of the view's
    // width beyond the right edge at 12.89, so shots start out of sight.
    EXPECT_NEAR(pos(l).x, 4 - half_width + 1.2f * 2 * half_width, 1e-3f);
    EXPECT_EQ(pos(l).y, 2.5f);
    // The launcher takes the camera's depth as well, while its shots are expected at z 0 with the
    // rest of the scene.
    EXPECT_EQ(pos(l).z, -10.0f);

    std::set<float> heights;
    for (int i = 0; i < 20; ++i) {
        frames(10);
        for (GameObject* o : scene().all_objects()) {
            if (o->name() != "fireball_vector") continue;
            float y = pos(o).y;
            EXPECT_GE(y, -2.0f);
            EXPECT_LE(y, 2.0f) << "a height in the world, not around the hero's 2.5";
            EXPECT_EQ(pos(o).z, 0.0f);
            // A shot met again on a later pass still has the height it was fired at, so the set
            // gains one entry per height and not one per pass.
            heights.insert(y);
        }
    }
    EXPECT_GT(heights.size(), 5u);
}

TEST_F(FireTest, BossFireBulletFliesThroughGroundAndGoesAfterFourSeconds) {
    make_hero({-8, 0});
    box("ground", {-3, 0}, {1, 3});
    spawn("fireball_vector_luci", {0, 0, 0});
    frames(40);  // 10 units at 15 a second: through the ground, into the hero
    EXPECT_EQ(heard(hero), std::vector<std::string>{"hero_get_hit(1)"});
    EXPECT_EQ(count_named("fireball_vector_luci"), 0);
    EXPECT_EQ(count_named("fx_explode_fire"), 1);

    hero->transform().set_position({0, 50, 0});
    // Turned by 180 degrees it flies right, away from the ground box and with the hero far above.
    // 239 frames at 15 a second make 59.75 units, hence more than 50; 239 + 2 = 241 frames is just
    // past four seconds.
    spawn("fireball_vector_luci", {0, 0, 0}, 180);
    frames(239);
    EXPECT_EQ(count_named("fireball_vector_luci"), 1);
    EXPECT_GT(pos(first_named("fireball_vector_luci")).x, 50.0f);
    frames(2);
    EXPECT_EQ(count_named("fireball_vector_luci"), 0);
}

TEST_F(FireTest, RainFireballFallsTowardsTheSideTheBossFaces) {
    struct Case {
        const char* name;
        bool boss;
        bool mirrored;
        float speed_x;
    };
    for (Case c : {Case{"boss mirrored: facing right", true, true, 5},
                   Case{"boss facing left", true, false, -5}, Case{"no boss", false, false, -5}}) {
        SCOPED_TRACE(c.name);
        std::set<float> falls;
        for (uint64_t seed = 1; seed <= 5; ++seed) {
            start(seed);
            make_hero({0, 50});
            // The boss and the sprite on its child "body" are in place before the ball's first
            // frame, in which the ball settles its direction. Without a boss it behaves as if the
            // boss faced left.
            if (c.boss) {
                GameObject& boss = scene().create_object(frame::obj::boss_sunGod);
                GameObject& body = scene().create_object("body", &boss);
                body.add_component<platform::SpriteRenderer>()->set_flip_x(c.mirrored);
                scene().start_running(boss);
            }
            GameObject* b = spawn("bola_api", {0, 10, 0});
            frames(1);
            auto& ball = *b->get_component<Sc_bola_api>();
            EXPECT_EQ(ball.speedX, c.speed_x);
            EXPECT_EQ(b->get_component<platform::SpriteRenderer>()->flip_x(), c.mirrored);
            EXPECT_GE(ball.speedY, 7.0f);
            EXPECT_LE(ball.speedY, 13.0f);
            falls.insert(ball.speedY);
            // Measured from after the first frame, so the ball's start is not part of it. Six
            // frames are a tenth of a second: 0.5 units sideways at a speed of 5.
            Vec3 at = pos(b);
            frames(6);
            EXPECT_NEAR(pos(b).x - at.x, c.speed_x * 6 * kFrame, 1e-4f);
            EXPECT_NEAR(pos(b).y - at.y, -ball.speedY * 6 * kFrame, 1e-4f);
        }
        EXPECT_EQ(falls.size(), 5u) << "a fall of its own for each";
    }
}

TEST_F(FireTest, RainFireballBurstsOnGroundAndOnTheHero) {
    box("floor", {0, -0.5f}, {30, 1});
    // With no boss the ball drifts left at 5 a second. At the slowest fall, 7, it goes from (0, 5)
    // to (-1.5, 2.9) in 0.3 s, which is where the hero is.
    make_hero({-1.5f, 3});
    spawn("bola_api", {0, 5, 0});
    spawn("bola_api", {10, 2, 0});
    // The second ball falls its 2 units in under 0.3 s, and a burst lasts 20 frames, so 60 frames
    // are enough for both hits and both effects to finish.
    frames(60);
    EXPECT_EQ(heard(hero), std::vector<std::string>{"hero_get_hit(1)"});
    EXPECT_EQ(count_named("bola_api"), 0) << "one on the hero, one on the floor";
    EXPECT_EQ(count_named("fx_explode_fire"), 0) << "and their bursts have played";
}

// --- The exploder's blast

class BlastTest : public FireTest {
  protected:
    // An enemy with the blast as its child, as the exploder carries it.
    GameObject* exploder(Vec2 at) {
        GameObject& e = body("musuh_oni", at, {0.9f, 1}, frame::tag::musuh, frame::layer::musuh);
        platform::TemplateRef t = load("ledakkan");
        // Returns the blast, not the enemy; a test reaches the enemy through parent(). The scene
        // owns both.
        return scene().instantiate(*t.proto.get(), {at.x, at.y, 0}, platform::quat_identity(), &e);
    }
};

TEST_F(BlastTest, BlastHurtsOnlyOnceItHasGoneOffAndPushesTheHeroAway) {
    struct Case {
        float hero_x;
        const char* expected;
    };
    for (Case c : {Case{-1, "hero_get_hit_left(2)"}, Case{1, "hero_get_hit_right(2)"}}) {
        SCOPED_TRACE(c.hero_x);
        start(1);
        make_hero({c.hero_x, 0});
        GameObject* blast = exploder({0, 0});
        frames(3);
        EXPECT_TRUE(heard(hero).empty()) << "switched off until it goes off";
        // From here the animation drives everything: its events set off the blast and later remove
        // it, so the test calls none of the blast's methods itself.
        blast->get_component<platform::Animator>()->set_bool("isLedak", true);
        frames(12);  // the first frame of the blast calls oni_meledak
        // Read while both objects still exist. After the next 25 frames the blast and its parent
        // are gone, so neither pointer may be used below, and the checks go by name.
        EXPECT_EQ(heard(blast->parent()), std::vector<std::string>{"oni_explode"});
        EXPECT_EQ(heard(hero), std::vector<std::string>{c.expected});
        frames(25);
        EXPECT_EQ(count_named("musuh_oni"), 0) << "destroyme removes the blast and the enemy";
        EXPECT_EQ(count_named("ledakkan"), 0);
    }
}

}  // namespace
}  // namespace starhop::level
