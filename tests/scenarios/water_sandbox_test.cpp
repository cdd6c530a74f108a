// The water sandbox played as a player would, headless.
//
// In process (so a test can reach into the level): off the start pier into the sea, a dive past the
// water checkpoint on its rock, the piranha that comes for the hero shot with three star bullets,
// strokes up beside island A and the leap out onto it. Then a death under water and the restart at
// the water checkpoint, swimming, and out again.
//
// Through the game binary and its dump: the same dive and the leap out, and every piece of the
// level in its place after a while in the sea.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "enemies/Sc_enemy_piranha.h"
#include "frame/keys.h"
#include "frame/vocabulary.h"
#include "hero/Sc_hero.h"
#include "level/Sc_water_maker.h"
#include "platform/anim/animator.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/physics/buoyancy_area.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/sprite_renderer.h"
#include "platform/store.h"
#include "platform/ui/ui.h"
#include "support/engine_fixture.h"
#include "support/headless.h"

namespace starhop::test {
namespace {

using namespace starhop::platform;
namespace m = starhop::frame::msg;
namespace key = starhop::frame::key;
namespace anim_p = starhop::frame::anim;

// Where the level puts things (content/levels/sandbox_water.tmj).
const Vec2 kWaterCheckpoint{12.5f, 4.5f};
constexpr float kWaterTop = 8;
constexpr float kIslandLeft = 22, kIslandRight = 28, kIslandTop = 9;
constexpr float kPiranhaStart = 18;

class WaterSandboxTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine = make_game_engine();
        ASSERT_TRUE(engine);
        engine->store().set_int(key::life_hero, 3);
        engine->store().set_int(key::world_active, 2);
        Status s = engine->load_scene_now("sandbox_water");
        ASSERT_TRUE(s.is_ok()) << s.message();
        hero_ref = engine->scene().find(frame::obj::hero)->ref();
        water_ref = engine->scene().find(frame::obj::water_group)->ref();
        piranha_ref = engine->scene().find("piranha")->ref();
        frames(1);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->run_frame();
    }
    template <class F>
    bool run_until(F done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            frames(1);
        }
        return done();
    }
    // Taps Space (the jump) every `gap` frames until `done`, at most `limit` frames.
    template <class F>
    bool stroke_until(F done, int gap, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (!hero_ref) return false;  // the level was left
            if (done()) return true;
            engine->input().set_key(Key::Space, i % gap == 0);
            frames(1);
        }
        engine->input().set_key(Key::Space, false);
        return done();
    }

    hero::Sc_hero& hero() { return *hero_ref->get_component<hero::Sc_hero>(); }
    Vec3 pos() { return hero_ref->transform().position(); }
    bool swimming() { return hero_ref->get_component<Animator>()->get_bool(anim_p::isSwim); }
    bool jumping() { return hero_ref->get_component<Animator>()->get_bool(anim_p::isJump); }
    level::Sc_water_maker& water() { return *water_ref->get_component<level::Sc_water_maker>(); }
    enemies::Sc_enemy_piranha& piranha() { return *piranha_ref->get_component<enemies::Sc_enemy_piranha>(); }
    float piranha_alpha() { return piranha_ref->get_component<SpriteRenderer>()->material_color().a; }
    bool piranha_dead() { return piranha_ref->get_component<Animator>()->get_bool(anim_p::isDie); }
    void stick(float x, float y) { engine->input().set_script_stick({x, y}); }

    // The shark and the flying fish keep near the hero wherever it is, so a route through the other
    // pieces goes without them (their own test below, and tests/enemies, have them).
    void calm_sea() {
        for (const char* name : {"shark", "flying_fish"})
            engine->scene().find(name)->set_active(false);
    }

    // Off the pier, down past the checkpoint and on towards the piranha.
    void dive_past_the_checkpoint() {
        stick(1, 0);
        ASSERT_TRUE(run_until([&] { return swimming(); }, 200)) << "walks off the pier into the sea";
        EXPECT_GT(pos().y, 1);
        EXPECT_LT(pos().y, kWaterTop + 0.5f) << "the body has reached the water";
        stick(1, -1);
        ASSERT_TRUE(run_until([&] { return hero().posLastCheckPoint == kWaterCheckpoint; }, 200))
            << "touches the water checkpoint on its rock";
        EXPECT_TRUE(hero().statCheckpointInWater);
        stick(1, 0);
    }

    std::unique_ptr<Engine> engine;
    ObjRef hero_ref;
    ObjRef water_ref;
    ObjRef piranha_ref;
};

TEST_F(WaterSandboxTest, DivesShootsThePiranhaThreeTimesAndLeapsOutOntoTheIsland) {
    calm_sea();
    dive_past_the_checkpoint();
    ASSERT_TRUE(run_until([&] { return piranha().statKejarHero; }, 200)) << "its eye sees the hero";

    // Three star bullets: X presses the on-screen star button; the magazine holds three.
    auto shoot = [&] {
        engine->input().set_key(Key::X, true);
        frames(1);
        engine->input().set_key(Key::X, false);
    };
    shoot();
    ASSERT_TRUE(run_until([&] { return piranha().darahPiranha == 2; }, 60)) << "the first bullet hits";
    EXPECT_EQ(piranha_alpha(), 0.7f);
    frames(20);
    EXPECT_EQ(piranha_alpha(), 1);
    shoot();
    ASSERT_TRUE(run_until([&] { return piranha().darahPiranha == 1; }, 60));
    EXPECT_FALSE(piranha_dead());
    frames(10);
    shoot();
    ASSERT_TRUE(run_until([&] { return piranha_dead(); }, 60)) << "the third one kills it";
    EXPECT_EQ(piranha_alpha(), 0.4f);
    frames(61);
    EXPECT_FALSE(piranha_ref->get_component<SpriteRenderer>()->enabled()) << "hidden a second later";

    ASSERT_TRUE(run_until([&] { return pos().x > kPiranhaStart + 1; }, 200)) << "swims on past it";
    // Up along island A's side: strokes lift it, and the press at the top leaps out.
    stick(0.4f, 0);
    ASSERT_TRUE(stroke_until([&] { return !water().isHeroInWater; }, 12, 900)) << "out of the water";
    stick(1, 0);
    ASSERT_TRUE(run_until(
        [&] { return !jumping() && !swimming() && pos().x > kIslandLeft && pos().y > kIslandTop; }, 200))
        << "lands on the island at " << pos().x << ", " << pos().y;
    stick(0, 0);
    frames(20);
    EXPECT_NEAR(pos().y, kIslandTop + 0.5f, 0.05f) << "standing on it";
    EXPECT_LT(pos().x, kIslandRight);
    EXPECT_GT(hero().darahHero, 0);
    EXPECT_EQ(hero_ref->get_component<RigidBody>()->mass(), 50);
}

TEST_F(WaterSandboxTest, ADeathUnderWaterRestartsAtTheWaterCheckpointSwimming) {
    calm_sea();
    dive_past_the_checkpoint();
    frames(10);
    const int lives = engine->store().get_int(key::life_hero);
    // Bitten to death, say.
    ASSERT_TRUE(
        run_until([&] { return hero_ref->get_component<SpriteRenderer>()->material_color().a == 1; }, 200));
    engine->send(hero_ref.get(), m::hero_get_hit, hero().darahHero);
    ASSERT_TRUE(hero().statMati);
    frames(30);
    EXPECT_FALSE(water().isHeroInWater) << "the dead hero drops out of the water";
    EXPECT_EQ(engine->store().get_int(key::life_hero), lives - 1);
    Canvas* dialog = engine->scene().find(frame::obj::Cvs_rewardads)->get_component<Canvas>();
    EXPECT_TRUE(dialog->enabled());

    // The rewarded ad watched to the end: the dialog is gone and the hero told to restart.
    dialog->set_enabled(false);
    engine->send(hero_ref.get(), m::restart_from_checkpoint, {});
    EXPECT_EQ(Vec2(pos().x, pos().y), kWaterCheckpoint);
    EXPECT_TRUE(swimming());
    EXPECT_EQ(hero_ref->get_component<RigidBody>()->mass(), 0.1f);
    EXPECT_TRUE(water().statMulaiDariBawahAir);
    EXPECT_TRUE(water().isHeroInWater);
    const float under = kWaterCheckpoint.y - water_ref->transform().position().y;
    EXPECT_FLOAT_EQ(water().waterSurface, under) << "the water holds the hero where it restarts";
    EXPECT_FLOAT_EQ(water_ref->get_component<BuoyancyArea>()->surface_level(), under);

    frames(30);
    EXPECT_TRUE(swimming());
    EXPECT_TRUE(water().pertamaXinWater) << "the entry after the restart keeps the water's target";
    EXPECT_NEAR(pos().y, kWaterCheckpoint.y, 1.0f) << "floats where it restarted";

    // And it plays on: the piranha shot, up and out beside the island.
    for (int i = 0; i < 3; ++i)
        engine->send(piranha_ref.get(), m::mati_mental, {});
    stick(1, 0);
    ASSERT_TRUE(run_until([&] { return pos().x > kPiranhaStart + 1; }, 400));
    stick(0.4f, 0);
    EXPECT_TRUE(stroke_until([&] { return !water().isHeroInWater; }, 12, 900));
    EXPECT_FALSE(hero().statMati);
}

TEST_F(WaterSandboxTest, TheSharkComesForASwimmingHeroAndThreeShotsKillIt) {
    ObjRef shark = engine->scene().find("shark")->ref();
    engine->scene().find("flying_fish")->set_active(false);
    frames(1);
    EXPECT_LT(std::abs(shark->transform().position().x - pos().x), 30.01f) << "it keeps near the hero";
    stick(1, 0);
    ASSERT_TRUE(run_until([&] { return swimming(); }, 200));
    stick(0, 0);
    const int health = hero().darahHero;
    ASSERT_TRUE(run_until([&] { return shark->get_component<Animator>()->get_bool("isAttack"); }, 300))
        << "it attacks the swimming hero";
    EXPECT_TRUE(run_until([&] { return hero().darahHero < health; }, 300)) << "and bites";
    for (int i = 0; i < 3; ++i)
        engine->send(shark.get(), m::mati_mental, {});
    EXPECT_TRUE(shark->get_component<Animator>()->get_bool(anim_p::isDie));
    frames(3 * 60 - 1);
    EXPECT_TRUE(shark->get_component<Animator>()->get_bool(anim_p::isDie));
    // Hidden 3 s later, and since its start (far to the right) is far from the hero, back at once.
    frames(2);
    EXPECT_FALSE(shark->get_component<Animator>()->get_bool(anim_p::isDie));
    int revived = 0;
    for (const auto& l : engine->log().lines())
        revived += l == "hidupkan SHARK";
    EXPECT_EQ(revived, 1);
}

// --- Through the game binary

constexpr const char* kArgs = "--scene sandbox_water --set sound=1 --set life_hero=3";
// Off the pier and a dive, before the sea's hunters have had their chance.
constexpr const char* kDive = R"(
0    press right
70   release right     # off the pier: into the sea
70   stick 1 -1        # dive
)";

TEST(WaterSandboxRun, TheDumpShowsTheDiveAndEveryPiece) {
    ScratchDir dir("water_sandbox");
    SceneRun run = play_scene(kArgs, kDive, {60, 130}, dir);
    ASSERT_EQ(run.result.exit_code, 0) << run.result.output;
    const auto& before = dumped_object(run.at(60), "hero");
    EXPECT_FALSE(before["anim"]["isSwim"].get<bool>());
    EXPECT_EQ(before["body"]["mass"].get<float>(), 50);
    const auto& d = run.at(130);
    const auto& dived = dumped_object(d, "hero");
    EXPECT_TRUE(dived["anim"]["isSwim"].get<bool>());
    EXPECT_EQ(dived["body"]["mass"].get<float>(), 0.1f);
    EXPECT_LT(dived["position"][1].get<float>(), 6) << "well under the surface";
    EXPECT_LT(dived["anim"]["renangbawah"].get<float>(), -0.4f) << "diving";
    EXPECT_TRUE(dived["behaviours"]["Sc_hero"]["isRenangBawah"].get<bool>());
    int splashes = 0;
    for (const auto& s : d["sounds"])
        splashes += s["clip"] == "splash";
    EXPECT_EQ(splashes, 1) << "the splash going in";

    for (const char* name : {"water_group", "checkpoint_air", "piranha", "crate_1", "crate_2", "crate_3",
                             "mine_1", "mine_2", "mine_floor", "fish", "jumping_fish", "shark", "flying_fish",
                             "batas_pasang", "waterfall", "waterswim0", "waterswim06"})
        EXPECT_TRUE(dumped_object(d, name).contains("position")) << name;
    EXPECT_EQ(dumped_object(d, "water_group")["behaviours"]["Sc_water_maker"]["isHeroInWater"], true);
}

}  // namespace
}  // namespace starhop::test
