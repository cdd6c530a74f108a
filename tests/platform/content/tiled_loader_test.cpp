// Tiled maps: coordinates, tile layers, objects and their properties, the base template, bad maps.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "content_behaviours.h"
#include "platform/anim/animator.h"
#include "platform/content/scene_loader.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/tile_map_collider.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/tile_map.h"
#include "support/engine_fixture.h"
#include "support/scratch.h"

using namespace starhop::platform;
using starhop::test::fixture_path;

namespace {

class TiledTest : public starhop::test::EngineTest {
  protected:
    GameObject* find(const std::string& path) {
        for (GameObject* o : scene().all_objects()) {
            if (o->path() == path) return o;
        }
        return nullptr;
    }
    void load(const std::string& scene_name) {
        Status s = engine->load_scene_now(scene_name);
        ASSERT_TRUE(s.is_ok()) << s.message();
    }
};

TEST_F(TiledTest, LevelsAreFoundByName) {
    EXPECT_EQ(engine->loader().scene_path("sample_level"),
              fixture_path("content") + "/levels/sample_level.tmj");
    EXPECT_EQ(engine->loader().scene_path("../levels/sample_level"), "");
}

TEST_F(TiledTest, TileLayersBecomeTileMapsWithYUp) {
    load("sample_level");
    GameObject* ground = find("ground");
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->tag(), "ground");
    EXPECT_EQ(ground->layer(), engine->project().layer("ground"));
    auto* tm = ground->get_component<TileMap>();
    ASSERT_NE(tm, nullptr);
    EXPECT_EQ(tm->width(), 20);
    EXPECT_EQ(tm->height(), 8);
    EXPECT_FLOAT_EQ(tm->cell_size(), 1);
    EXPECT_EQ(ground->transform().position(), Vec3(0, 0, 0));
    // Tiled's bottom row is our row 0; the step sits on row 1 at columns 5 and 6.
    // Tiles draw the sheet's frame by index, unless a tile names its sprite.
    auto sprite_of = [](const TileMap& m, Cell c) {
        int id = m.tile(c);
        return id > 0 && id <= static_cast<int>(m.tiles.size()) ? m.tiles[static_cast<size_t>(id - 1)]
                                                                : std::string();
    };
    auto sprite = [&](Cell c) { return sprite_of(*tm, c); };
    for (int x = 0; x < 20; ++x)
        EXPECT_EQ(sprite({x, 0}), "sample_tiles/0") << x;
    EXPECT_EQ(sprite({5, 1}), "sample_tiles/1");
    EXPECT_EQ(sprite({6, 1}), "sample_tiles/1");
    EXPECT_EQ(tm->tile({4, 1}), 0);
    EXPECT_EQ(tm->world_to_cell({5.5f, 1.5f, 0}), (Cell{5, 1}));

    // Decoration layers draw below the ground when they come before it, above when after.
    GameObject* back = find("background");
    GameObject* front = find("front");
    ASSERT_TRUE(back && front);
    EXPECT_EQ(back->tag(), "Untagged");
    EXPECT_EQ(back->get_component<TileMap>()->sorting_order, -1);
    EXPECT_EQ(sprite_of(*back->get_component<TileMap>(), {0, 5}), "sample_tiles/6");
    EXPECT_EQ(front->get_component<TileMap>()->sorting_order, 5);  // set by its "order" property
    EXPECT_EQ(tm->sorting_order, 0);
}

TEST_F(TiledTest, TheGroundLayerCollidesAsOneMergedOutline) {
    load("sample_level");
    GameObject* ground = find("ground");
    ASSERT_NE(ground, nullptr);
    auto* col = ground->get_component<TileMapCollider>();
    ASSERT_NE(col, nullptr);
    EXPECT_EQ(col->tile_map(), ground->get_component<TileMap>());
    // The floor row and its two-tile step are one loop with a corner at each bend.
    auto loops = tile_map_loops(*ground->get_component<TileMap>());
    ASSERT_EQ(loops.size(), 1u);
    EXPECT_EQ(loops[0].size(), 8u);
    // Decoration layers do not collide.
    EXPECT_EQ(find("background")->get_component<TileMapCollider>(), nullptr);

    // A box dropped on the floor comes to rest on it, and on the step.
    for (float x : {2.0f, 6.0f}) {
        GameObject& box = scene().create_object("box_" + std::to_string(static_cast<int>(x)));
        box.transform().set_position({x, 4, 0});
        box.add_component<RigidBody>();
        box.add_component<BoxCollider>()->set_size({0.8f, 0.8f});
        scene().start_running(box);
    }
    frames(180);
    EXPECT_NEAR(find("box_2")->transform().position().y, 1.4f, 0.05f);
    EXPECT_NEAR(find("box_6")->transform().position().y, 2.4f, 0.05f);
}

TEST_F(TiledTest, ObjectsBecomeTemplateInstancesMarkersPathsAndColliders) {
    load("sample_level");
    // Template instances: named by the object, placed at the point or at the middle of the box.
    GameObject* crab1 = find("crab_1");
    GameObject* crab2 = find("crab_2");
    ASSERT_TRUE(crab1 && crab2);
    EXPECT_EQ(crab1->tag(), "musuh");
    EXPECT_EQ(crab1->transform().position(), Vec3(5, 1, 0.5f));        // the template's z stays
    EXPECT_FLOAT_EQ(crab1->transform().euler_angles().y, 180);         // "mirrored"
    Vec3 sensor = find("crab_1/wall_sensor")->transform().position();  // in front of the mirrored crab
    EXPECT_NEAR(sensor.x, 5.6f, 1e-5f);
    EXPECT_NEAR(sensor.z, 0.5f, 1e-5f);
    EXPECT_EQ(crab2->transform().position(), Vec3(10.5f, 1.5f, 0.5f));
    EXPECT_FLOAT_EQ(crab2->transform().euler_angles().y, 0);
    EXPECT_EQ(crab2->get_component<Animator>()->current_state(), "idle");

    // Tile objects take their tile's class; a nameless one keeps the template's name, and a
    // horizontally flipped one is mirrored.
    GameObject* coin_a = find("coin_a");
    GameObject* coin = find("coin");
    ASSERT_TRUE(coin_a && coin);
    EXPECT_EQ(coin_a->transform().position(), Vec3(3.5f, 3.5f, 0));
    EXPECT_EQ(coin->transform().position(), Vec3(4.5f, 3.5f, 0));
    EXPECT_FLOAT_EQ(coin->transform().euler_angles().y, 180);
    EXPECT_TRUE(coin_a->get_component<Animator>()->get_bool("isOpen"));

    // A tile object without a class is a sprite of that tile.
    GameObject* bush = find("bush");
    ASSERT_NE(bush, nullptr);
    auto* sr = bush->get_component<SpriteRenderer>();
    ASSERT_NE(sr, nullptr);
    EXPECT_EQ(sr->sprite().name, "decor/bush");
    EXPECT_EQ(sr->size(), Vec2(2, 2));
    EXPECT_EQ(sr->sorting_order(), -2);
    EXPECT_EQ(bush->transform().position(), Vec3(14, 2, 0));

    // Shapes without a class are static colliders tagged "ground" (or triggers, untagged).
    GameObject* wall = find("wall");
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->tag(), "ground");
    EXPECT_EQ(wall->transform().position(), Vec3(19.5f, 4.5f, 0));
    ASSERT_NE(wall->get_component<BoxCollider>(), nullptr);
    EXPECT_EQ(wall->get_component<BoxCollider>()->size(), Vec2(1, 7));
    EXPECT_FALSE(wall->get_component<BoxCollider>()->is_trigger());
    auto* slope = find("slope")->get_component<PolygonCollider>();
    ASSERT_NE(slope, nullptr);
    EXPECT_EQ(slope->points(), (std::vector<Vec2>{{0, 0}, {2, 0}, {2, 1}}));
    GameObject* zone = find("trigger_zone");
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->tag(), "Untagged");
    EXPECT_TRUE(zone->get_component<BoxCollider>()->is_trigger());
    // Rotated 90 degrees clockwise in Tiled about its top-left corner.
    EXPECT_NEAR(zone->transform().position().x, 7.5f, 1e-5f);
    EXPECT_NEAR(zone->transform().position().y, 5, 1e-5f);
    EXPECT_FLOAT_EQ(zone->transform().euler_angles().z, 270);

    // Points are markers; polylines are paths with a marker per point.
    EXPECT_EQ(find("spawn_point")->transform().position(), Vec3(2, 2, 0));
    EXPECT_EQ(find("path_a/p0")->transform().position(), Vec3(7, 5, 0));
    EXPECT_EQ(find("path_a/p1")->transform().position(), Vec3(9, 5, 0));
    EXPECT_EQ(find("path_a/p2")->transform().position(), Vec3(9, 4, 0));

    // A rectangle sizes a template's tiled sprite (in its own scale).
    GameObject* strip = find("strip");
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->transform().position(), Vec3(2, 7.5f, 0));
    EXPECT_EQ(strip->get_component<SpriteRenderer>()->size(), Vec2(2, 1));
}

TEST_F(TiledTest, TheBaseTemplateBringsTheFurnitureAndTheMapPlacesIt) {
    load("sample_level");
    for (const char* n : {"Main Camera", "sound_manager", "batas_atas", "batas_bawah"})
        EXPECT_NE(find(n), nullptr) << n;
    EXPECT_EQ(find("Main Camera")->transform().position(), Vec3(0, 0, -10));
    EXPECT_EQ(find("batas_kiri")->transform().position(), Vec3(0, 4, 0));
    EXPECT_EQ(find("batas_kanan")->transform().position(), Vec3(20, 4, 0));
    EXPECT_EQ(find("die_line")->transform().position(), Vec3(10, -1.5f, 0));
    // The base's holder is not an object of the scene; its children are roots.
    EXPECT_EQ(find("level_base"), nullptr);
    EXPECT_EQ(scene().roots().front()->name(), "Main Camera");
}

TEST_F(TiledTest, PropertiesSetBehaviourFieldsOfEveryKind) {
    load("sample_fields");
    GameObject* m1 = find("mover_1");
    GameObject* m2 = find("mover_2");
    GameObject* spot = find("spot");
    ASSERT_TRUE(m1 && m2 && spot);
    // origin (-5, -2), tiles of 0.5 units.
    EXPECT_EQ(m1->transform().position(), Vec3(-4, 0, -1));
    EXPECT_EQ(m2->transform().position(), Vec3(-3, 0, 0.25f));
    EXPECT_EQ(spot->transform().position(), Vec3(-4.5f, -1.5f, 0));
    EXPECT_EQ(m1->tag(), "musuh");
    EXPECT_EQ(m1->layer(), engine->project().layer("musuh"));

    auto* a = m1->get_component<Sample_mover>();
    EXPECT_FLOAT_EQ(a->speed, 2.5f);
    EXPECT_EQ(a->hp, 7);
    EXPECT_TRUE(a->loop);
    EXPECT_EQ(a->label, "first");
    EXPECT_EQ(a->size, Vec2(2, 3));
    EXPECT_EQ(a->tint, (Color{0, 1, 0, 1}));
    EXPECT_EQ(a->mask.bits,
              (1u << engine->project().layer("ground")) | (1u << engine->project().layer("musuh")));
    EXPECT_EQ(a->target.get(), spot);
    ASSERT_TRUE(a->bullet);
    EXPECT_EQ(a->bullet.proto->name(), "coin");
    // A path referred to by an object property: its markers for a list of objects, its points for
    // a list of vectors.
    ASSERT_EQ(a->waypoints.size(), 3u);
    EXPECT_EQ(a->waypoints[0].get(), find("route/p0"));
    EXPECT_EQ(a->waypoints[2].get(), find("route/p2"));
    EXPECT_EQ(a->points, (std::vector<Vec3>{{-4, -0.5f, 0}, {-2.5f, -0.5f, 0}, {-2.5f, 0.5f, 0}}));
    EXPECT_EQ(find("route/p2")->transform().position(), Vec3(-2.5f, 0.5f, 0));
    EXPECT_FLOAT_EQ(find("mover_1/sensor")->get_component<Sample_sensor>()->range, 4);
    EXPECT_EQ(find("mover_1/sensor")->get_component<Sample_sensor>()->owner.get(), m1);

    // The second instance has the template's values but the one it sets.
    auto* b = m2->get_component<Sample_mover>();
    EXPECT_FLOAT_EQ(b->speed, 1.5f);
    EXPECT_EQ(b->label, "template");
    EXPECT_EQ(b->size, Vec2(0.5f, 0.25f));  // a Tiled class property with x and y
    EXPECT_FLOAT_EQ(m2->get_component<Sample_other>()->speed, 9);
    EXPECT_FLOAT_EQ(m1->get_component<Sample_other>()->speed, 0);
    EXPECT_FLOAT_EQ(find("mover_2/sensor")->get_component<Sample_sensor>()->range, 2);

    // A tile object whose own class overrides its tile's; flipped, so mirrored.
    GameObject* m3 = find("mover");
    ASSERT_NE(m3, nullptr);
    EXPECT_EQ(m3->transform().position(), Vec3(-0.75f, -1.25f, 0.25f));
    EXPECT_FLOAT_EQ(m3->transform().euler_angles().y, 180);

    // A collision layer by property, at the map's origin, with cells of the tile size.
    GameObject* floor = find("floor");
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(floor->tag(), "ground");
    EXPECT_EQ(floor->transform().position(), Vec3(-5, -2, 0));
    EXPECT_FLOAT_EQ(floor->get_component<TileMap>()->cell_size(), 0.5f);
    EXPECT_EQ(floor->get_component<TileMap>()->tile({9, 0}), 1);
    EXPECT_EQ(find("batas_kanan")->transform().position(), Vec3(0, -0.5f, 0));
    EXPECT_EQ(find("strip")->get_component<SpriteRenderer>()->size(), Vec2(1.5f, 0.5f));

    // "parent" puts an object under another one of the map, where Tiled shows it.
    GameObject* tag_along = find("mover_2/tag_along");
    ASSERT_NE(tag_along, nullptr);
    EXPECT_EQ(tag_along->transform().position(), Vec3(-3.5f, 0.5f, 0));
    EXPECT_EQ(tag_along->transform().local_position(), Vec3(-0.5f, 0.5f, -0.25f));
}

TEST_F(TiledTest, BadMapsReportEveryProblem) {
    const std::string root = fixture_path("content");
    struct Case {
        const char* file;
        std::vector<std::string> messages;  // after "<path>: "
    };
    const Case cases[] = {
        {"map_infinite.tmj", {"map: infinite maps are not used: untick Map > Map Properties > Infinite"}},
        {"map_no_version.tmj", {"version: expected Tiled's format \"version\" (saved by Tiled 1.10)"}},
        {"map_unknown_class.tmj",
         {"object 'x' (id 1) in layer 'things': class 'sample_nothing': no template 'sample_nothing' (looked "
          "for " +
          root + "/templates/sample_nothing.json)"}},
        {"map_unknown_field.tmj",
         {"object 'm' (id 1) in layer 'things': property 'spede': no behaviour of 'm' has a field 'spede'"}},
        {"map_wrong_type.tmj",
         {"object 'm': Sample_mover: field 'hp': expected an integer, got string \"many\"",
          "object 'm': Sample_mover: field 'loop': expected true or false, got number 1"}},
        {"map_dangling.tmj",
         {"object 'm' (id 1) in layer 'things' property 'target': refers to object id 99, which is not in "
          "the map"}},
        {"map_duplicate.tmj",
         {"object 'Main Camera': a second object named 'Main Camera' (the first is 'Main Camera'); this "
          "well-known name may occur only once in a scene"}},
        {"map_ambiguous.tmj",
         {"object 'm' (id 1) in layer 'things': property 'speed': several behaviours have a field 'speed'; "
          "name "
          "one (\"Class.speed\")",
          "object 'm' (id 1) in layer 'things': property 'Sample_nothing.speed': 'm' has no behaviour "
          "'Sample_nothing'",
          "object 'm' (id 1) in layer 'things': property 'nochild/Sample_sensor.range': no child 'nochild'"}},
        {"map_compressed.tmj",
         {"layer 'ground': compressed tile data: set Map Properties > Tile Layer Format to CSV or Base64 "
          "(uncompressed)"}},
        {"map_bad_gid.tmj", {"layer 'ground': tile number 99 is in no tile set"}},
        {"map_image_outside.tmj",
         {"tilesets[0]: image '" + root + "/bad/../../secret.png': expected a PNG sprite sheet in " + root +
          "/art"}},
        {"map_no_base.tmj",
         {"map property 'base': no template 'sample_nothing' (looked for " + root +
          "/templates/sample_nothing.json)"}},
        {"map_unknown_prop.tmj",
         {"map property 'bsae': unknown or mistyped (maps know base: template, tile_size, origin_x, "
          "origin_y: "
          "numbers)"}},
        {"map_tsx.tmj",
         {"tilesets[0]: 'source': '../levels/sample_tiles.tsx': expected a .tsj tile set inside the content "
          "folder "
          "(a .tsx one can be exported as JSON from Tiled)"}},
        {"map_wrong_value.tmj",
         {"object 'marker' (id 1) in layer 'things': 'x': expected a number in -1000000..1000000, got "
          "\"ten\""}},
        {"map_plain_field.tmj",
         {"object 'marker' (id 1) in layer 'things': property 'speed': an object without a class has no "
          "fields (it "
          "knows tag, layer, active, z, mirrored, scale, parent, trigger)",
          "object (id 2) in layer 'things': a point without a class or a name does nothing: name it or give "
          "it a "
          "class"}},
    };
    for (const Case& c : cases)
        expect_bad_file(c.file, c.messages);
}

// The sample level through the headless runner, as a designer checks a level.
TEST(TiledRunner, TheSampleLevelLoadsAndDumpsItsObjects) {
    starhop::test::ScratchDir scratch("tiled");
    std::string dump = (scratch / "dump.json").string();
    std::string cmd = std::string(STARHOP_BINARY) + " --headless --content " + fixture_path("content") +
                      " --scene sample_level --frames 10 --dump " + dump + " 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::ifstream in(dump);
    nlohmann::json d = nlohmann::json::parse(in);
    std::map<std::string, nlohmann::json> by_path;
    for (const auto& o : d["objects"])
        by_path[o["path"].get<std::string>()] = o;
    const std::pair<const char*, std::vector<double>> expected[] = {
        {"Main Camera", {0, 0, -10}}, {"batas_kiri", {0, 4, 0}}, {"die_line", {10, -1.5, 0}},
        {"ground", {0, 0, 0}},        {"crab_1", {5, 1, 0.5}},   {"crab_2", {10.5, 1.5, 0.5}},
        {"coin_a", {3.5, 3.5, 0}},    {"coin", {4.5, 3.5, 0}},   {"bush", {14, 2, 0}},
        {"wall", {19.5, 4.5, 0}},     {"slope", {14, 1, 0}},     {"path_a/p2", {9, 4, 0}},
        {"spawn_point", {2, 2, 0}},   {"strip", {2, 7.5, 0}},    {"trigger_zone", {7.5, 5, 0}},
        {"front", {0, 0, 0}},         {"background", {0, 0, 0}},
    };
    for (const auto& [path, pos] : expected) {
        ASSERT_TRUE(by_path.count(path)) << path;
        EXPECT_EQ(by_path[path]["position"].get<std::vector<double>>(), pos) << path;
    }
    EXPECT_EQ(by_path["ground"]["tag"], "ground");
    EXPECT_EQ(by_path["ground"]["colliders"][0]["kind"], collider_kind_name(ColliderKind::TileMap));
    EXPECT_EQ(by_path["crab_1"]["anim"]["state"], "idle");
    EXPECT_EQ(by_path["coin_a"]["anim"]["state"], "open");  // its "isOpen" default drove it there
    EXPECT_EQ(by_path["trigger_zone"]["colliders"][0]["trigger"], true);
    EXPECT_EQ(d["objects"].size(), 26u);
    std::remove(dump.c_str());
}

TEST(TiledRunner, ABadMapExitsWithItsMessages) {
    std::string cmd = std::string(STARHOP_BINARY) + " --headless --content " + fixture_path("content") +
                      " --scene-file " + fixture_path("content/bad/map_unknown_class.tmj") +
                      " --frames 1 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[512];
    while (fgets(buf, sizeof buf, p))
        out += buf;
    int rc = pclose(p);
    EXPECT_EQ(WEXITSTATUS(rc), 3) << out;
    EXPECT_THAT(out, ::testing::HasSubstr("class 'sample_nothing': no template 'sample_nothing'"));
}

}  // namespace
