// Scene-file keys of the drawing, UI and audio components: a full scene loads with its values, and
// each kind of mistake is reported with the object, the component and what was expected.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/audio/audio_source.h"
#include "platform/reflection.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_mask.h"
#include "platform/render/tile_map.h"
#include "platform/ui/ui.h"
#include "render_support.h"
#include "support/scratch.h"

namespace starhop::platform {
namespace {

namespace fs = std::filesystem;
using test::EngineTest;

class Sc_loader_probe : public Behaviour {
  public:
    int go = 0;
    void btnGo_clicked() { ++go; }
};
STARHOP_REGISTER(Sc_loader_probe) {
    // This text is what a button's on_click value has to match. The C++ method name alone is not
    // what the loader looks up.
    r.method("btnGo_clicked", &Sc_loader_probe::btnGo_clicked);
}

class LoaderTest : public EngineTest {
  protected:
    // Takes scene text through the same file loading call as the fixture scene. The load has to
    // finish inside this call, because the scratch directory belongs to this scope.
    Status load_text(const std::string& text) {
        test::ScratchDir scratch("loader");
        fs::path p = scratch / "scene.json";
        // The stream is a temporary, so it is flushed and closed at the end of this statement. A
        // named stream could still hold the text in its buffer when the loader opens the file.
        std::ofstream(p) << text;
        return engine->load_scene_file_now(p.string());
    }
};

TEST_F(LoaderTest, EveryDrawingComponentLoadsFromTheFeatureScene) {
    Status s = engine->load_scene_file_now(test::fixture_path("content/scenes/render_features.json"));
    ASSERT_TRUE(s.is_ok()) << s.message();

    auto* cam = scene().find("Main Camera")->get_component<Camera>();
    EXPECT_EQ(engine->main_camera(), cam);
    // The red part 0x20 is 32, so the expected value is 32 / 255, about 0.1255. That is no exact
    // float, hence the tolerance.
    EXPECT_NEAR(cam->background().r, 0x20 / 255.0f, 1e-6f) << "colours may be written as #rrggbb";

    auto* bg = scene().find("bground")->get_component<SpriteRenderer>();
    EXPECT_TRUE(bg->tiled());
    EXPECT_EQ(bg->texture_scale(), Vec2(8, 1));
    EXPECT_EQ(bg->size(), Vec2(16, 1));
    EXPECT_EQ(bg->sorting_order(), -5);

    auto* tiles = scene().find("ground")->get_component<TileMap>();
    ASSERT_EQ(tiles->width(), 8);
    ASSERT_EQ(tiles->height(), 2);
    // Tile coordinates count y upwards from the bottom while the file lists rows downwards. With a
    // height of 2, y = 1 is the first row in the file and y = 0 the second.
    EXPECT_EQ(tiles->tile({2, 1}), 0) << "the first row of the file is the top row";
    EXPECT_EQ(tiles->tile({3, 1}), 2);
    EXPECT_EQ(tiles->tile({2, 0}), 1);

    EXPECT_EQ(scene().find("masked")->get_component<SpriteRenderer>()->mask_interaction(),
              MaskInteraction::VisibleInsideMask);
    EXPECT_EQ(scene().find("platform_mask")->get_component<SpriteMask>()->size, Vec2(2, 2));

    auto* line = scene().find("track")->get_component<LineRenderer>();
    EXPECT_EQ(line->position_count(), 3);
    EXPECT_EQ(line->position(1), Vec3(4, 1, 0));
    EXPECT_EQ(line->start_width, 0.15f);
    EXPECT_EQ(line->end_color, Color(1, 0, 1, 1));

    auto* dust = scene().find("dust")->get_component<ParticleSystem>();
    EXPECT_TRUE(dust->is_playing()) << "play on awake";
    EXPECT_EQ(dust->burst, 30);

    auto* label = scene().find("score_label")->get_component<Canvas>();
    EXPECT_TRUE(label->world_space);
    EXPECT_EQ(scene().find("txtPointEnemy")->get_component<Text>()->text(), "200");

    GameObject* stick = scene().find("Joystick");
    auto* js = stick->get_component<Joystick>();
    // The knob is looked up from the stick and not from the scene root, so the same name elsewhere
    // in the scene could not satisfy this check.
    EXPECT_EQ(js->knob.get(), stick->find_child("knob")) << "a relative reference";
    EXPECT_EQ(js->handle_range, 0.5f);
    auto* bar = scene().find("barloading")->get_component<Image>();
    EXPECT_EQ(bar->fill_method, FillMethod::Horizontal);
    EXPECT_EQ(bar->fill_amount, 0.5f);
    EXPECT_EQ(scene().find("opt_world1")->get_component<RawImage>()->texture.name, "panel");
}

TEST_F(LoaderTest, ButtonsAndAudioChannelsLoadTheirBindings) {
    // The button sits under a canvas while its target is another root object, so the target must
    // be found by name across the scene and on_click must be found on the target, not on the
    // button's own object.
    Status s = load_text(R"({"version": 1, "objects": [
        {"name": "hero", "components": [{"type": "Sc_loader_probe"},
            {"type": "AudioSource", "clip": "jump", "volume": 0.5, "loop": true}]},
        {"name": "cvs", "components": [{"type": "Canvas"}], "children": [
            {"name": "btnGo", "components": [{"type": "UiRect", "size": [80, 40], "position": [10, -5]},
                {"type": "Button", "target": "hero", "on_click": "btnGo_clicked", "mirror_button": "Jump",
                 "pressed_tint": "#808080"}]}]}]})");
    ASSERT_TRUE(s.is_ok()) << s.message();
    auto* b = scene().find("btnGo")->get_component<Button>();
    EXPECT_EQ(b->target.get(), scene().find("hero"));
    EXPECT_EQ(b->mirror_button, "Jump");
    EXPECT_EQ(scene().find("btnGo")->get_component<UiRect>()->anchored_position, Vec2(10, -5));
    // The click is handled before click() returns, so the counter can be read without running a
    // frame. A count of 1 shows that target and on_click were joined correctly.
    b->click();
    EXPECT_EQ(scene().find("hero")->get_component<Sc_loader_probe>()->go, 1);
    auto* a = scene().find("hero")->get_component<AudioSource>();
    EXPECT_EQ(a->clip().name, "jump");
    // 0.5 has an exact float value, so plain equality is enough here.
    EXPECT_EQ(a->volume(), 0.5f);
    EXPECT_TRUE(a->loop());
}

// Table test: one faulty component per case, loaded in a scene that is otherwise correct, so the
// failure can come from that component alone.
TEST_F(LoaderTest, MistakesAreReportedWithTheObjectAndWhatWasExpected) {
    struct Case {
        // JSON of one component, pasted as it stands into the components list.
        const char* component;
        // Part of the expected report, matched anywhere in the message. A case may therefore leave
        // out the component name or the end of the sentence.
        const char* message;
    };
    // Some cases sit just past a limit. 4294967295 is a whole number but too large for a signed
    // 32-bit int, where narrowing would turn it into -1. "#12345" has five digits instead of six.
    // The cells [[1, 2]] use the number 2 with a single tile listed, and [[0, 0], [0]] has rows of
    // unequal length. The on_click case gives no target, so the method is looked for on 'thing',
    // the button's own object.
    const Case cases[] = {
        {R"({"type": "SpriteRenderer", "sprite": 5})", "SpriteRenderer: 'sprite': expected text"},
        {R"({"type": "SpriteRenderer", "colour": [1, 1, 1]})", "SpriteRenderer: unknown key 'colour'"},
        {R"({"type": "SpriteRenderer", "color": [2, 0, 0]})", "'color': expected a colour"},
        {R"({"type": "SpriteRenderer", "color": "#12345"})", "'color': expected a colour"},
        {R"({"type": "SpriteRenderer", "enabled": "yes"})", "'enabled': expected true or false"},
        {R"({"type": "SpriteRenderer", "mask_interaction": "inside"})",
         R"('mask_interaction': expected one of "none", "visible_inside", "visible_outside")"},
        {R"({"type": "SpriteRenderer", "sorting_order": 1.5})", "'sorting_order': expected a whole number"},
        {R"({"type": "SpriteRenderer", "sorting_order": 4294967295})",
         "'sorting_order': expected a whole number"},
        {R"({"type": "Camera", "orthographic_size": 0})", "'orthographic_size': expected a number above 0"},
        {R"({"type": "Camera", "viewport": [0, 0, 1]})", "'viewport': expected [x, y, width, height]"},
        {R"({"type": "TileMap", "tiles": ["a"], "cells": [[1, 2]]})", "'cells': expected rows (top first)"},
        {R"({"type": "TileMap", "cells": [[0, 0], [0]]})", "'cells': expected rows"},
        {R"({"type": "TileMap", "width": 100000})", "'width': expected a whole number from 0 to 16384"},
        {R"({"type": "ParticleSystem", "rate": -1})", "'rate': expected a number from"},
        {R"({"type": "LineRenderer", "positions": [[0]]})", "'positions': expected a list of [x, y]"},
        {R"({"type": "Text", "align": "middle"})", R"('align': expected one of "left", "center", "right")"},
        {R"({"type": "Image", "fill_amount": 1.5})", "'fill_amount': expected a number from"},
        {R"({"type": "Button", "on_click": "no_such_method"})",
         "'on_click': no behaviour on 'thing' has a method 'no_such_method'"},
        {R"({"type": "Button", "target": "ghost"})", "Button: 'target': no object 'ghost'"},
        {R"({"type": "Joystick", "handle_range": 0})", "'handle_range': expected a number above 0"},
        {R"({"type": "AudioSource", "volume": 2})", "AudioSource: 'volume': expected a number from"},
        {R"({"type": "Canvas", "reference_resolution": [0, 720]})", "'reference_resolution'"},
        {R"({"type": "UiRect", "size": [-1, 5]})", "UiRect: 'size'"},
    };
    for (const Case& c : cases) {
        // The object is named 'thing' in each case, which lets the loop check the object part of
        // the report with one fixed text.
        std::string text = std::string(R"({"version": 1, "objects": [{"name": "thing", "components": [)") +
                           c.component + "]}]}";
        Status s = load_text(text);
        // A load that succeeds ends the test here, since there would be no report to compare. The
        // two checks after it let the loop go on, so one run can show several wrong messages.
        ASSERT_FALSE(s.is_ok()) << c.component;
        EXPECT_NE(s.message().find("object 'thing'"), std::string::npos) << s.message();
        EXPECT_NE(s.message().find(c.message), std::string::npos) << c.component << "\n" << s.message();
    }
}

}  // namespace
}  // namespace starhop::platform
