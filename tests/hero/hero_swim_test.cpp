// The hero's swimming, on the game's own hero and water templates: going in and out of the water,
// the leap out only from the surface (frame by frame), dive splashes, and the spacing of the stroke
// sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "frame/vocabulary.h"
#include "hero/Sc_hero.h"
#include "hero/hero_fixture.h"
#include "level/Sc_water_maker.h"
#include "platform/content/scene_loader.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/physics/buoyancy_area.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/ui/ui.h"
#include "support/engine_fixture.h"

namespace starhop::hero::test {
namespace {

using namespace starhop::platform;
namespace m = starhop::frame::msg;
namespace anim_p = starhop::frame::anim;

// A pool on a floor at y = 0: 30 columns of the water template from x = -5, its surface row centred
// on y = 5.5, so its top is at 6, its resting surface at 5.5 and its bottom on the floor.
class HeroSwimTest : public ::testing::Test {
  protected:
    static constexpr float kWaterX = -4.5f;
    static constexpr float kWaterY = 5.5f;

    void SetUp() override {
        Sc_hero_test_listener::register_once();
        engine = starhop::test::make_game_engine();
        ASSERT_TRUE(engine);
        engine->app().set_platform(Platform::Android);
    }

    GameObject* instance(const std::string& name, Vec3 at) {
        LoadReport report;
        TemplateRef t = engine->loader().load_template(name, engine->scene(), report);
        EXPECT_TRUE(report.ok()) << report.text();
        GameObject* proto = t.proto.get();
        return proto ? engine->scene().instantiate(*proto, at, quat_identity()) : nullptr;
    }

    // The pool, the listeners the hero talks to, and the hero at `hero_at`.
    void build(Vec2 hero_at) {
        GameObject& floor = engine->scene().create_object("floor");
        floor.set_tag(frame::tag::ground);
        floor.set_layer(engine->project().layer("ground"));
        floor.transform().set_position({10, -0.5f, 0});
        floor.add_component<BoxCollider>()->set_size({80, 1});
        engine->scene().start_running(floor);
        for (const char* name : {frame::obj::sound_manager, frame::obj::cvs_ui}) {
            GameObject& o = engine->scene().create_object(name);
            o.attach_component(ClassRegistry::instance().create("Sc_hero_test_listener"));
            engine->scene().start_running(o);
            if (std::string(name) == frame::obj::cvs_ui) {
                GameObject& j = engine->scene().create_object("joystick", &o);
                j.add_component<Joystick>();
                engine->scene().start_running(j);
            }
        }
        GameObject* water = instance("water_group", {kWaterX, kWaterY, 0});
        ASSERT_NE(water, nullptr);
        auto* w = water->get_component<level::Sc_water_maker>();
        w->banyakAir = 30;
        w->kedalamanAir = 5;
        water_ = water->ref();
        GameObject* h = instance("hero", {hero_at.x, hero_at.y, -1});
        ASSERT_NE(h, nullptr);
        hero_ = h->ref();
    }
    void rebuild(Vec2 hero_at) {
        engine->scene().clear();
        build(hero_at);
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

    Sc_hero& hero() { return *hero_->get_component<Sc_hero>(); }
    GameObject& hero_obj() { return *hero_.get(); }
    RigidBody& body() { return *hero_->get_component<RigidBody>(); }
    Animator& anim() { return *hero_->get_component<Animator>(); }
    bool swimming() { return anim().get_bool(anim_p::isSwim); }
    level::Sc_water_maker& water() { return *water_->get_component<level::Sc_water_maker>(); }
    BuoyancyArea& area() { return *water_->get_component<BuoyancyArea>(); }
    Sc_hero_test_listener& sounds() {
        return *engine->scene().find(frame::obj::sound_manager)->get_component<Sc_hero_test_listener>();
    }
    int copies(const std::string& name) {
        int n = 0;
        for (GameObject* o : engine->scene().all_objects())
            n += o->name() == name;
        return n;
    }
    // Copies of `name` that appeared since the last call.
    int new_copies(const std::string& name) {
        int n = 0;
        for (GameObject* o : engine->scene().all_objects()) {
            if (o->name() != name || std::find(seen_.begin(), seen_.end(), o->ref()) != seen_.end()) continue;
            seen_.push_back(o->ref());
            ++n;
        }
        return n;
    }
    void send(Name message, Arg arg = {}) { engine->send(&hero_obj(), message, arg); }
    void space(bool down) { engine->input().set_key(Key::Space, down); }

    std::unique_ptr<Engine> engine;
    ObjRef hero_;
    ObjRef water_;
    std::vector<ObjRef> seen_;
};

TEST_F(HeroSwimTest, InTheWaterTheHeroIsLightAndSwimsAndOutSidewaysItFalls) {
    build({5, 9});
    frames(1);
    EXPECT_EQ(body().mass(), 50);
    ASSERT_TRUE(run_until([&] { return swimming(); }, 120)) << "falls into the pool";
    EXPECT_EQ(body().mass(), 0.1f);
    EXPECT_EQ(sounds().count(m::sfx_cipratanAir.str()), 1);
    EXPECT_EQ(copies("fx_water_splash"), 1) << "the big splash";
    frames(60);
    EXPECT_EQ(copies("fx_water_splash"), 0) << "gone after a second";
    EXPECT_GT(hero_obj().transform().position().y, 3) << "the light hero floats";

    // Every physics step inside keeps it swimming.
    anim().set_bool(anim_p::isSwim, false);
    body().set_mass(50);
    frames(2);
    EXPECT_TRUE(swimming());
    EXPECT_EQ(body().mass(), 0.1f);

    // Out sideways, past the pool's end.
    hero_obj().transform().set_position({27, 5, -1});
    frames(2);
    EXPECT_FALSE(swimming());
    EXPECT_TRUE(anim().get_bool(anim_p::isJump)) << "the falling pose";
    EXPECT_EQ(body().mass(), 50);
}

struct LeapCase {
    const char* what;
    float surface;  // the water's surface before the press, against the resting surface
    bool space;     // Space pressed, else the on-screen jump held
    bool leaps;
};

TEST_F(HeroSwimTest, AJumpBelowTheSurfaceOnlyStrokesAndAtTheSurfaceItLeapsOutAtThirty) {
    const std::vector<LeapCase> cases = {
        {"deep", -3, true, false},
        {"just below the top", -0.01f, true, false},
        {"at the top", 0, true, true},
        {"lifted past the top", 1.5f, true, true},
        {"on-screen button held, deep", -3, false, false},
        {"on-screen button held, at the top", 0, false, true},
    };
    for (const LeapCase& c : cases) {
        rebuild({5, 5});
        ASSERT_TRUE(run_until([&] { return water().isHeroInWater && swimming(); }, 60)) << c.what;
        frames(10);
        sounds().clear();
        const float top = water().topWaterSurface;
        ASSERT_EQ(top, 0) << "half a unit under the top of a one-unit surface row";
        const float target = water().waterSurface;
        area().set_surface_level(top + c.surface);
        if (c.space)
            space(true);
        else
            send(m::btnJumpJoystick_down);
        frames(1);
        space(false);

        EXPECT_NEAR(water().waterSurface - target, 0.6f, 1e-4f) << c.what << ": the water strokes either way";
        if (c.leaps) {
            EXPECT_EQ(body().velocity(), Vec2(0, 30)) << c.what;
            EXPECT_FALSE(swimming()) << c.what;
            EXPECT_TRUE(anim().get_bool(anim_p::isJump)) << c.what;
            EXPECT_EQ(body().mass(), 50) << c.what;
            EXPECT_EQ(sounds().count(m::sfx_jump.str()), 1) << c.what;
            EXPECT_EQ(sounds().count(m::sfx_cipratanAir.str()), 1) << c.what;
            EXPECT_FALSE(hero().statJumpButtonHold) << c.what << ": a held button must be pressed again";
        } else {
            EXPECT_NE(body().velocity().y, 30) << c.what;
            EXPECT_TRUE(swimming()) << c.what;
            EXPECT_EQ(sounds().count(m::sfx_jump.str()), 0) << c.what;
        }
    }
}

TEST_F(HeroSwimTest, TheLeapTakesTheHeroOutOfTheWaterOntoTheBank) {
    build({5, 5});
    ASSERT_TRUE(run_until([&] { return swimming(); }, 60));
    // Strokes until the water lets it leap, as a player would tap.
    float highest = 0;
    bool out = false;
    for (int i = 0; i < 40 && !out; ++i) {
        space(true);
        frames(1);
        space(false);
        for (int k = 0; k < 14; ++k) {
            frames(1);
            if (!water().isHeroInWater) out = true;
        }
    }
    ASSERT_TRUE(out) << "strokes bring it to the top and a press there leaps out";
    for (int k = 0; k < 40; ++k) {
        frames(1);
        highest = std::max(highest, hero_obj().transform().position().y);
    }
    // Feet at least a unit and a half over the water's top at the height of the leap.
    EXPECT_GT(highest - 0.5f, 6 + 1.5f);
}

TEST_F(HeroSwimTest, OneDiveSplashPerDive) {
    build({5, 5});
    ASSERT_TRUE(run_until([&] { return swimming(); }, 60));
    frames(10);
    new_copies("fx_water_splack");
    // Messages as the water sends them, a frame apart, and the small splashes each one made.
    struct Step {
        const char* what;
        Name message;
        Arg arg;
        int splashes;
        bool diving;
    };
    const std::vector<Step> steps = {
        {"sinking, pushing a little down", m::hero_swim_down, -0.3f, 0, false},
        {"diving", m::hero_swim_down, -0.5f, 1, true},
        {"diving on", m::hero_swim_down, -1.0f, 0, true},
        {"at the bottom", m::hero_swim_down_mentok_bawah, {}, 0, false},
        {"diving again", m::hero_swim_down, -0.6f, 1, true},
        {"diving on", m::hero_swim_down, -0.6f, 0, true},
    };
    for (const Step& s : steps) {
        send(s.message, s.arg);
        EXPECT_EQ(new_copies("fx_water_splack"), s.splashes) << s.what;
        EXPECT_EQ(hero().isRenangBawah, s.diving) << s.what;
    }
    EXPECT_EQ(anim().get_float(anim_p::renangbawah), -0.6f);

    // A completed stroke re-arms it: once the stroke has played through and the hero is not diving.
    send(m::hero_swim_down, 0.0f);
    ASSERT_TRUE(run_until([&] { return anim().normalized_time() > 1; }, 120));
    new_copies("fx_water_splack");
    send(m::hero_swim);
    EXPECT_EQ(new_copies("fx_water_splack"), 1);
    EXPECT_FALSE(hero().isRenangBawah);
    EXPECT_EQ(anim().current_state(), anim_p::hero_swim);
    EXPECT_LT(anim().normalized_time(), 1) << "the stroke starts again";
    send(m::hero_swim_down, -0.5f);
    EXPECT_EQ(new_copies("fx_water_splack"), 1) << "a new dive, a new splash";
}

TEST_F(HeroSwimTest, TheStrokeSoundPlaysAtMostOncePerThirtyChecksAndAPressPlaysItAtOnce) {
    build({5, 5});
    ASSERT_TRUE(run_until([&] { return swimming(); }, 60));
    // Only the messages below move the spacing: the hero does not walk, and the stroke animation's
    // own event is called here by name (as the animator would).
    hero().delaySFXswim = 30;
    sounds().clear();
    auto checks = [&](int n) {
        for (int i = 0; i < n; ++i)
            send(m::hero_swim);
    };
    auto splack = [&] {
        int before = sounds().count(m::sfx_swimUp.str());
        send(m::make_water_splack);
        return sounds().count(m::sfx_swimUp.str()) - before;
    };
    send(m::hero_swim_down, 0.0f);
    EXPECT_EQ(splack(), 0) << "30 frames to go";
    checks(29);
    EXPECT_EQ(splack(), 0) << "one to go";
    checks(1);
    EXPECT_EQ(splack(), 1);
    EXPECT_EQ(hero().delaySFXswim, 30);
    EXPECT_EQ(splack(), 0) << "spaced again";

    send(m::btnJumpJoystick_down);
    send(m::btnJumpJoystick_up);
    EXPECT_EQ(sounds().count(m::sfx_swimUp.str()), 2) << "a press plays it at once";
    EXPECT_EQ(hero().delaySFXswim, 20);
    checks(20);
    EXPECT_EQ(splack(), 1);

    // Diving, every stroke event has the dive sound.
    send(m::hero_swim_down, -0.8f);
    for (int i = 0; i < 3; ++i)
        send(m::make_water_splack);
    EXPECT_EQ(sounds().count(m::sfx_swim.str()), 3);
}

}  // namespace
}  // namespace starhop::hero::test
