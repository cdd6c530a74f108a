// Scenery templates of the game's content against a map's tile layers, and effects riding the
// background picture: what the frame draws, in which order.
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/content/scene_loader.h"
#include "platform/engine.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/render/frame_builder.h"
#include "platform/render/particle_system.h"
#include "platform/render/tile_map.h"
#include "support/engine_fixture.h"
#include "support/scratch.h"

namespace starhop::test {
namespace {

using platform::Color;
using platform::GameObject;
using platform::Vec3;

// Where a group of vertices falls in the frame's drawing: the first and last vertex index.
struct Span {
    size_t first = std::numeric_limits<size_t>::max();
    size_t last = 0;
    bool empty() const { return first > last; }
    void add(size_t i) {
        first = std::min(first, i);
        last = std::max(last, i);
    }
};

class SceneryDrawingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine = make_game_engine();
        ASSERT_TRUE(engine);
        engine->app().set_screen_size(1280, 720);
    }

    void make_camera(Vec3 at) {
        GameObject& o = engine->scene().create_object("Main Camera");
        o.transform().set_position(at);
        o.add_component<platform::Camera>()->set_main(true);
        engine->scene().start_running(o);
        camera = &o;
    }

    // A tile layer as the Tiled loader makes it: one tile sprite over the whole view, at a drawing
    // order and z 0; tinted so its vertices can be told apart.
    void tile_layer(const std::string& name, int order, Color tint) {
        GameObject& o = engine->scene().create_object(name);
        o.transform().set_position({-12, -7, 0});
        auto* tm = o.add_component<platform::TileMap>();
        tm->tiles = {"tiles/brick"};
        tm->resize(24, 14);
        for (int x = 0; x < 24; ++x) {
            for (int y = 0; y < 14; ++y)
                tm->set_tile({x, y}, 1);
        }
        tm->sorting_order = order;
        tm->color = tint;
        engine->scene().start_running(o);
    }

    // Placed as a map places a template: at a point, keeping the template's own z.
    GameObject* spawn(const std::string& name, platform::Vec2 at) {
        platform::LoadReport report;
        platform::TemplateRef t = engine->loader().load_template(name, engine->scene(), report);
        EXPECT_TRUE(report.ok()) << report.text();
        GameObject* proto = t.proto.get();
        if (!proto) return nullptr;
        Vec3 pos{at.x, at.y, proto->transform().local_position().z};
        return engine->scene().instantiate(*proto, pos, platform::quat_identity());
    }

    void draw() { platform::build_frame(*engine, platform::map_screen(1280, 720, 1280, 720), list); }

    // The vertices drawn with a sheet ("" for plain quads: particles), and with a tint if given.
    Span drawn(const std::string& sheet, const Color* tint = nullptr) const {
        Span s;
        for (const platform::DrawCmd& c : list.commands()) {
            if (c.kind != platform::DrawCmd::Kind::Triangles) continue;
            std::string tex = c.texture < 0 ? "" : list.textures()[static_cast<size_t>(c.texture)];
            if (tex != sheet) continue;
            for (uint32_t i = c.first; i < c.first + c.count; ++i) {
                const Color& v = list.vertices()[i].color;
                if (tint && !(v.r == tint->r && v.g == tint->g && v.b == tint->b)) continue;
                s.add(i);
            }
        }
        return s;
    }

    std::unique_ptr<platform::Engine> engine;
    GameObject* camera = nullptr;
    platform::DrawList list;
};

// A map's back tile layers draw at -1, -2 ..., its ground at 0. The sky and an arena's wall stay
// behind every back layer; scenery a designer stands in a hall (a torch and its flame) draws in
// front of the hall's back wall and behind the ground.
TEST_F(SceneryDrawingTest, SceneryTemplatesSortAgainstTheMapsTileLayers) {
    enum Place { kBehindTheMap, kBetweenBackAndGround };
    const struct {
        const char* name;
        const char* sheet;  // what it draws with; "" for its particles
        Place place;
    } cases[] = {
        {"bground", "bg_w1", kBehindTheMap},
        {"cloud", "clouds", kBehindTheMap},
        {"boss_arena_backdrop", "platforms", kBehindTheMap},
        {"boss_torch", "platforms", kBetweenBackAndGround},
        {"boss_torch", "", kBetweenBackAndGround},
    };
    const Color back{0.25f, 0.5f, 0.75f, 1}, ground{0.75f, 0.5f, 0.25f, 1};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " drawing '" + c.sheet + "'");
        engine->scene().clear();
        make_camera({0, 0, -10});
        tile_layer("back", -1, back);
        tile_layer("ground", 0, ground);
        ASSERT_NE(spawn(c.name, {0, 0}), nullptr);
        for (int i = 0; i < 20; ++i)
            engine->run_frame();
        draw();
        Span b = drawn("tiles", &back), g = drawn("tiles", &ground), thing = drawn(c.sheet);
        ASSERT_FALSE(b.empty());
        ASSERT_FALSE(g.empty());
        ASSERT_FALSE(thing.empty()) << "it draws in the view";
        if (c.place == kBehindTheMap) {
            EXPECT_LT(thing.last, b.first) << "behind the back wall";
        } else {
            EXPECT_GT(thing.first, b.last) << "in front of the back wall";
            EXPECT_LT(thing.last, g.first) << "behind the ground";
        }
    }
}

// An emitter put under the background picture with Tiled's `parent` rides with it as the view
// moves, emits where it has been taken and draws by its own order, in front of the picture.
TEST_F(SceneryDrawingTest, AnEmitterUnderTheBackgroundRidesWithItAndDrawsInFront) {
    ScratchDir dir("scenery");
    // 40 x 12 tiles of 32 pixels: world y = (384 - pixel y) / 32.
    auto point = [](int id, const std::string& name, const std::string& cls, int x, int y) {
        return nlohmann::json{{"id", id},      {"name", name},   {"type", cls}, {"x", x},
                              {"y", y},        {"width", 0},     {"height", 0}, {"point", true},
                              {"rotation", 0}, {"visible", true}};
    };
    nlohmann::json riding = point(2, "sand_riding", "sand_fx", 480, 192);
    riding["properties"] = {{{"name", "parent"}, {"type", "string"}, {"value", "bground"}}};
    nlohmann::json map = {{"type", "map"},
                          {"version", "1.10"},
                          {"orientation", "orthogonal"},
                          {"renderorder", "right-down"},
                          {"infinite", false},
                          {"width", 40},
                          {"height", 12},
                          {"tilewidth", 32},
                          {"tileheight", 32},
                          {"tilesets", nlohmann::json::array()},
                          {"layers",
                           {{{"id", 1},
                             {"name", "things"},
                             {"type", "objectgroup"},
                             {"visible", true},
                             {"x", 0},
                             {"y", 0},
                             {"objects", {point(1, "", "bground", 256, 192), riding}}}}}};
    std::string path = (dir / "riding.tmj").string();
    std::ofstream(path) << map.dump();
    platform::Status s = engine->load_scene_file_now(path);
    ASSERT_TRUE(s.is_ok()) << s.message();
    make_camera({8, 6, -10});

    GameObject* emitter = nullptr;
    for (GameObject* o : engine->scene().all_objects()) {
        if (o->path() == "bground/sand_riding") emitter = o;
    }
    ASSERT_NE(emitter, nullptr) << "under the background";
    EXPECT_EQ(emitter->transform().position(), Vec3(15, 6, 0.5f)) << "where Tiled shows it";

    // The view moves 6 units right over a second; the picture and the emitter go with it.
    for (int i = 0; i < 60; ++i) {
        camera->transform().set_position({8 + 0.1f * static_cast<float>(i + 1), 6, -10});
        engine->run_frame();
    }
    Vec3 at = emitter->transform().position();
    EXPECT_NEAR(at.x, 21, 0.2f) << "7 right of the picture, which follows the view's x";
    EXPECT_FLOAT_EQ(at.y, 6);
    auto* effect = emitter->get_component<platform::ParticleSystem>();
    ASSERT_TRUE(effect->is_playing());
    ASSERT_FALSE(effect->particles().empty());
    float newest = std::numeric_limits<float>::max();
    for (const platform::Particle& p : effect->particles()) {
        EXPECT_NEAR(p.position.y, 6, 4)
            << "a narrow fan from the emitter (14 degrees wide, 30 units long at most)";
        newest = std::min(newest, p.age);
    }
    for (const platform::Particle& p : effect->particles()) {
        if (p.age == newest) {
            EXPECT_NEAR(p.position.x, at.x, 0.5f) << "the newest grain is born at the emitter";
        }
    }

    draw();
    Span picture = drawn("bg_w1"), grains = drawn("");
    ASSERT_FALSE(picture.empty());
    ASSERT_FALSE(grains.empty());
    EXPECT_GT(grains.first, picture.last) << "in front of the picture";
    // Its grains are on the screen, at its height (y 6 is the view's centre line, target y 360).
    int on_its_line = 0;
    for (size_t i = grains.first; i <= grains.last; ++i) {
        platform::Vec2 v = list.vertices()[i].pos;
        if (v.x >= 0 && v.x <= 1280 && std::abs(v.y - 360) < 80) ++on_its_line;
    }
    EXPECT_GT(on_its_line, 0);
}

}  // namespace
}  // namespace starhop::test
