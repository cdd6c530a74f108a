// The ground walkers' templates, loaded from the game's content folder: the tags and layers that
// decide who stomps, shoots and passes them, their bodies, the parts their behaviours take, and art
// that exists.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "enemies/Sc_detect_wall.h"
#include "enemies/Sc_enemy_hit_hero.h"
#include "enemies/Sc_musuh_pop.h"
#include "frame/vocabulary.h"
#include "level/Sc_ledakkan.h"
#include "platform/anim/animator.h"
#include "platform/content/scene_loader.h"
#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/asset_library.h"
#include "platform/render/render_services.h"
#include "platform/render/sprite_renderer.h"
#include "support/engine_fixture.h"

namespace starhop::enemies {
namespace {

using namespace starhop::platform;

// A row is filled by position, so a new field has to go in at the same place in each row of the
// table below. The three bools stand side by side: two swapped by mistake still compile and simply
// test the wrong thing.
struct WalkerTemplate {
    const char* name;
    const char* behaviour;
    const char* tag;    // "musuh": stomped, shot, slid into, flung by shells; "musuh_kuat": only stomped
    const char* layer;  // what the hero's invulnerable time lets it pass
    bool frozen;        // rotation frozen (the stone rolls)
    bool walker_parts;  // a wall sensor child and contact damage
    bool shell;         // the contact damage kicks a resting shell
    // Empty means that no Animator is asked for, as in the stone's row.
    std::vector<std::string> parameters;
};

class WalkerContentTest : public ::testing::TestWithParam<WalkerTemplate> {
  protected:
    // A fatal failure here keeps gtest from running the test body, so the tests and helpers may
    // use the engine without checking it again.
    void SetUp() override {
        engine = starhop::test::make_game_engine();
        ASSERT_TRUE(engine);
    }
    // Hands back the template itself, not a copy, and no frame is run on it, so the tests read the
    // values as loaded. A bad report is recorded without stopping the test and the pointer may be
    // null, which is why callers assert it first.
    GameObject* load(const std::string& name) {
        LoadReport report;
        TemplateRef t = engine->loader().load_template(name, engine->scene(), report);
        EXPECT_TRUE(report.ok()) << report.text();
        return t.proto.get();
    }
    // False both for an object with no SpriteRenderer and for one whose sprite name the asset
    // library can't find.
    bool sprite_exists(const GameObject& o) {
        auto* s = o.get_component<SpriteRenderer>();
        return s && engine->render().assets().sprite(s->sprite().name).found;
    }
    std::unique_ptr<Engine> engine;
};

TEST_P(WalkerContentTest, HasThePartsItsBehaviourExpects) {
    const WalkerTemplate& c = GetParam();
    GameObject* e = load(c.name);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->tag(), c.tag);
    // The row holds the layer's name; the project turns it into the value the object carries.
    EXPECT_EQ(e->layer(), engine->project().layer(c.layer));
    // Matching on the type name lets one test serve different behaviour classes without including
    // their headers. Components that are not behaviours give null and are skipped.
    bool found = false;
    for (const auto& comp : e->components())
        if (auto* b = comp->as_behaviour(); b && b->type_name() == c.behaviour) found = true;
    EXPECT_TRUE(found) << c.behaviour;
    auto* body = e->get_component<RigidBody>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->type(), BodyType::Dynamic);
    EXPECT_EQ(body->freeze_rotation(), c.frozen);
    // Each non-trigger collider adds 1, so one solid capsule beside two triggers still gives 1.
    int solid = 0;
    for (Collider* col : e->get_components<Collider>())
        solid += !col->is_trigger();
    EXPECT_EQ(solid, 1) << "one solid collider, the one a death switches off";
    EXPECT_TRUE(sprite_exists(*e));
    if (!c.parameters.empty()) {
        auto* anim = e->get_component<Animator>();
        ASSERT_NE(anim, nullptr);
        for (const auto& p : c.parameters)
            EXPECT_TRUE(anim->has_parameter(p)) << p;
    }
    // Sensor and contact damage come as a pair: a row with walker_parts false demands that both
    // are absent. The ifs below guard the pointers, since a mismatch here does not end the test.
    GameObject* sensor = e->find_child("sensor_wall");
    auto* contact = e->get_component<Sc_enemy_hit_hero>();
    EXPECT_EQ(sensor != nullptr, c.walker_parts);
    EXPECT_EQ(contact != nullptr, c.walker_parts);
    if (sensor) {
        ASSERT_NE(sensor->get_component<Sc_detect_wall>(), nullptr);
        EXPECT_TRUE(sensor->get_component<Sc_detect_wall>()->hasParent);
    }
    if (contact) {
        EXPECT_EQ(contact->isEnemyBun, c.shell);
    }
}

// The row's name becomes part of the test's name, so it must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Templates, WalkerContentTest,
    ::testing::Values(
        WalkerTemplate{
            "musuh_crab", "Sc_musuh_crab", "musuh", "musuh", true, true, false, {"isWalk", "isDie"}},
        WalkerTemplate{"musuh_kuppa",
                       "Sc_musuh_kuppa",
                       "musuh",
                       "musuh",
                       true,
                       true,
                       false,
                       {"isWalk", "isDie", "isJump"}},
        WalkerTemplate{"musuh_pop", "Sc_musuh_pop", "musuh", "musuh", true, true, false, {"isDie", "isJump"}},
        WalkerTemplate{
            "musuh_pop_kecil", "Sc_musuh_pop", "musuh", "musuh", true, true, false, {"isDie", "isJump"}},
        WalkerTemplate{"musuh_bun", "Sc_musuh_bun", "musuh", "musuh", true, true, true, {"isWalk", "isDie"}},
        WalkerTemplate{
            "musuh_oni", "Sc_musuh_oni", "musuh", "musuh", true, true, false, {"isWalk", "isAtk", "isDie"}},
        WalkerTemplate{
            "musuh_oxy", "Sc_musuh_oxy", "musuh", "musuh", true, true, false, {"isWalk", "isAtk", "isDie"}},
        // Seen as a wall by walkers and the hero's sensor, passed by shots; it rolls.
        WalkerTemplate{
            "musuh_batu_duri", "Sc_musuh_batu_duri", "musuh_kuat", "trap", false, false, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A plain TEST_F on the parameterised fixture has no row behind it, so GetParam() must not be
// called here.
TEST_F(WalkerContentTest, TheBigSplitterLeavesSmallOnesThatDoNotSplitAgain) {
    GameObject* big = load("musuh_pop");
    ASSERT_NE(big, nullptr);
    auto* pop = big->get_component<Sc_musuh_pop>();
    ASSERT_NE(pop, nullptr);
    EXPECT_FALSE(pop->popChild);
    // Reached through the big one's own reference, not loaded by name, so the link between the two
    // templates is tested as well. Both carry the same behaviour class and differ in popChild.
    GameObject* small = pop->musuhPopKecil.proto.get();
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->name(), "musuh_pop_kecil");
    EXPECT_TRUE(small->get_component<Sc_musuh_pop>()->popChild);
    EXPECT_LT(small->transform().local_scale().x, big->transform().local_scale().x) << "drawn smaller";
}

TEST_F(WalkerContentTest, TheShellAndTheBlastAreChildrenWithWhatTheirOwnersReach) {
    GameObject* bun = load("musuh_bun");
    ASSERT_NE(bun, nullptr);
    GameObject* ball = bun->find_child(frame::obj::ball_bun);
    ASSERT_NE(ball, nullptr);
    EXPECT_TRUE(sprite_exists(*ball));
    EXPECT_FALSE(ball->get_component<SpriteRenderer>()->enabled()) << "hidden while it walks";

    GameObject* oni = load("musuh_oni");
    ASSERT_NE(oni, nullptr);
    GameObject* blast = oni->find_child(frame::obj::ledakkan);
    ASSERT_NE(blast, nullptr);
    EXPECT_NE(blast->get_component<level::Sc_ledakkan>(), nullptr);
    auto* anim = blast->get_component<Animator>();
    ASSERT_NE(anim, nullptr);
    // Both names come from the shared vocabulary, so a parameter renamed in the content alone
    // fails here.
    EXPECT_TRUE(anim->has_parameter(frame::anim::isLedak));
    EXPECT_TRUE(anim->has_parameter(frame::anim::noLedak));
    ASSERT_NE(blast->get_component<RigidBody>(), nullptr) << "its own body: its overlaps stay its own";
    EXPECT_EQ(oni->get_components<BoxCollider>().size(), 1u) << "the box a stomp removes";
}

}  // namespace
}  // namespace starhop::enemies
