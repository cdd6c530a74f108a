// Frames drawn offscreen, checked by the colour of pixels where something must (or must not) be.
// With the test camera one unit is 72 pixels and the world origin is pixel (640, 360).
#include <gtest/gtest.h>

#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_mask.h"
#include "platform/render/tile_map.h"
#include "platform/ui/ui.h"
#include "render_support.h"

namespace starhop::platform {
namespace {

using test::describe;
using test::DrawTest;
using test::near_colour;

// A pixel counted from the top left, the colour expected there in 0 to 255, and a label for the
// failure message.
struct Probe {
    const char* what;
    int x, y;
    int r, g, b;
};

// Reads what the target holds from the last draw, so a test has to draw again after each change
// before it probes.
void expect_pixels(const OffscreenRenderer& t, std::initializer_list<Probe> probes, int tolerance = 8) {
    for (const Probe& p : probes) {
        Pixel px = t.pixel(p.x, p.y);
        EXPECT_TRUE(near_colour(px, p.r, p.g, p.b, tolerance))
            << p.what << " at (" << p.x << ", " << p.y << "): " << describe(px);
    }
}

// For example, x_of(3.5) is 640 + 252 = 892.
int x_of(float world_x) {
    return static_cast<int>(640 + 72 * world_x);
}
// World y goes up while pixel rows go down, hence the minus: y_of(1) is 288.
int y_of(float world_y) {
    return static_cast<int>(360 - 72 * world_y);
}

TEST_F(DrawTest, TheFixtureSceneDrawsEachThingInItsPlace) {
    ASSERT_TRUE(engine->load_scene_file_now(test::fixture_path("content/scenes/render_basic.json")).is_ok());
    frames(1);
    draw();
    expect_pixels(*target, {
                               {"red box", 352, 360, 255, 0, 0},
                               {"green box", 928, 360, 0, 255, 0},
                               {"a hidden sprite draws nothing", 640, 144, 26, 26, 26},
                               {"drawing order beats depth", 640, 360, 0, 0, 255},
                               {"the back sprite shows around it", 640 - 45, 360, 255, 0, 0},
                               {"nearer on top at equal order", 352, 144, 0, 255, 0},
                               {"the farther one around it", 352 - 30, 144, 255, 0, 0},
                               {"mirrored by a turn: right half on the left", 600, 576, 0, 255, 255},
                               {"mirrored by a turn: left half on the right", 680, 576, 255, 255, 0},
                               {"a missing sprite is outlined in magenta", 1072 - 35, 144, 255, 0, 255},
                               {"UI panel over the world", 70, 45, 0, 0, 255},
                           });
    // Counts bright pixels in the text's area instead of probing fixed ones, so the check does not
    // depend on the exact shape of the letters. The background of 26 stays far below the limit of
    // 200.
    int lit = 0;
    for (int y = 10; y < 70; ++y) {
        for (int x = 440; x < 840; ++x)
            lit += target->pixel(x, y).r > 200 && target->pixel(x, y).b > 200;
    }
    EXPECT_GT(lit, 200) << "the score text is drawn";
}

TEST_F(DrawTest, TintAndMaterialColourMultiplyAndAlphaStaysExact) {
    SpriteRenderer* s = sprite("s", "panel", {0, 0, 0}, {50, 50, 1});
    s->set_color({1, 0.5f, 0, 1});
    s->set_material_color({1, 1, 1, 0.5f});
    EXPECT_EQ(s->material_color().a, 0.5f);
    draw();
    // The two colours multiply to (1, 0.5, 0) at alpha 0.5. Over black that gives 255 * 0.5 = 128
    // for red and 255 * 0.5 * 0.5 = 64 for green. The tolerance is tighter than usual to catch a
    // small error in the alpha.
    expect_pixels(*target, {{"half of orange over black", 640, 360, 128, 64, 0}}, 3);
    s->set_material_color({1, 1, 1, 0});
    draw();
    expect_pixels(*target, {{"fully transparent", 640, 360, 0, 0, 0}});
}

TEST_F(DrawTest, TurnedAndFlippedSpritesDrawTheirShape) {
    SpriteRenderer* s = sprite("diamond", "fixture_sheet/red", {0, 0, 0}, {2, 2, 1});
    // The square has a half side of 72 pixels, so turned by 45 degrees its points reach about 102.
    // A pixel 90 along x is therefore inside only when turned, and one at (65, 65) only when not,
    // as 65 + 65 is more than 102.
    s->transform().set_euler_angles({0, 0, 45});
    SpriteRenderer* f = sprite("flipped", "fixture_sheet/halves", {4, 0, 0}, {2, 2, 1});
    // The picture is yellow on the left and cyan on the right; the flip swaps them within the
    // sprite's span from x = 3 to 5.
    f->set_flip_x(true);
    draw();
    expect_pixels(*target, {
                               {"the diamond's point along x", 640 + 90, 360, 255, 0, 0},
                               {"a corner of the unturned square is empty", 640 + 65, 360 - 65, 0, 0, 0},
                               {"flipped: cyan on the left", x_of(3.5f), 360, 0, 255, 255},
                               {"flipped: yellow on the right", x_of(4.5f), 360, 255, 255, 0},
                           });
}

TEST_F(DrawTest, TiledTexturesRepeatAndScroll) {
    SpriteRenderer* s = sprite("bground", "fixture_sheet/halves", {0, 0, 0});
    s->set_tiled(true);
    // The sprite covers x from -2 to 2, and a texture scale of 2 fits two repeats into it, each
    // two units wide.
    s->set_size({4, 1});
    s->set_texture_scale({2, 1});
    draw();
    // Two repeats over four units: yellow, cyan, yellow, cyan a unit each.
    expect_pixels(*target, {{"first yellow", x_of(-1.5f), 360, 255, 255, 0},
                            {"first cyan", x_of(-0.5f), 360, 0, 255, 255},
                            {"second yellow", x_of(0.5f), 360, 255, 255, 0},
                            {"second cyan", x_of(1.5f), 360, 0, 255, 255}});
    // The offset is in repeats, not units: 0.5 moves the picture by one unit here, so each probe
    // sees the other half.
    s->set_texture_offset({0.5f, 0});
    draw();
    expect_pixels(*target, {{"scrolled by half a repeat", x_of(-1.5f), 360, 0, 255, 255},
                            {"and the next", x_of(-0.5f), 360, 255, 255, 0}});
}

TEST_F(DrawTest, SpriteMasksShowAndHideTheirSprites) {
    GameObject& m = scene().create_object("mask");
    auto* mask = m.add_component<SpriteMask>();
    // Covers x from -1 to 1 and y from -2 to 2. The sprites are six units wide, so x = 2.5 is
    // still on them but beyond the mask.
    mask->size = {2, 4};
    scene().start_running(m);
    SpriteRenderer* inside = sprite("inside", "fixture_sheet/red", {0, 1, 0}, {6, 1, 1});
    inside->set_mask_interaction(MaskInteraction::VisibleInsideMask);
    SpriteRenderer* outside = sprite("outside", "fixture_sheet/green", {0, -1, 0}, {6, 1, 1});
    outside->set_mask_interaction(MaskInteraction::VisibleOutsideMask);
    sprite("plain", "fixture_sheet/blue", {0, 0, 0}, {6, 0.5f, 1});
    draw();
    expect_pixels(*target, {{"inside sprite within the mask", 640, y_of(1), 255, 0, 0},
                            {"inside sprite beyond the mask", x_of(2.5f), y_of(1), 0, 0, 0},
                            {"outside sprite within the mask", 640, y_of(-1), 0, 0, 0},
                            {"outside sprite beyond the mask", x_of(2.5f), y_of(-1), 0, 255, 0},
                            {"outside sprite on the other side", x_of(-2.5f), y_of(-1), 0, 255, 0},
                            {"a sprite without interaction ignores masks", x_of(2.5f), 360, 0, 0, 255}});
    // Without a mask there is no inside at all: the first sprite vanishes and the second shows in
    // full.
    m.set_active(false);
    draw();
    expect_pixels(*target, {{"no mask: nothing shows inside", 640, y_of(1), 0, 0, 0},
                            {"no mask: everything shows outside", 640, y_of(-1), 0, 255, 0}});
}

TEST_F(DrawTest, LinesTileMapsAndParticles) {
    GameObject& lo = scene().create_object("track");
    auto* line = lo.add_component<LineRenderer>();
    line->set_positions({{-3, -3, 0}, {3, -3, 0}, {3, -1, 0}});
    // 0.2 units are 14.4 pixels, about 7 to each side of the centre, so a pixel 12 below is clear
    // of the line.
    line->set_width(0.2f);
    scene().start_running(lo);

    GameObject& to = scene().create_object("ground");
    to.transform().set_position({-2, 1, 0});
    auto* tiles = to.add_component<TileMap>();
    tiles->tiles = {"fixture_sheet/tile"};
    // Eight cells of one unit with their lower left corner at the object's position, so the map
    // covers x from -2 to 2 and y from 1 to 3.
    tiles->resize(4, 2);
    for (int x = 0; x < 4; ++x) {
        // Tile ids count from 1, so id 1 is the first entry of the tiles list.
        for (int y = 0; y < 2; ++y)
            tiles->set_tile({x, y}, 1);
    }
    // This cell spans x from 1 to 2 and y from 2 to 3. The probe for it sits one pixel inside the
    // left edge, where the magenta mark of a missing sprite is expected.
    tiles->set_tile({3, 1}, 7);  // no such tile
    scene().start_running(to);

    GameObject& po = scene().create_object("dust");
    po.transform().set_position({-6, -2, 0});
    auto* dust = po.add_component<ParticleSystem>();
    // One burst and no steady rate, with no speed, keeps the particles at the emitter. The long
    // lifetime outlasts the single frame, and switching the fade off leaves the red at full
    // strength for the probe.
    dust->burst = 20;
    dust->rate = 0;
    dust->speed = 0;
    dust->size = 0.5f;
    dust->lifetime = 10;
    dust->fade = false;
    dust->color = {1, 0, 0, 1};
    scene().start_running(po);
    dust->play();
    frames(1);

    draw();
    expect_pixels(*target, {{"along the line", 640, y_of(-3), 255, 255, 255},
                            {"beside the line", 640, y_of(-3) + 12, 0, 0, 0},
                            {"round the corner", x_of(3), y_of(-2), 255, 255, 255},
                            {"a tile", x_of(-1.5f), y_of(1.5f), 255, 255, 255},
                            {"a tile id with no sprite", x_of(1) + 1, y_of(2.5f), 255, 0, 255},
                            {"particles at their emitter", x_of(-6), y_of(-2), 255, 0, 0}});

    // The conversion takes the map's position into account: (-1.5, 1.5) lies in cell (0, 0) of a
    // map that starts at (-2, 1).
    tiles->clear_tile(tiles->world_to_cell({-1.5f, 1.5f, 0}));
    draw();
    expect_pixels(*target, {{"a cleared tile is gone", x_of(-1.5f), y_of(1.5f), 0, 0, 0},
                            {"its neighbour stays", x_of(-0.5f), y_of(1.5f), 255, 255, 255}});

    // A camera far beyond any sane level still draws (nothing).
    camera->object().transform().set_position({3e12f, -3e12f, -10});
    draw();
    expect_pixels(*target, {{"far away", 640, 360, 0, 0, 0}});
}

// --- UI

GameObject& ui_element(Scene& scene, GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pos,
                       Vec2 size, Color color) {
    // The element is only created here. The caller sets the canvas running once its children are
    // attached.
    GameObject& o = scene.create_object(name, &parent);
    auto* r = o.add_component<UiRect>();
    r->anchor = anchor;
    // With the pivot equal to the anchor, an element at position zero sits flush in that corner of
    // its parent: anchor (1, 1) puts its top right corner on the parent's.
    r->pivot = anchor;
    r->anchored_position = pos;
    r->size = size;
    o.add_component<Image>()->color = color;
    return o;
}

TEST_F(DrawTest, CanvasesFitTheScreenAndDrawInOrder) {
    // An 800x600 canvas on a 1280x720 screen: scale 1.2, bars of 160 pixels left and right.
    GameObject& c = scene().create_object("cvs");
    // The scale is the smaller of 1280 / 800 = 1.6 and 720 / 600 = 1.2, so the whole canvas fits.
    // It becomes 960 pixels wide, which leaves 320 to split between the bars.
    c.add_component<Canvas>()->reference_resolution = {800, 600};
    ui_element(scene(), c, "corner", {0, 0}, {0, 0}, {100, 100}, {1, 0, 0, 1});
    GameObject& half = ui_element(scene(), c, "half", {1, 1}, {0, 0}, {100, 100}, {0, 1, 0, 1});
    half.get_component<Image>()->fill_method = FillMethod::Horizontal;
    // The element covers screen x from 1000 to 1120, so half of it ends at 1060: the probe at 1020
    // is green and the one at 1100 is empty.
    half.get_component<Image>()->fill_amount = 0.5f;
    GameObject& pie = ui_element(scene(), c, "pie", {0.5f, 0.5f}, {0, 0}, {200, 200}, {1, 1, 1, 1});
    pie.get_component<Image>()->fill_method = FillMethod::Radial;
    // A quarter of the pie fills the top right quadrant alone, as the three probes around the
    // centre check.
    pie.get_component<Image>()->fill_amount = 0.25f;
    GameObject& btn = ui_element(scene(), c, "btn", {1, 0}, {0, 0}, {100, 100}, {1, 1, 1, 1});
    // Set by hand in place of a real press; the white image must then be drawn darker, at 199.
    btn.add_component<Button>()->pressed = true;
    scene().start_running(c);

    GameObject& top = scene().create_object("dialog");
    // The red corner spans screen x from 160 to 280. The dialog must cover it at 170 and leave it
    // visible at 250.
    top.add_component<Canvas>()->sort_order = 5;
    ui_element(scene(), top, "cover", {0, 0}, {0, 0}, {200, 200}, {0, 0, 1, 1});
    scene().start_running(top);
    draw();
    // Canvas pixel (x, y) is screen pixel (160 + 1.2x, 720 - 1.2y) from the top left.
    expect_pixels(*target,
                  {
                      {"the higher canvas covers the lower", 170, 710, 0, 0, 255},
                      {"the lower shows beside it", 250, 715, 255, 0, 0},
                      {"half filled from the left", 160 + 960 - 100, 5, 0, 255, 0},
                      {"the unfilled half", 160 + 960 - 20, 5, 0, 0, 0},
                      {"a quarter pie: top right", 640 + 40, 360 - 40, 255, 255, 255},
                      {"not top left", 640 - 40, 360 - 40, 0, 0, 0},
                      {"not bottom right", 640 + 40, 360 + 40, 0, 0, 0},
                      {"a held button looks pressed", 1120 - 20, 715, 199, 199, 199},
                      {"nothing in the bars", 80, 360, 0, 0, 0},
                  },
                  3);
    // Switching off the Canvas component is enough to drop its children from the drawing, and the
    // red corner below shows again.
    top.get_component<Canvas>()->set_enabled(false);
    draw();
    expect_pixels(*target, {{"a canvas switched off draws nothing", 170, 710, 255, 0, 0}});
}

TEST_F(DrawTest, WorldSpaceCanvasesDrawInTheWorld) {
    GameObject& c = scene().create_object("txtPointEnemy");
    c.transform().set_position({2, 2, 0});
    auto* canvas = c.add_component<Canvas>();
    canvas->world_space = true;
    // World units per canvas pixel: 100 pixels make one unit, so the square centred on x = 2 ends
    // at 2.5, between the probes at 2.45 and 2.6.
    canvas->world_pixel_size = 0.01f;
    c.add_component<UiRect>()->size = {100, 100};
    ui_element(scene(), c, "bg", {0.5f, 0.5f}, {0, 0}, {100, 100}, {1, 1, 0, 1});
    scene().start_running(c);
    draw();
    expect_pixels(*target, {{"one unit square at (2, 2)", x_of(2), y_of(2), 255, 255, 0},
                            {"inside its edge", x_of(2.45f), y_of(2.45f), 255, 255, 0},
                            {"outside its edge", x_of(2.6f), y_of(2), 0, 0, 0}});
}

TEST_F(DrawTest, TheScreenIsLetterboxedIntoOtherTargets) {
    // A grey background tells the camera's view apart from the bars, which must stay black.
    camera->set_background({0.5f, 0.5f, 0.5f, 1});
    sprite("red", "fixture_sheet/red", {-4, 0, 0}, {2, 2, 1});
    // The scale is the smaller of 640 / 1280 and 640 / 720, so the screen becomes 640 by 360. The
    // sprite at x = -4 is screen pixel (352, 360), which lands at 352 / 2 = 176 and 140 + 360 / 2
    // = 320.
    draw(640, 640);
    // Scale 0.5, the screen's 360 rows centred: bars of 140 rows above and below.
    expect_pixels(*target, {{"bar above", 320, 60, 0, 0, 0},
                            {"background inside", 320, 160, 128, 128, 128},
                            {"the sprite, scaled", 176, 320, 255, 0, 0},
                            {"bar below", 320, 600, 0, 0, 0}});
}

}  // namespace
}  // namespace starhop::platform
