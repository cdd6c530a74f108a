// The water: how it builds itself, the target surface under strokes and sinking (frame by frame),
// the head and bottom tests, entering and leaving, poison water, an under-water start and restart,
// the tide and the variant that keeps to the bottom of the view.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "level/Sc_batas_pasang.h"
#include "level/water_fixture.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"

namespace starhop::level::test {
namespace {

// --- Building

struct BuildCase {
    const char* what;
    int columns;
    int depth;
    float padding;
    float scale;
    // Expected: surface tile x positions, body tile x positions, the box and the resting surface.
    std::vector<float> surface_x;
    std::vector<float> body_x;
    Vec2 box_size;
    Vec2 box_offset;
    float top;
};

class WaterBuildTest : public WaterScene, public ::testing::WithParamInterface<BuildCase> {};

TEST_P(WaterBuildTest, LaysTheTilesAndOneBoxOverThem) {
    const BuildCase& c = GetParam();
    make_hero({-20, 10});
    make_water({2, 5}, c.columns, c.depth, [&](Sc_water_maker& w) {
        w.paddingLeft = c.padding;
        w.waterSize = {c.scale, c.scale, 1};
        w.noLayer = 7;
        w.waterOpacity = 0.6f;
    });
    frames(1);

    std::vector<float> surface_x;
    std::vector<float> body_x;
    for (GameObject* t : tiles()) {
        const std::string& name = t->name();
        ASSERT_EQ(name.rfind("waterswim", 0), 0u) << name;
        Vec3 p = t->transform().position();
        auto* s = t->get_component<SpriteRenderer>();
        EXPECT_EQ(s->sorting_order(), 7) << name;
        EXPECT_EQ(s->material_color().a, 0.6f) << name;
        EXPECT_EQ(t->transform().local_scale(), Vec3(c.scale, c.scale, 1)) << name;
        if (p.y == 5) {
            surface_x.push_back(p.x);
            EXPECT_EQ(name, "waterswim" + std::to_string(surface_x.size() - 1));
        } else {
            body_x.push_back(p.x);
        }
    }
    EXPECT_EQ(surface_x, c.surface_x) << c.what;
    // Every column's body tiles, row by row under it.
    std::vector<float> want_body;
    for (float x : c.body_x)
        for (int m = 0; m < c.depth; ++m)
            want_body.push_back(x);
    EXPECT_EQ(body_x, want_body) << c.what;

    BoxCollider* box = water_box();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->is_trigger());
    EXPECT_TRUE(box->used_by_effector());
    EXPECT_NEAR(box->size().x, c.box_size.x, 1e-5f) << c.what;
    EXPECT_NEAR(box->size().y, c.box_size.y, 1e-5f) << c.what;
    EXPECT_NEAR(box->offset().x, c.box_offset.x, 1e-5f) << c.what;
    EXPECT_NEAR(box->offset().y, c.box_offset.y, 1e-5f) << c.what;
    EXPECT_NEAR(water().topWaterSurface, c.top, 1e-5f) << c.what;
    EXPECT_EQ(hero_heard(),
              std::vector<std::string>{"updateTopWaterSurface" + Sc_water_test_listener::describe(c.top)})
        << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WaterBuildTest,
    ::testing::Values(
        BuildCase{"three columns two deep", 3, 2, 0, 1, {2, 3, 4}, {2, 3, 4}, {3, 3}, {1, -1}, 0},
        // Overlapping surface tiles; each column's body sits the padding to the right of its surface.
        // The box spans the tiles as drawn, from 1.25 to the last body tile's right edge at 4.
        BuildCase{"padding",
                  3,
                  1,
                  0.25f,
                  1,
                  {1.75f, 2.5f, 3.25f},
                  {2, 2.75f, 3.5f},
                  {2.75f, 2},
                  {0.625f, -0.5f},
                  0},
        BuildCase{"tiles drawn twice as big", 2, 1, 0, 2, {2, 4}, {2, 4}, {4, 4}, {1, -1}, 0.5f},
        BuildCase{"no columns", 0, 3, 0, 1, {}, {}, {0, 0}, {0, 0}, -0.5f}),
    [](const auto& info) {
        std::string n = info.param.what;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(WaterBuildTest, NamesBodyTilesByColumnThenRowAndKeepsTheSurfaceColour) {
    make_hero({-20, 10});
    make_water({0, 0}, 2, 2, [](Sc_water_maker& w) { w.waterOpacity = 0.5f; });
    frames(1);
    std::vector<std::string> names;
    for (GameObject* t : tiles())
        names.push_back(t->name());
    EXPECT_EQ(names, (std::vector<std::string>{"waterswim0", "waterswim01", "waterswim02", "waterswim1",
                                               "waterswim11", "waterswim12"}));
    GameObject* body = water_obj().find_child("waterswim11");
    ASSERT_NE(body, nullptr);
    // The body tiles take the surface tile's colour, not their own.
    EXPECT_EQ(body->get_component<SpriteRenderer>()->material_color(), Color(0.2f, 0.5f, 1, 0.5f));
    // Deeper rows are tinted darker.
    EXPECT_LT(body->get_component<SpriteRenderer>()->color().r, 1);
    EXPECT_LT(water_obj().find_child("waterswim12")->get_component<SpriteRenderer>()->color().r,
              body->get_component<SpriteRenderer>()->color().r);
}

TEST_F(WaterBuildTest, PoisonWaterBubblesOverEveryColumnAndGlowsRed) {
    make_hero({-20, 10});
    GameObject& bubble = scene().create_prototype("bubble");
    bubble.add_component<ParticleSystem>();
    make_water({0, 0}, 3, 1, [&](Sc_water_maker& w) {
        w.poisonWater = true;
        w.preBubble = TemplateRef{bubble.ref()};
    });
    frames(1);
    int bubbles = 0;
    for (GameObject* c : water_obj().transform().children()) {
        if (c->name() != "bubble") continue;
        ++bubbles;
        EXPECT_TRUE(c->get_component<ParticleSystem>()->is_playing());
        EXPECT_EQ(c->transform().position().y, 0);
    }
    EXPECT_EQ(bubbles, 3);
    EXPECT_EQ(water_obj().find_child("waterswim01")->get_component<SpriteRenderer>()->color(),
              Color(1, 0, 0, 1));
    EXPECT_EQ(water_obj().find_child("waterswim0")->get_component<SpriteRenderer>()->color(), Color::white());
}

// --- Strokes and sinking

// The water of the stroke tests: ten columns, three deep, its surface row centred on y = 0, so the
// box runs from y = -3.5 to 0.5 and the resting surface is 0. The hero floats inside at y = -1.5.
class WaterSwimTest : public WaterScene {
  protected:
    void SetUp() override {
        WaterScene::SetUp();
        make_hero({4, -1.5f});
        make_water({0, 0}, 10, 3);
        frames(3);
        ASSERT_TRUE(water().isHeroInWater);
        hero_heard().clear();
    }
};

struct SwimFrame {
    const char* what;
    bool jump;          // the keyboard's Jump held during the frame (a press when it was up before)
    float stick;        // the on-screen joystick's vertical value
    float dy;           // the hero's move before the frame
    float change;       // of the target surface over the frame
    std::string heard;  // what the hero was told ("" for nothing)
};

TEST_F(WaterSwimTest, StrokesRaiseTheTargetAndMovementSinksIt) {
    const std::vector<SwimFrame> script = {
        {"at rest", false, 0, 0, 0, ""},
        {"moved", false, 0, -0.01f, -0.01f, "hero_swim_down(0)"},
        {"moved up", false, 0, 0.02f, -0.01f, "hero_swim_down(0)"},
        {"at rest again", false, 0, 0, 0, ""},
        {"pushing down", false, -1, -0.01f, -0.06f, "hero_swim_down(-1)"},
        {"pushing a little down", false, -0.2f, -0.01f, -0.06f, "hero_swim_down(-0.2)"},
        {"pushing down at rest", false, -1, 0, 0, ""},
        {"pushing up", false, 1, 0.01f, -0.01f, "hero_swim_down(1)"},
        {"stroke", true, 0, 0, 0.6f, "hero_swim"},
        {"jump still held", true, 0, 0, 0, ""},
        {"released", false, 0, 0, 0, ""},
        {"stroke while moving", true, 0, -0.01f, 0.6f, "hero_swim"},
        // The height to compare with is the one before the stroke, and the hero moved since.
        {"still, after a moving stroke", false, 0, 0, -0.01f, "hero_swim_down(0)"},
        {"stroke while pushing down", true, -1, 0, 0.6f, "hero_swim"},
    };
    bool was_down = false;
    for (const SwimFrame& f : script) {
        hero_heard().clear();
        if (f.jump != was_down) jump_pressed(f.jump);
        was_down = f.jump;
        stick({0, f.stick});
        hero_to({4, hero_y() + f.dy});
        float before = water().waterSurface;
        frames(1);
        EXPECT_NEAR(water().waterSurface - before, f.change, 1e-5f) << f.what;
        std::vector<std::string> want;
        if (*f.heard.c_str()) want.push_back(f.heard);
        EXPECT_EQ(hero_heard(), want) << f.what;
    }
}

TEST_F(WaterSwimTest, TheOnScreenJumpStrokesOnceAndIsReleasedByTheWater) {
    controller().statJumpButtonUpDown = 1;
    float before = water().waterSurface;
    frames(1);
    EXPECT_NEAR(water().waterSurface - before, 0.6f, 1e-5f);
    EXPECT_EQ(controller().statJumpButtonUpDown, 0);
    frames(1);
    EXPECT_NEAR(water().waterSurface - before, 0.6f, 1e-5f) << "one stroke per press";
}

TEST_F(WaterSwimTest, ACeilingOverTheHeadTurnsAStrokeIntoADropOfOneStroke) {
    // Its bottom 0.45 over the hero's head: inside the head ray's reach.
    box("ceiling", {4, -0.55f}, {2, 1});
    float before = water().waterSurface;
    jump_pressed(true);
    frames(1);
    EXPECT_NEAR(water().waterSurface - before, -0.6f, 1e-5f);
    EXPECT_EQ(hero_heard(), std::vector<std::string>{"hero_swim"});
}

TEST_F(WaterSwimTest, OnTheBottomTheHeroIsToldAndDoesNotSink) {
    box("bottom", {4, -2.6f}, {2, 1});  // its top 0.1 under the feet
    float before = water().waterSurface;
    for (float dy : {-0.01f, 0.02f, 0.0f}) {
        hero_to({4, hero_y() + dy});
        stick({0, -1});
        frames(1);
    }
    EXPECT_EQ(water().waterSurface, before);
    EXPECT_EQ(hero_heard(), (std::vector<std::string>(3, "hero_swim_down_mentok_bawah")));
}

TEST_F(WaterSwimTest, TheTargetHasNoLimits) {
    const float before = water().waterSurface;
    for (int i = 0; i < 10; ++i) {
        jump_pressed(true);
        frames(1);
        jump_pressed(false);
        frames(1);
    }
    EXPECT_NEAR(water().waterSurface - before, 6, 1e-4f) << "far above the water's own top";
}

TEST_F(WaterSwimTest, TheSurfaceClosesATenthOfTheGapEveryFrame) {
    area().set_surface_level(0);
    water().isHeroInWater = false;
    water().waterSurface = 2;
    for (float want : {0.2f, 0.38f, 0.542f, 0.6878f}) {
        frames(1);
        EXPECT_NEAR(area().surface_level(), want, 1e-5f);
    }
}

// --- Entering and leaving

TEST_F(WaterScene, EnteringAndLeavingResetTheTargetToTheRestingSurface) {
    make_hero({4, 5});
    make_water({0, 0}, 10, 3);
    frames(3);
    ASSERT_FALSE(water().isHeroInWater);
    water().waterSurface = 3;
    hero_to({4, -1});
    frames(2);
    EXPECT_TRUE(water().isHeroInWater);
    // The frame it came in it sinks once: it has moved since the water last looked.
    EXPECT_FLOAT_EQ(water().waterSurface, water().topWaterSurface - 0.01f);
    water().waterSurface = -2;
    hero_to({20, -1});
    frames(2);
    EXPECT_FALSE(water().isHeroInWater);
    EXPECT_EQ(water().waterSurface, water().topWaterSurface);
}

TEST_F(WaterScene, PoisonWaterKillsOnTheFirstTouchAndNeverSwims) {
    make_hero({4, 5});
    make_water({0, 0}, 10, 3, [](Sc_water_maker& w) { w.poisonWater = true; });
    frames(3);
    hero_heard().clear();
    hero_to({4, -1});
    frames(2);
    EXPECT_EQ(hero_heard(), std::vector<std::string>{"hero_kejepit_ground"});
    EXPECT_FALSE(water().isHeroInWater);
    jump_pressed(true);
    frames(1);
    EXPECT_EQ(hero_heard().size(), 1u) << "no strokes in poison water";
}

TEST_F(WaterScene, AnUnderWaterStartPutsTheSurfaceWhereTheHeroIs) {
    make_hero({4, -2.25f});
    make_water({0, 1}, 10, 4, [](Sc_water_maker& w) { w.statMulaiDariBawahAir = true; });
    frames(1);
    // The hero's height less the water's, less the one sinking step of the frame's late update
    // (the water had not looked at the hero before).
    EXPECT_TRUE(water().isHeroInWater);
    EXPECT_FLOAT_EQ(water().waterSurface, -3.26f);
    EXPECT_EQ(hero_heard(), (std::vector<std::string>{"updateTopWaterSurface(0)", "hero_nyemplung_keair",
                                                      "hero_swim_down(0)"}));
    EXPECT_NEAR(area().surface_level(), -3.251f, 1e-5f) << "set at once, then eased by the step";
    // The first entry report keeps that target; a later one resets it.
    frames(2);
    EXPECT_TRUE(water().pertamaXinWater);
    EXPECT_FLOAT_EQ(water().waterSurface, -3.26f);
    hero_to({30, -2.25f});
    frames(2);
    hero_to({4, -2.25f});
    frames(2);
    EXPECT_EQ(water().waterSurface, water().topWaterSurface);
}

TEST_F(WaterScene, ARestartInWaterPutsTheSurfaceWhereTheHeroRestarts) {
    make_hero({4, 5});
    make_water({0, 1}, 10, 4);
    frames(3);
    hero_heard().clear();
    hero_to({3, -1});
    engine->send(&water_obj(), frame::msg::checkpoint_dalam_air, {});
    EXPECT_TRUE(water().statMulaiDariBawahAir);
    EXPECT_TRUE(water().isHeroInWater);
    EXPECT_FLOAT_EQ(water().waterSurface, -2);
    EXPECT_FLOAT_EQ(area().surface_level(), -2);
    EXPECT_EQ(hero_heard(), std::vector<std::string>{"hero_nyemplung_keair"});
    frames(2);
    EXPECT_TRUE(water().pertamaXinWater);
    EXPECT_NEAR(water().waterSurface, -2, 0.05f) << "the entry report after the restart keeps it";
}

// --- The tide

TEST_F(WaterScene, TheTideFallsForEightSecondsRestsTwoHundredFramesAndRisesForEight) {
    make_hero({50, 10});
    make_water({0, 0}, 4, 1);
    GameObject& marker = make("batas_pasang", {"Sc_batas_pasang"});
    frames(1);
    ASSERT_TRUE(water().pasangSurut) << "the hero is right of the marker";

    // Rising from the middle to 3 above it, then falling 4 to 1 below it, at 0.5 a second.
    auto run_until_y = [&](float y, bool rising) {
        int n = 0;
        while (
            (rising ? water_obj().transform().position().y < y : water_obj().transform().position().y > y) &&
            n < 2000) {
            frames(1);
            ++n;
        }
        return n;
    };
    int up = run_until_y(3, true);
    EXPECT_NEAR(up, 360, 1);
    EXPECT_TRUE(water().statSurut) << "turns at once at the top";
    int down = run_until_y(-1, false);
    EXPECT_NEAR(down, 480, 1) << "8 s from top to bottom";
    float bottom = water_obj().transform().position().y;
    int rest = 0;
    while (water().statSurut && rest < 1000) {
        frames(1);
        ++rest;
    }
    EXPECT_NEAR(rest, 200, 1);
    EXPECT_EQ(water_obj().transform().position().y, bottom) << "still while resting";
    EXPECT_NEAR(run_until_y(3, true), 480, 1) << "8 s back up";

    // The hero left of the marker: the tide holds where it is.
    marker.transform().set_position({60, 0, 0});
    frames(1);
    float held = water_obj().transform().position().y;
    frames(120);
    EXPECT_FALSE(water().pasangSurut);
    EXPECT_EQ(water_obj().transform().position().y, held);
}

TEST_F(WaterScene, ATideWithoutItsMarkerDoesNotRun) {
    make_hero({50, 10});
    make_water({0, 0}, 4, 1);
    frames(60);
    EXPECT_EQ(water_obj().transform().position().y, 0);
}

// --- Following the bottom of the view

TEST_F(WaterScene, TheBottomFollowingWaterKeepsToTheBottomOfTheView) {
    GameObject& cam = scene().create_object("Main Camera");
    cam.transform().set_position({10, 7, -10});
    cam.add_component<Camera>()->set_orthographic_size(5);
    scene().start_running(cam);
    make_hero({-20, 10});
    make_water({3, 0}, 4, 1, [](Sc_water_maker& w) { w.isFollowBottomCam = true; });
    frames(1);
    // The view is 10 high around y = 7: 2 percent up from its bottom edge is 2.2.
    EXPECT_NEAR(water_obj().transform().position().y, 2.2f, 1e-4f);
    EXPECT_EQ(water_obj().transform().position().x, 3);
    cam.transform().set_position({40, 12, -10});
    frames(1);
    EXPECT_NEAR(water_obj().transform().position().y, 7.2f, 1e-4f);
}

}  // namespace
}  // namespace starhop::level::test
