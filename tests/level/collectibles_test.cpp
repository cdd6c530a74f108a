// Small coins, big coins, gems, hearts, extra-life coins, chests and the echo star.
#include <gtest/gtest.h>

#include <set>

#include "frame/keys.h"
#include "frame/vocabulary.h"
#include "level/Sc_chest.h"
#include "level/Sc_coins_circle.h"
#include "level/Sc_coins_square.h"
#include "level/Sc_echo_star.h"
#include "level/Sc_item_gems.h"
#include "level/Sc_item_heart.h"
#include "level/Sc_life_coins.h"
#include "level/items_fixture.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_system.h"
#include "platform/physics/rigid_body.h"
#include "platform/random.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"

namespace starhop::level {
namespace {

using platform::GameObject;
using platform::ObjRef;
using platform::TemplateRef;
using platform::Vec2;
using platform::Vec3;
namespace key = frame::key;

// Checks pickups by calling their overlap and contact handlers directly, then reading what the
// HUD, sound and hero listeners heard, what the store holds and which objects remain. A test
// stages an object, sets its fields and components, starts it with run and lets a frame pass
// before touching it; make serves where nothing has to be set before the start. LifeCoinTest and
// ChestTest add builders for objects with children. Delays are counted in frames of 1/60 s, and an
// ObjRef taken early tells when an object is gone.
class CollectiblesTest : public test::ItemsTest {
  protected:
    void SetUp() override {
        ItemsTest::SetUp();
        make_listeners();
    }
    // Gives the behaviours something to copy for their effects. The prototype itself is not
    // counted by count_named, which is why the tests can expect 0 once the copy has expired.
    TemplateRef make_template(const std::string& name) {
        return TemplateRef{scene().create_prototype(name).ref()};
    }
};

// --- Small coin

TEST_F(CollectiblesTest, SmallCoinCountsOnceForTheHeroByOverlapOrContact) {
    for (bool by_contact : {false, true}) {
        GameObject& coin = stage("coins_square", {"Sc_coins_square"}, nullptr, {3, 1, 0});
        b<Sc_coins_square>(coin)->fxCoins = make_template("fx_coins");
        run(coin);
        ObjRef ref = coin.ref();
        frames(1);
        // Drops whatever was heard before the touch, including the messages of the previous pass
        // through the loop, so the exact lists below hold for this coin alone.
        heard(cvsUi).clear();
        heard(soundManager).clear();

        auto* sc = b<Sc_coins_square>(coin);
        sc->on_overlap_begin(*strangerCollider);
        sc->on_contact_begin(contact_with(*stranger));
        EXPECT_TRUE(heard(cvsUi).empty()) << "only the hero picks coins up";

        // The hero's two colliders (or an overlap and a contact) can begin in one step.
        for (int i = 0; i < 2; ++i) {
            if (by_contact)
                sc->on_contact_begin(contact_with(*hero));
            else
                sc->on_overlap_begin(*heroCollider);
        }
        EXPECT_EQ(heard(cvsUi), std::vector<std::string>{"update_coins_square(1)"});
        EXPECT_EQ(heard(soundManager), std::vector<std::string>{"sfx_coinsGet"});
        EXPECT_EQ(count_named("fx_coins"), 1);
        frames(1);
        EXPECT_FALSE(ref) << "the coin goes at the end of the frame";
        // With the frame already run this makes 30 frames, which is 0.5 s.
        frames(29);
        EXPECT_EQ(count_named("fx_coins"), 0) << "the effect lasts 0.5 s";
    }
}

TEST_F(CollectiblesTest, FloatingCoinIsAKinematicTriggerOtherwiseADynamicSolid) {
    for (bool floating : {true, false}) {
        GameObject& coin = stage("coins_square", {"Sc_coins_square"});
        auto* body = coin.add_component<platform::RigidBody>();
        // Body type and trigger flag start as the opposite of what is expected, so the checks pass
        // only if the behaviour sets both itself.
        body->set_type(floating ? platform::BodyType::Dynamic : platform::BodyType::Kinematic);
        auto* col = coin.add_component<platform::CircleCollider>();
        col->set_trigger(!floating);
        b<Sc_coins_square>(coin)->isFloating = floating;
        run(coin);
        frames(1);
        EXPECT_EQ(body->is_kinematic(), floating);
        EXPECT_EQ(col->is_trigger(), floating);
    }
}

TEST_F(CollectiblesTest, HundredthSquareCoinBecomesALifeOnTheRealHud) {
    // The HUD's own rule, reached through a pickup: 99 stored coins plus one.
    engine->store().set_int(key::total_square_coins, 99);
    engine->store().set_int(key::life_hero, 3);
    // The listener gives up its name so that "cvs_ui" leads to the real HUD created next;
    // otherwise the pickup would be recorded and no life would be added.
    scene().find("cvs_ui")->set_name("old_cvs_ui");
    make("cvs_ui", {"Sc_cvs_ui"});
    GameObject& coin = make("coins_square", {"Sc_coins_square"});
    frames(1);
    b<Sc_coins_square>(coin)->on_overlap_begin(*heroCollider);
    EXPECT_EQ(engine->store().get_int(key::life_hero), 4);
    EXPECT_EQ(heard_count(soundManager, "sfx_lifeGet"), 1);
}

// --- Big coin

TEST_F(CollectiblesTest, BigCoinReportsItsNumberAfterHundredFramesAndOnlyOnce) {
    // The number at the end of the name is what the coin reports: "coins_circle_2" gives noCoins 2
    // and later update_coins_circle(2).
    GameObject& coin = stage("coins_circle_2", {"Sc_coins_circle"});
    auto* anim = coin.add_component<platform::Animator>();
    anim->declare(frame::anim::isCollect, false);
    run(coin);
    ObjRef ref = coin.ref();
    frames(1);
    auto* sc = b<Sc_coins_circle>(coin);
    sc->on_overlap_begin(*heroCollider);
    EXPECT_TRUE(anim->get_bool(frame::anim::isCollect));
    EXPECT_EQ(sc->noCoins, 2);
    EXPECT_EQ(heard(soundManager), std::vector<std::string>{"sfx_coinsBigGet"});

    frames(50);
    sc->on_overlap_begin(*heroCollider);  // touched again while the collect animation plays
    // 50 + 49 = 99 frames after the first touch, one short of the delay. Had the touch at frame 50
    // restarted it, the report would come at frame 150 instead of 100.
    frames(49);
    EXPECT_TRUE(heard(cvsUi).empty()) << "the slot lights only after the delay";
    frames(1);
    EXPECT_EQ(heard(cvsUi), std::vector<std::string>{"update_coins_circle(2)"});
    EXPECT_EQ(heard(soundManager).size(), 1u) << "the second touch gave nothing";
    frames(1);
    EXPECT_FALSE(ref);
}

TEST_F(CollectiblesTest, BigCoinGuardHoldsWithoutAnAnimatorParameter) {
    // This coin has no Animator, so the repeat guard cannot rest on reading isCollect back from
    // one.
    GameObject& coin = make("coins_circle_3", {"Sc_coins_circle"});
    frames(1);
    auto* sc = b<Sc_coins_circle>(coin);
    sc->on_overlap_begin(*strangerCollider);
    // Longer than the 100-frame delay, so a pickup wrongly started by the stranger would have been
    // reported by now.
    frames(120);
    EXPECT_TRUE(heard(cvsUi).empty()) << "not the hero";
    sc->on_overlap_begin(*heroCollider);
    sc->on_overlap_begin(*heroCollider);
    frames(100);
    EXPECT_EQ(heard(cvsUi), std::vector<std::string>{"update_coins_circle(3)"});
    EXPECT_EQ(heard(soundManager).size(), 1u);
}

// --- Gems

TEST(GemWorth, FromTheEleventhCharacterOfTheName) {
    struct Case {
        const char* name;
        int worth;
    };
    // "item_gems_" fills indexes 0 to 9, so the digit sits at index 10. A '1' there is worth 1; a
    // different character, or a name that ends earlier, is worth 2.
    const Case cases[] = {
        {"item_gems_1", 1},
        {"item_gems_2", 2},
        {"item_gems_9", 2},
        {"item_gems_1 (copy)", 1},  // copy suffixes stay after the digit
        {"item_gems_", 2},          // too short to carry a digit
        {"", 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Sc_item_gems::worth_of(c.name), c.worth) << c.name;
}

TEST_F(CollectiblesTest, GemsAddTheirWorthToTheStoredTotalAtOnce) {
    EXPECT_FALSE(engine->store().has_key(key::total_gems));
    GameObject& one = make("item_gems_1", {"Sc_item_gems"});
    // Both gems start while the stored total is 0, which matters for the sum checked at the end.
    GameObject& two = make("item_gems_2", {"Sc_item_gems"});
    frames(1);
    ASSERT_TRUE(engine->store().has_key(key::total_gems)) << "created on the first frame";
    EXPECT_EQ(engine->store().get_int(key::total_gems), 0);

    b<Sc_item_gems>(one)->on_contact_begin(contact_with(*stranger));
    EXPECT_EQ(engine->store().get_int(key::total_gems), 0);
    b<Sc_item_gems>(one)->on_contact_begin(contact_with(*hero));
    b<Sc_item_gems>(one)->on_contact_begin(contact_with(*hero));  // same step, second collider
    EXPECT_EQ(engine->store().get_int(key::total_gems), 1);
    b<Sc_item_gems>(two)->on_contact_begin(contact_with(*hero));
    // The second gem has to add to the total as stored now, 1 + 2 = 3. Adding to the 0 it saw when
    // it started would give 2 and lose the first gem.
    EXPECT_EQ(engine->store().get_int(key::total_gems), 3) << "both worths add up";
    EXPECT_EQ(heard_count(soundManager, "sfx_diamondGet"), 2);
}

TEST_F(CollectiblesTest, GemKeepsAnExistingTotal) {
    engine->store().set_int(key::total_gems, 40);
    GameObject& gem = make("item_gems_2", {"Sc_item_gems"});
    frames(1);
    // A total that is already stored is loaded and not reset to 0, so the gem worth 2 brings 40 to
    // 42.
    EXPECT_EQ(b<Sc_item_gems>(gem)->totalGems, 40);
    b<Sc_item_gems>(gem)->on_contact_begin(contact_with(*hero));
    EXPECT_EQ(engine->store().get_int(key::total_gems), 42);
}

// --- Heart

TEST_F(CollectiblesTest, HeartHealsOnSolidContactOnly) {
    GameObject& heart = stage("item_heart", {"Sc_item_heart"});
    b<Sc_item_heart>(heart)->objParticle = make_template("fx_heart");
    run(heart);
    ObjRef ref = heart.ref();
    frames(1);
    auto* sc = b<Sc_item_heart>(heart);
    sc->on_overlap_begin(*heroCollider);
    EXPECT_TRUE(heard(hero).empty()) << "a heart is taken by solid contact";
    sc->on_contact_begin(contact_with(*hero));
    sc->on_contact_begin(contact_with(*hero));
    // The healing goes straight to the hero object, not through the HUD, and two contacts in one
    // step still heal by 1.
    EXPECT_EQ(heard(hero), std::vector<std::string>{"tambah_darah(1)"});
    EXPECT_EQ(heard(soundManager), std::vector<std::string>{"sfx_heartGet"});
    frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(count_named("fx_heart"), 1);
    // 3 s are 180 frames; the frame run before the previous check adds one of margin.
    frames(180);
    EXPECT_EQ(count_named("fx_heart"), 0) << "the effect lasts 3 s";
}

// --- Extra-life coin

class LifeCoinTest : public CollectiblesTest {
  protected:
    // Root (picture) -> "life" (the behaviour, a box trigger) -> "Star_B" -> "Star_B" (particles).
    void build(GameObject* group = nullptr) {
        root = &stage("life_coin", {}, group);
        sprite = root->add_component<platform::SpriteRenderer>();
        // An unusual colour with full alpha, so a test can see that the fade lowers alpha to 0.1
        // and leaves red, green and blue as they were.
        sprite->set_color({1, 0.8f, 0.2f, 1});
        GameObject& child = stage("life", {"Sc_life_coins"}, root);
        box = child.add_component<platform::BoxCollider>();
        box->set_trigger(true);
        // Parent and child share the name "Star_B" and the particles are on the inner one, so a
        // lookup that stops at the first match finds an object without them.
        GameObject& outer = stage("Star_B", {}, &child);
        GameObject& inner = stage("Star_B", {}, &outer);
        particles = inner.add_component<platform::ParticleSystem>();
        // Already playing before the start, so finding them stopped after one frame shows that the
        // behaviour did it.
        particles->play();
        // Starts the topmost object once the whole tree exists, so the coin finds its picture,
        // collider and particles in place.
        run(group ? *group : *root);
        coin = b<Sc_life_coins>(child);
        rootRef = root->ref();
    }
    GameObject* root = nullptr;
    platform::SpriteRenderer* sprite = nullptr;
    platform::BoxCollider* box = nullptr;
    platform::ParticleSystem* particles = nullptr;
    Sc_life_coins* coin = nullptr;
    ObjRef rootRef;
};

TEST_F(LifeCoinTest, DormantThenCollectableThenFadedAndGone) {
    build();
    frames(1);
    EXPECT_FALSE(particles->is_playing());
    EXPECT_FALSE(box->enabled());
    // The direct call does not pass through the disabled box, so the behaviour itself has to
    // refuse a touch while dormant.
    coin->on_overlap_begin(*heroCollider);
    EXPECT_TRUE(heard(cvsUi).empty()) << "dormant";

    frames(100);
    EXPECT_TRUE(box->enabled()) << "collectable 100 frames after it appeared";
    coin->on_overlap_begin(*strangerCollider);
    EXPECT_TRUE(heard(cvsUi).empty());
    coin->on_overlap_begin(*heroCollider);
    EXPECT_EQ(heard(cvsUi), std::vector<std::string>{"update_hero_life(1)"});
    EXPECT_EQ(heard(soundManager), std::vector<std::string>{"sfx_lifeGet"});
    EXPECT_TRUE(particles->is_playing());
    EXPECT_EQ(sprite->color(), (platform::Color{1, 0.8f, 0.2f, 0.1f}));

    frames(30);
    coin->on_overlap_begin(*heroCollider);  // left and came back within the last second
    EXPECT_EQ(heard_count(cvsUi, "update_hero_life(1)"), 2);
    // 30 + 29 = 59 frames after the first pickup the coin is still there, and the 60th removes it.
    // The touch at frame 30 does not put the removal off; counted from there it would come at
    // frame 90.
    frames(29);
    EXPECT_TRUE(rootRef);
    frames(1);
    EXPECT_FALSE(rootRef) << "the root goes 1 s after the first pickup";
}

TEST_F(LifeCoinTest, PickupRemovesTheCoinNotTheGroupItSitsIn) {
    GameObject& group = stage("items_layer");
    GameObject& neighbour = stage("coins_square", {}, &group);
    build(&group);
    ObjRef groupRef = group.ref(), neighbourRef = neighbour.ref();
    // One frame to start and 100 dormant ones, after which the coin can be collected.
    frames(101);
    coin->on_overlap_begin(*heroCollider);
    frames(61);
    // The behaviour sits on the child "life", so the removal has to climb to the coin's root, yet
    // stop below the group that also holds the neighbour.
    EXPECT_FALSE(rootRef);
    EXPECT_TRUE(groupRef);
    EXPECT_TRUE(neighbourRef);
}

// --- Chest

class ChestTest : public CollectiblesTest {
  protected:
    // A chest with `templates` items (each a body) and its throw point "obj" at (10, 2).
    Sc_chest& build(int templates, int banyak) {
        GameObject& chest = stage("chest", {"Sc_chest"}, nullptr, {10, 0, 0});
        chest.add_component<platform::AudioSource>();
        stage(frame::obj::chest_obj, {}, &chest, {10, 2, 0});
        auto* sc = b<Sc_chest>(chest);
        for (int i = 0; i < templates; ++i) {
            GameObject& t = scene().create_prototype("thrown_" + std::to_string(i));
            // Needed on each template: collect_new reads the velocity of a copy without checking
            // that it has a body.
            t.add_component<platform::RigidBody>();
            sc->items.push_back(TemplateRef{t.ref()});
        }
        // The number thrown is rolled from banyakItems or one more, after lowering it to the
        // length of the list. It is known as itemsMuncul once build returns, before the chest is
        // touched.
        sc->banyakItems = banyak;
        sc->clipOpenChest = {"chest_open"};
        run(chest);
        frames(1);
        return *sc;
    }

    // A snapshot from the frame in which the copy is first seen, because gravity changes velocity
    // and position in the frames after.
    struct Thrown {
        std::string name;
        Vec2 velocity;
        Vec3 at;
        uint64_t frame;
    };
    // Copies appear in spawn order; record each once, with the frame it appeared in.
    void collect_new(std::vector<Thrown>& out, std::set<GameObject*>& seen) {
        for (GameObject* o : scene().all_objects()) {
            // Keeps objects whose name starts with "thrown_" and that have not been recorded yet.
            if (o->name().rfind("thrown_", 0) != 0 || seen.count(o)) continue;
            seen.insert(o);
            out.push_back({o->name(), o->get_component<platform::RigidBody>()->velocity(),
                           o->transform().position(), engine->time().frame});
        }
    }
    // Touches the chest and records the copies that appear in the frames after.
    std::vector<Thrown> open_and_watch(Sc_chest& sc, int frames_to_watch = 60) {
        // Looks once right after the touch and then after each frame, so the recorded frame
        // numbers give the spacing between throws. A third item comes 24 frames after the first,
        // well within the default 60.
        std::vector<Thrown> out;
        sc.on_overlap_begin(*heroCollider);
        collect_new(out, seen);
        for (int i = 0; i < frames_to_watch; ++i) {
            frames(1);
            collect_new(out, seen);
        }
        return out;
    }
    // Kept across calls to open_and_watch, so watching the same chest twice does not record a copy
    // twice. It holds plain addresses and must be cleared when SetUp builds a new scene, where a
    // new object could get an old address and be skipped.
    std::set<GameObject*> seen;
};

TEST_F(ChestTest, ThrowsTwoOrThreeAlternatingRightLeftRightFifthOfASecondApart) {
    std::set<int> counts;
    for (uint64_t s : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u}) {
        // The seed has to be set before SetUp, so that the new engine's generator starts from it
        // and the chest rolls its count from that sequence.
        seed = s;
        SetUp();
        seen.clear();
        Sc_chest& sc = build(3, 2);
        ASSERT_TRUE(sc.itemsMuncul == 2 || sc.itemsMuncul == 3) << "seed " << s;
        std::vector<Thrown> thrown = open_and_watch(sc);
        ASSERT_EQ(static_cast<int>(thrown.size()), sc.itemsMuncul) << "seed " << s;
        counts.insert(sc.itemsMuncul);
        for (size_t i = 0; i < thrown.size(); ++i) {
            const Thrown& t = thrown[i];
            // Even positions go right and odd ones left, so three items fly right, left, right.
            float side = i % 2 == 0 ? 1.0f : -1.0f;
            EXPECT_GT(t.velocity.x * side, 0) << "seed " << s << " item " << i;
            EXPECT_GE(std::fabs(t.velocity.x), 1.0f);
            EXPECT_LE(std::fabs(t.velocity.x), 2.5f);
            EXPECT_GE(t.velocity.y, 6.0f);
            EXPECT_LE(t.velocity.y, 9.0f);
            EXPECT_EQ(t.at, Vec3(10, 2, 0)) << "thrown from the child \"obj\"";
            if (i > 0) {
                EXPECT_EQ(t.frame - thrown[i - 1].frame, 12u) << "0.2 s apart at 60 fps";
            }
        }
    }
    EXPECT_EQ(counts, (std::set<int>{2, 3})) << "both counts occur over ten seeds";
}

TEST_F(ChestTest, DrawsTemplateThenUpThenSideInThatOrder) {
    seed = 77;
    SetUp();
    Sc_chest& sc = build(4, 2);
    std::vector<Thrown> thrown = open_and_watch(sc);
    // The same seed replayed: the roll of the count, then per item template, up speed, side speed.
    platform::Random replay(77);
    // The upper end of an integer range is excluded: range(2, 4) gives 2 or 3, and range(0, 4)
    // below gives an index from 0 to 3 for the four templates. The replay matches only while
    // nothing else draws from the engine's generator before the chest does.
    int count = replay.range(2, 4);
    ASSERT_EQ(static_cast<int>(thrown.size()), count);
    for (int i = 0; i < count; ++i) {
        // Values are drawn item by item. Swapping two draws, or picking all templates first, would
        // shift the later values and break the exact comparisons below.
        int item = replay.range(0, 4);
        float up = replay.range(6.0f, 9.0f);
        float side = replay.range(1.0f, 2.5f);
        EXPECT_EQ(thrown[static_cast<size_t>(i)].name, "thrown_" + std::to_string(item));
        EXPECT_EQ(thrown[static_cast<size_t>(i)].velocity, Vec2((i % 2 == 0 ? 1 : -1) * side, up));
    }
}

TEST_F(ChestTest, ShortAndEmptyListsAndASecondTouch) {
    struct Case {
        int templates, banyak;
        int min_thrown, max_thrown;
    };
    const Case cases[] = {
        {1, 2, 1, 2},  // lowered to the list length: at most one more than the list
        {0, 2, 0, 0},  // nothing to throw
        {2, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        seen.clear();
        Sc_chest& sc = build(c.templates, c.banyak);
        EXPECT_LE(sc.banyakItems, c.templates);
        // Ten frames are fewer than the 12 between throws, so when two items are due the second is
        // still to come when the chest is touched again. The later touches must neither restart
        // the sequence nor cut it short.
        std::vector<Thrown> thrown = open_and_watch(sc, 10);
        sc.on_overlap_begin(*heroCollider);  // opened chests stay open and throw no more
        std::vector<Thrown> more = open_and_watch(sc, 60);
        thrown.insert(thrown.end(), more.begin(), more.end());
        int n = static_cast<int>(thrown.size());
        EXPECT_GE(n, c.min_thrown);
        EXPECT_LE(n, c.max_thrown);
        // With an empty list the rolled count says nothing about what is thrown, so 0 is expected
        // there in place of itemsMuncul.
        EXPECT_EQ(n, c.templates == 0 ? 0 : sc.itemsMuncul);
        int opens = 0;
        for (const auto& p : engine->audio().played())
            opens += p.clip == "chest_open";
        // Holds over three touches, and for the empty chest as well, which opens with its sound
        // though it throws nothing.
        EXPECT_EQ(opens, 1) << "the opening sound plays once";
    }
}

// --- Echo star

TEST_F(CollectiblesTest, EchoStarShrinksPerFrameInXAndY) {
    GameObject& echo = stage("echo", {"Sc_echo_star"});
    // Unequal x and y tell a fixed step from a ratio: 0.03 a frame over 10 frames gives 0.7 and
    // 0.2, while scaling both by 0.7 would leave y at 0.35. The z of 2 shows that depth is left
    // alone.
    echo.transform().set_local_scale({1, 0.5f, 2});
    run(echo);
    frames(10);
    Vec3 s = echo.transform().local_scale();
    EXPECT_NEAR(s.x, 0.7f, 1e-5f);
    EXPECT_NEAR(s.y, 0.2f, 1e-5f);
    EXPECT_EQ(s.z, 2.0f);
}

}  // namespace
}  // namespace starhop::level
