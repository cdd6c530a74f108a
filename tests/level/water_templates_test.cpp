// The water's templates, loaded from the game's content folder as a level loads them: the parts the
// water, the mine, the crate and the waterfall expect, and art that exists.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "level/Sc_box_tenggelam.h"
#include "level/Sc_suara_air_terjun.h"
#include "level/Sc_water_bom.h"
#include "level/Sc_water_maker.h"
#include "platform/audio/audio_source.h"
#include "platform/content/scene_loader.h"
#include "platform/engine.h"
#include "platform/physics/buoyancy_area.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/asset_library.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_services.h"
#include "platform/render/sprite_renderer.h"
#include "support/engine_fixture.h"

namespace starhop::level {
namespace {

using namespace starhop::platform;

// Loads templates by name through the engine's own loader and inspects the objects that result:
// their components, layers, tags and references. The fixture builds a new engine for each test, so
// nothing loaded in one test reaches the next. Each test goes through load, asserts that it got an
// object, and only then reads its parts. The tests run no frames themselves, so the values are
// those that loading leaves behind.
class WaterTemplatesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine = starhop::test::make_game_engine();
        // A fatal failure here makes GoogleTest skip the test body, so the helpers can use engine
        // without checking it.
        ASSERT_TRUE(engine);
    }
    GameObject* load(const std::string& name) {
        LoadReport report;
        TemplateRef t = engine->loader().load_template(name, engine->scene(), report);
        // ASSERT macros need a function returning void, so a bad report is only recorded here and
        // the caller must still check the pointer for null.
        EXPECT_TRUE(report.ok()) << report.text();
        return t.proto.get();
    }
    int layer(const char* n) { return engine->project().layer(n); }
    // The ASSERT inside leaves only this helper; the calling test carries on after a missing
    // renderer.
    void expect_art(GameObject& o) {
        auto* s = o.get_component<SpriteRenderer>();
        ASSERT_NE(s, nullptr) << o.name();
        EXPECT_TRUE(engine->render().assets().sprite(s->sprite().name).found) << s->sprite().name;
    }
    std::unique_ptr<Engine> engine;
};

TEST_F(WaterTemplatesTest, TheWatersAreOneObjectNamedWaterGroupWithTheirTilesAndBuoyancy) {
    for (const char* name : {"water_group", "water_group_lava"}) {
        // Both templates give an object of the same name, so the trace is what tells their
        // failures apart.
        SCOPED_TRACE(name);
        GameObject* w = load(name);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->name(), "water_group") << "the hero knows its water by this name";
        EXPECT_EQ(w->layer(), layer("water"));
        EXPECT_NE(w->get_component<BuoyancyArea>(), nullptr);
        EXPECT_EQ(w->get_component<Collider>(), nullptr) << "the water adds its own box";
        auto* maker = w->get_component<Sc_water_maker>();
        ASSERT_NE(maker, nullptr);
        for (const TemplateRef* t : {&maker->water_piece, &maker->water_piece_down}) {
            // Must come before the dereference below, which needs a template that is set.
            ASSERT_TRUE(*t);
            expect_art(*t->proto.get());
        }
        // Checks both ways: the lava must be poisonous and the plain water must not be.
        EXPECT_EQ(maker->poisonWater, std::string(name) == "water_group_lava");
        if (maker->poisonWater) {
            ASSERT_TRUE(maker->preBubble);
            EXPECT_NE(maker->preBubble.proto->get_component<ParticleSystem>(), nullptr);
        }
        // The tiles take this number as their sorting order, so 11 is the lowest value that
        // passes.
        EXPECT_GT(maker->noLayer, 10) << "drawn over the hero, who shows through it";
        EXPECT_LT(maker->waterOpacity, 1);
    }
}

TEST_F(WaterTemplatesTest, TheMineHasATriggerToSetItOffAndABodyToRestOn) {
    GameObject* m = load("water_bom");
    ASSERT_NE(m, nullptr);
    expect_art(*m);
    EXPECT_EQ(m->layer(), layer("trap")) << "an invulnerable hero passes it";
    EXPECT_EQ(m->tag(), "Untagged") << "never found by the stomp ray as an enemy";
    int triggers = 0, solids = 0;
    // Each collider raises one of the two counters; a lone trigger would give 1 and 0 and fail the
    // second check below.
    for (Collider* c : m->get_components<Collider>())
        (c->is_trigger() ? triggers : solids) += 1;
    EXPECT_EQ(triggers, 1);
    EXPECT_EQ(solids, 1);
    auto* bom = m->get_component<Sc_water_bom>();
    ASSERT_NE(bom, nullptr);
    EXPECT_TRUE(bom->objExplode);
    EXPECT_EQ(bom->clipExplosion.name, "mine_explosion");
    // Compares addresses, so a reference to another object's source fails even if its settings
    // match.
    EXPECT_EQ(bom->soSfx.get(), m->get_component<AudioSource>());
}

TEST_F(WaterTemplatesTest, TheCrateIsGroundThatMovesItself) {
    GameObject* c = load("box_tenggelam");
    ASSERT_NE(c, nullptr);
    expect_art(*c);
    EXPECT_EQ(c->tag(), "ground") << "the hero stands and jumps on it";
    EXPECT_EQ(c->layer(), layer("ground"));
    ASSERT_NE(c->get_component<RigidBody>(), nullptr);
    // Gravity and forces do not move a kinematic body.
    EXPECT_EQ(c->get_component<RigidBody>()->type(), BodyType::Kinematic);
    ASSERT_NE(c->get_component<BoxCollider>(), nullptr);
    EXPECT_FALSE(c->get_component<BoxCollider>()->is_trigger());
    EXPECT_NE(c->get_component<Sc_box_tenggelam>(), nullptr);
}

TEST_F(WaterTemplatesTest, TheWaterfallLoopsItsOwnClip) {
    GameObject* f = load("suara_air_terjun");
    ASSERT_NE(f, nullptr);
    expect_art(*f);
    auto* w = f->get_component<Sc_suara_air_terjun>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->clipAirTerjun.name, "waterfall");
    EXPECT_EQ(w->soSfx.get(), f->get_component<AudioSource>());
    EXPECT_TRUE(f->get_component<SpriteRenderer>()->tiled()) << "a Tiled rectangle sizes the column";
}

TEST_F(WaterTemplatesTest, TheTideMarkerAndTheSplashesLoad) {
    for (const char* name : {"batas_pasang", "fx_water_splash", "fx_water_splack", "fx_mine_explosion",
                             "fx_poof", "water_bubble"}) {
        GameObject* t = load(name);
        ASSERT_NE(t, nullptr) << name;
        // A search limited to position 0 is a prefix test: "fx_poof" gives 0, while "water_bubble"
        // gives npos and so only has to load.
        if (std::string(name).rfind("fx_", 0) == 0) {
            auto* p = t->get_component<ParticleSystem>();
            ASSERT_NE(p, nullptr) << name;
            EXPECT_FALSE(p->loop) << name << ": an effect that ends by itself";
        }
    }
}

}  // namespace
}  // namespace starhop::level
