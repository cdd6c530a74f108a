// The shared boss life cycle (BossLife), held by a stand-in boss that does nothing of its own: the
// damage rule, dizziness, defeat and reset as a table of event sequences, then the pacing of the
// phases, the end of a dizzy spell, defeat, reset and the wall check one by one.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "bosses/boss_fixture.h"
#include "bosses/boss_life.h"
#include "platform/anim/animator.h"
#include "platform/physics/collision.h"

namespace starhop::bosses::test {
namespace {

namespace anim_p = starhop::frame::anim;
namespace msg = starhop::frame::msg;

// A boss with nothing but the shared piece, under the rules of the test that makes it.
BossRules g_rules;

// Passes its engine callbacks and messages straight on to the life it holds, which is passed the
// dummy itself on each call. What it adds is for the tests to read: the log of phases and the
// count of finished spells.
class Sc_boss_test_dummy : public Behaviour {
  public:
    BossLife life{g_rules};
    // Gets one entry for each update, so after a clear() the index is the number of frames since
    // then.
    std::vector<BossPhase> phases;
    int dizzyEnds = 0;

    void on_first_frame() override { life.first_frame(*this); }
    // The result of step() has to be acted on: at DizzyEnded the boss that holds the life calls
    // end_dizzy() itself. The tests expect dizzyEnds to be 1 after one spell, so the end has to be
    // reported on a single frame.
    void on_update() override {
        BossPhase p = life.step(*this);
        phases.push_back(p);
        if (p == BossPhase::DizzyEnded) {
            life.end_dizzy(*this);
            ++dizzyEnds;
        }
    }
    // A contact may come without another object, hence the check before the dereference. The last
    // argument tells the two touch paths apart, because the rules treat a solid contact and a
    // trigger overlap differently.
    void on_contact_begin(const Collision& c) override {
        if (c.other) life.touch(*this, *c.other, BossTouch::Contact);
    }
    void on_overlap_begin(Collider& other) override { life.touch(*this, other.object(), BossTouch::Trigger); }
    void mulai_fight() { life.mulai_fight(*this); }
    void reset_boss() { life.reset(*this); }
    void ledakkanBoss() { life.ledakkanBoss(*this); }
};

}  // namespace
}  // namespace starhop::bosses::test

using starhop::bosses::test::Sc_boss_test_dummy;
// Lets build() create the class by name, and lets the tests reach the three methods with send(),
// as the game's messages do. It stands outside the namespaces, so it needs the using-declaration
// above.
STARHOP_BEHAVIOUR(Sc_boss_test_dummy, piece_fields(life, darahBoss, statPusing, statKebal, statMati),
                  methods(mulai_fight, reset_boss, ledakkanBoss));

namespace starhop::bosses::test {
namespace {

// Rules of a light flying boss with five hit points and a long dizzy spell, touched on both paths.
BossRules light_rules() {
    // Fields not set here keep the defaults of BossRules, and the tests count on some of them: a
    // start delay of 100, and a walk of 100 to 149 frames after a spell.
    BossRules r;
    r.darahBoss = 5;
    r.delayPusing = 250;
    r.delayPusingAfterDizzy = 250;
    r.resetsPanjangRay = true;
    r.restState = "walk";
    r.animBools = {anim_p::isPusing};
    return r;
}

// Rules of a heavy ground boss that differs from the light one wherever the rules allow: touched by
// solid contact only, no bounce while invulnerable, a red tint for a hit hero, sounds whatever the
// setting, no turn after a dizzy spell.
BossRules heavy_rules() {
    BossRules r;
    r.darahBoss = 3;
    r.delayMulai = 200;
    // Here the first spell and the later ones differ in length, while the light rules have 250 for
    // both. Only with this boss can a test see that delayPusing is reloaded from
    // delayPusingAfterDizzy: it goes from 200 to 300.
    r.delayPusing = 200;
    r.delayPusingAfterDizzy = 300;
    r.delaySerangAfterDizzyMin = 50;
    r.delaySerangAfterDizzyMax = 70;
    r.hasSpeedAttack = false;
    // With the trigger path closed, a stomp can only arrive as a contact, so the stomped sound has
    // to be allowed on that path. Under the light rules the contact path takes the hit point
    // silently.
    r.touchByTrigger = false;
    r.stompSoundOnContact = true;
    r.bounceWhileKebal = false;
    r.heroHitTint = Color{1, 0, 0, 1};
    r.turnsAfterDizzy = false;
    r.soundWhateverTheSetting = true;
    r.restState = "idle";
    r.animBools = {anim_p::isPusing};
    return r;
}

// The hero stands six units to the left of the boss, far more than their half widths of 0.35 and
// 0.7 together. The bodies don't meet by themselves, so the touches are those a test makes.
constexpr Vec2 kBossAt{10, 2.5f};
constexpr Vec2 kHeroAt{4, 0.5f};
const Vec2 kStarAt{12, 3};

class BossLifeTest : public BossScene {
  protected:
    // The stand-in boss under `rules`, its hero, and the objects it talks to.
    void build(const BossRules& rules) {
        // Has to come before the dummy is created, because its life member is initialised from
        // g_rules during construction.
        g_rules = rules;
        make_arena_objects(kStarAt);
        make_hero(kHeroAt);
        GameObject& o = scene().create_object("boss");
        o.set_tag(frame::tag::musuh_boss);
        o.set_layer(layer(frame::layer::musuh));
        o.transform().set_position({kBossAt.x, kBossAt.y, 0});
        auto* body = o.add_component<RigidBody>();
        // A kinematic body is not pulled down by gravity, so the boss stays at kBossAt with no
        // floor under it. The test that needs a falling boss switches the type to Dynamic.
        body->set_type(BodyType::Kinematic);
        o.add_component<CapsuleCollider>()->set_size({1.4f, 2.6f});
        o.add_component<SpriteRenderer>()->set_size({3, 3});
        auto* a = o.add_component<Animator>();
        a->declare(anim_p::isPusing, false);
        o.add_component<AudioSource>();
        o.add_component<AudioSource>();
        dummy = static_cast<Sc_boss_test_dummy*>(
            o.attach_component(ClassRegistry::instance().create("Sc_boss_test_dummy")));
        dummy->life.clipKenaInjak = AudioClipRef{"boss_stomped"};
        dummy->life.clipPusing = AudioClipRef{"boss_dizzy"};
        dummy->life.clipNabrak = AudioClipRef{"boss_crash"};
        // The indexes 0 and 1 choose between the two AudioSource components added above.
        dummy->life.soSfx = CompRef<AudioSource>(o.ref(), 0);
        dummy->life.soSfx2 = CompRef<AudioSource>(o.ref(), 1);
        dummy->life.groundMask = mask("ground");
        // The counters are fields of the life in their own right and are filled in here from the
        // same rules. This is done before start_running(), so they are in place when
        // on_first_frame() runs.
        dummy->life.darahBoss = rules.darahBoss;
        dummy->life.delayMulai = rules.delayMulai;
        dummy->life.delayPusing = rules.delayPusing;
        scene().start_running(o);
        boss = &o;
        // Lets the first frame pass, so that a test sends its events to a boss that has already
        // been set up.
        frames(1);
    }
    BossLife& life() { return dummy->life; }
    float hero_vy() { return hero->get_component<RigidBody>()->velocity().y; }
    Color hero_tint() { return hero->get_component<SpriteRenderer>()->color(); }
    Color boss_tint() { return boss->get_component<SpriteRenderer>()->color(); }
    bool boss_shown() { return boss->get_component<SpriteRenderer>()->enabled(); }
    // An explosion is counted by the message it sends to the star, so a boss that exploded twice
    // would show as 2.
    int explosions() { return heard_count(star, "turunin_star_finish"); }
    int stomp_sounds() { return plays("boss", "boss_stomped"); }
    // The entry includes the argument, so a hit for any other amount would not be counted.
    int hero_hits() { return heard_count(hero, "hero_get_hit(1)"); }

    GameObject* boss = nullptr;
    Sc_boss_test_dummy* dummy = nullptr;
};

// --- The table: what a sequence of events leaves.

enum class Ev { Fight, Dizzy, Contact, Trigger, Still, Frames, Seconds, Reset, LastHitPoint };
struct Event {
    Ev ev;
    // A number of frames for Frames and of seconds for Seconds; the other events ignore it.
    float n = 0;
};
// The rows fill this in by position, so the order of the fields matters. For example {4, true,
// true, true, false, 0, true, 1, 0} means four hit points left, dizzy, invulnerable, stomped, not
// beaten, no hit on the hero, hero bouncing, one stomped sound and no explosion.
struct After {
    int darahBoss;
    bool statPusing, statKebal, statKenaInjakHero, statMati;
    int heroHits;
    bool heroBounced;  // moving up at veloInjakBoss after the last event
    int stompSounds;
    // Also decides whether the boss is expected to be visible: at 0 its sprite must still be
    // enabled, otherwise hidden.
    int explosions;
};
struct LifeCase {
    const char* name;
    bool heavy;  // the heavy boss's rules, else the light one's
    std::vector<Event> events;
    After after;
};

// Rows about timing come in pairs around a limit. 99 and 100 frames enclose the end of a stomped
// spell, 249 and 250 that of an unstomped one, so a count that is one frame off fails one of the
// two. For the explosion at 1.3 s, or 78 frames, the looks are at 75 and 81 frames.
const LifeCase kLifeCases[] = {
    {"a touch while not dizzy hurts the hero and costs the boss nothing",
     false,
     {{Ev::Fight}, {Ev::Contact}},
     {5, false, false, false, false, 1, true, 0, 0}},
    {"so does an overlap of its trigger",
     false,
     {{Ev::Fight}, {Ev::Trigger}},
     {5, false, false, false, false, 1, true, 0, 0}},
    {"before the fight a touch hurts too",
     false,
     {{Ev::Contact}},
     {5, false, false, false, false, 1, true, 0, 0}},
    {"a stomp while dizzy costs one hit point and makes it invulnerable",
     false,
     {{Ev::Fight}, {Ev::Dizzy}, {Ev::Trigger}},
     {4, true, true, true, false, 0, true, 1, 0}},
    {"the contact path takes the hit point without the stomped sound",
     false,
     {{Ev::Fight}, {Ev::Dizzy}, {Ev::Contact}},
     {4, true, true, true, false, 0, true, 0, 0}},
    {"two stomps in one dizzy spell cost one hit point; the second only bounces",
     false,
     {{Ev::Fight}, {Ev::Dizzy}, {Ev::Trigger}, {Ev::Still}, {Ev::Contact}},
     {4, true, true, true, false, 0, true, 1, 0}},
    {"the stomped count keeps it dizzy for 99 frames",
     false,
     {{Ev::Fight}, {Ev::Dizzy}, {Ev::Trigger}, {Ev::Frames, 99}},
     {4, true, true, true, false, 0, true, 1, 0}},
    {"and ends the spell on the 100th",
     false,
     {{Ev::Fight}, {Ev::Dizzy}, {Ev::Trigger}, {Ev::Frames, 100}, {Ev::Still}},
     {4, false, false, false, false, 0, false, 1, 0}},
    {"a stomp after the spell hurts the hero again",
     false,
     {{Ev::Fight}, {Ev::Dizzy}, {Ev::Trigger}, {Ev::Frames, 100}, {Ev::Contact}},
     {4, false, false, false, false, 1, true, 1, 0}},
    {"an unstomped spell lasts delayPusing frames",
     false,
     {{Ev::Fight}, {Ev::Dizzy}, {Ev::Frames, 249}},
     {5, true, false, false, false, 0, false, 0, 0}},
    {"and then it is over",
     false,
     {{Ev::Fight}, {Ev::Dizzy}, {Ev::Frames, 250}},
     {5, false, false, false, false, 0, false, 0, 0}},
    {"the killing stomp: beaten at once, not yet exploded",
     false,
     {{Ev::LastHitPoint}, {Ev::Fight}, {Ev::Dizzy}, {Ev::Trigger}, {Ev::Seconds, 1.25f}},
     {0, true, false, false, true, 0, true, 1, 0}},
    {"it explodes 1.3 s after the killing stomp",
     false,
     {{Ev::LastHitPoint}, {Ev::Fight}, {Ev::Dizzy}, {Ev::Trigger}, {Ev::Seconds, 1.35f}},
     {0, true, false, false, true, 0, true, 1, 1}},
    {"a beaten boss takes no more touches",
     false,
     {{Ev::LastHitPoint},
      {Ev::Fight},
      {Ev::Dizzy},
      {Ev::Trigger},
      {Ev::Still},
      {Ev::Contact},
      {Ev::Trigger},
      {Ev::Seconds, 2}},
     {0, true, false, false, true, 0, false, 1, 1}},
    {"a reset before the explosion keeps the fresh boss",
     false,
     {{Ev::LastHitPoint},
      {Ev::Fight},
      {Ev::Dizzy},
      {Ev::Trigger},
      {Ev::Seconds, 0.5f},
      {Ev::Reset},
      {Ev::Seconds, 1.5f}},
     {5, false, false, false, false, 0, true, 1, 0}},
    {"a reset in a stomped spell clears it all",
     false,
     {{Ev::Fight}, {Ev::Dizzy}, {Ev::Trigger}, {Ev::Reset}},
     {5, false, false, false, false, 0, true, 1, 0}},
    {"heavy rules: the trigger does not count",
     true,
     {{Ev::Fight}, {Ev::Dizzy}, {Ev::Trigger}},
     {3, true, false, false, false, 0, false, 0, 0}},
    {"heavy rules: the contact stomp plays its sound",
     true,
     {{Ev::Fight}, {Ev::Dizzy}, {Ev::Contact}},
     {2, true, true, true, false, 0, true, 1, 0}},
    {"heavy rules: while invulnerable a touch does nothing at all, not even a bounce",
     true,
     {{Ev::Fight}, {Ev::Dizzy}, {Ev::Contact}, {Ev::Still}, {Ev::Contact}},
     {2, true, true, true, false, 0, false, 1, 0}},
};

TEST_F(BossLifeTest, EventSequences) {
    for (const LifeCase& c : kLifeCases) {
        SCOPED_TRACE(c.name);
        // Each row gets a fresh engine with the same seed, so no state carries over. The boss and
        // hero pointers of the previous row die with the old engine, and build() has to set them
        // again before any event is sent.
        start(1);
        engine->store().set_int(frame::key::sound, 1);
        build(c.heavy ? heavy_rules() : light_rules());
        for (const Event& e : c.events) {
            switch (e.ev) {
                case Ev::Fight:
                    send(boss, msg::mulai_fight);
                    break;
                case Ev::Dizzy:
                    life().statPusing = true;  // what the end of an attack does
                    break;
                case Ev::Contact:
                    // Calls touch() directly instead of moving the bodies together, so the path
                    // and the moment of the touch are exactly those of the row.
                    life().touch(*dummy, *hero, BossTouch::Contact);
                    break;
                case Ev::Trigger:
                    life().touch(*dummy, *hero, BossTouch::Trigger);
                    break;
                case Ev::Still:
                    // Stops the hero so that a later bounce can be seen as a new one. In the row
                    // with two stomps the upward speed goes from 20 to 0 and back to 20; under the
                    // heavy rules it stays at 0.
                    hero->get_component<RigidBody>()->set_velocity({0, 0});
                    break;
                case Ev::Frames:
                    frames(static_cast<int>(e.n));
                    break;
                case Ev::Seconds:
                    seconds(e.n);
                    break;
                case Ev::Reset:
                    send(boss, msg::reset_boss);
                    break;
                case Ev::LastHitPoint:
                    // Stands before Fight in its rows, so they also show that starting the fight
                    // does not refill the hit points: one stomp takes the boss from 1 to 0.
                    life().darahBoss = 1;
                    break;
            }
        }
        const After& a = c.after;
        EXPECT_EQ(life().darahBoss, a.darahBoss);
        EXPECT_EQ(life().statPusing, a.statPusing);
        EXPECT_EQ(life().statKebal, a.statKebal);
        EXPECT_EQ(life().statKenaInjakHero, a.statKenaInjakHero);
        EXPECT_EQ(life().statMati, a.statMati);
        EXPECT_EQ(hero_hits(), a.heroHits);
        // The hero has a gravity scale of 0, so the 20 of a bounce is still there many frames
        // later and can be compared exactly, as in the row that looks after 99 frames.
        EXPECT_EQ(hero_vy() == 20.0f, a.heroBounced) << "hero vy " << hero_vy();
        EXPECT_EQ(stomp_sounds(), a.stompSounds);
        EXPECT_EQ(explosions(), a.explosions);
        EXPECT_EQ(boss_shown(), a.explosions == 0) << "the explosion hides the boss";
    }
}

// --- One by one.

TEST_F(BossLifeTest, AfterTheStartDelayTheBossWalksThenAttacksAndDrawsItsPatternOnTheSecondAttackFrame) {
    build(light_rules());
    frames(5);
    EXPECT_EQ(dummy->phases.back(), BossPhase::Waiting) << "no fight yet";
    EXPECT_EQ(life().delayMulai, 100);

    send(boss, msg::mulai_fight);
    // Drops the waiting frames from the log, so index 0 is the first frame after the fight starts.
    dummy->phases.clear();
    life().ranGerak = 7;  // out of the draw's range, so a draw shows
    // A counter of n lasts n - 1 frames, because the next phase begins on the frame that brings it
    // to 0. The start delay of 100 gives 99 frames and the walk of 50 gives 49, which makes 148;
    // the attack begins on frame 149.
    frames(148);
    ASSERT_EQ(dummy->phases.size(), 148u);
    EXPECT_EQ(dummy->phases[0], BossPhase::Starting);
    EXPECT_EQ(dummy->phases[98], BossPhase::Starting) << "99 frames of the start delay";
    EXPECT_EQ(dummy->phases[99], BossPhase::Walk) << "then 49 of walking";
    EXPECT_EQ(dummy->phases[147], BossPhase::Walk);
    frames(1);
    EXPECT_EQ(dummy->phases.back(), BossPhase::Attack);
    EXPECT_EQ(life().ranGerak, 7) << "the first attack frame goes by the previous draw";
    // The draw comes one frame into the attack, so an attack that reads ranGerak on its first
    // frame still sees the value of the draw before.
    frames(1);
    int drawn = life().ranGerak;
    EXPECT_GE(drawn, 0);
    EXPECT_LT(drawn, 3);
    frames(60);
    EXPECT_EQ(dummy->phases.back(), BossPhase::Attack) << "attacking until an attack sets the counter";
    EXPECT_EQ(life().ranGerak, drawn) << "one draw per attack phase";
    // The counter starts at 50 and loses one on each walking and attacking frame: 49 of walking,
    // the two single frames and the last 60 make 111, and 50 - 111 is -61. It runs on below zero
    // because the dummy has no attack that would set it again.
    EXPECT_EQ(life().delaySerang, -61);
}

TEST_F(BossLifeTest, TheEndOfAStompedSpellTurnsTheBossRestoresItsHeightAndDrawsTheNextWalk) {
    build(light_rules());
    send(boss, msg::mulai_fight);
    life().statPusing = true;
    life().touch(*dummy, *hero, BossTouch::Trigger);
    // These 60 frames lie inside the spell of 100, so the boss is still squashed and has not
    // turned yet.
    seconds(1);
    EXPECT_NEAR(boss->transform().local_scale().y, 0.5f, 0.05f) << "squashed";
    EXPECT_FALSE(life().faces_right());
    frames(40);  // 100 frames in all
    EXPECT_EQ(dummy->dizzyEnds, 1);
    EXPECT_TRUE(life().faces_right()) << "turned away from the wall it rammed";
    // Both counters have been run down or cut short by the spell and must be full again for the
    // next one.
    EXPECT_EQ(life().delayKebal, 100);
    EXPECT_EQ(life().delayPusing, 250);
    EXPECT_GE(life().delaySerang, 99);  // drawn from 100..149, one walk frame gone
    EXPECT_LT(life().delaySerang, 150);
    EXPECT_FALSE(anim_bool(life().anim, anim_p::isPusing));
    seconds(0.6f);
    EXPECT_NEAR(boss->transform().local_scale().y, 1, 1e-4f) << "back to its height";
}

TEST_F(BossLifeTest, TheHeavyBossKeepsItsFacingAfterASpell) {
    build(heavy_rules());
    send(boss, msg::mulai_fight);
    life().statPusing = true;
    // Nobody stomps the boss, so the spell takes its full 200 frames. The next walk has already
    // lost one frame by then, which makes 49 the lowest value allowed below, one less than
    // delaySerangAfterDizzyMin.
    frames(200);
    EXPECT_EQ(dummy->dizzyEnds, 1);
    EXPECT_FALSE(life().faces_right());
    EXPECT_EQ(life().delayPusing, 300);
    EXPECT_GE(life().delaySerang, 49);
    EXPECT_LT(life().delaySerang, 70);
}

TEST_F(BossLifeTest, AHitHeroIsTintedForHalfASecond) {
    for (bool heavy : {false, true}) {
        SCOPED_TRACE(heavy ? "heavy: red" : "light: black");
        start(1);
        build(heavy ? heavy_rules() : light_rules());
        life().touch(*dummy, *hero, BossTouch::Contact);
        // Red and black both have a green of 0, so the red channel tells the two rules apart, and
        // the green one shows that the hero is tinted at all, since it is 1 at rest.
        Color want = heavy ? Color{1, 0, 0, 1} : Color{0, 0, 0, 1};
        EXPECT_EQ(hero_tint().r, want.r);
        EXPECT_EQ(hero_tint().g, want.g);
        // The two looks come after 27 and 33 frames, three frames on either side of the half
        // second.
        seconds(0.45f);
        EXPECT_EQ(hero_tint().r, want.r) << "still tinted";
        seconds(0.1f);
        EXPECT_EQ(hero_tint().r, 1);
        EXPECT_EQ(hero_tint().g, 1);
        EXPECT_EQ(hero_tint().b, 1);
    }
}

TEST_F(BossLifeTest, TheKillingStompTurnsTheBossRedUnsquashedAndTheExplosionBringsTheStarDown) {
    build(light_rules());
    send(boss, msg::mulai_fight);
    // Set after the fight has begun, so the HUD has already been told 5. It next hears 0 from the
    // stomp; the 1 written here by hand is not announced, which explains the list of messages
    // expected below.
    life().darahBoss = 1;
    life().statPusing = true;
    life().touch(*dummy, *hero, BossTouch::Trigger);
    EXPECT_EQ(boss_tint().r, 1);
    EXPECT_EQ(boss_tint().g, 0);
    EXPECT_EQ(boss_tint().b, 0);
    seconds(1);
    EXPECT_NEAR(boss->transform().local_scale().y, 1, 1e-4f) << "the killing stomp does not squash";
    // The list is still empty, so neither the start of the fight nor the killing stomp tells the
    // sound manager anything; its two messages come with the explosion.
    EXPECT_TRUE(heard(sound_manager).empty());

    seconds(0.35f);
    EXPECT_EQ(heard(star), (std::vector<std::string>{"turunin_star_finish"}));
    EXPECT_EQ(heard(sound_manager), (std::vector<std::string>{"sfx_bossLedakan", "stop_music"}));
    EXPECT_FALSE(boss_shown());
    EXPECT_FALSE(boss->get_component<CapsuleCollider>()->enabled());
    EXPECT_TRUE(life().statMati);
    EXPECT_EQ(heard(cvs_ui),
              (std::vector<std::string>{"update_darah_boss(5)", "update_darah_boss(0)", "hide_darah_boss"}));
    // It stays in the scene, beaten, and does nothing more.
    frames(300);
    // Waiting is reported for a beaten boss as well as for one whose fight has not begun, so the
    // phase alone does not tell the two apart; statMati does.
    EXPECT_EQ(dummy->phases.back(), BossPhase::Waiting);
    EXPECT_EQ(named("boss").size(), 1u);
}

TEST_F(BossLifeTest, ABeatenBossThatWalksStaysWhereItExplodedAndStandsAgainAfterAReset) {
    build(heavy_rules());
    auto* body = boss->get_component<RigidBody>();
    // Gives the boss the body of one that walks on the ground. The kinematic body from build()
    // would not fall, and the test could not fail.
    body->set_type(BodyType::Dynamic);
    body->set_gravity_scale(2);
    body->set_freeze_rotation(true);
    // The centre lies half the capsule's height (1.3) and half the floor's (0.5) below the boss.
    // That puts the top of the floor at 1.2, exactly at the boss's feet.
    box("floor", {kBossAt.x, kBossAt.y - 1.3f - 0.5f}, {6, 1});
    // Lets the body settle first, and takes the height it really rests at as the measure for the
    // checks below.
    frames(30);
    const float standing = boss->transform().position().y;
    send(boss, msg::mulai_fight);
    life().darahBoss = 1;
    life().statPusing = true;
    life().touch(*dummy, *hero, BossTouch::Contact);
    seconds(1.4f);
    ASSERT_FALSE(boss->get_component<CapsuleCollider>()->enabled());
    // The capsule is off by now, so the floor no longer holds the boss. Two seconds are long
    // enough for any fall to exceed the tolerance.
    seconds(2);
    EXPECT_NEAR(boss->transform().position().y, standing, 1e-3)
        << "with its capsule off it would fall through the floor for ever";

    send(boss, msg::reset_boss);
    // The reset has to give back the gravity scale the body had before the defeat, 2 in this test.
    // Without gravity the boss could not come to stand on the floor again.
    EXPECT_EQ(body->gravity_scale(), 2);
    frames(30);
    EXPECT_NEAR(boss->transform().position().y, standing, 0.05f) << "back on its feet at its place";
}

TEST_F(BossLifeTest, AResetPutsTheArenaBackAndLiftsTheStarTwentyFromWhereItIsEachTime) {
    build(light_rules());
    send(boss, msg::mulai_fight);
    // The values set from here on all differ from those at rest, so the matching checks below
    // cannot pass on a field that the reset left alone. The negative delayMulai is that of a start
    // delay long run out.
    boss->transform().set_position({15, 6, 0});
    life().face(true);
    life().darahBoss = 2;
    life().speedWalk = 5;
    life().delayMulai = -40;
    life().gerakkan2noStat = 2;
    life().ranGerak = 2;
    life().statSfxSerang = true;
    boss->get_component<SpriteRenderer>()->set_color({0.5f, 0.5f, 0.5f, 1});
    // heard() returns the recorder's own list, so this empties it, and what follows is only what
    // the reset sends.
    heard(sound_manager).clear();

    send(boss, msg::reset_boss);
    EXPECT_EQ(heard(sound_manager), (std::vector<std::string>{"stop_music"}));
    EXPECT_EQ(heard(star), (std::vector<std::string>{"naikkin_star_finish"}));
    // The star's object merely records its messages, so the 20 units come from the reset itself.
    // Its height goes from 3 to 23 here and to 43 after the second reset.
    EXPECT_EQ(star->transform().position().y, kStarAt.y + 20);
    Vec3 p = boss->transform().position();
    EXPECT_EQ(p.x, kBossAt.x);
    EXPECT_EQ(p.y, kBossAt.y);
    EXPECT_FALSE(life().faces_right());
    EXPECT_EQ(life().darahBoss, 5);
    EXPECT_EQ(life().delayMulai, 100);
    EXPECT_EQ(life().delaySerang, 50);
    EXPECT_EQ(life().delayPusing, 250);
    EXPECT_EQ(life().speedWalk, 3);
    EXPECT_EQ(life().gerakkan2noStat, 0);
    EXPECT_EQ(life().ranGerak, 0);
    EXPECT_FALSE(life().stat_mulai_fight);
    EXPECT_FALSE(life().statSfxSerang);
    EXPECT_EQ(boss_tint().g, 1) << "its colour at rest";
    EXPECT_EQ(heard(cvs_ui).back(), "hide_darah_boss");
    frames(5);
    EXPECT_EQ(dummy->phases.back(), BossPhase::Waiting) << "until the door starts it again";

    send(boss, msg::reset_boss);
    EXPECT_EQ(star->transform().position().y, kStarAt.y + 40) << "from where it is, not from its place";
}

TEST_F(BossLifeTest, TheFightShowsTheBossHitPointsOnTheHud) {
    build(light_rules());
    send(boss, msg::mulai_fight);
    life().statPusing = true;
    life().touch(*dummy, *hero, BossTouch::Trigger);
    // The whole list is compared, so a second report of the same value would fail the test as
    // surely as a lost one.
    EXPECT_EQ(heard(cvs_ui), (std::vector<std::string>{"update_darah_boss(5)", "update_darah_boss(4)"}));
}

TEST_F(BossLifeTest, SoundsFollowTheSettingUnlessTheBossPlaysWhateverItSays) {
    for (bool heavy : {false, true}) {
        SCOPED_TRACE(heavy ? "heavy" : "light");
        start(1);
        // Has to follow start(), which turns the sound on in the new store.
        engine->store().set_int(frame::key::sound, 0);
        build(heavy ? heavy_rules() : light_rules());
        send(boss, msg::mulai_fight);
        life().statPusing = true;
        // Each boss is touched on the path where its rules allow the stomped sound. On the other
        // path it would be silent anyway, and the setting would not be tested.
        life().touch(*dummy, *hero, heavy ? BossTouch::Contact : BossTouch::Trigger);
        frames(2);
        EXPECT_EQ(stomp_sounds(), heavy ? 1 : 0);
    }
}

// The wall ray ahead: what it does by the condition it is given, the boss's state and the wall.
struct WallCase {
    const char* name;
    const char* condition;
    bool dizzy;
    const char* wallTag;
    bool faceRight;  // towards the wall on the right, else away from it
    WallHit result;
    bool pusingAfter;
    int bouncesAfter;  // gerakkan2noStat, from 1
    bool facesRightAfter;
};
const WallCase kWallCases[] = {
    {"a ram makes it dizzy", "pusing", false, "ground", true, WallHit::Rammed, true, 0, true},
    {"any other condition turns it and counts the bounce", "mantul", false, "ground", true, WallHit::Turned,
     false, 2, false},
    {"no wall ahead", "pusing", false, "ground", false, WallHit::None, false, 1, false},
    {"a wall not tagged ground does not count", "pusing", false, "Untagged", true, WallHit::None, false, 1,
     true},
    {"a dizzy boss rams nothing", "pusing", true, "ground", true, WallHit::None, true, 1, true},
};

TEST_F(BossLifeTest, TheWallCheck) {
    for (const WallCase& c : kWallCases) {
        SCOPED_TRACE(c.name);
        start(1);
        build(light_rules());
        // The wall is 1 wide and centred at 11.3, so its near face is at 10.8. The right side of
        // the boss is at 10.7, which leaves a gap of 0.1: close enough for the ray, but not
        // touching.
        box("wall", {kBossAt.x + 1.3f, kBossAt.y}, {1, 4}, c.wallTag);
        frames(1);
        // The state is set after the last frame and detect_wall() is called at once, so no step()
        // comes between to change it.
        life().face(c.faceRight);
        life().statPusing = c.dizzy;
        // Starting from 1 keeps the three outcomes apart: a ram clears the count to 0, a turn
        // raises it to 2, and without a hit it stays 1.
        life().gerakkan2noStat = 1;
        life().statSfxSerang = true;
        EXPECT_EQ(life().detect_wall(*dummy, c.condition), c.result);
        EXPECT_EQ(life().statPusing, c.pusingAfter);
        EXPECT_EQ(life().gerakkan2noStat, c.bouncesAfter);
        EXPECT_EQ(life().faces_right(), c.facesRightAfter);
        bool rammed = c.result == WallHit::Rammed;
        EXPECT_EQ(plays("boss", "boss_crash"), rammed ? 1 : 0);
        // The flag was set to true above, so this shows that a ram clears it, while a turn or a
        // miss leaves it as it was.
        EXPECT_EQ(life().statSfxSerang, !rammed);
    }
}

}  // namespace
}  // namespace starhop::bosses::test
