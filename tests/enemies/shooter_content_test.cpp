// The templates of the projectiles, the shooters and throwers, the worm, the cannon and the snakes, loaded
// from the game's content folder: the parts their behaviours look up and the kinds of collider and body they
// expect, and a template cannon firing template bullets at a hero.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "enemies/Sc_cannon_bullet.h"
#include "enemies/Sc_enemy_hit_hero.h"
#include "enemies/Sc_ice_bullet.h"
#include "enemies/Sc_musuh_blu.h"
#include "enemies/Sc_musuh_body_cannon.h"
#include "enemies/Sc_musuh_cannon.h"
#include "enemies/Sc_musuh_mal.h"
#include "enemies/Sc_musuh_mallow_weapon.h"
#include "enemies/Sc_musuh_snek.h"
#include "enemies/Sc_musuh_snek2.h"
#include "enemies/Sc_musuh_worm.h"
#include "enemies/Sc_snek_hit_hero.h"
#include "enemies/Sc_worm_bullet.h"
#include "frame/vocabulary.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/content/scene_loader.h"
#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/sprite_renderer.h"
#include "support/engine_fixture.h"

namespace starhop::enemies {
namespace {

using namespace starhop::platform;

// Each test gets an engine of its own, loaded with the real content, and a hero that is no more
// than a named object. Most tests look at the parts of a fresh copy; frames are run only where a
// behaviour or the physics has to act first.
class ShooterContentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine = starhop::test::make_game_engine();
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs on
        // a null engine.
        ASSERT_TRUE(engine);
        GameObject& hero = engine->scene().create_object(frame::obj::hero);
        // Far above the places where the templates are spawned, so that he does not set off their
        // behaviours. The cannon test moves him down itself.
        hero.transform().set_position({0, 100, 0});
        engine->scene().start_running(hero);
    }

    GameObject* spawn(const std::string& name, Vec3 at) {
        LoadReport report;
        TemplateRef t = engine->loader().load_template(name, engine->scene(), report);
        // A template that loads with complaints fails the test with the loader's own text, even if
        // a usable object came out.
        EXPECT_TRUE(report.ok()) << report.text();
        GameObject* proto = t.proto.get();
        EXPECT_NE(proto, nullptr) << name;
        // The framework's fatal asserts cannot be used in a function that returns a value, so a
        // missing template is recorded above and handed on as null. Callers assert on the pointer
        // before they use it.
        return proto ? engine->scene().instantiate(*proto, at, quat_identity()) : nullptr;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->run_frame();
    }
    // Looks the number up by name in the project's settings, so the tests hold no layer numbers of
    // their own.
    int layer(const char* n) { return engine->project().layer(n); }

    std::unique_ptr<Engine> engine;
};

TEST_F(ShooterContentTest, BulletsAreStompableTriggersWithoutABodyThatGoWithTheirHit) {
    // The three share one set of requirements. A fatal assert on one of them ends the whole test,
    // and the names after it are then not checked.
    for (const char* name : {"worm_bullet", "cannon_bullet", "ice_bullet"}) {
        SCOPED_TRACE(name);
        GameObject* b = spawn(name, {0, 0, 0});
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(b->compare_tag(frame::tag::musuh)) << "the stomp ray's";
        EXPECT_EQ(b->layer(), layer(frame::layer::musuh));
        // With no body of its own the bullet is not moved by gravity, so its behaviour has to
        // carry it.
        EXPECT_EQ(b->get_component<RigidBody>(), nullptr) << "a knock-out adds the body";
        auto* capsule = b->get_component<CapsuleCollider>();
        ASSERT_NE(capsule, nullptr);
        EXPECT_TRUE(capsule->is_trigger());
        auto* hit = b->get_component<Sc_enemy_hit_hero>();
        ASSERT_NE(hit, nullptr);
        // Without this flag the bullet would outlive its hit; the cannon test below relies on it
        // when it expects the bullet to be gone.
        EXPECT_TRUE(hit->destroyAfterHit);
        EXPECT_EQ(hit->hitEfc, 1);
        EXPECT_NE(b->get_component<SpriteRenderer>(), nullptr);
    }
}

TEST_F(ShooterContentTest, TheThrownWeaponHasABodyATriggerAndItsBurst) {
    GameObject* w = spawn("musuh_mallow_weapon", {0, 0, 0});
    ASSERT_NE(w, nullptr);
    auto* rb = w->get_component<RigidBody>();
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(rb->type(), BodyType::Dynamic);
    // Unlike the bullets, the weapon is thrown in an arc, for which it needs a dynamic body and a
    // gravity scale above 0.
    EXPECT_GT(rb->gravity_scale(), 0);
    // Asks for the base class, so a collider of any shape is counted. A second, solid one would
    // let the weapon push against things.
    auto colliders = w->get_components<Collider>();
    ASSERT_EQ(colliders.size(), 1u);
    EXPECT_TRUE(colliders[0]->is_trigger());
    auto* b = w->get_component<Sc_musuh_mallow_weapon>();
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->preHit);
    EXPECT_EQ(b->jarakMaxHero, 10);
}

TEST_F(ShooterContentTest, TheWormIsKinematicWithItsMouthAndBullet) {
    GameObject* w = spawn("musuh_worm", {0, 50, 0});
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->compare_tag(frame::tag::musuh));
    // A kinematic body is not pulled down by gravity, so the worm keeps its place without a floor.
    EXPECT_EQ(w->get_component<RigidBody>()->type(), BodyType::Kinematic);
    EXPECT_NE(w->get_component<CapsuleCollider>(), nullptr);
    EXPECT_NE(w->get_component<Sc_enemy_hit_hero>(), nullptr);
    EXPECT_NE(w->find_child(frame::obj::mulut), nullptr);
    auto* a = w->get_component<Animator>();
    ASSERT_NE(a, nullptr);
    // Behaviours address animator parameters by name, so the content must define the same names as
    // the code.
    EXPECT_TRUE(a->has_parameter(frame::anim::isFire));
    EXPECT_TRUE(a->has_parameter(frame::anim::isDie));
    // Tests that the reference to the bullet template was filled in from the content; without it
    // there would be nothing to fire.
    EXPECT_TRUE(w->get_component<Sc_musuh_worm>()->prePeluru);
}

TEST_F(ShooterContentTest, TheSnakesHaveTheirTimersAnimatorsAndColliders) {
    GameObject* s = spawn("musuh_snek", {0, 0, 0});
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->get_component<Animator>()->has_parameter(frame::anim::isShow));
    // The pipe and the snake are told apart by tag: the outer object counts as ground, and only
    // the child counts as an enemy.
    EXPECT_TRUE(s->compare_tag(frame::tag::ground)) << "the pipe is stood on";
    GameObject* snake = s->find_child(frame::obj::snake);
    ASSERT_NE(snake, nullptr);
    EXPECT_TRUE(snake->compare_tag(frame::tag::musuh));
    EXPECT_NE(snake->get_component<Sc_snek_hit_hero>(), nullptr);
    EXPECT_NE(snake->get_component<CapsuleCollider>(), nullptr);

    GameObject* s2 = spawn("musuh_snek2", {5, 0, 0});
    ASSERT_NE(s2, nullptr);
    EXPECT_TRUE(s2->compare_tag(frame::tag::musuh));
    EXPECT_TRUE(s2->get_component<Animator>()->has_parameter(frame::anim::isShow));
    EXPECT_NE(s2->get_component<BoxCollider>(), nullptr);
    // The checks above need no running scene. Those below look at what the behaviours have done by
    // themselves, so they must get their first frames.
    frames(2);
    EXPECT_TRUE(s->get_component<Animator>()->get_bool(frame::anim::isShow)) << "up from its first frame";
    EXPECT_TRUE(snake->get_component<CapsuleCollider>()->enabled());
    EXPECT_EQ(s2->get_component<Sc_musuh_snek2>()->colSizeDef, Vec2(0.5f, 0.2f));
}

// The throwers are placed 20 apart, so none of them gets in the way of the ray cast at the end.
TEST_F(ShooterContentTest, TheThrowersHoldThePartsTheirBehavioursLookUp) {
    GameObject* blu = spawn("musuh_blu", {0, 50, 0});
    ASSERT_NE(blu, nullptr);
    EXPECT_TRUE(blu->compare_tag(frame::tag::musuh));
    EXPECT_NE(blu->find_child(frame::obj::mouth), nullptr);
    // The wall sensor is a separate child here and has to exist under exactly this name.
    EXPECT_NE(blu->find_child("sensor_wall"), nullptr);
    EXPECT_TRUE(blu->get_component<Sc_musuh_blu>()->bulletIce);

    GameObject* mal = spawn("musuh_mal", {20, 50, 0});
    ASSERT_NE(mal, nullptr);
    EXPECT_NE(mal->find_child(frame::obj::pointlempar), nullptr);
    EXPECT_EQ(mal->get_component<Sc_enemy_hit_hero>(), nullptr) << "it hurts by itself, on any touch";
    EXPECT_TRUE(mal->get_component<Sc_musuh_mal>()->preSenjata);

    // The ice thrower's area must not stand in the way of the hero's stomp ray or of star bullets:
    // a ray on the layers the stomp looks at finds the body inside it.
    GameObject* mallow = spawn("musuh_mallow", {40, 50, 0});
    ASSERT_NE(mallow, nullptr);
    // The outer object carries the area, the child of the same name carries the body. Only the
    // body may have the enemy tag, or a stomp could be taken for a hit on the area.
    EXPECT_FALSE(mallow->compare_tag(frame::tag::musuh));
    GameObject* body = mallow->find_child(frame::obj::musuh_mallow);
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->compare_tag(frame::tag::musuh));
    EXPECT_NE(body->find_child(frame::obj::pointlempar), nullptr);
    frames(1);
    // One bit for each layer, joined into a mask: layer 3, for example, would give the value 8.
    uint32_t stomp_mask = (1u << layer("musuh")) | (1u << layer("musuhFix")) | (1u << layer("trap"));
    // Runs from x = 34 to 44 at the body's height and meets the body at 40. It comes from the
    // left, the side the area lies on, so an area on one of these layers would be hit first.
    auto hit = engine->physics().raycast({34, 50}, {1, 0}, 10, stomp_mask);
    ASSERT_TRUE(hit);
    // Any hit would not do: it has to be the child, not the outer object.
    EXPECT_EQ(hit->object, body);
}

TEST_F(ShooterContentTest, ATemplateCannonFiresTemplateBulletsThatHurtTheHero) {
    GameObject& ground = engine->scene().create_object("ground");
    ground.set_tag(frame::tag::ground);
    ground.set_layer(layer("ground"));
    ground.transform().set_position({0, -0.5f, 0});
    // One high and centred on -0.5, the ground has its top at y = 0 and reaches from -30 to 30.
    ground.add_component<BoxCollider>()->set_size({60, 1});
    engine->scene().start_running(ground);
    GameObject* hero = engine->scene().find(frame::obj::hero);
    hero->set_layer(layer("hero"));
    hero->transform().set_position({-8, 0.5f, 0});
    // The fixture's hero has no body or collider, and a bullet could not touch him, so both are
    // added here. Zero gravity and frozen rotation keep him upright in the line of fire.
    auto* body = hero->add_component<RigidBody>();
    body->set_gravity_scale(0);
    body->set_freeze_rotation(true);
    hero->add_component<CapsuleCollider>()->set_size({0.7f, 1});

    GameObject* cannon = spawn("musuh_cannon", {0, 0.36f, 0});
    ASSERT_NE(cannon, nullptr);
    // A tag of its own, different from the one the other enemies here carry.
    EXPECT_TRUE(cannon->compare_tag(frame::tag::musuh_kuat));
    GameObject* barrel = cannon->find_child("barrel");
    ASSERT_NE(barrel, nullptr);
    EXPECT_NE(barrel->find_child(frame::obj::ujung), nullptr);
    // The behaviour sits on the barrel, not on the root that was spawned.
    EXPECT_TRUE(barrel->get_component<Sc_musuh_cannon>()->prePeluru);
    frames(100);
    ASSERT_NE(engine->scene().find("cannon_bullet"), nullptr) << "the first shot, 100 frames in range";
    EXPECT_NE(engine->scene().find("fx_muzzle_flash"), nullptr);
    bool heard = false;
    // Searches the whole list, since other clips may have been played before the shot.
    for (const auto& p : engine->audio().played())
        heard = heard || p.clip == "cannon_shot";
    EXPECT_TRUE(heard);
    frames(120);
    // The bullet goes when it hits, so its absence stands for the hit; no hero behaviour is there
    // to record one.
    EXPECT_EQ(engine->scene().find("cannon_bullet"), nullptr) << "gone with its hit";
    EXPECT_EQ(engine->scene().find("fx_muzzle_flash"), nullptr) << "the flash removed itself";

    // Three stomps in a row with no frame between them use up the cannon, so it has no pause in
    // which stomps are ignored.
    for (int i = 0; i < 3; ++i)
        engine->send(cannon, frame::msg::kena_injak, {});
    // The cannon is looked up by name again because the earlier pointer must not be used once the
    // object is gone.
    frames(1);
    EXPECT_EQ(engine->scene().find("musuh_cannon"), nullptr);
    // The effect has to be in the scene by the frame the cannon has left it, and it must not be
    // the cannon's child, or it would go too.
    EXPECT_NE(engine->scene().find("fx_cannon_explode"), nullptr);
    frames(60);
    EXPECT_EQ(engine->scene().find("fx_cannon_explode"), nullptr) << "removed by its own animation";
}

}  // namespace
}  // namespace starhop::enemies
