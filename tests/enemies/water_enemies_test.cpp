// The water enemies, each built like its template: the swimming fish, the piranha with its eye, the
// shark, the jumping fish and the flying fish. Their patterns run frame by frame against a hero the
// test moves; the random draws come from the engine's seeded generator.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "enemies/Sc_enemy_fish.h"
#include "enemies/Sc_enemy_piranha.h"
#include "enemies/Sc_mata_musuh.h"
#include "enemies/Sc_musuh_fish.h"
#include "enemies/Sc_musuh_flyfish.h"
#include "enemies/Sc_musuh_shark.h"
#include "enemy_fixture.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/random.h"
#include "platform/render/camera.h"

namespace starhop::enemies::test {
namespace {

// Expected distances below are written as speed times frames times this step: 60 frames at one
// unit a second give 60 * kFrame = 1 unit. They hold as long as frames(1) advances the scene by a
// sixtieth of a second.
constexpr float kFrame = 1.0f / 60.0f;

// Shared builders and readers for the five suites below. The fish, the piranha and the shark come
// from make_swimmer; the jumping fish and the flying fish have builders of their own, because they
// need a body with a gravity scale and other components.
class WaterEnemyTest : public EnemyScene {
  protected:
    // A kinematic water enemy: tag "musuh_air", body, collider of kind C, sprite, animator, behaviour.
    template <class B, class C>
    GameObject& make_swimmer(const std::string& cls, const std::string& name, Vec2 at, Vec2 sprite_size,
                             std::function<void(B&)> set = {}) {
        GameObject& o = scene().create_object(name);
        o.set_tag(frame::tag::musuh_air);
        o.set_layer(layer("musuh"));
        o.transform().set_position({at.x, at.y, 0});
        o.add_component<RigidBody>()->set_type(BodyType::Kinematic);
        // C merely picks between two fixed shapes: a circle of radius 0.4, or, for any other type,
        // a box of 2 by 0.8.
        if constexpr (std::is_same_v<C, CircleCollider>)
            o.add_component<CircleCollider>()->set_radius(0.4f);
        else
            o.add_component<BoxCollider>()->set_size({2, 0.8f});
        o.add_component<SpriteRenderer>()->set_size(sprite_size);
        auto* a = o.add_component<Animator>();
        for (const char* p : {"isWalk", "isAttack", "isDie"})
            a->declare(p, false);
        o.add_component<AudioSource>();
        // The behaviour is created by its registered name and cast without a check, so cls must
        // name exactly the class given as B; a mismatch would compile and then be undefined
        // behaviour.
        auto* b = static_cast<B*>(o.attach_component(ClassRegistry::instance().create(cls)));
        // Runs before start_running, so whatever the setter writes is already in place when the
        // behaviour starts.
        if (set) set(*b);
        o.attach_component(ClassRegistry::instance().create("Sc_enemy_test_listener"));
        scene().start_running(o);
        return o;
    }

    // The hero with an animator, for the shark's "isSwim".
    GameObject& make_swimming_hero(Vec2 at) {
        // hero_swims dereferences the hero's Animator without a null test, so a test that calls it
        // must have made its hero here and not with plain make_hero.
        GameObject& h = make_hero(at);
        h.add_component<Animator>()->declare(frame::anim::isSwim, false);
        return h;
    }
    void hero_swims(bool on) { hero_obj().get_component<Animator>()->set_bool(frame::anim::isSwim, on); }

    GameObject& make_camera(Vec2 at) {
        // The flying fish suite finds the camera by this exact name in main_cam, so the two
        // strings must stay the same.
        GameObject& cam = scene().create_object("Main Camera");
        cam.transform().set_position({at.x, at.y, -10});
        cam.add_component<Camera>()->set_orthographic_size(5);
        scene().start_running(cam);
        return cam;
    }

    static bool attacking(GameObject& o) { return anim(o).get_bool(frame::anim::isAttack); }
    static bool walking(GameObject& o) { return anim(o).get_bool(frame::anim::isWalk); }
    static float alpha_of(GameObject& o) { return sprite(o).material_color().a; }
    // Asks for the base type, so the same helper serves the circle of the fish and the piranha and
    // the box of the shark.
    static Collider* collider(GameObject& o) { return o.get_component<Collider>(); }

    // Clip names in the order they were played. Tests compare the whole list, so an extra or
    // repeated sound fails them just as a missing one does.
    std::vector<std::string> clips_played() {
        std::vector<std::string> out;
        for (const auto& p : engine->audio().played())
            out.push_back(p.clip);
        return out;
    }
};

// --- The swimming fish

class FishTest : public WaterEnemyTest {
  protected:
    GameObject& make_fish(Vec2 at) {
        return make_swimmer<Sc_enemy_fish, CircleCollider>("Sc_enemy_fish", "fish", at, {1, 1});
    }
    static Sc_enemy_fish& fish(GameObject& o) { return *o.get_component<Sc_enemy_fish>(); }
};

// The hero's distance goes 35, 25, 80: too far to wake the fish, near enough, then far again to
// show that waking is not undone. All 60 frames after hero_to(25) count as swimming, so the fish
// wakes and moves in the same frame.
TEST_F(FishTest, SwimsLeftOnceTheHeroHasComeWithinThirtyAndTurnsAtWalls) {
    make_hero({35, 2});
    GameObject& f = make_fish({0, 2});
    frames(30);
    EXPECT_EQ(pos(f).x, 0) << "asleep while the hero is 35 away";
    hero_to(25, 2);
    frames(60);
    EXPECT_NEAR(pos(f).x, -60 * kFrame, 1e-3f) << "one unit a second along its own -x, no ledge probe";
    EXPECT_EQ(pos(f).y, 2) << "no gravity, no falling";
    hero_to(80, 2);
    frames(60);
    EXPECT_NEAR(pos(f).x, -120 * kFrame, 1e-3f) << "awake for good";

    // The wall is played by its message alone; no wall stands in the scene. The fish swims along
    // its own -x, so turning it to 180 degrees makes the same motion run towards +x, and 30 frames
    // then add 0.5.
    send(f, frame::msg::sentuh_tembok);
    EXPECT_NEAR(facing(f), 180, 1e-3f);
    float x = pos(f).x;
    frames(30);
    EXPECT_NEAR(pos(f).x, x + 0.5f, 1e-3f) << "the other way after the wall";
}

// Follows one fish through a stomp, a shot, the delayed hide and the revive. The revive must undo
// each thing the death changed: the flags, the colour, the collider, the sprite and the position.
TEST_F(FishTest, AStompDoesNothingAndOneShotKillsItUntilTheHeroIsFarFromItsStart) {
    make_hero({10, 2});
    GameObject& f = make_fish({0, 2});
    frames(1);
    send(f, frame::msg::kena_injak);
    EXPECT_FALSE(dead(f));
    EXPECT_EQ(alpha_of(f), 1);

    send(f, frame::msg::mati_mental);
    EXPECT_TRUE(dead(f));
    EXPECT_TRUE(fish(f).matiMental);
    EXPECT_EQ(alpha_of(f), 0.6f);
    EXPECT_FALSE(collider(f)->enabled());
    float x = pos(f).x;
    // 0.9 and then 0.2 seconds put one check on either side of the hide, which comes one second
    // after the shot.
    seconds(0.9f);
    EXPECT_EQ(pos(f).x, x) << "a dead fish stays where it died";
    EXPECT_TRUE(sprite(f).enabled());
    seconds(0.2f);
    EXPECT_FALSE(sprite(f).enabled()) << "hidden a second after the shot";

    // The distance is taken from the start, not from the body. The fish swam a frame to the left
    // before it died, so at 31 the hero is already a little more than 31 from the body, yet it
    // stays dead; 31.1 from the start is enough.
    hero_to(31, 2);
    frames(30);
    EXPECT_TRUE(dead(f)) << "31 from its start is not far enough";
    hero_to(31.1f, 2);
    frames(1);
    EXPECT_FALSE(dead(f));
    EXPECT_FALSE(fish(f).matiMental);
    EXPECT_TRUE(walking(f));
    EXPECT_TRUE(sprite(f).enabled());
    EXPECT_TRUE(collider(f)->enabled());
    EXPECT_EQ(sprite(f).material_color(), Color::white());
    EXPECT_NEAR(pos(f).x, 0, 0.02f) << "back at its start (and a frame of swimming)";
}

TEST_F(FishTest, AShotWhileItsStartIsAlreadyFarWaitsForTheHide) {
    make_hero({10, 2});
    GameObject& f = make_fish({0, 2});
    frames(1);
    // Moved before the shot, so the revive distance is already met at the moment of death. Without
    // the wait for the hide, the fish would come back to life at once and its death would never
    // show.
    hero_to(50, 2);
    send(f, frame::msg::mati_mental);
    frames(30);
    EXPECT_TRUE(dead(f)) << "the player sees it die";
    seconds(1);
    EXPECT_FALSE(dead(f));
    EXPECT_TRUE(sprite(f).enabled()) << "no hide lands after the revive";
    // Two more seconds leave room for a hide still pending from the death; if one fired after the
    // revive, a living fish would turn invisible.
    seconds(2);
    EXPECT_TRUE(sprite(f).enabled());
}

// --- The piranha

class PiranhaTest : public WaterEnemyTest {
  protected:
    GameObject& make_piranha(Vec2 at) {
        return make_swimmer<Sc_enemy_piranha, CircleCollider>("Sc_enemy_piranha", "piranha", at, {1, 1});
    }
    static Sc_enemy_piranha& piranha(GameObject& o) { return *o.get_component<Sc_enemy_piranha>(); }
};

// No sighting message is sent and the scene has no eye, so the piranha must stay on patrol
// throughout: walking and not attacking on each of the frames.
TEST_F(PiranhaTest, PatrolsFiveEitherSideOfItsStart) {
    make_hero({20, 10});
    GameObject& p = make_piranha({0, 2});
    float lo = 0, hi = 0;
    std::vector<float> turns;
    // A value the facing is not expected to have, so the first frame is recorded as a turn too.
    // The three entries required at the end are therefore that first one and the turns near 5 and
    // -5.
    float last_facing = -1;
    // 25 seconds at one unit a second cover 0 to 5, back to -5 and up to 5 again: 5 + 10 + 10
    // units. A shorter run could miss an end of the patrol.
    for (int i = 0; i < 60 * 25; ++i) {
        frames(1);
        lo = std::min(lo, pos(p).x);
        hi = std::max(hi, pos(p).x);
        if (facing(p) != last_facing) turns.push_back(pos(p).x);
        last_facing = facing(p);
        ASSERT_TRUE(walking(p));
        ASSERT_FALSE(attacking(p));
    }
    EXPECT_NEAR(hi, 5, 2 * kFrame) << "right first (patrolKiri starts false)";
    EXPECT_NEAR(lo, -5, 2 * kFrame);
    EXPECT_GE(turns.size(), 3u);
}

// Sight is given and taken away by message, without an eye object, so this covers the chase alone.
// TheEyeTellsItWhenTheHeroIsInside covers where the message comes from.
TEST_F(PiranhaTest, ChasesTheHeroItSeesAndBitesWithinThree) {
    GameObject& hero = make_hero({8, 2});
    GameObject& p = make_piranha({0, 2});
    frames(1);
    send(p, frame::msg::hero_terlihat, true);
    // One patrol step and 59 chase steps make (1 + 295) / 60 = 4.93, which leaves 3.07 to the hero
    // at 8: just outside biting range.
    frames(59);
    EXPECT_NEAR(pos(p).x, (1 + 59 * 5) * kFrame, 1e-3f) << "one patrol step, then five units a second";
    EXPECT_NEAR(facing(p), 180, 1e-3f) << "faces the hero on its right";
    EXPECT_FALSE(attacking(p)) << "a little more than 3 away";
    EXPECT_TRUE(walking(p));
    // The first of these frames brings it to about 5.02, within 3 of the hero. The second leaves
    // room for the bite to be decided from the position before the move.
    frames(2);
    EXPECT_TRUE(attacking(p));
    EXPECT_FALSE(walking(p));

    // Up and to the left, so that the facing must flip and the step must have a vertical part. The
    // length of the whole step is compared with 5 * kFrame, so a chase that moved at 5 on each
    // axis separately would fail.
    hero.transform().set_position({-4, 6, 0});
    frames(1);
    EXPECT_NEAR(facing(p), 0, 1e-3f);
    Vec3 before = pos(p);
    frames(1);
    Vec3 step = pos(p) - before;
    EXPECT_NEAR(std::hypot(step.x, step.y), 5 * kFrame, 1e-4f) << "straight at the hero, in the plane";
    EXPECT_GT(step.y, 0) << "up towards it";

    send(p, frame::msg::hero_terlihat, false);
    frames(1);
    EXPECT_FALSE(piranha(p).statKejarHero);
    EXPECT_TRUE(walking(p));
    EXPECT_FALSE(attacking(p));
}

// Health goes 3, 2, 1, 0. A hit that does not kill dims the sprite for a moment and starts the
// chase; the one that kills leaves it at 0.4 until the revive, which also fills the health up
// again.
TEST_F(PiranhaTest, TakesThreeShotsAndAHitOneChasesUnseen) {
    make_hero({4, 6});
    GameObject& p = make_piranha({0, 2});
    frames(1);
    send(p, frame::msg::mati_mental);
    EXPECT_EQ(piranha(p).darahPiranha, 2);
    EXPECT_EQ(alpha_of(p), 0.7f);
    EXPECT_TRUE(piranha(p).statKejarHero) << "a hit piranha goes for the hero, seen or not";
    seconds(0.3f);
    EXPECT_EQ(alpha_of(p), 1);

    // Both shots land with no frame between them, so the blink begun by the second hit is still
    // running when the third one kills. Its end must leave the alpha of death alone, which the
    // check 0.3 seconds later shows.
    send(p, frame::msg::mati_mental);
    send(p, frame::msg::mati_mental);
    EXPECT_TRUE(dead(p));
    EXPECT_EQ(alpha_of(p), 0.4f);
    EXPECT_FALSE(collider(p)->enabled());
    seconds(0.3f);
    EXPECT_EQ(alpha_of(p), 0.4f) << "the blink's end does not brighten it";
    seconds(0.8f);
    EXPECT_FALSE(sprite(p).enabled());

    hero_to(40, 6);
    frames(1);
    EXPECT_FALSE(dead(p));
    EXPECT_EQ(piranha(p).darahPiranha, 3);
    EXPECT_EQ(alpha_of(p), 1);
    EXPECT_TRUE(collider(p)->enabled());
    EXPECT_TRUE(sprite(p).enabled());
}

TEST_F(PiranhaTest, TheEyeTellsItWhenTheHeroIsInside) {
    make_hero({30, 2}, true);
    GameObject& p = make_piranha({0, 2});
    // The eye is a child of the piranha, so it travels along on patrol. It is added after
    // make_piranha has started its object, hence the separate start_running below.
    GameObject& eye = scene().create_object("mata", &p);
    eye.set_layer(layer("sensor"));
    eye.add_component<RigidBody>()->set_type(BodyType::Kinematic);
    auto* c = eye.add_component<CircleCollider>();
    c->set_radius(5);
    c->set_trigger(true);
    eye.attach_component(ClassRegistry::instance().create("Sc_mata_musuh"));
    scene().start_running(eye);
    frames(3);
    EXPECT_FALSE(piranha(p).statKejarHero);
    // Placed relative to where the patrol has taken the piranha by now; 4 is inside the eye's
    // radius of 5. The three frames after each move give the physics time to notice the overlap or
    // its end.
    hero_to(pos(p).x + 4, 2);
    frames(3);
    EXPECT_TRUE(piranha(p).statKejarHero);
    hero_to(40, 2);
    frames(3);
    EXPECT_FALSE(piranha(p).statKejarHero);
}

// --- The shark

// Water at y = 5: the shark's line is 5 + half its height (1.8) - 0.8 = 5.1.
class SharkTest : public WaterEnemyTest {
  protected:
    // The base SetUp must run first, since it prepares the scene used here. The water is in place
    // before any test builds its shark, whose line depends on the water's height.
    void SetUp() override {
        WaterEnemyTest::SetUp();
        GameObject& water = scene().create_object(frame::obj::water_group);
        water.transform().set_position({0, 5, 0});
        scene().start_running(water);
    }
    GameObject& make_shark(Vec2 at) {
        return make_swimmer<Sc_musuh_shark, BoxCollider>(
            "Sc_musuh_shark", "shark", at, {2.4f, 1.8f},
            [](Sc_musuh_shark& s) { s.clipSharkAtk = {"shark_attack"}; });
    }
    static Sc_musuh_shark& shark(GameObject& o) { return *o.get_component<Sc_musuh_shark>(); }
    // Follows from the water's y in SetUp and the sprite height in make_shark; changing either one
    // means working this out again.
    static constexpr float kLine = 5.1f;
};

// Whichever side the shark is left on, it is put 20 to the right of the hero: hero at 0 gives 20,
// at 100 gives 120, at 152 gives 172. The tolerance of 0.2 leaves room for a frame of swimming.
TEST_F(SharkTest, KeepsTwentyAheadOfAHeroThatLeavesItBehind) {
    make_swimming_hero({0, 10});
    GameObject& s = make_shark({50, 5});
    frames(1);
    EXPECT_NEAR(pos(s).x, 20, 0.2f) << "more than 30 away on the first frame";
    hero_to(100, 10);
    frames(1);
    EXPECT_NEAR(pos(s).x, 120, 0.2f);
    // The shark is near 120, so this puts the hero at 152, about 32 past it and just over the
    // limit of 30.
    hero_to(100 + 31 + 20 + 1, 10);
    frames(1);
    EXPECT_NEAR(pos(s).x, 172, 0.2f) << "also when it is behind";
}

TEST_F(SharkTest, OutOfTheWaterItSweepsAtThreeAlongTheSurfaceFifteenPastTheHero) {
    make_swimming_hero({0, 10});
    GameObject& s = make_shark({10, 2});
    // The first 100 frames it still hunts (it starts as if the hero had just left the water).
    frames(101);
    // The counter's resting value: it runs from 100 down through 0 to -1, and the shark has calmed
    // down once it is there.
    EXPECT_EQ(shark(s).delaySerang, -1);
    float x = pos(s).x;
    frames(1);
    EXPECT_NEAR(x - pos(s).x, 3 * kFrame, 1e-4f) << "speed 3, left first";
    float lo = pos(s).x, hi = pos(s).x, top = pos(s).y;
    // 30 seconds at 3 make 90 units. Going from its start to -15 and on to 15 takes at most about
    // 55, so both ends are reached whatever the first 100 frames did.
    for (int i = 0; i < 60 * 30; ++i) {
        frames(1);
        lo = std::min(lo, pos(s).x);
        hi = std::max(hi, pos(s).x);
        top = std::max(top, pos(s).y);
        ASSERT_FALSE(attacking(s));
    }
    EXPECT_NEAR(lo, -15, 0.06f);
    EXPECT_NEAR(hi, 15, 0.06f);
    EXPECT_NEAR(pos(s).y, kLine, 0.01f) << "it rose from 2 to the line";
    EXPECT_LE(top, kLine + 1e-4f) << "never above it";
}

// Swimming is read from the hero's animator flag, not from its height, so the test can move the
// hero and switch the hunt independently.
TEST_F(SharkTest, AHeroSwimmingBringsItAtSixToItsHeightAndWithinTenItDivesWhereTheHeroWas) {
    make_swimming_hero({0, 3});
    GameObject& s = make_shark({25, kLine});
    frames(1);
    hero_swims(true);
    float x = pos(s).x;
    frames(1);
    EXPECT_NEAR(x - pos(s).x, 6 * kFrame, 1e-4f) << "double speed while the hero swims";
    EXPECT_FALSE(attacking(s));
    EXPECT_LT(pos(s).y, kLine) << "heading down to the hero";
    // The 0 is the hero's x. The loop stops at the first position within 10, and the frame after
    // it is the one in which the attack must begin.
    while (std::fabs(pos(s).x - 0) > 10)
        frames(1);
    frames(1);
    EXPECT_TRUE(attacking(s));
    EXPECT_EQ(shark(s).targetPosYShark, 3);
    // The hero sinks from 3 to 1 in mid-dive. The target staying at 3 shows it was fixed when the
    // attack began and is not followed from frame to frame.
    hero_to(0, 1);
    frames(5);
    EXPECT_EQ(shark(s).targetPosYShark, 3) << "the dive aims where the hero was when it began";
    EXPECT_TRUE(anim(s).get_bool(frame::anim::isAttack));

    // The hero leaves the water: 100 frames on it still hunts, then it calms down.
    hero_swims(false);
    // 99 frames bring the counter from 100 to 1; the two after that take it through 0 to -1, where
    // the attack flag drops and the target goes back to the surface line.
    frames(99);
    EXPECT_EQ(shark(s).delaySerang, 1);
    frames(2);
    EXPECT_FALSE(attacking(s));
    EXPECT_EQ(shark(s).targetPosYShark, kLine);
}

// The distance is cut to a whole number: at 9.5 it is 9, odd, so no splash; from 8.99 down to 8 it
// is 8, and each frame makes one. The pattern is thus bands of one unit, not single splashes.
TEST_F(SharkTest, AttackingItSplashesOnEvenWholeDistances) {
    make_swimming_hero({0, 3});
    GameObject& s = make_shark({9.5f, 4});
    shark(s).waterSplash = TemplateRef{scene().create_prototype("splash").ref()};
    frames(1);
    hero_swims(true);
    // Splashes already counted, so that one which stays in the scene for several frames is taken
    // as new just once.
    std::vector<ObjRef> seen;
    std::vector<int> splashed_at;  // whole distances of the frames with a new splash
    std::vector<int> quiet_at;
    for (int i = 0; i < 150; ++i) {
        // Read before the frame runs, because the shark decides on a splash from the position it
        // has before it moves. Taken afterwards, frames at the edge of a band would land in the
        // wrong list.
        int dx = static_cast<int>(std::fabs(pos(s).x - hero_obj().transform().position().x));
        frames(1);
        bool fresh = false;
        for (GameObject* o : scene().all_objects()) {
            if (o->name() != "splash" || std::find(seen.begin(), seen.end(), o->ref()) != seen.end())
                continue;
            seen.push_back(o->ref());
            fresh = true;
        }
        (fresh ? splashed_at : quiet_at).push_back(dx);
    }
    // With no splash at all the loop below would check nothing and pass.
    ASSERT_FALSE(splashed_at.empty());
    for (int dx : splashed_at)
        EXPECT_EQ(dx % 2, 0) << dx;
    for (int dx : quiet_at)
        EXPECT_EQ(dx % 2, 1) << dx;
}

// Unlike the piranha's blink, the shark's paleness after a hit does not wear off; the two seconds
// in the middle would let a timer that restores it show itself.
TEST_F(SharkTest, TwoShotsLeaveItPaleTheThirdKillsIt) {
    make_swimming_hero({0, 10});
    GameObject& s = make_shark({5, kLine});
    frames(1);
    send(s, frame::msg::mati_mental);
    send(s, frame::msg::mati_mental);
    EXPECT_FALSE(dead(s));
    EXPECT_EQ(alpha_of(s), 0.6f);
    seconds(2);
    EXPECT_EQ(alpha_of(s), 0.6f) << "it stays so";
    send(s, frame::msg::kena_injak);
    EXPECT_FALSE(dead(s)) << "stomps do nothing";
    send(s, frame::msg::mati_mental);
    EXPECT_TRUE(dead(s));
    EXPECT_EQ(alpha_of(s), 0.4f);
    EXPECT_FALSE(collider(s)->enabled());
    // 2.9 and then 0.2 seconds straddle the hide, which comes three seconds after the death.
    seconds(2.9f);
    EXPECT_TRUE(sprite(s).enabled());
    seconds(0.2f);
    EXPECT_FALSE(sprite(s).enabled());

    // Far enough to revive it. A single frame must restore health, colour and collider, and the
    // log must hold the revive exactly once.
    hero_to(40, 10);
    frames(1);
    EXPECT_FALSE(dead(s));
    EXPECT_EQ(shark(s).darah, 3);
    EXPECT_EQ(alpha_of(s), 1);
    EXPECT_TRUE(collider(s)->enabled());
    EXPECT_EQ(log_count("hidupkan SHARK"), 1);
}

TEST_F(SharkTest, ItsAttackSoundLoopsWhileTheHeroSwimsAndStops100FramesAfter) {
    make_swimming_hero({0, 10});
    GameObject& s = make_shark({5, kLine});
    // A new shark starts with its counter running, so the test first lets it run out. The clip
    // list checked below covers the whole run and thereby also shows that this first countdown
    // played no sound.
    frames(101);
    AudioSource* sound = s.get_component<AudioSource>();
    EXPECT_FALSE(sound->is_playing());
    hero_swims(true);
    frames(1);
    EXPECT_TRUE(sound->is_playing());
    EXPECT_TRUE(sound->loop());
    EXPECT_EQ(clips_played(), std::vector<std::string>{"shark_attack"});
    frames(30);
    EXPECT_EQ(clips_played().size(), 1u) << "armed once while the hero swims";
    hero_swims(false);
    // After 99 frames the counter stands at 1 and the sound goes on; the next frame brings it to 0
    // and stops it.
    frames(99);
    EXPECT_TRUE(sound->is_playing());
    frames(1);
    EXPECT_FALSE(sound->is_playing());
}

// --- The jumping fish

class JumpingFishTest : public WaterEnemyTest {
  protected:
    // This fish is moved by physics: gravity pulls it back after a leap. With rotation frozen the
    // body does not turn by itself, so the angles the tests read are those the behaviour sets.
    GameObject& make_jumper(Vec2 at) {
        GameObject& o = scene().create_object("jumping_fish");
        o.set_tag(frame::tag::musuh_air);
        o.set_layer(layer("musuh"));
        o.transform().set_position({at.x, at.y, 0});
        auto* body = o.add_component<RigidBody>();
        body->set_gravity_scale(3);
        body->set_freeze_rotation(true);
        o.add_component<CapsuleCollider>()->set_size({0.5f, 0.8f});
        o.add_component<SpriteRenderer>()->set_size({1, 1});
        o.add_component<Animator>()->declare(frame::anim::isJump, false);
        o.add_component<AudioSource>();
        auto* f = static_cast<Sc_musuh_fish*>(
            o.attach_component(ClassRegistry::instance().create("Sc_musuh_fish")));
        f->clipKeluarAir = {"fish_out"};
        f->clipMasukAir = {"fish_in"};
        scene().start_running(o);
        return o;
    }
    static Sc_musuh_fish& jumper(GameObject& o) { return *o.get_component<Sc_musuh_fish>(); }
};

TEST_F(JumpingFishTest, LeapsOnItsCounterWhileTheHeroIsNearAndFallsBackNoseDown) {
    engine->random().reseed(7);
    // The box's top is at 2.05 + 0.5 = 2.55 and the capsule reaches 0.4 below its centre, so the
    // fish rests at about 2.95, just under its line at 3.
    box("bottom", {0, 2.05f}, {10, 1});  // holds it just under its line, as the water would
    make_hero({10, 3});
    GameObject& f = make_jumper({0, 3});
    frames(1);
    // Falling at once, it re-arms under its line: the counter comes from the draw.
    const int wait = jumper(f).delayLompat;
    EXPECT_GE(wait, 80);
    EXPECT_LT(wait, 150);
    EXPECT_EQ(clips_played(), std::vector<std::string>{"fish_in"});

    // Stops one frame short of the leap, so the next frame can be tied to the counter reaching 0.
    frames(wait - 1);
    EXPECT_EQ(jumper(f).delayLompat, 1);
    EXPECT_LE(body(f).velocity().y, 0);
    frames(1);
    EXPECT_EQ(body(f).velocity().y, 23);
    EXPECT_TRUE(anim(f).get_bool(frame::anim::isJump));
    EXPECT_NEAR(f.transform().euler_angles().z, 0, 1e-3f) << "upright for the leap";
    EXPECT_EQ(clips_played(), (std::vector<std::string>{"fish_in", "fish_out"}));

    // Up and back down through its line: the nose turns down, the entering sound, a new wait.
    int n = 0;
    // Runs until the fish is both falling and back at its line or below. The cap keeps a fish that
    // never returns from hanging the test: n then ends at 301 and the assertion after the loop
    // fails.
    while ((body(f).velocity().y > 0 || pos(f).y > 3) && n++ < 300)
        frames(1);
    ASSERT_LT(n, 300);
    EXPECT_GT(n, 30) << "up and back";
    EXPECT_FALSE(anim(f).get_bool(frame::anim::isJump));
    EXPECT_GT(std::fabs(delta_angle(f.transform().euler_angles().z, 0)), 90) << "nose down";
    EXPECT_EQ(clips_played(), (std::vector<std::string>{"fish_in", "fish_out", "fish_in"}));
    // The new wait is at least 80; one less is accepted because a frame may already have been
    // counted off.
    EXPECT_GE(jumper(f).delayLompat, 79);
}

TEST_F(JumpingFishTest, AHeroFortyAwayStopsTheCounter) {
    make_hero({40, 3});
    GameObject& f = make_jumper({0, 3});
    frames(1);
    const int wait = jumper(f).delayLompat;
    // Far more than the longest wait of 149, so a counter that still ran would have led to a leap.
    frames(400);
    EXPECT_EQ(jumper(f).delayLompat, wait);
    EXPECT_LE(body(f).velocity().y, 0) << "no leap";
}

TEST_F(JumpingFishTest, ACounterAtZeroWhenTheHeroLeavesKeepsTheLeapGoingUntilItComesBack) {
    make_hero({10, 3});
    GameObject& f = make_jumper({0, 3});
    frames(1);
    frames(jumper(f).delayLompat);
    ASSERT_EQ(jumper(f).delayLompat, 0);
    // The hero leaves exactly while the counter is 0. The counter then cannot move on to -1, and
    // since the leap speed is set whenever it is 0, the fish keeps climbing at 23.
    hero_to(31, 3);
    frames(60);
    EXPECT_EQ(jumper(f).delayLompat, 0);
    EXPECT_EQ(body(f).velocity().y, 23) << "the leap speed is applied every frame";
    float high = pos(f).y;
    hero_to(10, 3);
    frames(1);
    EXPECT_EQ(jumper(f).delayLompat, -1);
    frames(120);
    EXPECT_LT(pos(f).y, high) << "falls back";
}

// A stomp must change nothing; a shot throws the fish up, takes away its collider and turns it 10
// degrees a frame until the object is destroyed. It does not revive like the swimmers.
TEST_F(JumpingFishTest, AShotFlingsItSpinningAndItIsGoneTwoSecondsLater) {
    make_hero({10, 3});
    GameObject& f = make_jumper({0, 3});
    // Taken while the fish is alive: once the object is destroyed, the reference f may no longer
    // be used, whereas this handle can still be asked and then tests false.
    ObjRef ref = f.ref();
    frames(1);
    send(f, frame::msg::kena_injak);
    EXPECT_FALSE(jumper(f).matiMental);
    send(f, frame::msg::mati_mental);
    EXPECT_EQ(body(f).velocity(), Vec2(0, 8));
    EXPECT_EQ(sprite(f).material_color().a, 0.8f);
    EXPECT_EQ(log_count("Fish Mati Mental"), 1);
    frames(1);
    EXPECT_EQ(f.get_component<CapsuleCollider>(), nullptr);
    float z = f.transform().euler_angles().z;
    frames(1);
    EXPECT_NEAR(delta_angle(z, f.transform().euler_angles().z), 10, 1e-3f);
    // With the two frames above this is about 1.93 seconds after the shot, and 0.2 more make 2.13,
    // one check on either side of the removal.
    seconds(1.9f);
    EXPECT_TRUE(ref);
    seconds(0.2f);
    EXPECT_FALSE(ref);
}

// --- The flying fish

class FlyfishTest : public WaterEnemyTest {
  protected:
    // The collider is a trigger, so no floor holds this fish up; the hop from its line does. The
    // setter runs before the start, which lets a test fix the hop speed or switch on the random
    // draws.
    GameObject& make_flyfish(Vec2 at, std::function<void(Sc_musuh_flyfish&)> set = {}) {
        GameObject& o = scene().create_object("flying_fish");
        o.set_tag(frame::tag::musuh);
        o.set_layer(layer("musuh"));
        o.transform().set_position({at.x, at.y, 0});
        auto* body = o.add_component<RigidBody>();
        body->set_gravity_scale(5);
        body->set_freeze_rotation(true);
        auto* c = o.add_component<CircleCollider>();
        c->set_radius(0.4f);
        c->set_trigger(true);
        o.add_component<SpriteRenderer>()->set_size({1, 1});
        auto* f = static_cast<Sc_musuh_flyfish*>(
            o.attach_component(ClassRegistry::instance().create("Sc_musuh_flyfish")));
        f->poof = TemplateRef{scene().create_prototype("poof").ref()};
        if (set) set(*f);
        scene().start_running(o);
        return o;
    }
    static Sc_musuh_flyfish& flyfish(GameObject& o) { return *o.get_component<Sc_musuh_flyfish>(); }
    // Position as a fraction of the view: 0 is the left or bottom edge, 1 the right or top. It
    // needs make_camera to have run, since main_cam uses what it finds without a null test.
    Vec3 in_view(GameObject& o) { return main_cam()->world_to_viewport(pos(o)); }
    Camera* main_cam() { return scene().find("Main Camera")->get_component<Camera>(); }
};

TEST_F(FlyfishTest, FliesLeftInHopsFromItsLineTiltedWithItsClimb) {
    make_camera({0, 5});
    GameObject& f = make_flyfish({5, 2}, [](Sc_musuh_flyfish& s) { s.randJumpPower = 18; });
    frames(1);
    EXPECT_EQ(body(f).velocity().y, 18) << "a hop from its line";
    // A climb of 18 gives -36 degrees, which the engine reports as 324.
    EXPECT_NEAR(f.transform().local_euler_angles().z, 360 - 36, 1e-3f) << "-2 degrees per unit of climb";
    float lowest = pos(f).y;
    float top = pos(f).y;
    float vy_min = 0;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        top = std::max(top, pos(f).y);
        lowest = std::min(lowest, pos(f).y);
        vy_min = std::min(vy_min, body(f).velocity().y);
    }
    EXPECT_GT(top, 4) << "up in the air";
    EXPECT_GT(lowest, 2 - 0.5f) << "caught at its line again";
    EXPECT_LT(vy_min, 0);
    EXPECT_LT(pos(f).x, 5 - 0.9f) << "flying left at about 5 (its path tilts with it)";
}

TEST_F(FlyfishTest, LeavingTheViewOnTheLeftItComesBackOnTheRightAtTheSameHeight) {
    make_camera({0, 5});
    // With a hop speed of 0 the fish stays close to its line, so its height on screen can be
    // compared across the jump from left to right.
    GameObject& f = make_flyfish({-8.8f, 7}, [](Sc_musuh_flyfish& s) { s.randJumpPower = 0; });
    frames(1);
    // It flies left until, the frame it is past -0.1 across the view, it is put back on the right.
    Vec3 before = in_view(f);
    int n = 0;
    // Flying left lowers the view x, so the first increase is the moment it is put back; before
    // then holds the last position on the left. The equality lets the loop start, as both values
    // are the same at first.
    while (in_view(f).x <= before.x && n++ < 200) {
        before = in_view(f);
        frames(1);
    }
    ASSERT_LT(n, 200);
    EXPECT_NEAR(before.x, -0.1f, 0.01f) << "it leaves the view at its left edge";
    Vec3 v = in_view(f);
    EXPECT_NEAR(v.x, 1.1f, 0.02f) << "just beyond the right edge";
    EXPECT_NEAR(v.y, before.y, 0.02f) << "at the same height on screen";
}

// A stomp and a shot have the same effect here: a puff, a place at view x 2, which is a whole view
// width past the right edge, and a new speed and hop speed. The fish itself lives on.
TEST_F(FlyfishTest, AHitPuffsItAwayBeyondTheRightEdgeWithNewDraws) {
    engine->random().reseed(3);
    make_camera({0, 5});
    GameObject& f = make_flyfish({0, 2}, [](Sc_musuh_flyfish& s) { s.randSpeed = true; });
    frames(1);
    std::vector<std::pair<float, float>> draws{{flyfish(f).speed, flyfish(f).randJumpPower}};
    for (Name hit : {frame::msg::kena_injak, frame::msg::mati_mental}) {
        // Counted right before the hit with no frame in between, so a difference of exactly one is
        // the puff, and the fish was not removed.
        size_t objects = scene().object_count();
        // A copy of the view position the fish last stored; the hit must keep this height while it
        // replaces the x.
        Vec2 was = flyfish(f).posFishOnCam;
        send(f, hit);
        EXPECT_EQ(scene().object_count(), objects + 1) << "a puff";
        Vec3 v = in_view(f);
        EXPECT_NEAR(v.x, 2, 1e-3f);
        EXPECT_NEAR(v.y, was.y, 1e-3f);
        draws.push_back({flyfish(f).speed, flyfish(f).randJumpPower});
        frames(1);
    }
    for (auto [speed, power] : draws) {
        EXPECT_GE(speed, 4);
        EXPECT_LE(speed, 6);
        EXPECT_GE(power, 17);
        EXPECT_LE(power, 23);
    }
    EXPECT_NE(draws[0], draws[1]);
    EXPECT_NE(draws[1], draws[2]);
}

}  // namespace
}  // namespace starhop::enemies::test
