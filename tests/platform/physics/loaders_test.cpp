// Scene-file keys of the physics components: values land on the components; unknown keys and
// values of the wrong kind are reported with their object.
#include <nlohmann/json.hpp>

#include "physics_fixture.h"
#include "platform/content/scene_loader.h"
#include "platform/physics/buoyancy_area.h"

namespace starhop::test {
namespace {

using namespace platform;
using nlohmann::json;

// Calls a component's registered loader directly, without a scene file around it. The objects are
// never started, so the tests read back what the loader stored on the component and not what a
// simulation made of it.
class PhysicsLoaderTest : public PhysicsTest {
  protected:
    // Runs the loader of `j["type"]` on a fresh object; returns the errors.
    std::vector<std::string> load(const json& j, GameObject*& out) {
        // Set before anything can fail, so the caller's pointer is valid even when errors come
        // back. The name matters too: the error test looks for it in the messages.
        out = &scene().create_object("thing");
        const ComponentLoaderFn* fn = SceneLoader::component_loader(j["type"].get<std::string>());
        // An `ASSERT` cannot be used in a function that returns a value, hence the check followed
        // by an early return. The made-up error keeps the list from being empty, so callers
        // expecting success stop before using a component that was never added.
        EXPECT_NE(fn, nullptr);
        if (!fn) return {"no loader"};
        LoadReport report;
        // The context writes into `report`, which therefore has to outlive the loader call and is
        // read only after it.
        LoadContext ctx(engine->loader(), scene(), report, "test.json", false);
        (*fn)(j, *out, ctx);
        return report.errors();
    }
};

// Every key is given a value that can be told apart in the getters. Each `load` makes a new object
// and redirects `o`, so the components never share an object and pointers from an earlier block
// still refer to the earlier one.
TEST_F(PhysicsLoaderTest, KeysSetTheComponents) {
    GameObject* o = nullptr;
    ASSERT_TRUE(load(json::parse(R"({"type": "RigidBody", "body_type": "kinematic", "mass": 50,
        "gravity_scale": 3, "linear_drag": 0.5, "angular_drag": 0, "freeze_rotation": true,
        "freeze_position_y": true, "bullet": true, "velocity": [1, 2], "comment": "hero"})"),
                     o)
                    .empty());
    // The loaders are asserted to report nothing before the component is fetched. That also shows
    // that a `comment` key is accepted without a complaint.
    auto* rb = o->get_component<RigidBody>();
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(rb->type(), BodyType::Kinematic);
    EXPECT_EQ(rb->mass(), 50.0f);
    EXPECT_EQ(rb->gravity_scale(), 3.0f);
    EXPECT_EQ(rb->linear_drag(), 0.5f);
    // Compared as a whole mask, so a constraint that nobody asked for, such as a frozen x axis,
    // would fail as well.
    EXPECT_EQ(rb->constraints(), kFreezeRotation | kFreezePositionY);
    EXPECT_TRUE(rb->bullet());
    EXPECT_EQ(rb->velocity(), Vec2(1, 0));  // the frozen axis holds

    ASSERT_TRUE(load(json::parse(R"({"type": "CapsuleCollider", "size": [0.5, 1.2], "direction": "horizontal",
        "offset": [0, 0.1], "trigger": true, "friction": 0, "bounciness": 0.2, "used_by_effector": true,
        "enabled": false})"),
                     o)
                    .empty());
    auto* cap = o->get_component<CapsuleCollider>();
    ASSERT_NE(cap, nullptr);
    // Exact comparison is meant: the numbers are only stored, so 1.2 from the file must equal
    // `1.2f` without any tolerance.
    EXPECT_EQ(cap->size(), Vec2(0.5f, 1.2f));
    EXPECT_EQ(cap->direction(), CapsuleDirection::Horizontal);
    EXPECT_EQ(cap->offset(), Vec2(0, 0.1f));
    EXPECT_TRUE(cap->is_trigger());
    EXPECT_EQ(cap->friction(), 0.0f);
    EXPECT_EQ(cap->bounciness(), 0.2f);
    EXPECT_TRUE(cap->used_by_effector());
    EXPECT_FALSE(cap->enabled());

    // Three points are the fewest a polygon accepts, as the error cases below show with two, while
    // an edge is content with two.
    ASSERT_TRUE(
        load(json::parse(R"({"type": "PolygonCollider", "points": [[0, 0], [2, 0], [2, 1]]})"), o).empty());
    EXPECT_EQ(o->get_component<PolygonCollider>()->points().size(), 3u);
    ASSERT_TRUE(load(json::parse(R"({"type": "EdgeCollider", "points": [[0, 0], [5, 0]]})"), o).empty());
    ASSERT_TRUE(load(json::parse(R"({"type": "CircleCollider", "radius": 0.25})"), o).empty());
    EXPECT_EQ(o->get_component<CircleCollider>()->radius(), 0.25f);
    ASSERT_TRUE(load(json::parse(R"({"type": "BoxCollider", "size": [2, 3]})"), o).empty());
    EXPECT_EQ(o->get_component<BoxCollider>()->size(), Vec2(2, 3));
    ASSERT_TRUE(load(json::parse(R"({"type": "TileMapCollider", "friction": 0.1})"), o).empty());
    EXPECT_NE(o->get_component<TileMapCollider>(), nullptr);
    ASSERT_TRUE(load(json::parse(R"({"type": "BuoyancyArea", "surface_level": -1, "density": 3,
        "linear_damping": 1, "angular_damping": 0.5, "flow_angle": 90, "flow_magnitude": 2})"),
                     o)
                    .empty());
    auto* area = o->get_component<BuoyancyArea>();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->surface_level(), -1.0f);
    EXPECT_EQ(area->density(), 3.0f);
    EXPECT_EQ(area->flow_angle(), 90.0f);
    EXPECT_EQ(area->flow_magnitude(), 2.0f);
}

// Each case has a single mistake and must give exactly one error, so a loader that reports the
// same key twice, or goes on to complain about a consequence, fails. Only a fragment of each
// message is compared, which leaves the rest of the wording free to change.
TEST_F(PhysicsLoaderTest, BadKeysAndValuesAreReported) {
    struct Case {
        const char* json;
        const char* expect;  // part of the message
    };
    // The cases cover misspelled or foreign keys, wrong kinds and values out of range. `radius` is
    // a good key for a circle but unknown to a box, so keys are checked for each component type. A
    // mass of 0 is refused, not just negative ones, and one short point spoils a whole list.
    for (Case c :
         {Case{R"({"type": "RigidBody", "typ": "dynamic"})", "unknown key 'typ'"},
          Case{R"({"type": "RigidBody", "body_type": "floating"})", "body_type"},
          Case{R"({"type": "RigidBody", "mass": 0})", "'mass': expected a number above 0"},
          Case{R"({"type": "RigidBody", "mass": "heavy"})", "'mass': expected a number"},
          Case{R"({"type": "RigidBody", "freeze_rotation": 1})", "'freeze_rotation': expected true or false"},
          Case{R"({"type": "BoxCollider", "size": [1]})", "'size': expected [x, y]"},
          Case{R"({"type": "BoxCollider", "size": [1, -1]})", "above 0"},
          Case{R"({"type": "BoxCollider", "radius": 1})", "unknown key 'radius'"},
          Case{R"({"type": "CircleCollider", "radius": -1})", "'radius'"},
          Case{R"({"type": "CapsuleCollider", "direction": "up"})", "\"vertical\", \"horizontal\""},
          Case{R"({"type": "PolygonCollider", "points": [[0, 0], [1, 0]]})", "at least 3"},
          Case{R"({"type": "EdgeCollider", "points": [[0, 0], [1]]})", "'points'"},
          Case{R"({"type": "TileMapCollider", "friction": -1})", "'friction'"},
          Case{R"({"type": "BuoyancyArea", "density": "water"})", "'density'"},
          Case{R"({"type": "BuoyancyArea", "surface": 1})", "unknown key 'surface'"},
          Case{R"({"type": "BoxCollider", "enabled": "yes"})", "'enabled'"}}) {
        SCOPED_TRACE(c.json);
        GameObject* o = nullptr;
        std::vector<std::string> errors = load(json::parse(c.json), o);
        // Fatal because `errors[0]` is read next. It leaves the whole test, so the cases after a
        // failing one are not tried.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.expect), std::string::npos) << errors[0];
        // The message must also name the object, since that is how a mistake is found in a scene
        // with many of them.
        EXPECT_NE(errors[0].find("thing"), std::string::npos) << errors[0];
    }
}

}  // namespace
}  // namespace starhop::test
