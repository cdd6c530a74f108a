// JSON scenes and templates: instances with overridden fields, references, and the messages of bad
// files.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "content_behaviours.h"
#include "platform/content/scene_loader.h"
#include "platform/reflection.h"
#include "support/engine_fixture.h"

using namespace starhop::platform;
using starhop::test::fixture_path;

// The strings are the keys content files use, and they appear in the expected messages, so
// renaming one breaks the fixtures. The registration sits in this source file because
// content_behaviours.h is included by more than one, and there it would be compiled into each of
// them.
STARHOP_REGISTER(Sample_mover) {
    r.field("speed", &Sample_mover::speed);
    r.field("hp", &Sample_mover::hp);
    r.field("loop", &Sample_mover::loop);
    r.field("label", &Sample_mover::label);
    r.field("size", &Sample_mover::size);
    r.field("tint", &Sample_mover::tint);
    r.field("mask", &Sample_mover::mask);
    r.field("target", &Sample_mover::target);
    r.field("waypoints", &Sample_mover::waypoints);
    r.field("points", &Sample_mover::points);
    r.field("bullet", &Sample_mover::bullet);
}
STARHOP_REGISTER(Sample_other) {
    r.field("speed", &Sample_other::speed);
}
STARHOP_REGISTER(Sample_sensor) {
    r.field("range", &Sample_sensor::range);
    r.field("owner", &Sample_sensor::owner);
}

namespace {

class SceneLoaderTest : public starhop::test::EngineTest {
  protected:
    // Compares full paths such as "m1/sensor", so children of different instances that share a
    // name can be told apart. Gives the first match, or null, which the caller has to check before
    // use.
    GameObject* find(const std::string& path) {
        for (GameObject* o : scene().all_objects()) {
            if (o->path() == path) return o;
        }
        return nullptr;
    }
};

TEST_F(SceneLoaderTest, TemplateInstancesTakeOverriddenFieldsAndKeepTheirOwnReferences) {
    Status s = engine->load_scene_file_now(fixture_path("content/loader/instance_fields.json"));
    ASSERT_TRUE(s.is_ok()) << s.message();
    GameObject* m1 = find("m1");
    GameObject* m2 = find("m2");
    GameObject* spot = find("spot");
    ASSERT_TRUE(m1 && m2 && spot);

    auto* a = m1->get_component<Sample_mover>();
    EXPECT_FLOAT_EQ(a->speed, 3);
    EXPECT_EQ(a->label, "template");  // not overridden: the template's value
    EXPECT_EQ(a->target.get(), spot);
    ASSERT_EQ(a->waypoints.size(), 2u);
    EXPECT_EQ(a->waypoints[0].get(), spot);
    // The second waypoint is a child of this very instance, not of the template or of m2.
    EXPECT_EQ(a->waypoints[1].get(), find("m1/sensor"));
    EXPECT_EQ(a->points, (std::vector<Vec3>{{1, 2, 3}, {4, 5, 0}}));
    // A mask holds one bit per layer, at the position of the layer's number, so the two layers are
    // joined with OR.
    EXPECT_EQ(a->mask.bits,
              (1u << engine->project().layer("ground")) | (1u << engine->project().layer("musuh")));
    EXPECT_EQ(a->tint, (Color{1, 0, 0, 1}));
    // The reference leads to the template object itself, marked as a prototype, and not to a copy
    // placed in the scene.
    ASSERT_TRUE(a->bullet);
    EXPECT_TRUE(a->bullet.proto->is_prototype());
    EXPECT_EQ(a->bullet.proto->name(), "coin");
    // The instance keeps the template's z when the scene gives x and y.
    EXPECT_EQ(m1->transform().position(), Vec3(1, 2, 0));
    EXPECT_EQ(m2->transform().position(), Vec3(0, 0, 0.25f));

    // Child overrides, and a reference inside the template that points into each copy.
    GameObject* sensor1 = find("m1/sensor");
    GameObject* sensor2 = find("m2/sensor");
    ASSERT_TRUE(sensor1 && sensor2);
    // sensor2 below still has (1, 0, 0) and a range of 2, so (0, 2, 0) and 8 come from m1's
    // overrides.
    EXPECT_EQ(sensor1->transform().local_position(), Vec3(0, 2, 0));
    EXPECT_FLOAT_EQ(sensor1->get_component<Sample_sensor>()->range, 8);
    // The owner is the copy's own root; a reference left pointing into the template would give the
    // same object for both.
    EXPECT_EQ(sensor1->get_component<Sample_sensor>()->owner.get(), m1);
    EXPECT_EQ(sensor2->get_component<Sample_sensor>()->owner.get(), m2);

    // The second instance is untouched by the first one's overrides.
    auto* b = m2->get_component<Sample_mover>();
    // m1 has 3 in this field; 1.5 here shows that the override was written to m1's component and
    // not to the shared template.
    EXPECT_FLOAT_EQ(b->speed, 1.5f);
    EXPECT_FALSE(b->target);
    EXPECT_FLOAT_EQ(sensor2->get_component<Sample_sensor>()->range, 2);
    EXPECT_EQ(sensor2->transform().local_position(), Vec3(1, 0, 0));

    // Relative paths walk up and down from the owner.
    EXPECT_EQ(find("holder/inner")->get_component<Sample_sensor>()->owner.get(), spot);
}

// Every bad file gives exactly these messages, each with the file, the object and what was expected.
TEST_F(SceneLoaderTest, BadScenesReportEveryProblem) {
    // Some messages quote the full path of a file that was looked for, so the expected text is
    // built from the fixture folder.
    const std::string root = fixture_path("content");
    struct Case {
        const char* file;
        std::vector<std::string> messages;  // after "<path>: "
    };
    // Files with several faults list a message for each: scene_wrong_type.json has a bad hp and a
    // bad speed, and both have to be reported, so the loader must carry on after the first.
    const Case cases[] = {
        {"scene_no_version.json", {"version: expected 1"}},
        {"scene_unknown_class.json", {"object 'a': unknown component or behaviour class 'Sc_nothing'"}},
        {"scene_unknown_template.json",
         {"object 'x': no template 'sample_nothing' (looked for " + root +
          "/templates/sample_nothing.json)"}},
        {"scene_unknown_field.json", {"object 'm': Sample_mover: unknown field 'sped'"}},
        {"scene_wrong_type.json",
         {"object 'm': Sample_mover: field 'hp': expected an integer, got number 2.5",
          "object 'm': Sample_mover: field 'speed': expected a number within -1000000..1000000, got string "
          "\"fast\""}},
        {"scene_dangling.json", {"object 'm': Sample_mover: field 'target': no object 'nobody'"}},
        {"scene_duplicate.json",
         {"object 'group/hero': a second object named 'hero' (the first is 'hero'); this well-known name may "
          "occur only once in a scene"}},
        {"scene_unknown_key.json", {"scene: unknown key 'objcts'", "object 'a': unknown key 'positon'"}},
        {"scene_overrides.json",
         {"object 'm': 'fields': the template has no behaviour 'Sc_hero'",
          "object 'm': 'overrides': no child 'nosuch'"}},
        {"scene_animator.json",
         {"object 'a': Animator: controller 'sample_walker' has no parameter 'isRun'",
          "object 'a': Animator: parameter 'isWalk': expected true or false",
          "object 'a': Animator: controller 'sample_walker' has no state \"fly\"",
          "object 'b': Animator: controller 'nothing': " + root +
              "/anim/nothing.json: file: no controller 'nothing'"}},
    };
    for (const Case& c : cases)
        expect_bad_file(c.file, c.messages);
}

TEST_F(SceneLoaderTest, ParseErrorsGiveTheLineAndColumn) {
    std::string path = fixture_path("content/bad/scene_syntax.json");
    Status s = engine->load_scene_file_now(path);
    ASSERT_FALSE(s.is_ok());
    // The comparison covers just the start of the message, so the wording after it may change.
    EXPECT_THAT(s.message(), ::testing::StartsWith(path + ": line 2, column 16: not valid JSON: "));
}

TEST_F(SceneLoaderTest, WellKnownNamesAreListed) {
    const auto& names = SceneLoader::well_known_names();
    // The list may hold further names, in whatever order; these six have to be in it. Being listed
    // matters because, as scene_duplicate.json shows, a second object named hero makes a scene
    // fail.
    for (const char* n : {"hero", "cvs_ui", "sound_manager", "Main Camera", "die_line", "water_group"})
        EXPECT_NE(std::find(names.begin(), names.end(), n), names.end()) << n;
}

}  // namespace
