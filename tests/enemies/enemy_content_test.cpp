// The mushroom templates and the enemy sandbox level, loaded from the game's content folder: parts
// that the behaviours expect, the sizes, and a stomped template mushroom through the physics layer.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "enemies/Sc_detect_wall.h"
#include "enemies/Sc_enemy_funggi.h"
#include "enemies/Sc_enemy_hit_hero.h"
#include "frame/vocabulary.h"
#include "platform/anim/animator.h"
#include "platform/content/scene_loader.h"
#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/sprite_renderer.h"
#include "support/engine_fixture.h"

namespace starhop::enemies {
namespace {

using namespace starhop::platform;

// gtest builds a fresh fixture for each test, so a scene loaded or an object spawned by one test
// is never seen by the next.
class EnemyContentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine = starhop::test::make_game_engine();
        // A fatal failure in SetUp makes gtest skip the test body, which is why the bodies use the
        // engine without checking it again.
        ASSERT_TRUE(engine);
    }

    // Load problems are reported as non-fatal failures, and a missing prototype gives null instead
    // of a crash. Callers therefore have to assert on the result before they use it. The copy is
    // placed unrotated, which for a mushroom means facing left.
    GameObject* spawn(const std::string& name, Vec3 at) {
        LoadReport report;
        TemplateRef t = engine->loader().load_template(name, engine->scene(), report);
        EXPECT_TRUE(report.ok()) << report.text();
        GameObject* proto = t.proto.get();
        EXPECT_NE(proto, nullptr) << name;
        return proto ? engine->scene().instantiate(*proto, at, quat_identity()) : nullptr;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->run_frame();
    }
    int layer(const char* n) { return engine->project().layer(n); }

    std::unique_ptr<Engine> engine;
};

TEST_F(EnemyContentTest, MushroomTemplatesHaveThePartsTheBehavioursExpect) {
    // The hero goes in under its vocabulary name before the first mushroom, 50 units above the row
    // where they are spawned.
    GameObject& hero = engine->scene().create_object(frame::obj::hero);
    hero.transform().set_position({0, 100, 0});
    engine->scene().start_running(hero);
    int size = 0;
    for (const char* name : {"enemy_funggi", "enemy_funggi_2", "enemy_funggi_3"}) {
        SCOPED_TRACE(name);
        // The size is counted from the position in the name list, so the templates must stay
        // listed from smallest to largest.
        ++size;
        // The mushrooms stand at x = 10, 20 and 30. The widest is 0.45 x 6 = 2.7 units, so they
        // cannot touch each other.
        GameObject* m = spawn(name, {10.0f * size, 50, 0});
        ASSERT_NE(m, nullptr);
        EXPECT_TRUE(m->compare_tag(frame::tag::musuh));
        EXPECT_EQ(m->layer(), layer(frame::layer::musuh));
        auto* body = m->get_component<RigidBody>();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->type(), BodyType::Dynamic);
        EXPECT_TRUE(body->freeze_rotation());
        auto colliders = m->get_components<Collider>();
        // This has to be fatal, because the next lines index the first element.
        ASSERT_EQ(colliders.size(), 1u) << "the capsule is the only solid collider";
        EXPECT_NE(dynamic_cast<CapsuleCollider*>(colliders[0]), nullptr);
        EXPECT_FALSE(colliders[0]->is_trigger());
        auto* anim = m->get_component<Animator>();
        ASSERT_NE(anim, nullptr);
        EXPECT_TRUE(anim->has_parameter(frame::anim::isWalk));
        EXPECT_TRUE(anim->has_parameter(frame::anim::isDie));
        EXPECT_NE(m->get_component<SpriteRenderer>(), nullptr);
        EXPECT_NE(m->get_component<Sc_enemy_hit_hero>(), nullptr);
        auto* f = m->get_component<Sc_enemy_funggi>();
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->sizeFunggi, size);
        // A template without the effect would still die correctly, only without a puff, so the
        // link is checked on its own.
        EXPECT_TRUE(f->fxKenaInjak);
        EXPECT_TRUE(f->groundMask.contains(layer("ground")));
        GameObject* sensor = m->find_child("sensor_wall");
        ASSERT_NE(sensor, nullptr);
        auto* w = sensor->get_component<Sc_detect_wall>();
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->hasParent);
        EXPECT_TRUE(w->groundMask.contains(layer("ground")));
        EXPECT_TRUE(w->groundMask.contains(layer(frame::layer::musuhFix))) << "strong enemies are walls";
        EXPECT_FALSE(w->groundMask.contains(layer(frame::layer::musuh)))
            << "ordinary ones are turned at by contact";
        // Everything above is read straight from the template. Scale and hit points are derived
        // from sizeFunggi by the behaviour once it runs, so they need a frame first. Size 3 gives
        // scale 6 and darah 3.
        frames(1);
        float s = 2.0f * size;
        EXPECT_EQ(m->transform().local_scale(), Vec3(s, s, 0));
        EXPECT_EQ(f->darah, size);
    }
}

TEST_F(EnemyContentTest, ATemplateMushroomOfSizeTwoDiesAtTheSecondStompAndPuffs) {
    GameObject& ground = engine->scene().create_object("ground");
    ground.set_tag(frame::tag::ground);
    ground.set_layer(layer("ground"));
    // The box is 1 high, so a centre at -0.5 puts its top at y = 0. It reaches from x = -20 to 20.
    ground.transform().set_position({0, -0.5f, 0});
    ground.add_component<BoxCollider>()->set_size({40, 1});
    engine->scene().start_running(ground);
    GameObject& hero = engine->scene().create_object(frame::obj::hero);
    hero.transform().set_position({5, 0.5f, 0});
    engine->scene().start_running(hero);
    // Size 2 has scale 4, so the capsule is 0.5 x 4 = 2 high, and a centre at y = 1 puts its feet
    // on the floor.
    GameObject* m = spawn("enemy_funggi_2", {0, 1, 0});
    ASSERT_NE(m, nullptr);
    // Half a second for the floor contact to register and the height to settle.
    frames(30);
    auto* f = m->get_component<Sc_enemy_funggi>();
    EXPECT_TRUE(f->onGround);
    EXPECT_NEAR(m->transform().position().y, 1, 0.05f) << "2 units tall, standing on the floor";
    // The first stomp takes darah from 2 to 1 and only starts the blink, which lasts 0.2 s. One
    // frame later the sprite is therefore still at half alpha.
    engine->send(m, frame::msg::kena_injak, {});
    frames(1);
    EXPECT_FLOAT_EQ(m->get_component<SpriteRenderer>()->material_color().a, 0.5f);
    EXPECT_FALSE(m->get_component<Animator>()->get_bool(frame::anim::isDie));
    // This arrives one frame into the blink. A blinking mushroom is not protected, so darah
    // reaches 0.
    engine->send(m, frame::msg::kena_injak, {});
    frames(1);
    EXPECT_TRUE(m->get_component<Animator>()->get_bool(frame::anim::isDie));
    // The parameter alone would not show that the loaded animation graph reacts to it, so the
    // state is checked as well.
    EXPECT_EQ(m->get_component<Animator>()->current_state(), "die");
    EXPECT_NE(engine->scene().find("enemy_fx_kena_injak"), nullptr) << "the stomp effect";
}

TEST_F(EnemyContentTest, EnemySandboxLoadsWithItsMushrooms) {
    Status s = engine->load_scene_now("sandbox_enemies");
    ASSERT_TRUE(s.is_ok()) << s.message();
    frames(1);
    struct Want {
        const char* name;
        int size;
        // The angle about y in degrees: 0 faces left, 180 faces right.
        float facing;
        // True lets the mushroom walk off a ledge instead of turning there.
        bool bisaJatuh;
    };
    for (const Want& w : {Want{"funggi_besar", 2, 0, false}, Want{"funggi_ledge", 1, 0, false},
                          Want{"funggi_kanan", 1, 180, false}, Want{"funggi_kiri", 1, 0, false},
                          Want{"funggi_jatuh", 1, 180, true}, Want{"funggi_bukit", 1, 180, false},
                          Want{"funggi_jauh", 3, 0, false}}) {
        SCOPED_TRACE(w.name);
        GameObject* o = engine->scene().find(w.name);
        ASSERT_NE(o, nullptr);
        auto* f = o->get_component<Sc_enemy_funggi>();
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->sizeFunggi, w.size);
        EXPECT_NEAR(o->transform().euler_angles().y, w.facing, 1e-3f);
        EXPECT_EQ(f->bisaJatuh, w.bisaJatuh);
    }
    GameObject* far = engine->scene().find("funggi_jauh");
    EXPECT_FALSE(far->get_component<Sc_enemy_funggi>()->mulaiGerak) << "far from the hero's start";
    // The near mushroom is already awake after the same single frame, which shows that the distant
    // one was left asleep by its distance and not by a check that had yet to run.
    EXPECT_TRUE(engine->scene().find("funggi_besar")->get_component<Sc_enemy_funggi>()->mulaiGerak);
}

TEST_F(EnemyContentTest, ASlideDownTheHillFlingsTheMushroomAtItsFoot) {
    Status s = engine->load_scene_now("sandbox_enemies");
    ASSERT_TRUE(s.is_ok()) << s.message();
    frames(2);
    GameObject* hero = engine->scene().find(frame::obj::hero);
    GameObject* m = engine->scene().find("funggi_bukit");
    ASSERT_TRUE(hero && m);
    // On the steep side of the hill, pushing down: the hero slides to the right into the mushroom.
    hero->transform().set_position({85.8f, 2.3f, 0});
    // Speed picked up in the first two frames would survive the move, so it is cleared and the
    // slide starts from rest.
    hero->get_component<RigidBody>()->set_velocity({0, 0});
    engine->input().set_script_stick({0, -1});
    auto* f = m->get_component<Sc_enemy_funggi>();
    int flung_at = -1;
    float y0 = m->transform().position().y;
    // At most 3 s, ending on the first frame that shows the shot, so that the waits below are
    // counted from that moment.
    for (int i = 0; i < 180 && flung_at < 0; ++i) {
        frames(1);
        // The stick is let go after 11 frames, so the slide has to carry on down the hill without
        // it.
        if (i == 10) engine->input().set_script_stick({0, 0});
        if (f->matiMental) flung_at = i;
    }
    ASSERT_GE(flung_at, 0) << "the sliding hero never reached it";
    EXPECT_TRUE(f->mulaiGerak) << "it woke as the hero came down";
    float top = y0;
    for (int i = 0; i < 30; ++i) {
        frames(1);
        top = std::max(top, m->transform().position().y);
    }
    EXPECT_GT(top, y0 + 0.5f) << "flung up";
    // Together with the 30 frames above this makes 120, the 2 s after which a shot mushroom is
    // hidden. Shortening either wait would read the sprite too early.
    frames(90);
    EXPECT_LT(m->transform().position().y, -1) << "and down through the floor";
    EXPECT_FALSE(m->get_component<SpriteRenderer>()->enabled()) << "hidden 2 s after";
    EXPECT_FALSE(m->get_component<Animator>()->get_bool(frame::anim::isDie))
        << "a shot is not a death that revives";
}

}  // namespace
}  // namespace starhop::enemies
