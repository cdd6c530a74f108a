/*
 * Plays short scenes with the Sc_hero controller and reads back its position, speed, animator
 * flags, HUD messages and sounds. A base fixture builds a flat level with the hero standing on it,
 * and the jump, stomp and slide fixtures derive from it and add their own helpers and geometry. A
 * test sets input, sends a message or moves the hero, runs some frames and compares the outcome.
 * Many table tests rebuild the level for each row so that no state carries over. Frames normally
 * last 1/60 s while physics steps at 50 Hz, which matters wherever speeds are compared frame by
 * frame.
 */
#include <cmath>
#include <functional>

#include "hero_fixture.h"

namespace starhop::hero::test {
namespace {

// It is also the distance from centre to feet, so a hero meant to touch a top at height y is
// placed at y + kStand: for a top at 5.5 that is 6.
constexpr float kStand = 0.5f;  // the hero's centre height when standing on y = 0

// The flat ground ends at x = 30, so the probes, ledges and slopes that tests add at x = 40 and
// beyond are the sole ground there.
class HeroTest : public HeroScene {
  protected:
    void SetUp() override { build(true); }

    // Flat ground on y = 0 from x = -30 to 30, the background, the HUD (unless asked not to) and the
    // hero standing at the origin.
    void build(bool hud) {
        // Called again by table tests through SetUp or build, so the scene has to be set up from
        // scratch here before anything is added to it.
        HeroScene::SetUp();
        if (hud) {
            make_hud();
        } else {
            // Skipping the HUD also skips make_hud, so the sound recorder that tests read through
            // sound_ has to be created on its own.
            sound_ = &listener(frame::obj::sound_manager);
        }
        box("ground", {0, -0.5f}, {60, 1});
        // Created before the hero, because the hero looks the background up in its first frames
        // and keeps the renderer in bgRender. Scrolling shows as a texture offset, which
        // bg_offset() reads.
        GameObject& bg = scene().create_object(frame::obj::bground);
        bg.add_component<SpriteRenderer>()->set_tiled(true);
        scene().start_running(bg);
        make_hero({0, kStand});
        // Lets the hero run its first frames and settle on the ground, so that tests begin from a
        // resting hero whose references are resolved.
        frames(5);
    }

    float bg_offset() {
        return scene().find(frame::obj::bground)->get_component<SpriteRenderer>()->texture_offset().x;
    }
    float facing() { return hero_obj().transform().euler_angles().y; }

    // One frame per 50 Hz physics step, so a velocity set by the hero shows after each frame exactly
    // until the next step.
    void one_step_per_frame() {
        // At the usual 1/60 s, 50 physics steps are spread over 60 frames, so some frames have no
        // step and would repeat the last speed. With both values at 0.02 s the samples line up
        // with the steps. SetUp starts the engine's state over, so call this after it.
        engine->time().unscaled_dt = engine->time().fixed_dt;
        engine->time().dt = engine->time().fixed_dt;
    }
};

// --- Set-up

TEST_F(HeroTest, FirstFrameResolvesTheLevelAndStartsVulnerable) {
    // Start values other tests build on: a checkpoint at the spawn point, health 3 told to the HUD
    // exactly once, and a full stomp cool-down of ten frames. A controller that reported health on
    // each frame would fail the list comparison.
    Sc_hero& h = hero();
    EXPECT_EQ(h.posLastCheckPoint, Vec2(0, kStand));
    EXPECT_EQ(hud_->ints("update_darah"), std::vector<int>{3});
    EXPECT_EQ(h.joystick.object(), scene().find("joystick")->ref());
    EXPECT_FALSE(hero_obj().find_child(frame::obj::sprite_mask)->active_self());
    EXPECT_EQ(h.objSoundManager, sound_->object_ref());
    EXPECT_TRUE(h.bgRender);
    EXPECT_TRUE(h.rb);
    EXPECT_TRUE(h.scDetectWall);
    EXPECT_FALSE(h.watergroup) << "levels without water have none";
    EXPECT_EQ(h.layerIdxHero, layer("hero"));
    EXPECT_EQ(h.layerIdxTrap, layer("trap"));
    EXPECT_EQ(h.delayInjak, 10) << "the stomp cool-down starts full: ten frames";
    EXPECT_FLOAT_EQ(hero_obj().get_component<SpriteRenderer>()->material_color().a, 1);
    EXPECT_FLOAT_EQ(pos().z, -1) << "pinned in front of the level";
}

// --- Walking

TEST_F(HeroTest, AnyHorizontalInputWalksAtFullSpeed) {
    // Input sets a direction and not a speed: at 5 units per second, 30 frames are half a second
    // and 2.5 units, whether the stick is pushed by 0.1 or by 1. The last row has no joystick in
    // the scene, so the keyboard has to work on the touch platform too.
    struct Case {
        const char* what;
        Platform platform;
        bool hud;
        float stick;
        bool key_right;
        float direction;
    };
    const Case cases[] = {
        {"touch: a light push right", Platform::Android, true, 0.1f, false, 1},
        {"touch: a light push left", Platform::Android, true, -0.3f, false, -1},
        {"touch: full push", Platform::Android, true, 1, false, 1},
        {"desktop: smoothed keyboard axis from its first frame", Platform::Desktop, true, 0, true, 1},
        {"touch layout without a joystick: keyboard", Platform::Android, false, 0, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        build(c.hud);
        engine->app().set_platform(c.platform);
        float x0 = pos().x;
        stick({c.stick, 0});
        engine->input().set_key(Key::Right, c.key_right);
        frames(30);
        EXPECT_NEAR(pos().x - x0, c.direction * 5 * 30 / 60.0f, 0.01f);
        EXPECT_FLOAT_EQ(facing(), c.direction > 0 ? 0 : 180);
        EXPECT_TRUE(anim().get_bool("isWalk"));
        // One play for the whole walk: restarting the effect while walking on would raise this
        // count.
        EXPECT_EQ(hero_obj().find_child("dust")->get_component<ParticleSystem>()->play_count(), 1);
    }
}

// The wall's near face is at 1.1 - 0.5 = 0.6, just right of the hero at x = 0. The hero starts
// facing left, so the push to the right has a turn to show even though no step is possible.
TEST_F(HeroTest, AWallAheadStopsTheWalkAndTheScrollButNotTheTurn) {
    face_left();
    box("wall", {0.6f + 0.5f, 1.5f}, {1, 3});
    frames(1);
    float x0 = pos().x, bg0 = bg_offset();
    stick({1, 0});
    frames(10);
    EXPECT_FLOAT_EQ(facing(), 0) << "turned to face the wall";
    EXPECT_NEAR(pos().x, x0, 1e-4f);
    EXPECT_FLOAT_EQ(bg_offset(), bg0);

    // Walking away proves that the wall blocks its own side alone. Ten frames give 5 * 10 / 60 =
    // 0.83 units of walk and 0.03 * 10 / 60 = 0.005 of background offset, so hero and background
    // start again together.
    stick({-1, 0});
    frames(10);
    EXPECT_FLOAT_EQ(facing(), 180);
    EXPECT_NEAR(pos().x, x0 - 5 * 10 / 60.0f, 0.01f);
    EXPECT_NEAR(bg_offset(), bg0 - 0.03f * 10 / 60.0f, 1e-5f);
}

// The run flag follows the key and the walk flag follows the stick, so releasing the stick first
// leaves isRun set with isWalk cleared. Releasing the key then clears both statRun and isRun
// within a frame.
TEST_F(HeroTest, RunAnimationFollowsLeftShift) {
    engine->input().set_key(Key::LShift, true);
    stick({1, 0});
    frames(2);
    EXPECT_TRUE(hero().statRun);
    EXPECT_TRUE(anim().get_bool("isRun"));
    stick({0, 0});
    frames(1);
    EXPECT_TRUE(anim().get_bool("isRun")) << "kept while Left Shift is held";
    EXPECT_FALSE(anim().get_bool("isWalk"));
    engine->input().set_key(Key::LShift, false);
    frames(1);
    EXPECT_FALSE(hero().statRun);
    EXPECT_FALSE(anim().get_bool("isRun"));
}

// --- Ground ray

TEST_F(HeroTest, GroundRayReadsTheSlopeUnderTheHero) {
    // The probe is one unit thick, so its flat top is at 0.5 and the hero's centre at 1.2 is 0.7
    // above it. Tilted by 30 degrees, the surface below the centre is at 0.5 / cos 30 = 0.58,
    // still within the ray's reach of one unit.
    struct Case {
        const char* what;
        float angle;  // of the ground, counter-clockwise
        const char* tag;
        bool grounded;
        int slide;
        int perosot_counts;  // delayPerosot after the call, from 3
    };
    const Case cases[] = {
        {"flat ground counts towards the slide's end", 0, "ground", true, 0, 4},
        {"under five degrees is still flat", 4.9f, "ground", true, 0, 4},
        {"a gentle slope changes nothing", 12, "ground", true, 0, 3},
        {"rising to the right falls to the left", 30, "ground", true, -1, 3},
        {"rising to the left falls to the right", -30, "ground", true, 1, 3},
        {"a moving platform is ground", 0, "movingplatform", true, 0, 4},
        {"an enemy on the ground layer is not", 0, "musuh", false, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows put their probes in the same spot, so without a rebuild the earlier ones would
        // still lie under the hero.
        SetUp();
        box("probe", {40, 0}, {6, 1}, c.tag, "ground", c.angle);
        place({40, 1.2f});
        Sc_hero& h = hero();
        // Values the hero would not have by itself here, so that a field the call leaves alone can
        // be told from one it writes. The method is called directly, without running a frame, so
        // nothing else changes them in between.
        h.pointInjak = 300;
        h.delayPerosot = 3;
        h.newPosYHero = -7;
        EXPECT_EQ(h.detect_ground_below(), c.grounded);
        EXPECT_EQ(h.statSlide, c.slide);
        EXPECT_EQ(h.delayPerosot, c.perosot_counts);
        EXPECT_EQ(h.pointInjak, c.grounded ? 0 : 300) << "touching ground ends a stomp chain";
        EXPECT_FLOAT_EQ(h.newPosYHero, c.grounded ? 1.2f : -7);
        if (c.grounded) {
            // The stored angle has no sign; the direction of the fall is carried by statSlide
            // alone, -1 for left and 1 for right.
            EXPECT_NEAR(h.angleTanahMiring, std::fabs(c.angle), 0.01f);
        }
    }
}

TEST_F(HeroTest, GroundRayReachesOneUnitBelowTheCentre) {
    place({0, 0.95f});
    EXPECT_TRUE(hero().detect_ground_below());
    place({0, 1.05f});
    EXPECT_FALSE(hero().detect_ground_below());
}

// --- Corners under the feet

TEST_F(HeroTest, TheGroundTestSeesACornerTheCapsuleRestsOn) {
    // A ledge whose left edge is at x = 40 and whose top is at y = 4.
    box("ledge", {45, 2}, {10, 4});
    // At these positions a ray straight down from the centre misses the ledge, so the ground test
    // also has to consider the rounded bottom of the capsule. The rows bracket three limits: how
    // far past the edge still counts (between 0.24 and 0.3), how high the feet may be, and that a
    // hero moving upwards is not grounded.
    struct Case {
        const char* what;
        Vec2 at;
        float vy;
        bool grounded;
    };
    const Case cases[] = {
        {"centre a tenth past the edge, feet on the top", {39.9f, 4.5f}, 0, true},
        {"centre 0.24 past the edge", {39.76f, 4.5f}, 0, true},
        {"falling onto the corner", {39.9f, 4.5f}, -6, true},
        {"centre 0.3 past the edge: no round bottom rests there", {39.7f, 4.5f}, 0, false},
        {"feet a tenth above the top: in the air", {39.9f, 4.6f}, 0, false},
        {"rising past the corner", {39.9f, 4.5f}, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        place(c.at);
        // No frame is run after this, so the ground test sees exactly this speed. The row at 5
        // differs from the first one in speed alone, and it must not count as standing, or a jump
        // close to an edge would be taken for a landing.
        body().set_velocity({0, c.vy});
        hero().newPosYHero = -7;
        EXPECT_EQ(hero().detect_ground_below(), c.grounded);
        EXPECT_FLOAT_EQ(hero().newPosYHero, c.grounded ? c.at.y : -7);
    }
}

// --- Jumping

class HeroJumpTest : public HeroTest {
  protected:
    // Runs `n` frames calling `input(frame)` before each; returns the vertical speed after each.
    std::vector<float> run(int n, const std::function<void(int)>& input) {
        std::vector<float> out;
        for (int f = 0; f < n; ++f) {
            input(f);
            frames(1);
            out.push_back(vy());
        }
        return out;
    }
    // Counts the samples before the first one that differs, so {20, 20, 18} at speed 20 gives 2.
    // The exact comparison works because the hero writes the take-off speed itself, while a free
    // flight changes it at each physics step.
    static int leading_at_speed(const std::vector<float>& v, float speed) {
        int n = 0;
        while (n < static_cast<int>(v.size()) && v[static_cast<size_t>(n)] == speed)
            ++n;
        return n;
    }
};

TEST_F(HeroJumpTest, AHeroRestingOnACornerStandsAndJumpsOffIt) {
    // Landed with its centre a little past the corner of a ledge (the open side to the left) or of a
    // rock (to the right), the capsule's round bottom rests there at zero speed.
    struct Case {
        const char* what;
        Vec2 ledge_centre;
        Vec2 drop_at;
    };
    const Case cases[] = {
        {"a tenth past a ledge's edge", {45, 2}, {39.9f, 4.6f}},
        {"0.15 past a ledge's edge", {45, 2}, {39.85f, 4.6f}},
        {"a tenth past a rock's edge", {-45, 2}, {-39.9f, 4.6f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // Both boxes are 10 wide: the ledge spans x = 40 to 50 and the rock -50 to -40, which
        // tests the left and the right corner. The top is at 4, so a hero dropped at 4.6 falls a
        // tenth of a unit before it touches.
        box("ledge", c.ledge_centre, {10, 4});
        place(c.drop_at);
        frames(30);
        // These two stop the test early, because a hero that slid off the corner would make the
        // checks of pose and jump below meaningless.
        ASSERT_NEAR(pos().x, c.drop_at.x, 0.05f) << "resting on the corner";
        ASSERT_NEAR(vy(), 0, 0.01f);
        EXPECT_FALSE(anim().get_bool("isJump")) << "standing, not the falling pose";
        hero().btnJumpJoystick_down();
        frames(1);
        hero().btnJumpJoystick_up();
        // Looser than the take-off speed of 20, since a physics step within the same frame may
        // already have taken some of it away.
        EXPECT_GT(vy(), 15) << "a jump there takes off";
        EXPECT_GE(sound_->count("sfx_jump"), 1);
        frames(60);
        EXPECT_FALSE(anim().get_bool("isJump")) << "and lands again";
    }
}

TEST_F(HeroJumpTest, PushedIntoACliffCornerInTheAirTheHeroFallsOrLandsAndNeverHangs) {
    // A cliff (x from 20, top at 8) with a lower rock under its corner (x 19 to 20, top at 6); the
    // hero jumps at it from the floor holding right, for jumps of every height around the corner.
    box("cliff", {35, 4}, {30, 8});
    box("rock", {19.5f, 3}, {1, 6});
    // Seven jumps in the same level, held for 2, 4 and so on up to 14 frames, so that the hero
    // meets the corner at different heights. Before each jump the hero is put back and given five
    // frames without input to settle.
    for (int hold = 2; hold <= 14; hold += 2) {
        SCOPED_TRACE("jump held for " + std::to_string(hold) + " frames");
        place({17.3f, kStand});
        stick({0, 0});
        frames(5);
        stick({1, 0});
        hero().btnJumpJoystick_down();
        int still_in_air = 0, longest = 0;
        for (int f = 0; f < 150; ++f) {
            if (f == hold) hero().btnJumpJoystick_up();
            frames(1);
            // Falling pose at nearly zero speed. The top of a normal jump looks like this briefly
            // too, so the longest unbroken run is what counts, and fewer than five frames in a row
            // are accepted.
            bool hanging = anim().get_bool("isJump") && std::fabs(vy()) < 0.01f;
            still_in_air = hanging ? still_in_air + 1 : 0;
            longest = std::max(longest, still_in_air);
        }
        EXPECT_LT(longest, 5) << "never held at rest in the falling pose";
        EXPECT_FALSE(anim().get_bool("isJump")) << "it ends on the ground";
        stick({0, 0});
    }
}

// The button stays pressed for all 12 frames, yet the speed is 20 on the first one alone and then
// drops from sample to sample. Twelve frames are 0.24 s, short enough for the hero to be still in
// the air at the end.
TEST_F(HeroJumpTest, AKeyboardJumpHasTakeOffSpeedOnItsFirstFrameOnly) {
    one_step_per_frame();
    // Held all along: the keyboard alone does not extend the jump.
    auto v = run(12, [&](int) { engine->input().set_logical_button("Jump", true); });
    EXPECT_EQ(leading_at_speed(v, 20), 1);
    for (size_t i = 1; i < v.size(); ++i)
        EXPECT_LT(v[i], v[i - 1]) << "ballistic from frame " << i;
    EXPECT_EQ(sound_->count("sfx_jump"), 1);
    EXPECT_TRUE(anim().get_bool("isJump"));
}

TEST_F(HeroJumpTest, AHeldOnScreenJumpKeepsTakeOffSpeedForItsJumpTime) {
    one_step_per_frame();
    // 0.2 / 0.02 gives 10 frames. It is rounded because the float division may land just below a
    // whole number, and it reads dt, so the frame length has to be set first.
    const int per_jump_time = static_cast<int>(std::lround(0.2f / engine->time().dt));
    struct Case {
        const char* what;
        int hold;  // frames
        int min_at_speed, max_at_speed;
    };
    const Case cases[] = {
        // The ground ray still reaches the ground for a frame or two after take-off.
        {"held through the whole jump time", 40, per_jump_time + 1, per_jump_time + 3},
        {"released early", 4, 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        one_step_per_frame();
        // Input goes in before the frame runs. With a release at 4, frames 0 to 3 have the button
        // down, which gives exactly four samples at 20; holding for 40 frames gives 11 to 13,
        // since the jump time ends the boost first.
        auto v = run(40, [&](int f) {
            if (f == 0) hero().btnJumpJoystick_down();
            if (f == c.hold) hero().btnJumpJoystick_up();
        });
        int n = leading_at_speed(v, 20);
        EXPECT_GE(n, c.min_at_speed);
        EXPECT_LE(n, c.max_at_speed);
        EXPECT_LT(v[static_cast<size_t>(n)], 20) << "falls freely afterwards";
    }
}

TEST_F(HeroJumpTest, AHeldOnScreenButtonJumpsAgainOnLanding) {
    hero().btnJumpJoystick_down();
    auto v = run(240, [](int) {});
    int take_offs = 0;
    // A take-off from landing is a sample of exactly 20 right after a negative one, so a pause on
    // the ground in between would not count. The loop starts at 1, which leaves out the first
    // jump.
    for (size_t i = 1; i < v.size(); ++i)
        take_offs += v[i] == 20 && v[i - 1] < 0;
    EXPECT_GE(take_offs, 1) << "a second jump starts on the landing frame";
    EXPECT_GE(sound_->count("sfx_jump"), 2);
}

TEST_F(HeroJumpTest, TappedAndHeldJumpHeights) {
    // The feel the level design relies on: a tap clears about 2.5 tiles, a held jump about 6.
    struct Case {
        const char* what;
        int hold;
        float min_rise, max_rise;
    };
    // A tap is released before its second frame. Holding for 60 frames is one second, well past
    // the jump time of 0.2 s, so it gives the greatest height a single jump reaches.
    const Case cases[] = {{"tap", 1, 2.0f, 3.0f}, {"held", 60, 5.5f, 7.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        float y0 = pos().y, top = y0;
        hero().btnJumpJoystick_down();
        for (int f = 0; f < 90; ++f) {
            if (f == c.hold) hero().btnJumpJoystick_up();
            frames(1);
            top = std::max(top, pos().y);
        }
        EXPECT_GE(top - y0, c.min_rise);
        EXPECT_LE(top - y0, c.max_rise);
    }
}

// --- Stomping

class HeroStompTest : public HeroTest {
  protected:
    // The score popup is made from this template. It needs a child with a Text, because popups()
    // reads the number from that child.
    void SetUp() override {
        HeroTest::SetUp();
        GameObject& label = scene().create_prototype("pointMusuhInjak");
        GameObject& text = scene().create_prototype(frame::obj::txtPointEnemy, &label);
        text.add_component<Text>();
        hero().pointMusuhInjak = TemplateRef{label.ref()};
    }
    // The hero held just above an enemy 1 x 1 centred at (10, 5): its feet touch the enemy's top.
    void over_enemy() { place({10, 5.5f + kStand}); }
    // Also checks the position of each popup it finds, so a test that calls this covers where the
    // scores appear as well as what they say.
    std::vector<std::string> popups() {
        std::vector<std::string> out;
        for (GameObject* o : scene().all_objects()) {
            if (o->name() == "pointMusuhInjak") {
                EXPECT_EQ(Vec2(o->transform().position()), Vec2(10, 5)) << "over the enemy";
                out.push_back(o->find_child(frame::obj::txtPointEnemy)->get_component<Text>()->text());
            }
        }
        return out;
    }
};

TEST_F(HeroStompTest, ChainScoresRiseSeparatedByTheCoolDown) {
    GameObject& enemy = dummy("enemy", {10, 5}, {1, 1}, "musuh", "musuh");
    std::vector<int> stomp_frames;
    // The hero is put back on the enemy before each frame, which cancels the bounce and leaves the
    // cool-down as the sole limit. Stomps come at frames 0, 10, 20 and 30; the next would be at
    // 40, after the loop of 35.
    for (int f = 0; f < 35; ++f) {
        over_enemy();
        size_t before = hud_->ints("update_skor").size();
        frames(1);
        if (hud_->ints("update_skor").size() != before) {
            stomp_frames.push_back(f);
            EXPECT_EQ(body().velocity(), Vec2(0, 34)) << "the bounce";
        }
    }
    EXPECT_EQ(hud_->ints("update_skor"), (std::vector<int>{100, 200, 300, 400}));
    EXPECT_EQ(stomp_frames, (std::vector<int>{0, 10, 20, 30}));
    EXPECT_EQ(inbox(enemy).count("kena_injak"), 4);
    EXPECT_EQ(sound_->count("sfx_musuhKenaInjak"), 4);
    EXPECT_EQ(popups(), (std::vector<std::string>{"100", "200", "300", "400"}));
}

TEST_F(HeroStompTest, LandingRestartsTheChain) {
    dummy("enemy", {10, 5}, {1, 1}, "musuh", "musuh");
    over_enemy();
    frames(1);
    place({0, kStand});  // touches ground during the cool-down
    // Twelve frames outlast the cool-down of ten, so the second stomp is allowed. The ground ray
    // has set pointInjak back to 0 meanwhile, so it scores 100 again and not 200.
    frames(12);
    over_enemy();
    frames(1);
    EXPECT_EQ(hud_->ints("update_skor"), (std::vector<int>{100, 100}));
}

TEST_F(HeroStompTest, OnlyEnemiesAreStomped) {
    // Tag and layer both have to match: an enemy tag on the ground layer is ignored, and so is a
    // ground tag on the enemy layer.
    struct Case {
        const char* tag;
        const char* layer;
        int stomps;
    };
    const Case cases[] = {{"musuh", "musuh", 1},
                          {"musuh_kuat", "musuhFix", 1},
                          {"musuh_kuat", "trap", 1},  // the rolling stone
                          {"ground", "musuh", 0},
                          {"musuh", "ground", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " on " + c.layer);
        SetUp();
        GameObject& e = dummy("enemy", {10, 5}, {1, 1}, c.tag, c.layer);
        over_enemy();
        frames(1);
        EXPECT_EQ(inbox(e).count("kena_injak"), c.stomps);
        EXPECT_EQ(hud_->ints("update_skor").size(), static_cast<size_t>(c.stomps));
    }
}

// The ray runs left to right under the feet; something nearer on it than the enemy hides the
// enemy, unless it is a hazard on "trap" that is no enemy (a spike ball, a drill ...).
TEST_F(HeroStompTest, OnlyTrapHazardsInFrontOfAnEnemyAreLookedThrough) {
    struct Case {
        const char* tag;
        const char* layer;
        int stomps;
    };
    const Case cases[] = {{"Untagged", "trap", 1},
                          {"ground", "trap", 1},
                          {"Untagged", "musuh", 0},
                          {"musuh_air", "musuhFix", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " on " + c.layer);
        SetUp();
        // The near thing under the hero's left foot, the enemy under its right one.
        dummy("in_front", {9.6f, 5}, {0.2f, 1}, c.tag, c.layer);
        // The near thing spans x = 9.5 to 9.7 and the enemy 10.0 to 10.4, both with their top at
        // 5.5. A ray from the left therefore meets the near thing first, and the enemy is reached
        // only if that is skipped.
        GameObject& e = dummy("enemy", {10.2f, 5}, {0.4f, 1}, "musuh", "musuh");
        over_enemy();
        frames(1);
        EXPECT_EQ(inbox(e).count("kena_injak"), c.stomps);
    }
}

TEST_F(HeroStompTest, TheStompRaySpansTheFeetWhateverTheFacing) {
    struct Case {
        float enemy_x;  // relative to the hero
        bool left;
        int stomps;
    };
    // The enemy's near edge is half a unit closer than its centre: at 0.9 it is 0.4 from the hero,
    // within the ray, and at 1.1 it is 0.6, beyond it. The row at -0.9 facing left guards against
    // a ray that flips with the hero.
    const Case cases[] = {
        {-0.9f, false, 1}, {-0.9f, true, 1}, {0.9f, false, 1}, {1.1f, false, 0}, {-1.1f, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.enemy_x);
        SetUp();
        // An enemy 1 wide: its near edge reaches x + enemy_x -+ 0.5.
        GameObject& e = dummy("enemy", {10 + c.enemy_x, 5}, {1, 1}, "musuh", "musuh");
        if (c.left) face_left();
        // Comes after face_left(), so the hero stands exactly at x = 10 whatever turning did to
        // its position.
        over_enemy();
        frames(1);
        EXPECT_EQ(inbox(e).count("kena_injak"), c.stomps);
    }
}

// --- Sliding

class HeroSlideTest : public HeroTest {
  protected:
    void SetUp() override {
        HeroTest::SetUp();
        // A 30 degree slope rising to the right, and a 10 degree one, far from the flat ground.
        box("steep", {60, 0}, {12, 1}, "ground", "ground", 30);
        box("gentle", {100, 0}, {30, 1}, "ground", "ground", 10);
    }
    // Just above the slope's surface, where the ground ray reaches it.
    void on_slope(float cx, float angle) {
        // Moves half the box's thickness along the slope's normal to reach the surface. For the
        // steep slope that is (60 - 0.25, 0.43), and the hero goes 0.6 above it, within the ray's
        // reach of one unit.
        float a = angle * kDeg2Rad;
        Vec2 top{cx - 0.5f * std::sin(a), 0.5f * std::cos(a)};
        place({top.x, top.y + 0.6f});
    }
    void on_steep() { on_slope(60, 30); }
    // The counterpart of normal_physics(), but not its plain opposite: with half of the switch
    // done both are false. Tests therefore assert the one they expect to be true.
    bool sliding_physics() {
        return !hero().colBigFriction->enabled() && hero().colLowFriction->enabled() && body().mass() == 2000;
    }
    bool normal_physics() {
        return hero().colBigFriction->enabled() && !hero().colLowFriction->enabled() && body().mass() == 50;
    }
    // Down is held for a single frame. From then on the slide lives on the request kept in
    // heroSliding, so tests can go on without input.
    void start_slide() {
        on_steep();
        stick({0, -1});
        frames(1);
        stick({0, 0});
    }
};

TEST_F(HeroSlideTest, DownOnFlatGroundOnlyAsksForASlideThatLapses) {
    stick({0, -1});
    frames(1);
    stick({0, 0});
    EXPECT_TRUE(hero().heroSliding);
    EXPECT_EQ(hero().statSlide, 0);
    EXPECT_FALSE(anim().get_bool("isSlide"));
    EXPECT_TRUE(normal_physics());
    // The checks bracket the limit: after 9 frames in all the request still stands, and after 11
    // it is gone.
    frames(8);
    EXPECT_TRUE(hero().heroSliding);
    frames(2);
    EXPECT_FALSE(hero().heroSliding) << "lapses after 10 frames on flat ground";
}

TEST_F(HeroSlideTest, DownOnASteepSlopeSlidesDownItOnTheLowFrictionBody) {
    start_slide();
    EXPECT_EQ(hero().statSlide, -1);
    EXPECT_TRUE(anim().get_bool("isSlide"));
    EXPECT_TRUE(sliding_physics());
    EXPECT_FLOAT_EQ(facing(), 180) << "turned down the slope";
    float x0 = pos().x;
    frames(20);
    EXPECT_LT(pos().x, x0 - 0.5f) << "gravity carries it down";
    EXPECT_EQ(sound_->count("sfx_sliding"), 1) << "once per slide";
}

TEST_F(HeroSlideTest, ARequestOnFlatGroundCarriesOntoASteepSlope) {
    stick({0, -1});
    frames(1);
    // The request is four frames old when the hero reaches the slope, under the limit of ten, so
    // it is still there to start the slide.
    stick({0, 0});
    frames(3);
    on_steep();
    frames(1);
    EXPECT_TRUE(anim().get_bool("isSlide"));
    EXPECT_TRUE(sliding_physics());
}

TEST_F(HeroSlideTest, SteeringEndsASlideAtOnce) {
    start_slide();
    stick({0.2f, 0});
    frames(1);
    EXPECT_FALSE(anim().get_bool("isSlide"));
    EXPECT_FALSE(hero().heroSliding);
    EXPECT_TRUE(normal_physics());
    stick({0, 0});
    frames(3);
    EXPECT_FALSE(anim().get_bool("isSlide")) << "still on the slope, but nobody asks for a slide";
}

TEST_F(HeroSlideTest, GentleGroundKeepsASlideAndFlatGroundEndsItAfterTenFrames) {
    start_slide();
    on_slope(100, 10);
    // Twenty frames are twice the limit for flat ground. If they counted, the slide would already
    // be over here, and the nine frames below would not pass either.
    frames(20);
    EXPECT_TRUE(anim().get_bool("isSlide")) << "between 5 and 20 degrees nothing changes";
    EXPECT_TRUE(sliding_physics());

    place({0, kStand});
    frames(9);
    EXPECT_TRUE(anim().get_bool("isSlide"));
    frames(1);
    EXPECT_FALSE(anim().get_bool("isSlide"));
    EXPECT_TRUE(normal_physics());
}

TEST_F(HeroSlideTest, SlidingKillsOrdinaryEnemiesOnly) {
    struct Case {
        const char* tag;
        int killed;
    };
    for (const Case& c : {Case{"musuh", 1}, Case{"musuh_kuat", 0}}) {
        SCOPED_TRACE(c.tag);
        SetUp();
        anim().set_bool("isSlide", true);
        // Just overlapping the hero's side, standing on the ground.
        GameObject& e = dummy("enemy", {kHeroHalfWidth + 0.5f - 0.02f, 0.5f}, {1, 1}, c.tag, "musuh");
        frames(2);
        EXPECT_EQ(inbox(e).count("mati_mental"), c.killed);
        EXPECT_EQ(inbox(e).count("kena_injak"), 0);
        EXPECT_EQ(sound_->count("sfx_musuhKenaInjak"), c.killed);
    }
}

// statSlide is read from the ground, while the slide itself needs heroSliding as well. Standing on
// a steep slope therefore leaves friction and mass as they were.
TEST_F(HeroSlideTest, NoSlideWithoutASlideRequest) {
    on_steep();
    frames(3);
    EXPECT_EQ(hero().statSlide, -1) << "the slope is known";
    EXPECT_FALSE(anim().get_bool("isSlide"));
    EXPECT_TRUE(normal_physics());
}

// --- Gates, messages and buttons

TEST_F(HeroTest, ADeadHeroSpinsAndReadsNoInput) {
    hero().statMati = true;
    float x0 = pos().x;
    stick({1, 0});
    frames(3);
    EXPECT_NEAR(pos().x, x0, 1e-4f);
    // The spin is clockwise, so three frames give -60 degrees, which reads back as 300.
    EXPECT_NEAR(hero_obj().transform().euler_angles().z, 300, 0.01f) << "20 degrees per frame";
    EXPECT_FALSE(anim().get_bool("isWalk"));
}

TEST_F(HeroTest, ACinematicHoldsTheControls) {
    engine->send(hero_, frame::msg::setAnimCinematic, true);
    EXPECT_TRUE(hero().isAnimCinmeatic);
    float x0 = pos().x;
    stick({1, 0});
    frames(3);
    EXPECT_NEAR(pos().x, x0, 1e-4f);
    engine->send(hero_, frame::msg::setAnimCinematic, false);
    frames(3);
    // Three frames of walking are 5 * 3 / 60 = 0.25 units. The stick was held all along, so
    // control returns without a new push.
    EXPECT_GT(pos().x, x0 + 0.2f);

    hero().levelFinished = true;
    x0 = pos().x;
    frames(3);
    EXPECT_NEAR(pos().x, x0, 1e-4f) << "a finished level holds them too";
}

TEST_F(HeroTest, AnimationSpeedAndDustMessages) {
    engine->send(hero_, frame::msg::setAnimSpeed, false);
    EXPECT_FLOAT_EQ(anim().speed(), 0);
    engine->send(hero_, frame::msg::setAnimSpeed, true);
    EXPECT_FLOAT_EQ(anim().speed(), 1);

    auto* dust = hero_obj().find_child("dust")->get_component<ParticleSystem>();
    auto* dust_jump = hero_obj().find_child("dustJump")->get_component<ParticleSystem>();
    dust->play();
    dust_jump->play();
    engine->send(hero_, frame::msg::forceStopDust, {});
    EXPECT_FALSE(dust->is_playing());
    EXPECT_FALSE(dust_jump->is_playing());

    engine->send(hero_, frame::msg::sentuh_tembok, {});  // handled, and changes nothing
    EXPECT_FLOAT_EQ(pos().x, 0);
}

TEST_F(HeroTest, OnScreenButtons) {
    Sc_hero& h = hero();
    // No frames run in this test, so the expected values come from the message handlers alone, and
    // the swim flag set below is not changed by an update.
    engine->send(hero_, frame::msg::btnJumpJoystick_down, {});
    EXPECT_EQ(h.statJumpButtonUpDown, 1);
    EXPECT_TRUE(h.statJumpButtonHold);
    EXPECT_EQ(sound_->count("sfx_swimUp"), 0);
    engine->send(hero_, frame::msg::btnJumpJoystick_up, {});
    EXPECT_EQ(h.statJumpButtonUpDown, 0);
    EXPECT_FALSE(h.statJumpButtonHold);

    anim().set_bool("isSwim", true);
    // Three frames of the delay are left, yet the press plays the stroke at once and starts the
    // delay over at 20.
    h.delaySFXswim = 3;
    engine->send(hero_, frame::msg::btnJumpJoystick_down, {});
    EXPECT_EQ(sound_->count("sfx_swimUp"), 1) << "a stroke sound at once in water";
    EXPECT_EQ(h.delaySFXswim, 20);

    engine->send(hero_, frame::msg::btnFireJoystick_down, {});
    EXPECT_TRUE(h.statFireButtonDown);
    engine->send(hero_, frame::msg::btnFireJoystick_up, {});
    EXPECT_FALSE(h.statFireButtonDown);
}

// The pose is set without a hit, so nothing else would end it. The countdown clears it on the 50th
// frame and is back at 50, ready for the next hit.
TEST_F(HeroTest, HitAnimationWatchdogClearsAStuckHitPose) {
    anim().set_bool("isHit", true);
    frames(49);
    EXPECT_TRUE(anim().get_bool("isHit"));
    frames(1);
    EXPECT_FALSE(anim().get_bool("isHit"));
    EXPECT_EQ(hero().delayForceIsHit, 50);
}

TEST_F(HeroTest, PlatformMaskAreasShowTheSpriteMask) {
    GameObject* mask = hero_obj().find_child(frame::obj::sprite_mask);
    // The area spans x = 8 to 12, so the hero is well inside at 10 and outside again at 0. The
    // second half checks that leaving hides the mask.
    box("mask_area", {10, 1}, {4, 4}, "platform_mask", "Default", 0, true);
    place({10, kStand});
    frames(2);
    EXPECT_TRUE(mask->active_self());
    place({0, kStand});
    frames(2);
    EXPECT_FALSE(mask->active_self());
}

}  // namespace
}  // namespace starhop::hero::test
