// The angry sun on the game's own templates: where it hangs, the timeline of a swoop (300 frames
// of following, the side it takes, the dive, the 100-frame sweep and the climb back), its sensors,
// a swoop that attacks switched off let finish, and its touch.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bosses/Sc_anggry_sun.h"
#include "bosses/Sc_sensor_angry_sun.h"
#include "enemies/enemy_fixture.h"
#include "frame/vocabulary.h"
#include "platform/anim/animator.h"
#include "platform/content/scene_loader.h"
#include "platform/engine.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "platform/scene.h"

namespace starhop::bosses::test {
namespace {

using namespace starhop::platform;
using enemies::test::Sc_enemy_test_listener;

// The view: a camera of size 5 at y = 2, so the top edge of the view is at y = 7.
constexpr float kCamY = 2;
constexpr float kTop = 7;
constexpr float kHeroY = 0.5f;

class AngrySun : public ::testing::Test {
  protected:
    void SetUp() override { start(1); }

    void start(uint64_t seed) {
        Sc_enemy_test_listener::register_once();
        EngineConfig cfg;
        cfg.content_root = STARHOP_SOURCE_CONTENT;
        cfg.keep_log_lines = true;
        cfg.seed = seed;
        engine = std::make_unique<Engine>(cfg);
        ASSERT_TRUE(engine->load_project().is_ok());
        ASSERT_TRUE(engine->store().open(":memory:").is_ok());
        GameObject& cam = scene().create_object(frame::obj::main_camera);
        cam.transform().set_position({0, kCamY, -10});
        auto* c = cam.add_component<Camera>();
        c->set_orthographic_size(5);
        c->set_main(true);
        scene().start_running(cam);
    }

    Scene& scene() { return engine->scene(); }

    GameObject* spawn(const std::string& name, Vec3 at) {
        LoadReport report;
        TemplateRef t = engine->loader().load_template(name, scene(), report);
        EXPECT_TRUE(report.ok()) << report.text();
        GameObject* proto = t.proto.get();
        if (!proto) return nullptr;
        return scene().instantiate(*proto, at, quat_identity());
    }

    // The hero: a body gravity leaves alone (the test places it) that records its hits.
    GameObject& make_hero(float x, float y = kHeroY) {
        GameObject& o = scene().create_object(frame::obj::hero);
        o.set_layer(engine->project().layer(frame::layer::hero));
        o.transform().set_position({x, y, 0});
        auto* b = o.add_component<RigidBody>();
        b->set_gravity_scale(0);
        b->set_freeze_rotation(true);
        o.add_component<CapsuleCollider>()->set_size({0.7f, 1});
        o.attach_component(ClassRegistry::instance().create("Sc_enemy_test_listener"));
        scene().start_running(o);
        hero = &o;
        return o;
    }
    // The game's sun, its rest x set as a level sets it.
    Sc_anggry_sun& make_sun(float x, float y = 0) {
        sun_obj = spawn("musuh_angry_sun", {x, y, 0});
        EXPECT_NE(sun_obj, nullptr);
        Sc_anggry_sun* s = sun_obj->get_component<Sc_anggry_sun>();
        s->posDefault = {x, y};
        return *s;
    }
    Sc_sensor_angry_sun& make_sensor(float x, bool follow, bool attack) {
        GameObject* o = spawn("sensor_angry_sun", {x, 5, 0});
        auto* s = o->get_component<Sc_sensor_angry_sun>();
        s->followActive = follow;
        s->attackActive = attack;
        return *s;
    }

    Sc_anggry_sun& sun() { return *sun_obj->get_component<Sc_anggry_sun>(); }
    Vec3 sun_at() { return sun_obj->transform().position(); }
    bool anim_attack() { return sun_obj->get_component<Animator>()->get_bool(frame::anim::isAttack); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->run_frame();
    }
    // Frames run until the sun's swoop step is `step` (at most `limit`); -1 if it never is.
    int frames_until_step(const std::string& step, int limit = 2000) {
        for (int n = 1; n <= limit; ++n) {
            engine->run_frame();
            if (sun().statSerang == step) return n;
        }
        return -1;
    }
    void follow_and_attack(bool attack = true) {
        engine->send(sun_obj, frame::msg::followActive, true);
        engine->send(sun_obj, frame::msg::attackActive, attack);
    }

    std::unique_ptr<Engine> engine;
    GameObject* hero = nullptr;
    GameObject* sun_obj = nullptr;
};

TEST_F(AngrySun, HangsAtTheTopOfTheViewAtItsRestXAndStaysThereUntilToldToFollow) {
    make_hero(0);
    make_sun(-6, -3);
    frames(1);
    EXPECT_FLOAT_EQ(sun_at().x, -6);
    EXPECT_NEAR(sun_at().y, kTop, 1e-4);
    EXPECT_NEAR(sun().posDefault.y, kTop, 1e-4);
    EXPECT_NEAR(sun().posTopCam, kTop, 1e-4);
    frames(200);
    EXPECT_FLOAT_EQ(sun_at().x, -6);
    EXPECT_FALSE(sun().isAttack);
    EXPECT_EQ(sun().delayAttack, 300);
}

TEST_F(AngrySun, FollowingWithoutAttacksGlidesAboveTheHeroAndNeverSwoops) {
    make_hero(8);
    make_sun(0);
    frames(1);
    follow_and_attack(false);
    frames(1);
    // Each frame it covers 2 x dt of the way: a thirtieth.
    EXPECT_NEAR(sun_at().x, 8.0f / 30, 1e-3);
    frames(600);
    EXPECT_NEAR(sun_at().x, 8, 1e-3);
    EXPECT_NEAR(sun_at().y, kTop, 1e-3);
    EXPECT_FALSE(sun().isAttack);
    EXPECT_EQ(sun().delayAttack, 300);
}

// One whole swoop, for draws of either side.
TEST_F(AngrySun, ASwoopTakesPositionBesideTheHeroDivesSweepsOneHundredFramesAndClimbsBack) {
    bool seen_left = false, seen_right = false;
    for (uint64_t seed : {1, 2, 3, 4, 5, 6, 7, 8}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        start(seed);
        make_hero(0);
        make_sun(0);
        frames(1);
        follow_and_attack();

        // The first swoop starts 300 frames after the sun starts following.
        frames(299);
        EXPECT_FALSE(sun().isAttack);
        frames(1);
        EXPECT_TRUE(sun().isAttack);
        EXPECT_TRUE(anim_attack());
        EXPECT_EQ(sun().statSerang, "randomArah");

        // It takes position 10 to the side it drew, along the top of the view at 10 per second,
        // and dives once 9 away: after 54 frames from above the hero (a frame more when the sum
        // of the steps falls a hair short of 9).
        frames(1);
        ASSERT_EQ(sun().statSerang, "siap");
        bool left = sun().siapKiri;
        (left ? seen_left : seen_right) = true;
        float side = left ? -1.0f : 1.0f;
        int siap = frames_until_step("serang");
        EXPECT_GE(siap, 54);
        EXPECT_LE(siap, 55);
        float dive_from = sun_at().x;
        EXPECT_GE(side * dive_from, 9 - 1e-4);
        EXPECT_LT(side * dive_from, 9 + 10.0f / 60 + 1e-4);
        EXPECT_NEAR(sun_at().y, kTop, 1e-3);

        // The dive drops 10 per second to within 0.3 of the hero's height: 6.2 of 6.5 in 38 frames,
        // closing in at 8 per second meanwhile.
        EXPECT_EQ(frames_until_step("kejar"), 38);
        EXPECT_NEAR(sun_at().y, kTop - 38 * 10.0f / 60, 1e-3);
        EXPECT_NEAR(sun_at().x, dive_from - side * 38 * 8.0f / 60, 1e-3);
        float sweep_from = sun_at().x;

        // The sweep: 100 frames at 10 per second to the far side, 16.7 units.
        EXPECT_EQ(frames_until_step("balik"), 100);
        EXPECT_NEAR(sun_at().x - sweep_from, -side * 1000.0f / 60, 1e-2);
        EXPECT_EQ(sun().limitKejar, 100);

        // Back up to its rest height; then it follows again and counts 300 frames anew.
        EXPECT_GT(frames_until_step("randomArah"), 0);
        EXPECT_LE(std::fabs(sun_at().y - kTop), 0.5f);
        EXPECT_FALSE(sun().isAttack);
        EXPECT_FALSE(anim_attack());
        EXPECT_EQ(sun().delayAttack, 300);
        frames(299);
        EXPECT_FALSE(sun().isAttack);
        frames(1);
        EXPECT_TRUE(sun().isAttack);
    }
    EXPECT_TRUE(seen_left && seen_right) << "the draws should cover both sides";
}

TEST_F(AngrySun, SensorsItPassesThroughSwitchItsFollowingAndAttacks) {
    make_hero(20);
    make_sensor(0, true, true);
    make_sensor(8, false, false);
    make_sun(0);
    frames(2);
    // It starts inside the first sensor: following, attacks on.
    EXPECT_TRUE(sun().timeToFollow);
    EXPECT_TRUE(sun().timeToAttack);
    frames(60);
    // On its way to the hero it meets the second (its 1-wide box at x = 8 and the sun's radius of
    // 1 touch from x = 6.5) and stops there, hanging.
    EXPECT_FALSE(sun().timeToFollow);
    EXPECT_FALSE(sun().timeToAttack);
    float x = sun_at().x;
    EXPECT_GT(x, 6.5f);
    EXPECT_LT(x, 7.2f);
    frames(400);
    EXPECT_FLOAT_EQ(sun_at().x, x);
    EXPECT_FALSE(sun().isAttack);
}

TEST_F(AngrySun, ASwoopUnderWayRunsToItsEndWhenAttacksAreSwitchedOff) {
    make_hero(0);
    make_sun(0);
    frames(1);
    follow_and_attack();
    frames(302);
    ASSERT_EQ(sun().statSerang, "siap");
    engine->send(sun_obj, frame::msg::attackActive, false);
    EXPECT_GT(frames_until_step("kejar"), 0);
    EXPECT_GT(frames_until_step("randomArah"), 0);
    EXPECT_FALSE(sun().isAttack);
    // Following goes on, but no more swoops.
    frames(400);
    EXPECT_FALSE(sun().isAttack);
    EXPECT_EQ(sun().delayAttack, 300);
}

TEST_F(AngrySun, ASwoopDueWhileAttacksAreOffWaitsBeforeTakingPosition) {
    make_hero(0);
    make_sun(0);
    frames(1);
    follow_and_attack();
    frames(300);
    ASSERT_TRUE(sun().isAttack);
    engine->send(sun_obj, frame::msg::attackActive, false);
    Vec3 at = sun_at();
    frames(120);
    EXPECT_EQ(sun().statSerang, "randomArah");
    EXPECT_EQ(sun_at(), at);
    engine->send(sun_obj, frame::msg::attackActive, true);
    frames(1);
    EXPECT_EQ(sun().statSerang, "siap");
}

TEST_F(AngrySun, TouchingItCostsTheHeroOnePointEachTimeHeComesIn) {
    make_hero(0, kTop - 0.4f);
    make_sun(0);
    frames(3);
    auto* heard = hero->get_component<Sc_enemy_test_listener>();
    EXPECT_EQ(heard->count("hero_get_hit(1)"), 1);
    hero->transform().set_position({5, kHeroY, 0});
    frames(3);
    hero->transform().set_position({0, kTop - 0.4f, 0});
    frames(3);
    EXPECT_EQ(heard->count("hero_get_hit(1)"), 2);
}

}  // namespace
}  // namespace starhop::bosses::test
