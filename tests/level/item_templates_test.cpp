// The templates of the collectibles, the checkpoint, the finish star pair and the exit fade, loaded
// from the game's content folder as a level loads them.
#include <gtest/gtest.h>

#include "frame/keys.h"
#include "frame/vocabulary.h"
#include "level/Sc_checkpoint.h"
#include "level/Sc_chest.h"
#include "level/Sc_star_finish.h"
#include "level/items_fixture.h"
#include "platform/anim/animator.h"
#include "platform/content/scene_loader.h"
#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/ui.h"
#include "support/engine_fixture.h"

namespace starhop::level {
namespace {

using platform::GameObject;

// Runs each item template in a complete game engine. SetUp builds only the engine: a test that
// needs the floor, the hero or the listeners calls make_level first, and hero, cvsUi and
// soundManager stay null until it has.
class ItemTemplatesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine = starhop::test::make_game_engine();
        ASSERT_TRUE(engine);
    }

    // A running copy of the template, or nullptr after reporting what the loader said.
    GameObject* spawn(const std::string& name, platform::Vec3 at = {0, 0, 0}) {
        platform::LoadReport report;
        platform::TemplateRef t = engine->loader().load_template(name, engine->scene(), report);
        EXPECT_TRUE(report.ok()) << report.text();
        GameObject* proto = t.proto.get();
        EXPECT_NE(proto, nullptr) << name;
        // EXPECT_NE reports the failure but lets the function go on, so the null case has to leave
        // before the dereference below.
        if (!proto) return nullptr;
        return engine->scene().instantiate(*proto, at, platform::quat_identity());
    }

    // A level floor, a body named "hero" standing on it and listeners for "cvs_ui" and
    // "sound_manager": enough for the items to meet the hero through the physics layer.
    void make_level() {
        // Centred at y -0.5 and one unit high, the floor has its top at y 0 and reaches from x -30
        // to 30. Heights in the tests are measured from that top.
        GameObject& ground = make("ground", {}, {0, -0.5f, 0});
        ground.set_tag(frame::tag::ground);
        ground.set_layer(engine->project().layer("ground"));
        ground.add_component<platform::BoxCollider>()->set_size({60, 1});
        hero = &scene().create_object(frame::obj::hero);
        hero->set_layer(engine->project().layer(frame::layer::hero));
        // Stands on the floor, half its height above y 0, and ten units left of the spots where
        // the tests put their items, so nothing is touched before hero_to.
        hero->transform().set_position({-10, 0.5f, 0});
        auto* body = hero->add_component<platform::RigidBody>();
        body->set_freeze_rotation(true);
        body->set_mass(50);
        hero->add_component<platform::BoxCollider>()->set_size({0.7f, 1});
        hero->attach_component(platform::ClassRegistry::instance().create("Sc_test_item_listener"));
        // The hero is started once its body, collider and listener are all attached, unlike the
        // objects from make, which are running when they are returned.
        scene().start_running(*hero);
        cvsUi = &make(frame::obj::cvs_ui, {"Sc_test_item_listener"});
        soundManager = &make(frame::obj::sound_manager, {"Sc_test_item_listener"});
    }
    GameObject& make(const std::string& name, std::initializer_list<const char*> classes = {},
                     platform::Vec3 at = {0, 0, 0}) {
        GameObject& o = scene().create_object(name);
        o.transform().set_position(at);
        for (const char* c : classes)
            o.attach_component(platform::ClassRegistry::instance().create(c));
        scene().start_running(o);
        return o;
    }
    platform::Scene& scene() { return engine->scene(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->run_frame();
    }
    // Puts the hero on the spot (a teleport: the body keeps its speed).
    void hero_to(platform::Vec3 p) { hero->transform().set_position(p); }
    // The object must have been given the listener, as the hero, cvsUi and soundManager are; the
    // ground has none.
    static std::vector<std::string>& heard(GameObject* o) {
        return o->get_component<test::Sc_test_item_listener>()->heard;
    }
    int count_named(const std::string& name) {
        int n = 0;
        for (GameObject* o : scene().all_objects())
            n += o->name() == name;
        return n;
    }

    // Owns the scene, and with it the objects the pointers below refer to; they are good only as
    // long as this engine lives.
    std::unique_ptr<platform::Engine> engine;
    GameObject* hero = nullptr;
    GameObject* cvsUi = nullptr;
    GameObject* soundManager = nullptr;
};

TEST_F(ItemTemplatesTest, EveryItemTemplateLoadsCleanly) {
    for (const char* name :
         {"coin_square", "coin_square_physical", "coin_circle", "item_gems_1", "item_gems_2", "item_heart",
          "life_coin", "chest", "checkpoint", "parent_star_finish", "fx_coins", "fx_item"}) {
        SCOPED_TRACE(name);
        // spawn also fails the test when the loader's report is not clean, so this covers both the
        // loading and the running copy.
        EXPECT_NE(spawn(name), nullptr);
    }
}

TEST_F(ItemTemplatesTest, ItemsMeetTheHeroThroughThePhysicsLayer) {
    make_level();
    spawn("coin_square", {0, 1, 0});
    // The number at the end of the name is what the coin reports: "coins_circle_2" gives
    // update_coins_circle(2) below. The items stand four units apart, so the hero, 0.7 wide, meets
    // one at a time.
    spawn("coin_circle", {4, 1, 0})->set_name("coins_circle_2");
    spawn("item_gems_2", {8, 0.3f, 0});
    spawn("item_heart", {12, 0.3f, 0});
    frames(30);  // the dropped items settle on the floor

    hero_to({0, 0.7f, 0});
    frames(5);
    EXPECT_EQ(test::count_of(heard(cvsUi), "update_coins_square(1)"), 1) << "floating coin: by overlap";
    EXPECT_EQ(count_named("coins_square"), 0);

    hero_to({4, 0.7f, 0});
    frames(5);
    EXPECT_EQ(test::count_of(heard(soundManager), "sfx_coinsBigGet"), 1);
    // The sound is expected within five frames of the touch; the message to the HUD is given 100
    // more to arrive.
    frames(100);
    EXPECT_EQ(test::count_of(heard(cvsUi), "update_coins_circle(2)"), 1);

    hero_to({8, 0.7f, 0});
    frames(5);
    // The gems are read from the store and not from a message: one item_gems_2 brings the total to
    // 2.
    EXPECT_EQ(engine->store().get_int(frame::key::total_gems), 2) << "gem: by solid contact";

    hero_to({12, 0.7f, 0});
    frames(5);
    // Compares everything the hero has heard, so the coins and the gem before must have sent him
    // nothing.
    EXPECT_EQ(heard(hero), std::vector<std::string>{"tambah_darah(1)"}) << "heart: by solid contact";
}

TEST_F(ItemTemplatesTest, LifeCoinWakesUnderAHeroStandingOnIt) {
    make_level();
    spawn("life_coin", {0, 0.4f, 0});
    // The hero is on the coin before it wakes, so the touch begins while it is dormant and must
    // still count once it is awake.
    hero_to({0, 0.7f, 0});
    frames(60);
    EXPECT_TRUE(heard(cvsUi).empty()) << "dormant";
    frames(60);
    // By frame 120 the coin has been collected exactly once, although the hero has stayed on it
    // all the time; 70 frames later it must be gone.
    EXPECT_EQ(heard(cvsUi), std::vector<std::string>{"update_hero_life(1)"});
    frames(70);
    EXPECT_EQ(count_named("life_coin"), 0);
}

TEST_F(ItemTemplatesTest, ChestThrowsBodiesThatFlyAndLand) {
    make_level();
    GameObject* chest = spawn("chest", {0, 0.5f, 0});
    ASSERT_NE(chest, nullptr);
    frames(1);
    // Read after the chest's first frame and before it opens, as the number to compare with the
    // items found in the scene.
    int expected = chest->get_component<Sc_chest>()->itemsMuncul;
    hero_to({0.3f, 0.5f, 0});  // standing at the chest: the items appear above its head
    frames(2);
    EXPECT_TRUE(chest->get_component<platform::Animator>()->get_bool(frame::anim::isOpen));
    // Moved off again so that he picks up none of the items, which would then be missing from the
    // count. The 60 frames give them a second to fly and land.
    hero_to({-10, 0.5f, 0});
    frames(60);
    int thrown = 0;
    for (GameObject* o : scene().all_objects()) {
        // What remains after the hero, child objects and objects without a rigid body are passed
        // over is what the chest threw.
        if (o == hero || o->parent() || !o->get_component<platform::RigidBody>()) continue;
        if (o->name() == frame::obj::hero || o->name() == "ground") continue;
        ++thrown;
        // The floor's top is at y 0, so an item that fell through it would be well below -0.1.
        EXPECT_GT(o->transform().position().y, -0.1f) << o->name() << " rests on the floor";
    }
    EXPECT_EQ(thrown, expected);
}

TEST_F(ItemTemplatesTest, CheckpointAndFinishStarThroughThePhysicsLayer) {
    make_level();
    // World 1, level 2, with no star won yet. The finish is expected to mark this same pair as
    // done and to lead to world 1's level selection.
    engine->store().set_int(frame::key::world_active, 1);
    engine->store().set_int(frame::key::level_active_w(1), 2);
    engine->store().set_string(frame::key::world_stars(1, 2), "000");
    engine->app().set_network_reachable(false);
    spawn("checkpoint", {0, 0, 0});
    spawn(frame::obj::panel_transition);
    spawn("parent_star_finish", {10, 1, 0});
    frames(1);
    hero_to({0, 0.5f, 0});
    frames(3);
    // The position sent is the checkpoint's own (0, 0), not the hero's, who is at y 0.5. Three
    // frames on the spot give a single message.
    EXPECT_EQ(heard(hero), std::vector<std::string>{"update_pos_checkpoint(0,0)"});

    hero_to({10, 0.8f, 0});
    frames(3);
    EXPECT_EQ(test::count_of(heard(hero), "level_finished"), 1);
    // A little over five seconds, for the whole finish to run through to the scene change.
    frames(310);
    EXPECT_EQ(engine->store().get_int(frame::key::selesai_w(1, 2)), 1);
    // An assertion and not an expectation, since back() on an empty list is undefined.
    ASSERT_FALSE(engine->scene_loads().empty());
    EXPECT_EQ(engine->scene_loads().back(), "w1_select_levels");
}

TEST_F(ItemTemplatesTest, PanelTransitionIsAClearFullScreenImageThatTakesNoPress) {
    GameObject* panel = spawn(frame::obj::panel_transition);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->name(), frame::obj::panel_transition);
    auto* image = panel->get_component<platform::Image>();
    ASSERT_NE(image, nullptr);
    // Alpha 0 keeps the full-screen image invisible while a level is played, and with
    // raycast_target off, presses reach what lies under it.
    EXPECT_EQ(image->color.a, 0.0f);
    EXPECT_FALSE(image->raycast_target);
    ASSERT_NE(panel->get_component<platform::Canvas>(), nullptr);
}

}  // namespace
}  // namespace starhop::level
