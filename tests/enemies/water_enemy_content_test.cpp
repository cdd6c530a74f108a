// The water enemies' templates, loaded from the game's content folder: the tags that decide who
// stomps and shoots them, their bodies, the parts their behaviours take, and art that exists.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "enemies/Sc_detect_wall.h"
#include "enemies/Sc_enemy_hit_hero.h"
#include "enemies/Sc_mata_musuh.h"
#include "enemies/Sc_musuh_flyfish.h"
#include "enemies/Sc_musuh_shark.h"
#include "frame/vocabulary.h"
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

// One row is one run of the test below. The name serves twice: it picks the template to load and,
// through the last argument of the instantiation, becomes the end of the test's name, so it must
// be unique and hold only letters, digits and underscores.
struct WaterEnemyTemplate {
    const char* name;
    const char* behaviour;
    const char* tag;  // "musuh_air": the stomp ray passes it, landing on it hurts, shots hit it
    BodyType body;    // kinematic ones move themselves; dynamic ones fall and float
    bool trigger;     // its collider
    // Whether a child called "sensor_wall" must exist. False demands that there is none; it does
    // not mean "don't care".
    bool wall_sensor;
    // Animator parameters that must be declared. An empty list skips the Animator check
    // altogether, as the musuh_flyfish row does.
    std::vector<std::string> parameters;
};

class WaterEnemyContentTest : public ::testing::TestWithParam<WaterEnemyTemplate> {
  protected:
    // Each row gets an engine of its own, so a template loaded for one cannot affect the next. A
    // fatal failure here keeps the test body from running with a null engine.
    void SetUp() override {
        engine = starhop::test::make_game_engine();
        ASSERT_TRUE(engine);
    }
    std::unique_ptr<Engine> engine;
};

TEST_P(WaterEnemyContentTest, HasThePartsItsBehaviourExpects) {
    const WaterEnemyTemplate& c = GetParam();
    LoadReport report;
    // The reference stays in scope for the whole test because e below is a plain pointer taken out
    // of it.
    TemplateRef t = engine->loader().load_template(c.name, engine->scene(), report);
    ASSERT_TRUE(report.ok()) << report.text();
    GameObject* e = t.proto.get();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->tag(), c.tag);
    EXPECT_EQ(e->layer(), engine->project().layer(frame::layer::musuh))
        << "the hero's invulnerable time passes it";
    auto* body = e->get_component<RigidBody>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->type(), c.body);
    EXPECT_TRUE(body->freeze_rotation());
    auto colliders = e->get_components<Collider>();
    // The count is asserted before the index is used. Exactly one collider also means the trigger
    // flag checked next speaks for the whole root object.
    ASSERT_EQ(colliders.size(), 1u);
    EXPECT_EQ(colliders[0]->is_trigger(), c.trigger);
    EXPECT_NE(e->get_component<Sc_enemy_hit_hero>(), nullptr) << "it hurts on touch";
    bool found = false;
    // The row carries the class name as text, so the behaviour is found by its type name rather
    // than by a typed lookup. Components that give null from as_behaviour() are passed over.
    for (const auto& comp : e->components())
        if (auto* b = comp->as_behaviour(); b && b->type_name() == c.behaviour) found = true;
    EXPECT_TRUE(found) << c.behaviour;
    auto* sprite = e->get_component<SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    // Having a sprite component is not enough: the sprite's name must also resolve in the asset
    // library, or the enemy would load without its picture.
    EXPECT_TRUE(engine->render().assets().sprite(sprite->sprite().name).found) << sprite->sprite().name;
    if (!c.parameters.empty()) {
        auto* anim = e->get_component<Animator>();
        ASSERT_NE(anim, nullptr);
        for (const auto& p : c.parameters)
            EXPECT_TRUE(anim->has_parameter(p)) << p;
    }
    // Comparing the two booleans checks both directions: enemy_fish fails without a sensor, and
    // musuh_shark fails with one.
    GameObject* sensor = e->find_child("sensor_wall");
    EXPECT_EQ(sensor != nullptr, c.wall_sensor);
    if (sensor) {
        EXPECT_TRUE(sensor->get_component<Sc_detect_wall>()->hasParent);
    }
}

// The lambda names each run after its template, so a failure reads as enemy_piranha and not as a
// bare index.
INSTANTIATE_TEST_SUITE_P(
    Templates, WaterEnemyContentTest,
    ::testing::Values(
        WaterEnemyTemplate{"enemy_fish",
                           "Sc_enemy_fish",
                           "musuh_air",
                           BodyType::Kinematic,
                           false,
                           true,
                           {"isWalk", "isDie"}},
        WaterEnemyTemplate{"enemy_piranha",
                           "Sc_enemy_piranha",
                           "musuh_air",
                           BodyType::Kinematic,
                           false,
                           true,
                           {"isWalk", "isAttack", "isDie"}},
        WaterEnemyTemplate{"musuh_shark",
                           "Sc_musuh_shark",
                           "musuh_air",
                           BodyType::Kinematic,
                           false,
                           false,
                           {"isWalk", "isAttack", "isDie"}},
        WaterEnemyTemplate{
            "musuh_fish", "Sc_musuh_fish", "musuh_air", BodyType::Dynamic, false, false, {"isJump"}},
        // An ordinary enemy, so the stomp ray finds it; a trigger, so it flies through ground and water.
        WaterEnemyTemplate{"musuh_flyfish", "Sc_musuh_flyfish", "musuh", BodyType::Dynamic, true, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The eye is a child with a collider of its own. Its separate body keeps that collider from being
// counted as part of the piranha's body, which the root's single-collider check above does not
// cover.
TEST(WaterEnemyParts, ThePiranhasEyeHasItsOwnBodySoItsOverlapsStayItsOwn) {
    auto engine = starhop::test::make_game_engine();
    ASSERT_TRUE(engine);
    LoadReport report;
    TemplateRef t = engine->loader().load_template("enemy_piranha", engine->scene(), report);
    ASSERT_TRUE(report.ok()) << report.text();
    GameObject* eye = t.proto->find_child("mata");
    ASSERT_NE(eye, nullptr);
    EXPECT_NE(eye->get_component<Sc_mata_musuh>(), nullptr);
    ASSERT_NE(eye->get_component<RigidBody>(), nullptr);
    // Kinematic, so gravity does not pull the eye away from its parent; the trigger flag below
    // makes it sense overlaps without pushing.
    EXPECT_EQ(eye->get_component<RigidBody>()->type(), BodyType::Kinematic);
    ASSERT_NE(eye->get_component<CircleCollider>(), nullptr);
    EXPECT_TRUE(eye->get_component<CircleCollider>()->is_trigger());
}

}  // namespace
}  // namespace starhop::enemies
