// Drawing one frame of a level-sized scene offscreen at 1280x720: a 240x16 tile map, a scrolling
// tiled background, 200 sprites (some turned, mirrored, tinted or masked), a path line, two
// particle effects, floating score labels and a HUD canvas with texts, images and a joystick.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/render/frame_builder.h"
#include "platform/render/line_renderer.h"
#include "platform/render/offscreen.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_mask.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/tile_map.h"
#include "platform/ui/ui.h"

namespace starhop::platform {
namespace {

// The anchor doubles as the pivot, so the element's own matching corner or centre is what `pos`
// offsets. With {1, 1} and {-24, -24} the top right corner sits 24 in from the parent's top and
// right edges. Nothing is started here: `make_level` starts the root canvas once its children are
// attached.
GameObject& ui_element(Scene& s, GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pos,
                       Vec2 size) {
    GameObject& o = s.create_object(name, &parent);
    auto* r = o.add_component<UiRect>();
    r->anchor = anchor;
    r->pivot = anchor;
    r->anchored_position = pos;
    r->size = size;
    return o;
}

// Builds the scene that three of the benchmarks share. Positions, sprites and variations come from
// loop indices rather than random numbers, so each of them measures the same layout. The objects
// are set up first and started afterwards, and the engine is handed back only after some frames
// have run.
std::unique_ptr<Engine> make_level() {
    EngineConfig cfg;
    cfg.content_root = STARHOP_TEST_FIXTURES "/content";
    auto e = std::make_unique<Engine>(cfg);
    (void)e->load_project();
    (void)e->store().open(":memory:");
    e->app().set_screen_size(1280, 720);
    Scene& s = e->scene();

    GameObject& cam = s.create_object("Main Camera");
    cam.transform().set_position({40, 6, -10});
    cam.add_component<Camera>()->set_orthographic_size(6);
    s.start_running(cam);

    GameObject& bg = s.create_object("bground");
    bg.transform().set_position({40, 6, 5});
    // Size and texture scale have the same ratio on both axes, 30 / 15 and 16 / 8, so the pattern
    // is not stretched. The order of -10 puts it behind the sprites below, which use 0 to 2.
    auto* bgs = bg.add_component<SpriteRenderer>();
    bgs->set_sprite({"fixture_sheet/halves"});
    bgs->set_tiled(true);
    bgs->set_size({30, 16});
    bgs->set_texture_scale({15, 8});
    bgs->set_texture_offset({0.37f, 0});
    bgs->set_sorting_order(-10);
    s.start_running(bg);

    GameObject& ground = s.create_object("ground");
    auto* tm = ground.add_component<TileMap>();
    tm->tiles = {"fixture_sheet/tile", "fixture_sheet/blue", "fixture_sheet/green"};
    tm->resize(240, 16);
    for (int x = 0; x < 240; ++x) {
        for (int y = 0; y < 16; ++y) {
            // The ground is three rows deep, and every third block of seven columns rises to eight
            // rows: x from 0 to 6, 21 to 27, 42 to 48 and so on. Cell values run from 1 to 3 for
            // the three sprites above; at x = 22, y = 5 the value is 1 + 27 % 3 = 1.
            if (y < 3 || (y < 8 && (x / 7) % 3 == 0)) tm->set_tile({x, y}, 1 + (x + y) % 3);
        }
    }
    s.start_running(ground);

    GameObject& mask = s.create_object("platform_mask");
    mask.transform().set_position({38, 5, 0});
    mask.add_component<SpriteMask>()->size = {3, 3};
    s.start_running(mask);

    const char* frames[] = {"fixture_sheet/red", "fixture_sheet/green", "fixture_sheet/halves",
                            "fixture_sheet/blue"};
    // The moduli 3, 4, 5, 7 and 11 share no factors, so the variations meet in many combinations.
    // Objects i and i + 100 get the same position and the same sprite, since 100 divides by both 4
    // and 5, but different sorting orders: 17 and 117 both stand at (40.8, 6), with orders 2 and
    // 0.
    for (int i = 0; i < 200; ++i) {
        GameObject& o = s.create_object("thing" + std::to_string(i));
        // Spread over the level: about a fifth in view at any time.
        o.transform().set_position({static_cast<float>(i % 100) * 2.4f, 4 + static_cast<float>(i % 5), 0});
        if (i % 4 == 1) o.transform().set_euler_angles({0, 180, 0});
        // Comes after the mirroring and replaces its angles where both conditions hold: object 9
        // ends up turned by 9 * 13 = 117 degrees and not mirrored.
        if (i % 7 == 2) o.transform().set_euler_angles({0, 0, static_cast<float>(i * 13 % 360)});
        auto* sp = o.add_component<SpriteRenderer>();
        sp->set_sprite({frames[i % 4]});
        sp->set_sorting_order(i % 3);
        if (i % 5 == 0) sp->set_material_color({1, 1, 1, 0.5f});
        if (i % 11 == 0) sp->set_mask_interaction(MaskInteraction::VisibleOutsideMask);
        s.start_running(o);
    }

    GameObject& path = s.create_object("path");
    auto* line = path.add_component<LineRenderer>();
    // 33 points make 32 segments, and the last point falls on the first to close the circle. The
    // count grows before each `set_position`, so index i exists when it is written.
    for (int i = 0; i <= 32; ++i) {
        float a = static_cast<float>(i) / 32 * 6.2831853f;
        line->set_position_count(i + 1);
        line->set_position(i, {42 + 3 * std::cos(a), 7 + 3 * std::sin(a), 0});
    }
    line->set_width(0.08f);
    s.start_running(path);

    for (int i = 0; i < 2; ++i) {
        GameObject& fx = s.create_object("dust" + std::to_string(i));
        fx.transform().set_position({36.0f + 6 * static_cast<float>(i), 3, 0});
        auto* p = fx.add_component<ParticleSystem>();
        // Rate times lifetime gives about 60 living particles, so the limit of 80 leaves room and
        // does not thin the effect.
        p->rate = 60;
        p->lifetime = 1;
        p->max_particles = 80;
        s.start_running(fx);
        p->play();
    }

    // Each label is a world-space canvas of its own, so the frame includes three small canvases
    // besides the HUD. They share one name, so a look-up by name cannot tell them apart.
    for (int i = 0; i < 3; ++i) {
        GameObject& label = s.create_object("txtPointEnemy");
        label.transform().set_position({38.0f + 2 * static_cast<float>(i), 8, 0});
        auto* c = label.add_component<Canvas>();
        c->world_space = true;
        label.add_component<UiRect>()->size = {200, 60};
        GameObject& t = ui_element(s, label, "txt", {0.5f, 0.5f}, {0, 0}, {200, 60});
        auto* text = t.add_component<Text>();
        text->set_text(std::to_string(100 * (i + 1)));
        text->font_size = 40;
        s.start_running(label);
    }

    GameObject& hud = s.create_object("cvs_ui");
    hud.add_component<Canvas>();
    // A step of 48 for hearts 40 wide leaves gaps of 8; the third one sits at x = 24 + 96 = 120.
    for (int i = 0; i < 5; ++i) {
        GameObject& heart = ui_element(s, hud, "icoHeart", {0, 1}, {24 + 48.0f * i, -24}, {40, 40});
        heart.add_component<Image>()->color = {0.9f, 0.2f, 0.3f, 1};
    }
    const char* texts[] = {"000012345", "x05", "42"};
    for (int i = 0; i < 3; ++i) {
        GameObject& t = ui_element(s, hud, "txt", {1, 1}, {-24, -24 - 50.0f * i}, {300, 44});
        t.add_component<Text>()->set_text(texts[i]);
    }
    // A horizontal fill of 0.6 shows 180 of the bar's 300 units, which brings a partly filled
    // image into the frame.
    GameObject& bar = ui_element(s, hud, "barloading", {0.5f, 1}, {0, -30}, {300, 24});
    auto* fill = bar.add_component<Image>();
    fill->fill_method = FillMethod::Horizontal;
    fill->fill_amount = 0.6f;
    GameObject& joy = ui_element(s, hud, "Joystick", {0, 0}, {40, 40}, {200, 200});
    joy.add_component<Image>()->color = {1, 1, 1, 0.3f};
    joy.add_component<Joystick>();
    // The knob is a child of the joystick, not of the HUD, so its centre anchor refers to the
    // joystick's 200 x 200 area.
    GameObject& knob = ui_element(s, joy, "knob", {0.5f, 0.5f}, {0, 0}, {80, 80});
    knob.add_component<Image>();
    for (int i = 0; i < 2; ++i) {
        GameObject& b = ui_element(s, hud, "btn", {1, 0}, {-40 - 180.0f * i, 40}, {150, 150});
        b.add_component<Image>()->sprite = {"panel"};
        b.add_component<Button>();
    }
    // Started last, when the whole tree of hearts, texts, bar, joystick and buttons hangs under
    // it.
    s.start_running(hud);
    for (int i = 0; i < 30; ++i)
        e->run_frame();  // particles in flight, visibility settled
    return e;
}

// No frame runs inside the loop, so each iteration draws the same unmoving scene and game logic
// stays out of the time.
void BM_DrawLevelFrameOffscreen(benchmark::State& state) {
    auto e = make_level();
    OffscreenRenderer target(1280, 720);
    if (!target.ok()) {
        state.SkipWithError(target.error().c_str());
        return;
    }
    target.draw(*e);  // textures and texts loaded once, as in play
    for (auto _ : state) {
        target.draw(*e);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawLevelFrameOffscreen)->Unit(benchmark::kMillisecond);

// The scene-to-draw-list half on its own (what the window pays before the GPU takes over).
void BM_BuildLevelDrawList(benchmark::State& state) {
    auto e = make_level();
    // One list serves all iterations instead of being constructed anew in each. The scene stands
    // still between builds, so the triangle count from the last pass describes the others too.
    DrawList list;
    ScreenMapping m = map_screen(1280, 720, 1280, 720);
    size_t triangles = 0;
    for (auto _ : state) {
        build_frame(*e, m, list);
        triangles = list.triangle_count();
        benchmark::DoNotOptimize(triangles);
    }
    state.counters["triangles"] = static_cast<double>(triangles);
}
BENCHMARK(BM_BuildLevelDrawList)->Unit(benchmark::kMicrosecond);

// The game's own levels, drawn two seconds in (the level's first screen, enemies walking).
void BM_DrawGameLevel(benchmark::State& state) {
    EngineConfig cfg;
    cfg.content_root = STARHOP_SOURCE_CONTENT;
    Engine e(cfg);
    (void)e.load_project();
    (void)e.store().open(":memory:");
    // Set before the level loads, so the scene already starts with the network reported as
    // unreachable.
    e.app().set_network_reachable(false);
    e.app().set_screen_size(1280, 720);
    const std::string level = "w1_" + std::to_string(state.range(0));
    if (!e.load_scene_now(level)) {
        state.SkipWithError(("cannot load " + level).c_str());
        return;
    }
    // These frames only simulate; the renderer is created afterwards, and its first draw is also
    // left out of the timing.
    for (int i = 0; i < 120; ++i)
        e.run_frame();
    OffscreenRenderer target(1280, 720);
    if (!target.ok()) {
        state.SkipWithError(target.error().c_str());
        return;
    }
    target.draw(e);
    for (auto _ : state) {
        target.draw(e);
        benchmark::ClobberMemory();
    }
    // Puts the level's name, w1_1 to w1_3, beside the numeric argument in the results.
    state.SetLabel(level);
}
BENCHMARK(BM_DrawGameLevel)->DenseRange(1, 3)->Unit(benchmark::kMillisecond);

// Writing a drawn level frame as a PNG (the part of a headless screenshot after the drawing).
void BM_SaveScreenshotPng(benchmark::State& state) {
    auto e = make_level();
    OffscreenRenderer target(1280, 720);
    if (!target.ok()) {
        state.SkipWithError(target.error().c_str());
        return;
    }
    target.draw(*e);
    const std::string path = (std::filesystem::temp_directory_path() / "starhop_bench_shot.png").string();
    std::string error;
    for (auto _ : state) {
        if (!target.save_png(path, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
    }
    // The size is that of the last file written, and has to be read before the file is removed.
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    std::filesystem::remove(path);
}
BENCHMARK(BM_SaveScreenshotPng)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace starhop::platform

BENCHMARK_MAIN();
