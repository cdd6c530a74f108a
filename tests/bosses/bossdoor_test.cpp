// The boss door (the game's boss_door template) and the fight trigger: the closing segment by
// segment, the frozen hero, the start of the fight, the left bound's glide and the reset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bosses/Sc_boss_mulai_trigger.h"
#include "bosses/Sc_bossdoor.h"
#include "bosses/boss_fixture.h"

namespace starhop::bosses::test {
namespace {

namespace msg = starhop::frame::msg;

// The template's point is the top segment's centre; its trigger stands 2 right of the door, 4 down.
const Vec3 kDoorAt{16.5f, 7, 0};
const Vec2 kInTrigger{18.5f, 3};
const Vec2 kKiriAt{0, 6};

class BossDoorTest : public BossScene {
  protected:
    // The left bound and the boss are plain listeners made before the door. Only the boss is
    // handed to it, as a ref set before the first frame; the bound is reachable just by its name.
    // With `with_boss` false the listener still stands in the scene, so a test can show that it
    // hears nothing.
    void build(bool with_boss = true) {
        make_arena_objects();
        kiri = &listener(frame::obj::batas_kiri, kKiriAt);
        boss = &listener("boss");
        make_hero({10, 2.5f});
        door_obj = spawn("boss_door", kDoorAt);
        ASSERT_NE(door_obj, nullptr);
        door = door_obj->get_component<Sc_bossdoor>();
        if (with_boss) door->boss = boss->ref();
        frames(1);
    }
    // Puts the hero straight into the trigger and runs one frame. On return the entry has been
    // handled: the first segment hangs and the glide has made its first step, so times in the
    // tests count from this frame.
    void hero_walks_in() {
        hero->transform().set_position({kInTrigger.x, kInTrigger.y, 0});
        frames(1);
    }
    // Takes every child of the door, whatever its name, in child order, so the size checks also
    // require that the door has no other children. The list is built anew on each call and goes
    // stale once frames run.
    std::vector<GameObject*> segments() {
        std::vector<GameObject*> out;
        for (GameObject* c : door_obj->transform().children())
            out.push_back(c);
        return out;
    }
    int gate_sounds() { return plays("boss_door_parent", "gate_close"); }

    GameObject* kiri = nullptr;
    GameObject* boss = nullptr;
    GameObject* door_obj = nullptr;
    Sc_bossdoor* door = nullptr;
};

TEST_F(BossDoorTest, ThreeSegmentsOfATwoUnitTemplateCloseTheDoorDownwardsThreeTenthsOfASecondApart) {
    engine->store().set_int(frame::key::sound, 0);  // the closing sounds whatever the setting
    build();
    hero_walks_in();
    EXPECT_EQ(heard(hero), (std::vector<std::string>{"setAnimSpeed(false)", "setAnimCinematic(true)"}))
        << "frozen as he enters";
    ASSERT_EQ(segments().size(), 1u);
    EXPECT_EQ(gate_sounds(), 1);

    frames(16);  // 0.28 s after the entry
    EXPECT_EQ(segments().size(), 1u);
    frames(2);  // 0.31 s
    ASSERT_EQ(segments().size(), 2u);
    frames(17);  // 0.6 s
    EXPECT_EQ(segments().size(), 2u);
    frames(2);
    ASSERT_EQ(segments().size(), 3u);
    EXPECT_EQ(gate_sounds(), 3);

    // Each segment hangs one template height of 2 below the one before: 7, 7 - 2 = 5, 5 - 2 = 3.
    const float ys[] = {7, 5, 3};
    for (size_t i = 0; i < 3; ++i) {
        GameObject* s = segments()[i];
        EXPECT_EQ(s->name(), "boss_door_segment");
        EXPECT_NEAR(s->transform().position().x, kDoorAt.x, 1e-5f);
        EXPECT_NEAR(s->transform().position().y, ys[i], 1e-5f) << "segment " << i;
        EXPECT_EQ(s->get_component<SpriteRenderer>()->sorting_order(), -1);
    }
    // The third segment does not shut the door yet. One more wait of 0.3 s follows it, during
    // which the hero stays frozen and the boss has heard nothing.
    EXPECT_FALSE(door->isClose);
    EXPECT_TRUE(heard(boss).empty());

    frames(18);  // 0.9 s after the entry: shut
    EXPECT_TRUE(door->isClose);
    EXPECT_EQ(heard(hero), (std::vector<std::string>{"setAnimSpeed(false)", "setAnimCinematic(true)",
                                                     "setAnimSpeed(true)", "setAnimCinematic(false)"}));
    EXPECT_EQ(heard(boss), (std::vector<std::string>{"mulai_fight"}));
    EXPECT_EQ(heard(sound_manager), (std::vector<std::string>{"music_boss"}));
    EXPECT_EQ(segments().size(), 3u);
}

TEST_F(BossDoorTest, TheLeftBoundGlidesToTheDoorAndOnlyTheResetEndsIt) {
    build();
    hero_walks_in();
    // One frame of the glide: a twentieth of the way (3 x 1/60).
    Vec3 k = kiri->transform().position();
    // From (0, 6) towards (16.5, 7): x gains 16.5 / 20 = 0.825 and y gains 1 / 20 = 0.05.
    EXPECT_NEAR(k.x, 0.825f, 1e-4f);
    EXPECT_NEAR(k.y, 6.05f, 1e-4f);
    // Each frame leaves 0.95 of the remaining way, so after 181 frames about 0.0015 of the 16.5 is
    // left. The glide only nears its goal, hence the tolerance of 0.01.
    seconds(3);
    k = kiri->transform().position();
    EXPECT_NEAR(k.x, kDoorAt.x, 0.01f);
    EXPECT_TRUE(door->updateBatasKiri) << "it keeps gliding once there";

    // The frame run after the reset matters: the exact comparisons with the start would fail if
    // even one more glide step followed.
    send(door_obj, msg::reset_door);
    frames(1);
    k = kiri->transform().position();
    EXPECT_EQ(k.x, kKiriAt.x);
    EXPECT_EQ(k.y, kKiriAt.y);
    EXPECT_FALSE(door->isClose);
    EXPECT_FALSE(door->updateBatasKiri);
    EXPECT_TRUE(segments().empty());
    EXPECT_TRUE(named("boss_door_segment").empty());

    // Open again: the next entry closes it again and starts the fight again.
    hero->transform().set_position({10, 2.5f, 0});
    // Two frames outside end the contact, so that the next walk-in counts as a new entry.
    frames(2);
    hero_walks_in();
    seconds(1);
    EXPECT_TRUE(door->isClose);
    EXPECT_EQ(segments().size(), 3u);
    EXPECT_EQ(heard_count(boss, "mulai_fight"), 2);
}

TEST_F(BossDoorTest, ADoorWithoutABossShutsAndFreesTheHeroButStartsNothing) {
    build(false);
    hero_walks_in();
    seconds(1);
    EXPECT_TRUE(door->isClose);
    EXPECT_EQ(heard(hero).back(), "setAnimCinematic(false)");
    EXPECT_TRUE(heard(sound_manager).empty()) << "no boss music";
    EXPECT_TRUE(heard(boss).empty());
}

TEST_F(BossDoorTest, WithoutTheGlideSwitchTheLeftBoundStays) {
    build();
    // Cleared after the door's first frame, so the switch has to be read at the entry or later to
    // have this effect.
    door->statUpdateBatasKiri = false;
    hero_walks_in();
    seconds(1);
    EXPECT_EQ(kiri->transform().position().x, kKiriAt.x);
    EXPECT_TRUE(door->isClose);
}

TEST_F(BossDoorTest, OnlyTheHeroClosesItAndAShutDoorIgnoresHim) {
    build();
    GameObject& crate = scene().create_object("crate");
    crate.transform().set_position({kInTrigger.x, kInTrigger.y, 0});
    // Without gravity the crate hangs in the trigger for the whole second instead of dropping out
    // of it.
    crate.add_component<RigidBody>()->set_gravity_scale(0);
    crate.add_component<BoxCollider>()->set_size({0.5f, 0.5f});
    scene().start_running(crate);
    frames(60);
    EXPECT_TRUE(segments().empty());

    hero_walks_in();
    seconds(1);
    hero->transform().set_position({10, 2.5f, 0});
    frames(2);
    hero_walks_in();
    seconds(1);
    EXPECT_EQ(segments().size(), 3u);
    EXPECT_EQ(heard_count(boss, "mulai_fight"), 1);
}

TEST_F(BossDoorTest, AResetWhileItClosesStopsTheClosingAndFreesTheHero) {
    build();
    hero_walks_in();
    frames(20);  // two segments
    send(door_obj, msg::reset_door);
    // The reset comes about 0.35 s after the entry. This wait runs past 0.6 s and 0.9 s, when the
    // third segment and the start of the fight would have come.
    seconds(1.5f);
    EXPECT_TRUE(segments().empty()) << "no segment added to the open door";
    EXPECT_FALSE(door->isClose);
    EXPECT_TRUE(heard(boss).empty()) << "no fight";
    EXPECT_EQ(heard(hero).back(), "setAnimCinematic(false)");
    // Exactly one release: the reset frees the hero and nothing left of the closing frees him
    // again.
    EXPECT_EQ(heard_count(hero, "setAnimSpeed(true)"), 1);
}

TEST_F(BossDoorTest, TheFightTriggerStartsTheBossEachTimeTheHeroEnters) {
    make_arena_objects();
    boss = &listener("boss");
    make_hero({0, 0.5f});
    GameObject* trigger = spawn("boss_mulai_trigger", {5, 1.5f, 0});
    ASSERT_NE(trigger, nullptr);
    trigger->get_component<Sc_boss_mulai_trigger>()->objBoss = boss->ref();
    frames(1);
    // Unlike the shut door, the trigger keeps no memory of an earlier entry: the count of starts
    // must equal the number of entries so far.
    for (int entry = 1; entry <= 2; ++entry) {
        hero->transform().set_position({5, 0.5f, 0});
        frames(2);
        hero->transform().set_position({0, 0.5f, 0});
        frames(2);
        EXPECT_EQ(heard_count(boss, "mulai_fight"), entry);
    }
    EXPECT_TRUE(heard(sound_manager).empty()) << "no boss music from a trigger";
}

}  // namespace
}  // namespace starhop::bosses::test
