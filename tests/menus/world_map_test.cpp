/*
 * Builds small world maps in code and drives the map hero across them with stick pushes, the Jump
 * key and the messages the buttons send. Stored progress goes in first, because the map reads it
 * as it starts; build() then creates the objects, start() also lets the hero reach his first
 * point, and steer() makes one complete move. The checks read the hero's public fields, the
 * points' sprites, the texts and the store. Tests with several cases call SetUp() again for each
 * case and build a new map. The last tests cover the camera that follows the hero and a plain
 * marker that stands on a point.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "frame/keys.h"
#include "menus/Sc_camera_sel_lvl.h"
#include "menus/Sc_hero_maps.h"
#include "menus/Sc_hero_maps1.h"
#include "menus/Sc_levels_point.h"
#include "menus/menu_fixture.h"
#include "menus/menu_rules.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/input.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"

namespace starhop::menus {
namespace {

using namespace starhop::platform;
namespace key = starhop::frame::key;
namespace obj = starhop::frame::obj;

// Marks a direction without a neighbour. Point numbers start at 0, as the dead-end test with its
// point 0 shows, so -1 cannot name a real point.
constexpr int kNone = -1;

// One row becomes one map point. The number n ends the object's name, and the four directions hold
// numbers of other points, not of levels. The two numberings differ: point 4 of kWorld carries
// level 3. A level of -1, -2 or -3 marks a title point, a locked exit or a pass-through.
struct PointSpec {
    int n;
    Vec2 at;
    int up, down, left, right;
    int stat;
    int level;
};

// A small world: title point 6 - level 1 - level 2 - pass-through 3 (a corner) - level 3 - locked
// exit 5.
//
//                 4 (L3) --- 5 (locked)
//                 |
//   6 --- 1 --- 2 --- 3
//  title  L1    L2    pass-through
const std::vector<PointSpec> kWorld = {
    {1, {0, 0}, kNone, kNone, 6, 2, 1, 1},      {2, {3, 0}, kNone, kNone, 1, 3, 1, 2},
    {3, {6, 0}, 4, kNone, 2, kNone, 0, -3},     {4, {6, 3}, kNone, 3, kNone, 5, 1, 3},
    {5, {9, 3}, kNone, kNone, 4, kNone, 0, -2}, {6, {-3, 0}, kNone, kNone, kNone, 1, 0, -1},
};

// Both pointers at the end belong to the map built last. After another SetUp() they are stale
// until build() or start() has run again.
class WorldMapTest : public test::MenuTest {
  protected:
    // Builds the map of `world`; it starts with the next frame.
    void build(const std::vector<PointSpec>& points = kWorld, int world = 1) {
        // Collects the root objects so that one start_running() call at the end starts them
        // together, when all points exist and the hero's fields are filled in.
        std::vector<GameObject*> roots;
        GameObject& ui = scene().create_object("cvs_map");
        ui.add_component<Canvas>();
        for (const char* t : {obj::txtScore, obj::txtLife, obj::txtCoins, obj::txtStarCoins, obj::txtWorld})
            scene().create_object(t, &ui).add_component<Text>();
        // The three slots have numbered names, but the coin image in each has the same name, so
        // coin_shown() goes through the slot to reach the right one.
        for (int i = 1; i <= 3; ++i) {
            GameObject& slot = scene().create_object(obj::icoBigCoins + std::to_string(i), &ui);
            slot.add_component<Image>();
            scene().create_object(obj::coins, &slot).add_component<Image>();
        }
        GameObject& joy = scene().create_object("joystick", &ui);
        joystick = joy.add_component<Joystick>();
        roots.push_back(&ui);

        GameObject& rate = scene().create_object(obj::cvs_rateus);
        rate.add_component<Canvas>();
        roots.push_back(&rate);

        GameObject& parent = scene().create_object(obj::levels_point);
        for (const auto& p : points) {
            GameObject& o = scene().create_object(obj::levels_point + std::to_string(p.n), &parent);
            o.transform().set_position({p.at.x, p.at.y, 0});
            o.add_component<SpriteRenderer>();
            // The registry creates behaviours by name and the cast trusts that name, so the string
            // and the type in the cast must be changed together.
            auto* lp = static_cast<Sc_levels_point*>(
                o.attach_component(ClassRegistry::instance().create("Sc_levels_point")));
            // The position in this list is not the statPoint value. LevelPointsShowTheirState
            // expects 0 to show the first entry, 2 the second and 1 the fourth.
            lp->objPoint = {{"pt_none"}, {"pt_done"}, {"pt_two"}, {"pt_open"}};
            lp->p_atas = p.up;
            lp->p_bawah = p.down;
            lp->p_kiri = p.left;
            lp->p_kanan = p.right;
            lp->statPoint = p.stat;
            lp->masukLevel = p.level;
        }
        roots.push_back(&parent);

        GameObject& h = scene().create_object(obj::hero_maps);
        h.transform().set_position({0, 0, 0});
        // The height of 2 gives the expected positions: the hero stands half his height above a
        // point, so on point 4 at (6, 3) he ends at y = 3 + 1 = 4.
        h.add_component<SpriteRenderer>()->set_size({1, 2});
        h.add_component<Animator>()->declare(frame::anim::isRun, false);
        // Two sources of the same type sit on one object, so the references below tell them apart
        // by index, 0 and 1.
        h.add_component<AudioSource>();
        h.add_component<AudioSource>();
        hero =
            static_cast<Sc_hero_maps*>(h.attach_component(ClassRegistry::instance().create("Sc_hero_maps")));
        // The map's world is set here and decides which per-world keys apply. The stored
        // world_active may differ: one test stores 4 there while the map is world 1.
        hero->worldActive = world;
        hero->soSuara = CompRef<AudioSource>(h.ref(), 0);
        hero->soSfx = CompRef<AudioSource>(h.ref(), 1);
        hero->soClip = {"music_map"};
        hero->soHeroMasuk = {"masuk"};
        hero->soBtnBlock = {"block"};
        hero->soJalan = {"jalan"};
        hero->soButton = {"button"};
        roots.push_back(&h);
        scene().start_running(roots);
    }

    // Builds the map and lets the hero reach its starting point.
    void start(const std::vector<PointSpec>& points = kWorld, int world = 1) {
        // The hero is first put on a point and then walks up onto it. At 15 units per second that
        // step takes a few frames, so 30 are ample, even for the walk of about 3 units from point
        // 6 to point 1.
        build(points, world);
        frames(30);
    }

    Sc_levels_point* point(int n) { return hero->point(n); }
    Vec3 hero_pos() { return hero->transform().position(); }
    std::string title() { return text(obj::txtWorld)->text(); }
    // Asks for the coin image inside the slot, since the slot itself stays active whether or not
    // the coin was collected.
    bool coin_shown(int i) {
        return scene().find(obj::icoBigCoins + std::to_string(i))->find_child(obj::coins)->active_self();
    }
    // The prompt is shown and hidden through its canvas; the object exists either way, so finding
    // it says nothing about what the player sees.
    bool rate_shown() { return scene().find(obj::cvs_rateus)->get_component<Canvas>()->enabled(); }
    bool running() { return hero->object().get_component<Animator>()->get_bool(frame::anim::isRun); }

    // Pushes the stick for one frame, then lets go and waits for the walk to end.
    void steer(Vec2 v) {
        // The stick must be released after one frame, or the hero would take the next push as soon
        // as he arrived. The 60 frames after it cover 15 units at 15 per second, more than the
        // longest move on kWorld.
        joystick->set_drag(v);
        frames(1);
        joystick->end_drag();
        frames(60);
    }
    // Call it before the map is built, as the tests here do: one frame after the start, the point
    // of such a level already has statPoint 2.
    void finished(int level, int world = 1) { engine->store().set_int(key::selesai_w(world, level), 1); }

    Sc_hero_maps* hero = nullptr;
    Joystick* joystick = nullptr;
};

// A name counts only if everything after the prefix is digits. "levels_point1a" therefore gives -1
// and not 1, and "levels_point-3" is refused, so a result of -1 can only mean that the name is not
// a point's.
TEST(PointNumber, ReadsTheDigitsAfterThePrefix) {
    struct Case {
        const char* name;
        int number;
    } cases[] = {
        {"levels_point7", 7},   {"levels_point12", 12},
        {"levels_point0", 0},   {"levels_point100", 100},
        {"levels_point", -1},   {"levels_pointx", -1},
        {"levels_point1a", -1}, {"levels_point-3", -1},
        {"hero_maps", -1},      {"", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(point_number(c.name), c.number) << c.name;
}

// Starts from an empty store, the state of a new player. The map has to fill in its own keys and
// still place the hero, which it does on point 1 because level 1 is the active level it has just
// written.
TEST_F(WorldMapTest, FirstVisitWritesTheMapKeysAndWalksUpOntoPointOne) {
    start();
    Store& st = engine->store();
    EXPECT_EQ(st.get_int(key::world_active), 1);
    EXPECT_EQ(st.get_int(key::level_active_w(1)), 1);
    EXPECT_EQ(st.get_int(key::sudah_rate), 0);
    EXPECT_EQ(st.get_int(key::count_show_rate), 1);
    EXPECT_EQ(st.get_int(key::life_hero), 5);
    // World 9 has nothing to do with this map of world 1, so its record shows that the first visit
    // writes star records beyond the world on screen.
    EXPECT_EQ(st.get_string(key::world_stars(9, 9)), "000");
    EXPECT_FALSE(rate_shown()) << "the prompt never opens on the visit that writes its keys";

    EXPECT_EQ(hero->lastPos, 1);
    EXPECT_FALSE(hero->jalanToPoint);
    EXPECT_FALSE(running());
    EXPECT_EQ(hero_pos(), Vec3(0, 1, 1)) << "half the hero's height above the point";
    EXPECT_EQ(hero->posLevelPointsCurrent, "levels_point1");
    EXPECT_EQ(title(), "World 1 - 1");
    // Lives are padded to two digits and the score to nine, so 5 reads "x05" and a score of 1234
    // reads "000001234" in the next test.
    EXPECT_EQ(text(obj::txtLife)->text(), "x05");
    EXPECT_EQ(text(obj::txtScore)->text(), "000000000");
    for (int i = 1; i <= 3; ++i)
        EXPECT_FALSE(coin_shown(i));
}

TEST_F(WorldMapTest, StartsOnThePointOfTheLastLevelEntered) {
    Store& st = engine->store();
    // The stored number is a level. Level 3 belongs to point 4, so the hero has to start there and
    // not on point 3, the corner.
    st.set_int(key::level_active_w(1), 3);
    st.set_int(key::total_star_coins, 4);
    st.set_int(key::total_score, 1234);
    st.set_int(key::life_hero, 3);
    st.set_int(key::total_square_coins, 17);
    // The presence of star records makes this a returning player. The last check relies on it: the
    // record of world 2 was not stored here and must still be empty afterwards.
    st.set_string(key::world_stars(1, 1), "000");
    st.set_string(key::world_stars(1, 3), "101");
    finished(1);
    finished(2);
    build();
    frames(1);
    EXPECT_EQ(hero_pos().x, 6) << "put on the point, then walking up onto it";
    EXPECT_GT(hero_pos().y, 3);
    // One frame at 15 units per second moves the hero by 0.25, so after the first frame he is
    // above the point's y of 3 but has not reached 3.25.
    EXPECT_LT(hero_pos().y, 3.25f);
    EXPECT_TRUE(running());
    frames(30);
    EXPECT_EQ(hero_pos(), Vec3(6, 4, 1));
    EXPECT_EQ(hero->lastPos, 4);
    EXPECT_EQ(hero->levelActive, 3);
    EXPECT_EQ(title(), "World 1 - 3");
    // Each character of the record stands for one coin: "101" shows the first and third and leaves
    // the second hidden.
    EXPECT_TRUE(coin_shown(1));
    EXPECT_FALSE(coin_shown(2));
    EXPECT_TRUE(coin_shown(3));
    EXPECT_EQ(text(obj::txtStarCoins)->text(), "4");
    EXPECT_EQ(text(obj::txtScore)->text(), "000001234");
    EXPECT_EQ(text(obj::txtLife)->text(), "x03");
    EXPECT_EQ(text(obj::txtCoins)->text(), "17");
    EXPECT_EQ(st.get_string(key::world_stars(2, 1)), "") << "existing records: nothing is rewritten";
}

TEST_F(WorldMapTest, LevelPointsShowTheirState) {
    finished(2);
    // The points have no neighbours because only their looks matter here. Points 1 and 2 start
    // with the same stat, so the finished key of level 2 is the only cause of their different
    // sprites.
    build({{1, {0, 0}, kNone, kNone, kNone, kNone, 1, 1},
           {2, {3, 0}, kNone, kNone, kNone, kNone, 1, 2},
           {3, {6, 0}, kNone, kNone, kNone, kNone, 0, -3},
           {4, {9, 0}, kNone, kNone, kNone, kNone, 2, 4},
           {5, {12, 0}, kNone, kNone, kNone, kNone, 7, -2}});
    frames(1);
    auto look = [&](int n) { return point(n)->object().get_component<SpriteRenderer>()->sprite().name; };
    EXPECT_EQ(look(1), "pt_open");
    EXPECT_EQ(look(2), "pt_done");
    EXPECT_EQ(point(2)->statPoint, 2) << "a finished level counts as done";
    EXPECT_EQ(look(3), "pt_none");
    EXPECT_EQ(look(4), "pt_done");
    EXPECT_EQ(look(5), "") << "a look the scene did not provide leaves the sprite alone";
}

// Only a statPoint of 1 on the point the hero leaves can hold him. He may then go just towards a
// finished point, and a pass-through is judged by the point beyond it. Two rows show the
// difference: with 2 beyond, a plain stop with stat 0 is refused, while the same point as a
// pass-through is allowed.
TEST_F(WorldMapTest, CekBolehJalanOverASmallNetwork) {
    // From point 1 towards point 2 (its right neighbour); point 3 lies beyond point 2.
    struct Case {
        const char* what;
        int from_stat, to_stat;
        bool to_pass_through;
        int beyond_stat;
        bool allowed;
    } cases[] = {
        {"leaving a non-level point", 0, 1, false, 0, true},
        {"leaving a finished level", 2, 1, false, 0, true},
        {"unfinished towards finished", 1, 2, false, 0, true},
        {"unfinished towards unfinished", 1, 1, false, 2, false},
        {"unfinished towards a plain stop", 1, 0, false, 2, false},
        {"unfinished through a pass-through to finished", 1, 0, true, 2, true},
        {"unfinished through a pass-through to unfinished", 1, 0, true, 1, false},
        {"look only: other values choose a look", 5, 1, false, 0, true},
    };
    for (const auto& c : cases) {
        SetUp();
        start({{1, {0, 0}, kNone, kNone, kNone, 2, 0, 1},
               {2, {3, 0}, kNone, kNone, 1, 3, 0, 2},
               {3, {6, 0}, kNone, kNone, 2, kNone, 0, 3}});
        ASSERT_EQ(hero->posLevelPointsCurrent, "levels_point1");
        // The stats are written after the start, straight into the points. The check must read
        // them live, which lets the table include combinations that stored progress would not
        // produce.
        point(1)->statPoint = c.from_stat;
        point(2)->statPoint = c.to_stat;
        point(2)->masukLevel = c.to_pass_through ? Sc_levels_point::kPassThrough : 2;
        point(3)->statPoint = c.beyond_stat;
        EXPECT_EQ(hero->cek_boleh_jalan(1, 2), c.allowed) << c.what;
    }
}

TEST_F(WorldMapTest, CekBolehJalanRefusesPointsThatAreNotThere) {
    // Point 1 has stat 1, so the check has to look at the target. Point 2's only neighbour is the
    // one the hero comes from, which leaves no way on.
    start({{1, {0, 0}, kNone, kNone, kNone, 2, 1, 1}, {2, {3, 0}, kNone, kNone, 1, kNone, 0, -3}});
    EXPECT_FALSE(hero->cek_boleh_jalan(1, 9));
    // A pass-through with no other way on leads to point 0, which this map lacks.
    EXPECT_FALSE(hero->cek_boleh_jalan(1, 2));
}

TEST_F(WorldMapTest, AnUnfinishedLevelHoldsTheHero) {
    // Sound is switched on so that the silence checked at the end comes from the refused moves and
    // not from the setting.
    engine->store().set_int(key::sound, 1);
    start();
    steer({1, 0});  // towards level 2, not finished
    EXPECT_EQ(hero->lastPos, 1);
    EXPECT_EQ(hero_pos(), Vec3(0, 1, 1));
    // Point 6 has stat 0 and is no pass-through, so from an unfinished level even the way back to
    // the title is closed.
    steer({-1, 0});  // towards the title point
    EXPECT_EQ(hero->lastPos, 1);
    EXPECT_FALSE(played("jalan")) << "a refused move plays nothing";
}

TEST_F(WorldMapTest, WalksOverAPassThroughPointWithoutStopping) {
    engine->store().set_int(key::sound, 1);
    finished(1);
    finished(2);
    engine->store().set_string(key::world_stars(1, 1), "000");  // the records exist
    engine->store().set_string(key::world_stars(1, 2), "010");
    start();
    // The first move ends on an ordinary level point. It shows the title and coins changing at a
    // stop, for comparison with the corner below, where they must not change.
    steer({1, 0});
    EXPECT_EQ(hero->lastPos, 2);
    EXPECT_EQ(title(), "World 1 - 2");
    EXPECT_FALSE(coin_shown(1));
    EXPECT_TRUE(coin_shown(2));

    // The push is written out here because steer() would wait until the whole walk was over, and
    // the checks need the moment at which the hero reaches the corner.
    joystick->set_drag({1, 0});
    frames(1);
    joystick->end_drag();
    EXPECT_EQ(hero->lastPos, 3);
    frames(12);  // 3 units at 15 per second: on the corner
    EXPECT_EQ(hero->lastPos, 4) << "straight on, up the corner";
    EXPECT_TRUE(hero->jalanToPoint);
    EXPECT_EQ(hero->posLevelPointsCurrent, "levels_point2") << "a pass-through point is no stop";
    frames(60);
    EXPECT_EQ(hero_pos(), Vec3(6, 4, 1));
    EXPECT_EQ(hero->posLevelPointsCurrent, "levels_point4");
    EXPECT_EQ(title(), "World 1 - 3");
    // The hero made two pushes but walked three stretches. Turning at the corner must not start
    // the walking sound again.
    auto clips = clips_played();
    EXPECT_EQ(std::count(clips.begin(), clips.end(), "jalan"), 2) << "one walking sound per push";
}

// The hero starts on point 4, whose level 3 is unfinished. Going down leads to pass-through point
// 3, and the way on from there is point 2, so finishing level 2 decides whether he may leave. The
// two halves differ only in that key.
TEST_F(WorldMapTest, FromAnUnfinishedLevelOnlyBackTowardsFinishedOnes) {
    engine->store().set_int(key::level_active_w(1), 3);
    finished(1);
    start();
    steer({0, -1});  // down to the corner; level 2 beyond it is not finished
    EXPECT_EQ(hero->lastPos, 4);

    SetUp();
    engine->store().set_int(key::level_active_w(1), 3);
    finished(1);
    finished(2);
    start();
    steer({0, -1});
    EXPECT_EQ(hero->lastPos, 2) << "down the corner and on to finished level 2";
    EXPECT_EQ(hero->posLevelPointsCurrent, "levels_point2");
    EXPECT_EQ(hero_pos(), Vec3(3, 1, 1));
}

TEST_F(WorldMapTest, GoEntersTheLevelOfThePoint) {
    engine->store().set_int(key::sound, 1);
    engine->store().set_int(key::level_active_w(2), 2);
    // Finishes level 1 of world 2, not of world 1: the second argument picks the world, and the
    // map built next is world 2's.
    finished(1, 2);
    start(kWorld, 2);
    // The message goes straight to the hero's object, so the test needs no Go button in the scene.
    engine->send(hero->self(), frame::msg::btnGo_clicked, {});
    EXPECT_TRUE(played("masuk"));
    EXPECT_EQ(engine->store().get_int(key::world_active), 2);
    EXPECT_EQ(engine->store().get_int(key::level_active_w(2)), 2);
    EXPECT_EQ(requested_scene(), "w2_2");
}

TEST_F(WorldMapTest, PointsWithoutALevelRefuseGo) {
    // The locked exit, and a title point, which would otherwise ask for "w1_-1".
    for (int level : {Sc_levels_point::kLockedExit, Sc_levels_point::kTitlePoint}) {
        SetUp();
        // Sound is on because the refusal is recognised by its clip: "block" has to play and
        // "masuk" must not.
        engine->store().set_int(key::sound, 1);
        // Storing the marker value as the active level places the hero on the point that carries
        // it: -2 finds point 5 and -1 finds point 6. The assertion after the start confirms this
        // before Go is tried.
        engine->store().set_int(key::level_active_w(1), level);
        // The map is world 1, so a stored 4 would visibly change if a refused Go still wrote the
        // world it was about to enter.
        engine->store().set_int(key::world_active, 4);
        start();
        ASSERT_EQ(point(hero->lastPos)->masukLevel, level);
        engine->send(hero->self(), frame::msg::btnGo_clicked, {});
        EXPECT_TRUE(played("block")) << level;
        EXPECT_FALSE(played("masuk")) << level;
        EXPECT_EQ(engine->store().get_int(key::level_active_w(1)), level);
        EXPECT_EQ(engine->store().get_int(key::world_active), 4);
        EXPECT_EQ(requested_scene(), "") << level;
    }
}

TEST_F(WorldMapTest, JumpEntersOnlyFromALevelPoint) {
    start();
    engine->input().set_key(Key::Space, true);
    EXPECT_EQ(requested_scene(), "");      // the Jump axis is read during this frame ...
    EXPECT_EQ(requested_scene(), "w1_1");  // ... and the load happens at the start of the next

    SetUp();
    engine->store().set_int(key::sound, 1);
    // Starts the hero on the locked exit, point 5, whose statPoint is 0.
    engine->store().set_int(key::level_active_w(1), -2);
    start();
    engine->input().set_key(Key::Space, true);
    frames(1);
    EXPECT_EQ(requested_scene(), "") << "statPoint 0: Jump enters nothing";
    // The key stays down through more than one frame by now, so a count of exactly 1 shows that
    // the refusal is not repeated each frame.
    const std::vector<std::string> clips = clips_played();
    EXPECT_EQ(std::count(clips.begin(), clips.end(), "block"), 1)
        << "at the locked exit it is refused as Go is, once while held";

    SetUp();
    engine->store().set_int(key::sound, 1);
    engine->store().set_int(key::level_active_w(1), -1);
    start();
    engine->input().set_key(Key::Space, true);
    frames(2);
    EXPECT_FALSE(played("block")) << "a title point is no exit: Jump stays silent there";
}

// The push is handled before Jump within the same frame, and a move that starts changes the target
// at once. With level 1 finished and a push to the right, the target is already point 2 when Jump
// is read, so "w1_2" is entered although the hero still stands on point 1.
TEST_F(WorldMapTest, JumpInTheFrameOfAPushEntersThePointThenTargeted) {
    struct Case {
        const char* what;
        bool level1_done;
        Vec2 push;
        const char* scene;  // empty: nothing entered
    } cases[] = {
        {"the move starts: the level walked to", true, {1, 0}, "w1_2"},
        {"the move is refused: the level stood on", false, {1, 0}, "w1_1"},
        {"no neighbour that way: the level stood on", true, {0, 1}, "w1_1"},
        {"towards a point without a level", true, {-1, 0}, ""},
    };
    for (const auto& c : cases) {
        SetUp();
        if (c.level1_done) finished(1);
        start();
        SCOPED_TRACE(c.what);
        joystick->set_drag(c.push);
        engine->input().set_key(Key::Space, true);
        frames(1);
        EXPECT_EQ(requested_scene(), c.scene);
        if (*c.scene) {
            // Index 3 of a name such as "w1_2" is the level digit, and subtracting '0' turns it
            // into the number 2. This works for one-digit worlds and levels.
            EXPECT_EQ(engine->store().get_int(key::level_active_w(1)), c.scene[3] - '0');
        }
    }
}

TEST_F(WorldMapTest, APassThroughWithNoOtherWayOnSendsTheHeroToPointZero) {
    //   0 (locked) --- 1 (L1) --- 2 (pass-through, dead end)
    finished(1);
    start({{0, {-3, 0}, kNone, kNone, kNone, 1, 0, -2},
           {1, {0, 0}, kNone, kNone, 0, 2, 1, 1},
           {2, {3, 0}, kNone, kNone, 1, kNone, 0, -3}});
    // The hero walks 3 units to point 2, finds no way on except the one he came by, and is sent 6
    // units back to point 0. At 15 units per second the 9 units take about 36 frames.
    steer({1, 0});
    frames(30);
    EXPECT_EQ(hero->lastPos, 0);
    EXPECT_EQ(hero_pos(), Vec3(-3, 1, 1));
    EXPECT_EQ(hero->posLevelPointsCurrent, "levels_point0");
    EXPECT_EQ(title(), "World 1 - Locked");
}

TEST_F(WorldMapTest, NoPointOfTheStoredLevelStartsTowardsPointOne) {
    // No point of kWorld carries level 7, so the search runs through all children without a match.
    // The hero is left on the last one, point 6, but his target is point 1.
    engine->store().set_int(key::level_active_w(1), 7);
    build();
    frames(1);
    EXPECT_EQ(hero->levelActive, 7);
    EXPECT_EQ(hero->lastPos, 1);
    EXPECT_EQ(hero->posLevelPointsCurrent, "levels_point6") << "the search ends on the last child";
    frames(30);
    EXPECT_EQ(hero_pos(), Vec3(0, 1, 1));
    EXPECT_EQ(hero->posLevelPointsCurrent, "levels_point1");
}

// The three stored values select a locked exit, a title point and a level. A title point shows the
// world alone, so its -1 must not appear in the text.
TEST_F(WorldMapTest, TitlesOfTheStopsOnTheMapOfWorldTwo) {
    struct Case {
        int level_active;
        const char* title;
    } cases[] = {{-2, "World 2 - Locked"}, {-1, "World 2"}, {3, "World 2 - 3"}};
    for (const auto& c : cases) {
        SetUp();
        engine->store().set_int(key::level_active_w(2), c.level_active);
        start(kWorld, 2);
        EXPECT_EQ(title(), c.title);
    }
}

TEST_F(WorldMapTest, BigCoinsOfTheStopFollowItsRecord) {
    // The last row holds a record shorter than three characters: coin 1 is read from it, and the
    // coins without a character of their own stay hidden.
    struct Case {
        const char* record;  // nullptr: the key is missing
        bool c1, c2, c3;
    } cases[] = {{"111", true, true, true},
                 {"010", false, true, false},
                 {"000", false, false, false},
                 {nullptr, false, false, false},
                 {"1", true, false, false}};
    for (const auto& c : cases) {
        SetUp();
        Store& st = engine->store();
        st.set_string(key::world_stars(1, 1), "000");  // the records exist ...
        if (c.record) st.set_string(key::world_stars(1, 2), c.record);
        finished(1);
        start();
        // All coins are switched on by hand first. A coin expected to be hidden therefore has to
        // be switched off on arrival, and cannot pass because it was hidden already.
        for (int i = 1; i <= 3; ++i)
            scene().find(obj::icoBigCoins + std::to_string(i))->find_child(obj::coins)->set_active(true);
        steer({1, 0});
        ASSERT_EQ(hero->lastPos, 2);
        SCOPED_TRACE(c.record ? c.record : "missing");
        EXPECT_EQ(coin_shown(1), c.c1);
        EXPECT_EQ(coin_shown(2), c.c2);
        EXPECT_EQ(coin_shown(3), c.c3);
    }
}

// The prompt opens at counts 4, 8 and 12 but not at 1 or 9, and at 8 it stays closed once
// sudah_rate is 1. The first row leaves both keys unset, which makes it a first visit.
TEST_F(WorldMapTest, RatingPromptOpensAtItsPace) {
    struct Case {
        bool keys_exist;
        int sudah_rate, count;
        bool shown;
    } cases[] = {{false, 0, 0, false}, {true, 0, 1, false}, {true, 0, 4, true}, {true, 0, 8, true},
                 {true, 0, 9, false},  {true, 1, 8, false}, {true, 0, 12, true}};
    for (const auto& c : cases) {
        SetUp();
        if (c.keys_exist) {
            engine->store().set_int(key::sudah_rate, c.sudah_rate);
            engine->store().set_int(key::count_show_rate, c.count);
        }
        start();
        EXPECT_EQ(rate_shown(), c.shown) << c.sudah_rate << " " << c.count;
    }
    // With the count at 8 and no rating yet, every visit shows it.
    for (int visit = 0; visit < 3; ++visit) {
        SetUp();
        engine->store().set_int(key::sudah_rate, 0);
        engine->store().set_int(key::count_show_rate, 8);
        start();
        EXPECT_TRUE(rate_shown()) << visit;
    }
}

TEST_F(WorldMapTest, RatingYesOpensTheStorePageAndNeverAsksAgain) {
    engine->store().set_int(key::sound, 1);
    engine->store().set_int(key::sudah_rate, 0);
    engine->store().set_int(key::count_show_rate, 8);
    start();
    ASSERT_TRUE(rate_shown());
    engine->send(hero->self(), frame::msg::btnRateYes_clicked, {});
    EXPECT_EQ(engine->app().opened_urls(),
              std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.starhop.game"});
    EXPECT_EQ(engine->store().get_int(key::sudah_rate), 1);
    EXPECT_TRUE(played("button"));
    // The 59 frames and the one after them pin the delay from both sides: the prompt closes on the
    // 60th frame, one second at 60 frames per second.
    frames(59);
    EXPECT_TRUE(rate_shown());
    frames(1);
    EXPECT_FALSE(rate_shown());
}

TEST_F(WorldMapTest, RatingNoClosesAtOnce) {
    engine->store().set_int(key::sudah_rate, 0);
    engine->store().set_int(key::count_show_rate, 4);
    start();
    engine->send(hero->self(), frame::msg::btnRateNo_clicked, {});
    // Checked without running a frame, unlike the Yes answer, which keeps the prompt up for a
    // second. The rating key stays 0, so a later visit may ask again.
    EXPECT_FALSE(rate_shown());
    EXPECT_TRUE(engine->app().opened_urls().empty());
    EXPECT_EQ(engine->store().get_int(key::sudah_rate), 0);
}

// The two ways out lead to different scenes: the key is read during a frame and goes to the world
// selection, while the message goes to the main menu.
TEST_F(WorldMapTest, EscapeGoesToWorldSelectAndBackToTheMainMenu) {
    start();
    engine->input().set_key(Key::Escape, true);
    frames(1);
    EXPECT_EQ(requested_scene(), "menu_selectworld");

    SetUp();
    start();
    engine->send(hero->self(), frame::msg::back_to_mainmenu, {});
    EXPECT_EQ(requested_scene(), "menu_main");
}

TEST_F(WorldMapTest, SoundOffKeepsTheMapSilent) {
    engine->store().set_int(key::sound, 0);
    finished(1);
    start();
    steer({1, 0});
    // Both the walk and Go have clips that play when sound is on, so an empty list covers both.
    // The volume of 0.7 shows that the silence does not come from turning the source down.
    engine->send(hero->self(), frame::msg::btnGo_clicked, {});
    EXPECT_TRUE(clips_played().empty());
    EXPECT_EQ(hero->soSuara->volume(), 0.7f);
}

TEST_F(WorldMapTest, TestAids) {
    finished(1);
    finished(2);
    engine->store().set_int(key::level_active_w(1), 3);
    start();
    // One message to one point removes the finished keys of levels 1 and 2 together, not just the
    // key of the point that receives it. The second message then puts level 2's key back.
    engine->send(point(1)->self(), frame::msg::hapus_selesai_level, {});
    EXPECT_FALSE(engine->store().has_key(key::selesai_w(1, 1)));
    EXPECT_FALSE(engine->store().has_key(key::selesai_w(1, 2)));
    engine->send(point(1)->self(), frame::msg::isi_selesai_level2, {});
    EXPECT_TRUE(engine->store().has_key(key::selesai_w(1, 2)));
    // The hero started on point 4 for level 3, so the reset is visible both in his target and in
    // the stored level.
    engine->send(hero->self(), frame::msg::reset_level_active, {});
    EXPECT_EQ(hero->lastPos, 1);
    EXPECT_EQ(engine->store().get_int(key::level_active_w(1)), 1);
}

// The map camera follows the hero inside the bounds.
class MapCameraTest : public test::MenuTest {};

TEST_F(MapCameraTest, FollowsTheHeroInsideTheBounds) {
    // The camera finds its bounds and the hero by object name. Each bound matters on one axis
    // only: the side bounds give x, the top and bottom ones y.
    auto bound = [&](const char* name, Vec3 at) { make(name).transform().set_position(at); };
    bound(obj::batas_kiri, {-30, 0, 0});
    bound(obj::batas_kanan, {30, 0, 0});
    bound(obj::batas_atas, {0, 20, 0});
    bound(obj::batas_bawah, {0, -20, 0});
    GameObject& h = make(obj::hero_maps);
    GameObject& camObj = scene().create_object(obj::main_camera);
    Camera* cam = camObj.add_component<Camera>();
    // The orthographic size is half the view's height, so 5 gives the 10 units used in the
    // calculation below.
    cam->set_orthographic_size(5);
    cam->set_main(true);
    auto* c = static_cast<Sc_camera_sel_lvl*>(
        camObj.attach_component(ClassRegistry::instance().create("Sc_camera_sel_lvl")));
    scene().start_running(camObj);
    frames(1);
    // A 16:9 screen: the view is 10 high and 10 * 16 / 9 = 17.78 wide, so the camera's centre
    // stays 8.89 inside the side bounds and 5 inside the top and bottom ones.
    EXPECT_NEAR(c->minPosX, -21.1111f, 1e-4);
    EXPECT_NEAR(c->maxPosX, 21.1111f, 1e-4);
    EXPECT_FLOAT_EQ(c->minPosY, -15);
    EXPECT_FLOAT_EQ(c->maxPosY, 15);

    // The first row lies inside the limits and is followed exactly; the others are far outside and
    // stop at the corners. The camera keeps its z of -10 and does not take the hero's z of 1.
    struct Case {
        Vec3 hero, camera;
    } cases[] = {{{1, 2, 1}, {1, 2, -10}},
                 {{100, 100, 1}, {21.1111f, 15, -10}},
                 {{-100, -100, 1}, {-21.1111f, -15, -10}}};
    for (const auto& k : cases) {
        h.transform().set_position(k.hero);
        frames(1);
        Vec3 p = camObj.transform().position();
        EXPECT_NEAR(p.x, k.camera.x, 1e-4);
        EXPECT_NEAR(p.y, k.camera.y, 1e-4);
        EXPECT_EQ(p.z, -10);
    }

    // Bounds narrower than the view hold the camera at their middle; update_batas recomputes.
    scene().find(obj::batas_kanan)->transform().set_position({-20, 0, 0});
    // With bounds at -30 and -20 the limits cross: -30 + 8.89 = -21.11 is greater than -20 - 8.89
    // = -28.89. No position satisfies both, so the camera goes to the middle, -25.
    engine->send(camObj.ref(), frame::msg::update_batas, {});
    frames(1);
    EXPECT_NEAR(camObj.transform().position().x, -25, 1e-4);
}

TEST_F(WorldMapTest, PlainMarkerStandsOnItsPoint) {
    build();
    GameObject& m = scene().create_object("marker");
    m.transform().set_position({0, 0, 3});
    m.add_component<SpriteRenderer>()->set_size({1, 4});
    auto* marker =
        static_cast<Sc_hero_maps1*>(m.attach_component(ClassRegistry::instance().create("Sc_hero_maps1")));
    // Must be set before the marker starts running, because its first frame already places it on
    // this point.
    marker->lastPos = 4;
    scene().start_running(m);
    frames(1);
    // Point 4 is at (6, 3) and half the marker's height of 4 is 2, which gives y = 5. The marker
    // keeps its own z of 3, while the hero is put at z = 1.
    EXPECT_EQ(m.transform().position(), Vec3(6, 5, 3));
    EXPECT_FALSE(marker->jalanToPoint);
    frames(10);
    EXPECT_EQ(m.transform().position(), Vec3(6, 5, 3)) << "it only moves when a scene sets it walking";
}

}  // namespace
}  // namespace starhop::menus
