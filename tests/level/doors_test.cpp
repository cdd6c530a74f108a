// Doors: the push that opens one, the entering sequence frame by frame, the inactive pair, the
// one-way pair that vanishes in smoke and the boss door that stops the music on arrival.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/Sc_pintu_cave.h"
#include "level/traps_fixture.h"
#include "platform/input.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/ui.h"

namespace starhop::test {
namespace {

using level::Sc_pintu_cave;
using platform::GameObject;

class DoorsTest : public TrapsScene {
  protected:
    // Door A at the origin and door B at (20, 4), pointing at each other; the hero in A's area; the
    // HUD's on-screen joystick and the main camera.
    void build(bool one_way = false, bool boss = false) {
        GameObject& ui = scene().create_object(frame::obj::cvs_ui);
        GameObject& stick = scene().create_object("joystick", &ui);
        joystick = stick.add_component<platform::Joystick>();
        scene().start_running(ui);
        GameObject& cam = scene().create_object("Main Camera");
        cam.add_component<platform::Camera>();
        scene().start_running(cam);
        camera = &cam;
        a = &spawn("pintu_cave", {0, 0.5f});
        b = &spawn("pintu_cave", {20, 4.5f});
        door(*a).pintuTujuan = b->ref();
        door(*b).pintuTujuan = a->ref();
        door(*a).destroyAfterIn = one_way;
        door(*a).pintuBoss = boss;
        make_hero({0.4f, 0.5f});
        frames(2);
        ASSERT_TRUE(door(*a).statDekatPintu);
    }
    static Sc_pintu_cave& door(GameObject& d) { return of<Sc_pintu_cave>(d); }
    static std::string sprite(GameObject& d) {
        return d.get_component<platform::SpriteRenderer>()->sprite().name;
    }
    bool masuk() { return hero->get_component<platform::Animator>()->get_bool(frame::anim::isMasuk); }
    void push(float up) { joystick->set_drag({0, up}); }
    void release() { joystick->end_drag(); }

    // Frames until door A's sequence starts (its countdown set), at most `limit`; -1 if it never does.
    int frames_until_entered(int limit = 60) {
        for (int f = 1; f <= limit; ++f) {
            frames(1);
            if (door(*a).delayMasuk > 0) return f;
        }
        return -1;
    }

    platform::Joystick* joystick = nullptr;
    GameObject* camera = nullptr;
    GameObject* a = nullptr;
    GameObject* b = nullptr;
};

TEST_F(DoorsTest, OnlyAPushOfMoreThanSevenTenthsOpensIt) {
    struct Case {
        const char* how;
        float stick;        // the on-screen joystick dragged (0: not used)
        platform::Key key;  // held, unless Escape
        bool android;
        bool opens;
        float pad = 0;  // a gamepad's stick (0: not used)
    };
    const Case cases[] = {
        {"stick 0.7", 0.7f, platform::Key::Escape, true, false},
        {"stick 0.71", 0.71f, platform::Key::Escape, true, true},
        {"stick full", 1, platform::Key::Escape, true, true},
        {"stick down", -1, platform::Key::Escape, true, false},
        {"up arrow", 0, platform::Key::Up, true, true},
        {"W", 0, platform::Key::W, true, true},
        {"gamepad stick", 0, platform::Key::Escape, true, true, 1},
        {"gamepad stick 0.7", 0, platform::Key::Escape, true, false, 0.7f},
        {"up arrow, desktop", 0, platform::Key::Up, false, true},
        {"stick, desktop", 1, platform::Key::Escape, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        SetUp();
        engine->app().set_platform(c.android ? platform::Platform::Android : platform::Platform::Desktop);
        build();
        if (c.stick != 0) push(c.stick);
        if (c.key != platform::Key::Escape) engine->input().set_key(c.key, true);
        if (c.pad != 0) engine->input().set_gamepad_stick({0, c.pad});
        const int f = frames_until_entered();
        EXPECT_EQ(f >= 0, c.opens) << f;
        EXPECT_EQ(heard_count(sound_manager, "sfx_masukPintu"), c.opens ? 1 : 0);
    }
}

TEST_F(DoorsTest, TheEnteringSequenceFrameByFrame) {
    build();
    ASSERT_EQ(sprite(*a), "items/door_cave_closed");
    push(1);
    frames(1);  // frame 0 of the sequence
    release();
    std::vector<std::string> expected_hero = {"hero_kebal_aktif", "setAnimCinematic(true)"};
    EXPECT_EQ(heard(hero), expected_hero);
    EXPECT_EQ(heard_count(sound_manager, "sfx_masukPintu"), 1);
    EXPECT_EQ(pos(*hero).x, 0) << "in front of the door";
    EXPECT_EQ(pos(*hero).y, 0.5f);
    EXPECT_TRUE(masuk());
    EXPECT_EQ(sprite(*a), "items/door_cave_open");
    EXPECT_EQ(door(*a).delayMasuk, 149);
    EXPECT_FALSE(door(*a).statPintuActive);
    EXPECT_FALSE(door(*b).statPintuActive);

    struct Row {
        int frame;  // after the push
        int screens;
        bool masuk;
        float hero_x;
        std::vector<std::string> hero_heard;  // what the hero got in that frame
    };
    const std::vector<Row> rows = {
        {48, 0, true, 0, {}},
        {49, 1, true, 0, {"setAnimCinematic(true)", "forceStopDust"}},
        {148, 1, true, 0, {}},
        {149, 1, false, 20, {"forceStopDust", "hero_kebal_nonaktif", "setAnimCinematic(false)"}},
        {173, 1, false, 20, {}},
        {174, 0, false, 20, {"setAnimCinematic(false)"}},  // 0.5 s after arrival
    };
    int at = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.frame);
        frames(r.frame - at - 1);
        size_t before = heard(hero).size();
        frames(1);
        at = r.frame;
        std::vector<std::string> got(heard(hero).begin() + static_cast<long>(before), heard(hero).end());
        EXPECT_EQ(got, r.hero_heard);
        EXPECT_EQ(count_named("cvs_transisi_pintu"), r.screens);
        EXPECT_EQ(masuk(), r.masuk);
        EXPECT_EQ(pos(*hero).x, r.hero_x);
    }
    EXPECT_EQ(pos(*hero).y, 4.5f) << "at door B";
    EXPECT_EQ(sprite(*a), "items/door_cave_closed");
    EXPECT_TRUE(door(*a).statPintuActive);
    EXPECT_TRUE(door(*b).statPintuActive);
    EXPECT_EQ(heard_count(sound_manager, "stop_music"), 0);
    EXPECT_EQ(count_named("pintu_cave"), 2);
}

TEST_F(DoorsTest, TheCameraJumpsToTheHeroOnArrival) {
    build();
    push(1);
    frames(149);
    EXPECT_NE(pos(*camera).x, 20);
    frames(1);
    EXPECT_EQ(pos(*camera), Vec3(20, 4.5f, 0));
}

TEST_F(DoorsTest, PushingWhileThePairIsInactiveDoesNothing) {
    build();
    push(1);
    frames(1);
    // Held up through the whole trip and the half second after it, at door B.
    frames(149);
    ASSERT_EQ(pos(*hero).x, 20);
    frames(24);
    EXPECT_EQ(heard_count(sound_manager, "sfx_masukPintu"), 1);
    EXPECT_LE(door(*b).delayMasuk, 0) << "B never started";
    EXPECT_EQ(sprite(*b), "items/door_cave_closed");
    // Once the pair is active again the same push takes the hero back.
    frames(2);
    EXPECT_EQ(heard_count(sound_manager, "sfx_masukPintu"), 2);
    EXPECT_GT(door(*b).delayMasuk, 0);
    release();
    frames(150);
    EXPECT_EQ(pos(*hero).x, 0) << "back at A";
}

TEST_F(DoorsTest, AOneWayPairVanishesInSmokeAfterTheTrip) {
    build(true);
    push(1);
    frames(1);
    release();
    frames(173);
    EXPECT_EQ(count_named("pintu_cave"), 2);
    frames(1);
    EXPECT_EQ(count_named("pintu_cave"), 0);
    EXPECT_EQ(count_named("fx_smoke"), 2);
    EXPECT_EQ(heard_count(sound_manager, "sfx_smokeBomb"), 2);
    EXPECT_EQ(count_named("cvs_transisi_pintu"), 0);
    frames(51);
    EXPECT_EQ(count_named("fx_smoke"), 0) << "gone after a second";
}

TEST_F(DoorsTest, ABossDoorStopsTheMusicOnArrivalNotOnEntering) {
    build(false, true);
    push(1);
    frames(1);
    release();
    frames(148);
    EXPECT_EQ(heard_count(sound_manager, "stop_music"), 0);
    frames(1);
    EXPECT_EQ(heard_count(sound_manager, "stop_music"), 1);
    frames(100);
    EXPECT_EQ(heard_count(sound_manager, "stop_music"), 1);
}

// Once the hero has walked in, nothing that takes it out of the door's area (a push, a platform)
// can leave it held still and unhurtable: the trip runs to its end.
TEST_F(DoorsTest, TheTripEndsEvenIfTheHeroIsMovedOutOfTheArea) {
    build();
    push(1);
    frames(1);
    release();
    put(*hero, {5, 0.5f});
    frames(10);
    ASSERT_FALSE(door(*a).statDekatPintu);
    frames(139);
    EXPECT_EQ(pos(*hero), Vec3(20, 4.5f, 0));
    EXPECT_EQ(heard_count(hero, "hero_kebal_nonaktif"), 1);
    EXPECT_EQ(heard_count(hero, "setAnimCinematic(false)"), 1);
}

}  // namespace
}  // namespace starhop::test
