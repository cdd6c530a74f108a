// A death and a continue in the items sandbox, loaded in-process from the game's content: the hero
// touches checkpoint_1, walks back off the start of the ground onto the death line, the continue
// dialog shows, and the restart the rewarded ad sends puts it back at the checkpoint to play on.
#include <gtest/gtest.h>

#include <memory>

#include "frame/keys.h"
#include "frame/vocabulary.h"
#include "hero/Sc_hero.h"
#include "platform/engine.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/sprite_renderer.h"
#include "platform/store.h"
#include "platform/ui/ui.h"
#include "support/engine_fixture.h"

namespace starhop::hero::test {
namespace {

using namespace starhop::platform;
namespace m = starhop::frame::msg;
namespace key = starhop::frame::key;

class HeroDamageLevelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine = starhop::test::make_game_engine();
        ASSERT_TRUE(engine);
        engine->store().set_int(key::life_hero, 3);
        engine->store().set_int(key::world_active, 1);
        Status s = engine->load_scene_now("sandbox_items");
        ASSERT_TRUE(s.is_ok()) << s.message();
        GameObject* d = engine->scene().find(frame::obj::Cvs_rewardads);
        ASSERT_NE(d, nullptr) << "the level's continue dialog";
        dialog = d->get_component<Canvas>();
        ASSERT_NE(dialog, nullptr);
        hero_ref = engine->scene().find(frame::obj::hero)->ref();
        frames(1);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->run_frame();
    }
    // Runs until `done` holds, at most `limit` frames; false when it never did.
    template <class F>
    bool run_until(F done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            frames(1);
        }
        return done();
    }
    GameObject& hero_obj() { return *hero_ref.get(); }
    Sc_hero& hero() { return *hero_obj().get_component<Sc_hero>(); }
    Vec3 pos() { return hero_obj().transform().position(); }
    Vec3 camera() { return engine->scene().find(frame::obj::main_camera)->transform().position(); }
    void stick(float x) { engine->input().set_script_stick({x, 0}); }

    std::unique_ptr<Engine> engine;
    ObjRef hero_ref;
    Canvas* dialog = nullptr;
};

TEST_F(HeroDamageLevelTest, DieAfterTheCheckpointAndContinueFromIt) {
    stick(1);
    ASSERT_TRUE(run_until([&] { return hero().posLastCheckPoint == Vec2(28, 3.5f); }, 600));
    const int lives = engine->store().get_int(key::life_hero);  // the life coin on the way gave one
    stick(-1);
    ASSERT_TRUE(run_until([&] { return hero().statMati; }, 900)) << "off the start of the ground";
    stick(0);
    EXPECT_LT(pos().x, 0);
    EXPECT_EQ(engine->store().get_int(key::life_hero), lives - 1);
    EXPECT_TRUE(dialog->enabled()) << "online with lives left";

    // The player watches the ad a while later; the view has waited where the hero died.
    frames(120);
    Vec3 waited = camera();
    frames(10);
    EXPECT_EQ(camera(), waited);
    engine->scene().find(frame::obj::cvs_ui)->get_component<Canvas>()->set_enabled(false);  // the ad hid it
    engine->send(hero_ref, m::restart_from_checkpoint, {});
    EXPECT_EQ(pos(), Vec3(28, 3.5f, 0));
    EXPECT_TRUE(engine->scene().find(frame::obj::cvs_ui)->get_component<Canvas>()->enabled());
    EXPECT_TRUE(engine->scene().find("cvsTransisi")) << "the overlay from the hero's template";

    // Playing again from there: standing on the ground, walking, followed by the view.
    frames(30);
    EXPECT_FALSE(hero().statMati);
    EXPECT_NEAR(pos().y, 3.5f, 0.05f);
    EXPECT_EQ(hero().darahHero, 3);
    EXPECT_FLOAT_EQ(hero_obj().get_component<SpriteRenderer>()->material_color().a, 1);
    stick(1);
    frames(60);
    EXPECT_NEAR(pos().x, 28 + 5, 0.1f);
    EXPECT_NEAR(camera().x, pos().x, 0.1f);
    EXPECT_NEAR(camera().z, -10, 1e-4f);
    frames(60);
    EXPECT_FALSE(engine->scene().find("cvsTransisi")) << "gone after 1.5 s";
    EXPECT_EQ(engine->store().get_int(key::life_hero), lives - 1) << "the lost life stays lost";
    EXPECT_EQ(engine->scene_loads(), std::vector<std::string>{"sandbox_items"}) << "still in the level";
}

}  // namespace
}  // namespace starhop::hero::test
