// Checkpoints, the finish star and its parent, and the level-finish bookkeeping.
#include <gtest/gtest.h>

#include "frame/keys.h"
#include "frame/vocabulary.h"
#include "level/Sc_checkpoint.h"
#include "level/Sc_parent_starfinish.h"
#include "level/Sc_star_finish.h"
#include "level/items_fixture.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_system.h"
#include "platform/physics/rigid_body.h"
#include "platform/reflection.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/ui.h"

namespace starhop::level {
namespace {

// An ad carrier whose interstitial closes at once: the target scene loads, as after a real one.
class Sc_test_interstitial : public platform::Behaviour {
  public:
    void tampil_interstitial_ads(std::string scene) { load_scene(scene); }
};

using platform::GameObject;
using platform::ObjRef;
using platform::Vec2;
using platform::Vec3;
using starhop::test::logged;
namespace key = frame::key;

// Counts exact matches of the clip name over the whole play log, whatever object played it, so a
// test can tell one play from a repeated one.
int plays_of(platform::Engine& e, const std::string& clip) {
    int n = 0;
    for (const auto& p : e.audio().played())
        n += p.clip == clip;
    return n;
}

// --- Checkpoints

class CheckpointTest : public test::ItemsTest {
  protected:
    // The table-driven test calls this again for each case, so the hero's message log and the play
    // log start empty and a count of 1 means one play in that case. Pointers kept from an earlier
    // case must not be used afterwards.
    void SetUp() override {
        ItemsTest::SetUp();
        make_listeners();
        bossObj = &make("boss_sunGod");
    }
    // The public fields are set between staging and run, so the checkpoint already has them when
    // it starts. The frame that follows settles whether the star shows, which the callers check
    // straight away.
    Sc_checkpoint& build(bool preset, bool boss, bool water) {
        GameObject& cp = stage("checkpoint", {"Sc_checkpoint"}, nullptr, {12, 3, 0});
        cp.add_component<platform::AudioSource>();
        GameObject& star = stage(frame::obj::checkpoint_star, {}, &cp);
        starSprite = star.add_component<platform::SpriteRenderer>();
        auto* sc = b<Sc_checkpoint>(cp);
        sc->statCheckpoint = preset;
        sc->bossCheckpoint = boss;
        // Without a boss the reference stays empty even though the boss object is in the scene, so
        // a report naming it can only come from this field.
        sc->boss = boss ? bossObj->ref() : ObjRef();
        sc->inWater = water;
        sc->clipCheckpoint = {"checkpoint"};
        run(cp);
        frames(1);
        return *sc;
    }
    GameObject* bossObj = nullptr;
    platform::SpriteRenderer* starSprite = nullptr;
};

TEST_F(CheckpointTest, FirstTouchReportsOnceWithWhatTheCheckpointGuards) {
    struct Case {
        bool boss, water;
        std::vector<std::string> hero_hears;
    };
    const Case cases[] = {
        {false, false, {"update_pos_checkpoint(12,3)"}},
        {true, false, {"update_pos_checkpoint(12,3)", "isi_boss_checkpoint(boss_sunGod)"}},
        {false, true, {"update_pos_checkpoint(12,3)", "checkpoint_in_water"}},
        {true,
         true,
         {"update_pos_checkpoint(12,3)", "isi_boss_checkpoint(boss_sunGod)", "checkpoint_in_water"}},
    };
    for (const Case& c : cases) {
        SetUp();
        Sc_checkpoint& cp = build(false, c.boss, c.water);
        EXPECT_FALSE(starSprite->enabled()) << "the star shows only once touched";
        // The stranger goes first, while the checkpoint is still untouched: if any collider could
        // trigger it, the flag and the hero's log would already show it here.
        cp.on_overlap_begin(*strangerCollider);
        EXPECT_TRUE(heard(hero).empty());
        EXPECT_FALSE(cp.statCheckpoint);

        cp.on_overlap_begin(*heroCollider);
        EXPECT_TRUE(cp.statCheckpoint);
        EXPECT_TRUE(starSprite->enabled());
        EXPECT_EQ(plays_of(*engine, "checkpoint"), 1);
        // One second at 60 fps separates the two touches, so the second one is refused because of
        // lasting state and not because it falls in the same frame.
        frames(60);
        cp.on_overlap_begin(*heroCollider);  // touching it again does nothing
        // The whole list is compared, so this checks the order of the messages and that none is
        // repeated, as well as their presence.
        EXPECT_EQ(heard(hero), c.hero_hears);
        EXPECT_EQ(plays_of(*engine, "checkpoint"), 1);
    }
}

TEST_F(CheckpointTest, StarSpinsInFromFourTimesItsSize) {
    Sc_checkpoint& cp = build(false, false, false);
    GameObject& star = starSprite->object();
    cp.on_overlap_begin(*heroCollider);
    frames(1);
    EXPECT_GT(star.transform().local_scale().x, 3.0f) << "starts at 4 and eases out";
    EXPECT_GT(star.transform().local_euler_angles().z, 180.0f) << "starts turned by 270 degrees";
    // Together with the frame above this makes 91 frames, one more than the 90 that 1.5 s takes at
    // 60 fps, so the tween has ended when the scale is read.
    frames(90);
    EXPECT_NEAR(star.transform().local_scale().x, 1.0f, 1e-4f) << "back to its own scale after 1.5 s";
    EXPECT_NEAR(star.transform().local_scale().y, 1.0f, 1e-4f);
    float z = star.transform().local_euler_angles().z;
    // An angle of almost zero may read as just under 360. Taking the shorter way round makes
    // 359.9995 count as 0.0005, which passes.
    EXPECT_NEAR(std::min(z, 360 - z), 0.0f, 1e-3f);
}

TEST_F(CheckpointTest, PresetAsTouchedShowsItsStarAndNeverReports) {
    // Boss and water are both on, so the empty log below shows that a preset checkpoint holds back
    // all three messages, not just the position.
    Sc_checkpoint& cp = build(true, true, true);
    EXPECT_TRUE(starSprite->enabled()) << "from the first frame";
    cp.on_overlap_begin(*heroCollider);
    EXPECT_TRUE(heard(hero).empty());
    EXPECT_EQ(plays_of(*engine, "checkpoint"), 0);
    EXPECT_TRUE(starSprite->enabled());
}

// --- The finish

// A level scene around the finish: the HUD's big-coin slots (each with its hidden "coins" child),
// the level's three big coins, "panel_transition", and "parent_star_finish"/"star_finish" with
// an ad carrier that closes its interstitial at once.
class FinishTest : public test::ItemsTest {
  protected:
    void SetUp() override {
        ItemsTest::SetUp();
        make_listeners();
        heroBody = hero->add_component<platform::RigidBody>();
        heroAnim = hero->add_component<platform::Animator>();
        heroAnim->declare(frame::anim::isTerhisap, false);
        for (int i = 1; i <= 3; ++i) {
            GameObject& slot = make(frame::obj::icoBigCoins + std::to_string(i), {}, cvsUi);
            GameObject& coin = make(frame::obj::coins, {}, &slot);
            // An active "coins" child is how these tests mark a big coin as held, so each slot
            // begins empty and lights up from the stored record or through take_big_coin.
            coin.set_active(false);
            GameObject& big = make(frame::obj::coins_circle + std::to_string(i));
            bigCoinSprite[i - 1] = big.add_component<platform::SpriteRenderer>();
            // Full alpha and an uneven colour make both effects visible: a fade changes alpha from
            // 1 to 0.3, while a colour overwritten along the way would lose its green of 0.9.
            bigCoinSprite[i - 1]->set_color({1, 0.9f, 0, 1});
        }
        GameObject& panel = make(frame::obj::panel_transition);
        panelImage = panel.add_component<platform::Image>();
        panelImage->color = {0, 0, 0, 0};
    }

    // Call this before build, whose first frame reads these keys. A null record writes nothing,
    // which differs from "000": the key is then missing, provided that SetUp has just given the
    // case a fresh store.
    void store_level(int world, int level, const char* record, int total) {
        platform::Store& s = engine->store();
        s.set_int(key::world_active, world);
        s.set_int(key::level_active_w(world), level);
        if (record) s.set_string(key::world_stars(world, level), record);
        s.set_int(key::total_star_coins, total);
    }

    // Builds and starts the star pair; the first frame reads the store.
    Sc_star_finish& build(bool boss_level = false, bool with_ads = true) {
        parent = &stage(frame::obj::parent_star_finish, {"Sc_parent_starfinish"}, nullptr, {40, 2, 0});
        parent->add_component<platform::AudioSource>();
        auto* ps = b<Sc_parent_starfinish>(*parent);
        ps->starInBossFight = boss_level;
        ps->clipVictorySound = {"victory"};
        ps->clipBintangTurun = {"star_down"};
        // Braced lists cannot be operands of ?:, so both get a name; that also keeps their arrays
        // alive through the call to stage. With ads the star can really load the next scene,
        // otherwise it only records what it is asked.
        std::initializer_list<const char*> star_classes = {"Sc_star_finish", "Sc_test_interstitial"};
        std::initializer_list<const char*> plain = {"Sc_star_finish", "Sc_test_item_listener"};
        GameObject& s = stage(frame::obj::star_finish, with_ads ? star_classes : plain, parent, {40, 2, 0});
        star = &s;
        run(*parent);
        frames(1);
        return *b<Sc_star_finish>(s);
    }

    // Slots are numbered from 1, unlike the bigCoinSprite array. The slot must exist, since the
    // result of find is used without a check.
    GameObject* slot_coin(int i) {
        return scene().find(frame::obj::icoBigCoins + std::to_string(i))->find_child(frame::obj::coins);
    }
    // What the HUD does when a big coin reports itself.
    void take_big_coin(int i) { slot_coin(i)->set_active(true); }

    platform::RigidBody* heroBody = nullptr;
    platform::Animator* heroAnim = nullptr;
    // Index 0 holds the sprite of big coin 1, hence the i - 1 in SetUp and the i + 1 where tests
    // pair it with a slot.
    platform::SpriteRenderer* bigCoinSprite[3] = {};
    platform::Image* panelImage = nullptr;
    // This and star are set by build and stay null until then.
    GameObject* parent = nullptr;
    GameObject* star = nullptr;
};

TEST_F(FinishTest, FirstFrameShowsTheRecordAndFadesOldCoins) {
    struct Case {
        const char* record;  // nullptr: the key is missing
        bool lit[3];
    };
    const Case cases[] = {
        {"101", {true, false, true}},     {"000", {false, false, false}}, {"111", {true, true, true}},
        {nullptr, {false, false, false}}, {"1", {true, false, false}},  // short records hold nothing past
                                                                        // their end
    };
    for (const Case& c : cases) {
        SetUp();
        store_level(1, 3, c.record, 0);
        // Slot 2 is lit beforehand so that the missing-record case has something to clear; with
        // all slots dark it would pass even if nothing were done.
        if (!c.record) slot_coin(2)->set_active(true);  // an empty record clears the slots
        Sc_star_finish& sf = build();
        EXPECT_EQ(sf.worldActive, 1);
        EXPECT_EQ(sf.levelActive, 3);
        // A missing key reads as an empty string. For the record "1", the first character lights
        // slot 1, and slots 2 and 3 have no character and stay dark.
        EXPECT_EQ(sf.starOnLevel, c.record ? c.record : "");
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(std::string(c.record ? c.record : "(missing)") + " slot " + std::to_string(i + 1));
            EXPECT_EQ(slot_coin(i + 1)->active_self(), c.lit[i]);
            EXPECT_FLOAT_EQ(bigCoinSprite[i]->color().a, c.lit[i] ? 0.3f : 1.0f);
            EXPECT_FLOAT_EQ(bigCoinSprite[i]->color().g, 0.9f) << "same colour";
        }
    }
}

// The result is the union of old and new coins, and only new ones add to the total. For "010" with
// coins 1 and 3 taken, slot 2 is already lit from the record, so the record becomes "111" and the
// total goes from 10 to 12.
TEST_F(FinishTest, BigCoinBookkeepingAtTheFinish) {
    struct Case {
        const char* before;  // nullptr: never written
        std::vector<int> taken;
        const char* after;
        int total_after;  // from 10
    };
    const Case cases[] = {
        {"101", {2}, "111", 11},  // the new coin counts
        {"101", {1}, "101", 10},  // taken again: nothing new
        {"110", {}, "110", 10},   // finished with no big coin: the old ones stay
        {"000", {}, "000", 10},     {"000", {1, 2, 3}, "111", 13},
        {"010", {1, 3}, "111", 12}, {nullptr, {2}, "010", 11},  // no record yet: the coin is new, not lost
    };
    for (const Case& c : cases) {
        SetUp();
        SCOPED_TRACE(std::string(c.before ? c.before : "(missing)"));
        store_level(2, 4, c.before, 10);
        Sc_star_finish& sf = build();
        for (int i : c.taken)
            take_big_coin(i);
        sf.selesai_level();
        const platform::Store& s = engine->store();
        EXPECT_EQ(s.get_string(key::world_stars(2, 4)), c.after);
        EXPECT_EQ(s.get_int(key::total_star_coins), c.total_after);
        EXPECT_EQ(s.get_int(key::selesai_w(2, 4)), 1);
        EXPECT_EQ(heard(cvsUi), std::vector<std::string>{"save_coins_and_skor_get"});
        EXPECT_FALSE(s.has_key(key::world_open(3))) << "not a boss level";
        EXPECT_TRUE(logged(*engine, "Level Selesai"));
    }
}

TEST_F(FinishTest, TheSaveRunsOnceEvenIfTheCompletionComesTwice) {
    store_level(1, 1, "000", 0);
    Sc_star_finish& sf = build();
    take_big_coin(1);
    sf.selesai_level();
    // A repeated save would show up in the HUD's log, which must hold the save message once, while
    // the total must stay at 1.
    sf.selesai_level();
    EXPECT_EQ(engine->store().get_int(key::total_star_coins), 1);
    EXPECT_EQ(heard_count(cvsUi, "save_coins_and_skor_get"), 1);
}

TEST_F(FinishTest, NextSceneOnlineOfflineAndAfterABoss) {
    struct Case {
        int world;
        bool boss, online;
        const char* next;
        // A boss opens the world after its own, so world 1 opens 2. World 5 is the last in the
        // table and its case expects key 5 itself to be set.
        int opened;  // 0: none
    };
    const Case cases[] = {
        {2, false, false, "w2_select_levels", 0}, {2, false, true, "w2_select_levels", 0},
        {1, true, false, "menu_selectworld", 2},  {3, true, true, "menu_selectworld", 4},
        {4, true, false, "menu_selectworld", 5},  {5, true, true, "menu_selectworld", 5},
    };
    for (const Case& c : cases) {
        SetUp();
        SCOPED_TRACE("world " + std::to_string(c.world) + (c.boss ? " boss" : "") +
                     (c.online ? " online" : " offline"));
        engine->app().set_network_reachable(c.online);
        store_level(c.world, 8, "000", 0);
        Sc_star_finish& sf = build(c.boss);
        sf.selesai_level();
        // Being offline logs the error but does not hold the player back: the same scene is
        // expected either way, loaded through the interstitial when online.
        EXPECT_EQ(logged(*engine, "Error. Check internet connection!"), c.online ? 0 : 1);
        // Going through all five worlds also proves that no other world was opened by mistake.
        for (int w = 1; w <= 5; ++w)
            EXPECT_EQ(engine->store().get_int(key::world_open(w)), w == c.opened ? 1 : 0) << "world " << w;
        frames(1);
        ASSERT_FALSE(engine->scene_loads().empty()) << "a finished level always leaves";
        EXPECT_EQ(engine->scene_loads().back(), c.next);
    }
}

TEST_F(FinishTest, OnlineTheFinishAsksItsOwnObjectForTheInterstitial) {
    store_level(3, 2, "000", 0);
    // Without the ad carrier the star holds a recording listener, so the request and its scene
    // name can be read and no scene load replaces the objects.
    Sc_star_finish& sf = build(false, false);
    sf.selesai_level();
    EXPECT_EQ(heard(star), std::vector<std::string>{"tampil_interstitial_ads(w3_select_levels)"});
    EXPECT_FALSE(logged(*engine, "Error. Check internet connection!"));
}

TEST_F(FinishTest, TouchPlaysTheSoundsOnceAndStopsTheHero) {
    store_level(1, 1, "000", 0);
    Sc_star_finish& sf = build();
    sf.on_overlap_begin(*strangerCollider);
    EXPECT_FALSE(sf.levelFinished);

    sf.on_overlap_begin(*heroCollider);
    EXPECT_TRUE(sf.levelFinished);
    EXPECT_TRUE(heroAnim->get_bool(frame::anim::isTerhisap));
    EXPECT_EQ(heard(hero), std::vector<std::string>{"level_finished"});
    EXPECT_EQ(heard(soundManager), std::vector<std::string>{"sfx_starFinish"});
    // At 20 frames the victory sound, due after 30, is still pending. A second touch that started
    // another countdown would therefore give two plays by the check further down.
    frames(20);
    sf.on_overlap_begin(*heroCollider);  // a second touch during the finishing sequence
    EXPECT_EQ(heard(soundManager), std::vector<std::string>{"sfx_starFinish"});
    // The hero is told again at each touch; only the sounds are limited to once.
    EXPECT_EQ(heard_count(hero, "level_finished"), 2);
    frames(60);
    EXPECT_EQ(plays_of(*engine, "victory"), 1) << "one victory sound, 0.5 s after the first touch";
}

TEST_F(FinishTest, WhileFinishingTheHeroIsPulledSpunAndTheScreenFades) {
    store_level(1, 1, "000", 0);
    // Ten units left of the star and at a depth of -1, so 60 frames of pull leave a distance of 9
    // and the z check sees a real change.
    hero->transform().set_position({30, 2, -1});
    Sc_star_finish& sf = build();
    sf.on_overlap_begin(*heroCollider);
    frames(60);
    EXPECT_EQ(heroBody->constraints(), platform::kFreezePositionY);
    Vec3 p = hero->transform().position();
    // Pulled 1 unit per second towards the star at (40, 2) while orbiting it by 5 degrees a frame:
    // the distance shrinks by the pull alone.
    EXPECT_NEAR(platform::distance2d(p, {40, 2, 0}), 9.0f, 1e-3f);
    EXPECT_EQ(p.z, 0.0f);
    EXPECT_NEAR(panelImage->color.a, 0.3f, 1e-4f);
    // The panel gains 0.3 alpha per second, so 260 frames in all would bring it to 1.3 without the
    // clamp.
    frames(200);
    EXPECT_FLOAT_EQ(panelImage->color.a, 1.0f) << "clamped";
}

TEST_F(FinishTest, OneShrinkTweenEndsTheLevelFiveSecondsAfterTheTouch) {
    store_level(2, 5, "100", 4);
    Sc_star_finish& sf = build();
    take_big_coin(3);
    sf.on_overlap_begin(*heroCollider);
    frames(290);
    // If this touch restarted the five seconds, the end would come near frame 590, the loop would
    // give up at 400 and the check on the frame would fail.
    sf.on_overlap_begin(*heroCollider);  // touched again late in the sequence
    int frame = 290;
    // The stored completion key marks the end of the sequence. The limit of 400 keeps a level that
    // never finishes from hanging the test.
    while (!engine->store().has_key(key::selesai_w(2, 5)) && frame < 400) {
        frames(1);
        ++frame;
    }
    EXPECT_NEAR(frame, 300, 1) << "5 s after the touch, at 60 fps";
    EXPECT_NEAR(hero->transform().local_scale().x, 0.3f, 1e-4f);
    // Saved once, although the tween was asked for in every one of those frames.
    EXPECT_EQ(engine->store().get_string(key::world_stars(2, 5)), "101");
    // The old record "100" plus coin 3 gives "101", one new coin, so the total goes from 4 to 5. A
    // second save would show in the HUD's log below.
    EXPECT_EQ(engine->store().get_int(key::total_star_coins), 5);
    EXPECT_EQ(heard_count(cvsUi, "save_coins_and_skor_get"), 1);
    frames(1);  // the scene is replaced: the test's objects are gone
    EXPECT_EQ(engine->scene_loads(), std::vector<std::string>{"w2_select_levels"});
}

// --- The boss-level star

TEST_F(FinishTest, BossLevelStarWaitsUpAndComesDownWhenTheBossIsBeaten) {
    store_level(1, 8, "000", 0);
    build(true);
    auto* ps = b<Sc_parent_starfinish>(*parent);
    // The placed position is kept as the target of the descent, while the object itself is raised
    // by 20 units, from y 2 to y 22.
    EXPECT_EQ(ps->posAwal, Vec2(40, 2));
    EXPECT_EQ(parent->transform().position(), Vec3(40, 22, 0));
    frames(30);
    EXPECT_EQ(parent->transform().position(), Vec3(40, 22, 0)) << "waits until the boss is beaten";

    engine->send(parent->ref(), frame::msg::turunin_star_finish, {});
    EXPECT_EQ(plays_of(*engine, "star_down"), 1);
    frames(1);
    // Eases: each frame covers dt * 0.5 of the remaining way.
    EXPECT_NEAR(parent->transform().position().y, 22 - 20 * (0.5f / 60), 1e-4f);
    // After 601 frames the remaining way is 20 * (119/120)^601, about 0.13, so y is near 2.13 and
    // falls between the two bounds.
    frames(600);
    float y = parent->transform().position().y;
    EXPECT_LT(y, 2.2f);
    EXPECT_GT(y, 2.0f) << "never quite arrives";

    // The message must end the descent before the position is set. If the easing were still
    // running, the first frame would already pull the star down to about 21.83.
    engine->send(parent->ref(), frame::msg::naikkin_star_finish, {});
    parent->transform().set_position({40, 22, 0});  // the boss puts it back up
    frames(10);
    EXPECT_EQ(parent->transform().position(), Vec3(40, 22, 0));
}

TEST_F(FinishTest, OrdinaryStarStaysInPlace) {
    store_level(1, 1, "000", 0);
    build(false);
    EXPECT_EQ(parent->transform().position(), Vec3(40, 2, 0));
}

}  // namespace
}  // namespace starhop::level

using starhop::level::Sc_test_interstitial;

// The fixture names this class by a string and the finish reaches it by message, so both the class
// and its method have to be registered. The registration stands at global scope, hence the using
// declaration above it.
STARHOP_REGISTER(Sc_test_interstitial) {
    r.method(starhop::frame::msg::tampil_interstitial_ads, &Sc_test_interstitial::tampil_interstitial_ads);
}
