// What lives around the water: the mine, the floating crate and the waterfall's sound.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "level/Sc_box_tenggelam.h"
#include "level/Sc_suara_air_terjun.h"
#include "level/Sc_water_bom.h"
#include "level/water_fixture.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/random.h"

namespace starhop::level::test {
namespace {

// At the mine's test speed of 0.5 a second, one frame moves it 0.5 / 60, about 0.0083 units.
constexpr float kFrame = 1.0f / 60.0f;

// --- The mine

class MineTest : public WaterScene {
  protected:
    // The component's fields are filled in between attaching it and start_running, so the mine
    // already has its water flag, explosion and clip when it first runs.
    GameObject& make_mine(Vec2 at, bool in_water) {
        GameObject& o = scene().create_object("water_bom");
        o.set_layer(layer("trap"));
        o.transform().set_position({at.x, at.y, 0});
        auto* body = o.add_component<RigidBody>();
        body->set_freeze_rotation(true);
        o.add_component<CircleCollider>()->set_radius(0.4f);
        // The trigger circle reaches 0.1 further out than the solid one, so a touch can be noticed
        // around the body that blocks.
        auto* trigger = o.add_component<CircleCollider>();
        trigger->set_radius(0.5f);
        trigger->set_trigger(true);
        o.add_component<SpriteRenderer>()->set_size({1, 1});
        o.add_component<AudioSource>();
        auto* m =
            static_cast<Sc_water_bom*>(o.attach_component(ClassRegistry::instance().create("Sc_water_bom")));
        m->inWAter = in_water;
        // The template is a prototype, not a live object, so explosions() counts spawned copies:
        // the hero test expects 1 after the blast and 0 once it has expired.
        m->objExplode = TemplateRef{scene().create_prototype("explosion").ref()};
        m->clipExplosion = {"mine_explosion"};
        scene().start_running(o);
        return o;
    }
    static Sc_water_bom& mine(GameObject& o) { return *o.get_component<Sc_water_bom>(); }
    static float y_of(GameObject& o) { return o.transform().position().y; }
    int explosions() {
        int n = 0;
        for (GameObject* o : scene().all_objects())
            n += o->name() == "explosion";
        return n;
    }
};

TEST_F(MineTest, InWaterItBobsWithinItsRangeTurningAFrameLate) {
    // The starting direction can differ between seeds. The test reads it from gerakAtas after the
    // first frame instead of expecting a particular one, and reseeds before the mine exists.
    for (uint64_t seed : {1, 2, 3, 4}) {
        engine->random().reseed(seed);
        scene().clear();
        // Forty units away keeps the hero from touching the mine while it bobs.
        make_hero({40, 0});
        GameObject& m = make_mine({0, 0}, true);
        frames(1);
        EXPECT_EQ(m.get_component<RigidBody>()->type(), BodyType::Kinematic);
        const bool up_first = mine(m).gerakAtas;
        float lo = 0, hi = 0;
        float first_step = 0;
        // Eight seconds at 0.5 a second is 4 units of travel. Going from 0 to one limit and on to
        // the other takes 0.8 + 1.6 = 2.4 units, so both limits are passed whichever way it
        // starts.
        for (int i = 0; i < 60 * 8; ++i) {
            float y = y_of(m);
            frames(1);
            if (i == 0) first_step = y_of(m) - y;
            lo = std::min(lo, y_of(m));
            hi = std::max(hi, y_of(m));
        }
        EXPECT_NEAR(first_step, (up_first ? 1 : -1) * 0.5f * kFrame, 1e-5f) << "seed " << seed;
        // It turns on the frame after it passed the limit, so it overshoots by up to two steps.
        EXPECT_GT(hi, 0.8f) << "seed " << seed;
        // The bound is 0.8 + 2.5 * 0.0083, about 0.821. Two steps of overshoot come to 0.817, and
        // the spare half step absorbs float rounding.
        EXPECT_LT(hi, 0.8f + 2.5f * 0.5f * kFrame) << "seed " << seed;
        EXPECT_LT(lo, -0.8f) << "seed " << seed;
        EXPECT_GT(lo, -0.8f - 2.5f * 0.5f * kFrame) << "seed " << seed;
    }
}

TEST_F(MineTest, OutOfTheWaterItIsAnOrdinaryFallingBody) {
    make_hero({40, 0});
    GameObject& m = make_mine({0, 3}, false);
    // Half a second of free fall has to take it down by more than 0.5 from its start at 3.
    frames(30);
    EXPECT_EQ(m.get_component<RigidBody>()->type(), BodyType::Dynamic);
    EXPECT_LT(y_of(m), 2.5f);
}

TEST_F(MineTest, TheHeroSetsItOffOnceAndItReArmsOnlyBeyondThirty) {
    make_hero({10, 0});
    GameObject& m = make_mine({0, 0}, true);
    // With no bobbing the mine stays at y 0, so whether the hero touches it depends on the hero's
    // x alone.
    mine(m).speedMove = 0;
    frames(2);
    // Messages from the setup frames are dropped so that the list compared below holds just the
    // hit.
    hero_heard().clear();
    // The hero's centre is 0.6 away, outside the 0.5 trigger, so the overlap comes from the hero's
    // own width.
    hero_to({0.6f, 0});
    frames(2);
    EXPECT_EQ(hero_heard(), std::vector<std::string>{"hero_get_hit(2)"});
    EXPECT_TRUE(mine(m).isExplode);
    EXPECT_FALSE(m.get_component<SpriteRenderer>()->enabled());
    EXPECT_EQ(explosions(), 1);
    ASSERT_EQ(engine->audio().played().size(), 1u);
    EXPECT_EQ(engine->audio().played()[0].clip, "mine_explosion");
    // A spent mine neither hurts nor blocks.
    EXPECT_FALSE(m.get_component<CircleCollider>()->enabled());
    // Leaving to 10 and coming back stays within the re-arm distance, so the second touch must add
    // no message.
    hero_to({10, 0});
    frames(2);
    hero_to({0.6f, 0});
    frames(2);
    EXPECT_EQ(hero_heard().size(), 1u);

    // The limit is strict: at exactly 30 the mine stays spent even after five frames, while at
    // 30.1 one frame is enough to restore its picture, collider and body type.
    hero_to({30, 0});
    frames(5);
    EXPECT_TRUE(mine(m).isExplode) << "30 away is not beyond 30";
    hero_to({30.1f, 0});
    frames(1);
    EXPECT_FALSE(mine(m).isExplode);
    EXPECT_TRUE(m.get_component<SpriteRenderer>()->enabled());
    EXPECT_TRUE(m.get_component<CircleCollider>()->enabled());
    EXPECT_EQ(m.get_component<RigidBody>()->type(), BodyType::Kinematic);

    hero_to({0.6f, 0});
    frames(2);
    EXPECT_EQ(hero_heard().size(), 2u) << "armed again";
    // The wait runs from the second blast, the younger one, so by then both explosions have
    // outlived their 5 s.
    seconds(5.1f);
    EXPECT_EQ(explosions(), 0) << "each explosion is gone after 5 s";
}

// --- The floating crate

class CrateTest : public WaterScene {
  protected:
    void SetUp() override {
        WaterScene::SetUp();
        // The water has to exist before a crate starts, and its y of 2 is the level that the
        // expected heights below are worked out from.
        water_ = scene().create_object(frame::obj::water_group).ref();
        water_obj().transform().set_position({0, 2, 0});
        scene().start_running(water_obj());
    }
    GameObject& make_crate(Vec2 at) {
        GameObject& o = scene().create_object("box_tenggelam");
        o.set_tag(frame::tag::ground);
        o.set_layer(layer("ground"));
        o.transform().set_position({at.x, at.y, 0});
        // A kinematic body ignores gravity and the hero's weight, so the crate's height comes from
        // its component.
        o.add_component<RigidBody>()->set_type(BodyType::Kinematic);
        o.add_component<BoxCollider>()->set_size({1.2f, 1.2f});
        o.add_component<SpriteRenderer>()->set_size({1.2f, 1.2f});
        o.attach_component(ClassRegistry::instance().create("Sc_box_tenggelam"));
        scene().start_running(o);
        return o;
    }
    // A real falling hero to stand on it.
    GameObject& make_falling_hero(Vec2 at) {
        // Storing this object in hero_ makes hero_to() move it, just as it would move one from
        // make_hero.
        GameObject& o = scene().create_object(frame::obj::hero);
        o.set_layer(layer("hero"));
        o.transform().set_position({at.x, at.y, 0});
        auto* body = o.add_component<RigidBody>();
        body->set_gravity_scale(8);
        body->set_freeze_rotation(true);
        o.add_component<CapsuleCollider>()->set_size({0.7f, 1});
        scene().start_running(o);
        hero_ = o.ref();
        return o;
    }
    static Sc_box_tenggelam& crate(GameObject& o) { return *o.get_component<Sc_box_tenggelam>(); }
    static float y_of(GameObject& o) { return o.transform().position().y; }
};

TEST_F(CrateTest, FloatsOnTheWaterDipsUnderTheHeroAndFollowsTheTide) {
    GameObject& c = make_crate({0, 3});
    // The crate starts 0.4 above its resting height. After 1.5 s of easing about 0.001 of that gap
    // is left, which is why the tolerance is no tighter.
    frames(90);
    // Half its height above the water's y, eased at 4 a second.
    EXPECT_NEAR(y_of(c), 2.6f, 1e-3f);

    make_falling_hero({0, 4.5f});
    // The crate moving down leaves the hero a step behind now and then (the contact ends and begins
    // again), so it settles within about a second rather than at the easing's own pace.
    frames(60);
    EXPECT_TRUE(crate(c).statDiinjak);
    // The target is 2 + 0.6 for the floating height, less 0.3 for the hero's weight.
    EXPECT_NEAR(crate(c).targetPosY, 2.3f, 1e-4f);
    EXPECT_NEAR(y_of(c), 2.3f, 0.01f) << "dipped 0.3";
    // The easing rate is 10 while the crate is stood on and goes back to 4 once the hero has left.
    EXPECT_EQ(crate(c).speedDrownOrRise, 10);

    // Moving the hero 5 to the side ends the contact, and he falls well clear of the crate.
    hero_to({5, 6});
    frames(60);
    EXPECT_FALSE(crate(c).statDiinjak);
    EXPECT_EQ(crate(c).speedDrownOrRise, 4);
    EXPECT_NEAR(y_of(c), 2.6f, 0.01f) << "back up";

    // Raising the water by 1 moves the resting height to 3 + 0.6. The gap is larger than in the
    // first wait, so the tolerance is wider too.
    water_obj().transform().set_position({0, 3, 0});
    frames(90);
    EXPECT_NEAR(y_of(c), 3.6f, 0.005f) << "with the tide";
}

TEST_F(CrateTest, OneThreeOrMoreFromItsWaterStaysWhereItIs) {
    // The distance counts from the resting height of 2.6, not from the water's y: 5.6 is 3.0 away
    // and stays put, while 5.5 is 2.9 away and comes down.
    GameObject& c = make_crate({0, 5.6f});
    frames(60);
    // Exact equality is meant, since a crate out of range must not move at all.
    EXPECT_EQ(y_of(c), 5.6f);
    // It stands at x 3 so that the two 1.2 wide crates do not overlap.
    GameObject& near = make_crate({3, 5.5f});
    frames(60);
    EXPECT_LT(y_of(near), 5);
}

// --- The waterfall's sound

TEST_F(WaterScene, TheWaterfallGetsLouderFromFiftyToTenAndKeepsItsVolumeOutsideThatBand) {
    // The hero starts far outside the band, which shows that the loop is already running while it
    // cannot be heard.
    make_hero({200, 0});
    GameObject& fall = scene().create_object("suara_air_terjun");
    fall.add_component<AudioSource>();
    auto* w = static_cast<Sc_suara_air_terjun*>(
        fall.attach_component(ClassRegistry::instance().create("Sc_suara_air_terjun")));
    w->clipAirTerjun = {"waterfall"};
    scene().start_running(fall);
    frames(1);
    AudioSource* s = fall.get_component<AudioSource>();
    EXPECT_TRUE(s->is_playing());
    EXPECT_TRUE(s->loop());

    struct Step {
        float distance;
        float volume;
    };
    // Inside the band the volume is (50 - distance) / 100, so 45 gives 0.05 and 30 gives 0.2. The
    // rows build on each other: outside the band the expected value is whatever the row before
    // left, so their order matters.
    const std::vector<Step> walk = {
        {200, 0},    {60, 0},         {50, 0},        {45, 0.05f},
        {30, 0.2f},  {10.5f, 0.395f}, {9.5f, 0.395f},  // 0.405 is past the loudest: kept
        {3, 0.395f},                                   // nearer still: kept
        {-20, 0.3f},                                   // either side
        {49, 0.01f}, {100, 0.01f},                     // walking away fast leaves what it had
    };
    for (const Step& st : walk) {
        hero_to({st.distance, 0});
        frames(1);
        EXPECT_NEAR(s->volume(), st.volume, 1e-4f) << "at " << st.distance;
    }
}

}  // namespace
}  // namespace starhop::level::test
