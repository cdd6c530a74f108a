// The star gun: the hero's fire step, the HUD's magazine and reload bar, and the star bullet, all
// from the game's templates (hero, cvs_ui, star_bullet), on a floor, with a recording sound manager.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "enemies/Sc_enemy_funggi.h"
#include "frame/keys.h"
#include "hero/Sc_bar_fire.h"
#include "hero/Sc_hero.h"
#include "hero/Sc_star_bullet.h"
#include "level/fire_fixture.h"
#include "platform/input.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/ui.h"

namespace starhop::hero {
namespace {

using platform::GameObject;
using platform::Vec2;
using platform::Vec3;

// Length of one frame at 60 frames a second. A speed in units a second times this is the distance
// covered in a frame.
constexpr float kFrame = 1.0f / 60.0f;

// Drives the gun from both ends: shots go in as messages to the hero or as keys, and results are
// read back from the HUD's children, the scene's objects and the sounds the listener heard. SetUp
// builds a scene with the hero facing right. A test that needs another setup calls start(1) and
// then build(), which points hero, hud and sound_manager at the new objects; pointers taken before
// that must not be used again.
class ShootingTest : public test::FireScene {
  protected:
    void SetUp() override {
        FireScene::SetUp();
        build();
    }
    // A floor, the hero on it (facing left when asked), the HUD and a recording sound manager.
    void build(bool face_left = false) {
        box("floor", {0, -0.5f}, {200, 1});
        sound_manager = &listener(frame::obj::sound_manager);
        hero = spawn("hero", {0, 0.5f, 0});
        // An ASSERT leaves only the function it stands in, which must return void. That is why
        // build() returns nothing and hands its objects over through members.
        ASSERT_NE(hero, nullptr);
        if (face_left) hero->transform().set_euler_angles({0, 180, 0});
        hud = spawn("cvs_ui");
        ASSERT_NE(hud, nullptr);
        // Tests read the slots straight after build(), so the hero and the HUD get their first
        // frames here.
        frames(2);
    }
    // Looked up from hud on each call rather than kept, so it stays right after a second build().
    Sc_bar_fire& bar() {
        return *hud->find_child("Panel")->find_child("barFire")->get_component<Sc_bar_fire>();
    }
    GameObject* bar_child(const std::string& name) {
        return hud->find_child("Panel")->find_child("barFire")->find_child(name);
    }
    bool shown(const std::string& name) { return bar_child(name)->active(); }
    std::string slot_look(int n) {
        return bar_child("optFire" + std::to_string(n))->get_component<platform::Image>()->sprite.name;
    }
    // What the five slots show: "L" loaded, "e" empty, "-" hidden.
    std::string slots() {
        std::string out;
        // The hidden check comes first, so the picture of a hidden slot is not read. A shown slot
        // with a picture other than the full one counts as empty: a magazine of three after one
        // shot reads "LLe--".
        for (int n = 1; n <= 5; ++n)
            out += !shown("optFire" + std::to_string(n)) ? '-'
                   : slot_look(n) == "ui/opt_fire_full"  ? 'L'
                                                         : 'e';
        return out;
    }
    bool reload_bar_shown() { return shown("bar_bingkai") && shown("barloading") && shown("txtReload"); }
    // Not the opposite of reload_bar_shown(): if just one or two of the three parts are visible,
    // both return false, so a half-shown bar fails either check.
    bool reload_bar_hidden() { return !shown("bar_bingkai") && !shown("barloading") && !shown("txtReload"); }

    // One press of the fire button, as the HUD's button sends it, held for a frame.
    void press_fire() {
        // Down and up each get their own frame, so one press costs two frames. The frame counts in
        // the reload tests include them.
        send_to_hero(frame::msg::btnFireJoystick_down);
        frames(1);
        send_to_hero(frame::msg::btnFireJoystick_up);
        frames(1);
    }
    void send_to_hero(platform::Name m) {
        // Goes to the hero's Sc_hero component alone and stops there, so a message arrives once.
        // Without that component nothing is sent, and the test fails later on its counts.
        for (auto& c : hero->components())
            if (auto* b = c->as_behaviour(); b && b->type_name() == "Sc_hero") {
                b->send(hero, m);
                return;
            }
    }
    std::string score() {
        return hud->find_child("txtScore_box")
            ->find_child("txtScore")
            ->get_component<platform::Text>()
            ->text();
    }
    // Counts add up over the scene and do not restart with a reload: three shots, a refill and one
    // more make 4.
    int shots() { return heard_count(sound_manager, "sfx_fire"); }
    int clicks() { return heard_count(sound_manager, "sfx_fire_empty"); }

    GameObject* hud = nullptr;
};

TEST_F(ShootingTest, ThreeShotsThenAFiveSecondReloadDuringWhichTheGunClicks) {
    EXPECT_EQ(engine->store().get_int(frame::key::jumlah_max_fire), 3) << "the first-run magazine";
    EXPECT_EQ(slots(), "LLL--");
    EXPECT_TRUE(reload_bar_hidden());

    press_fire();
    EXPECT_EQ(shots(), 1);
    EXPECT_EQ(count_named("star_bullet"), 1);
    EXPECT_EQ(slots(), "LLe--");
    press_fire();
    EXPECT_EQ(slots(), "Lee--");
    EXPECT_FALSE(bar().statReload);
    press_fire();
    EXPECT_EQ(shots(), 3);
    EXPECT_EQ(slots(), "eee--") << "slots 4 and 5 stay hidden";
    EXPECT_TRUE(bar().statReload) << "the third shot starts the reload";
    EXPECT_TRUE(reload_bar_shown());

    press_fire();
    EXPECT_EQ(shots(), 3);
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(count_named("star_bullet"), 3) << "no bullet for the click";

    // Five seconds from the third shot's frame; four frames have run since.
    auto* fill = bar_child("barloading")->get_component<platform::Image>();
    // With the four frames already run this makes 150, or 2.5 s of the 5, so the bar is half full.
    frames(150 - 4);
    EXPECT_NEAR(fill->fill_amount, 0.5f, 0.01f);
    // Now at 298 frames. The press below takes it to 300 and still has to click; the two frames
    // after it pass the 5 s mark.
    frames(148);
    EXPECT_TRUE(bar().statReload);
    press_fire();
    EXPECT_EQ(clicks(), 2) << "still reloading just before the 5 s";
    frames(2);
    EXPECT_FALSE(bar().statReload);
    EXPECT_EQ(bar().jmlMaxFire, 3);
    EXPECT_EQ(slots(), "LLL--");
    EXPECT_TRUE(reload_bar_hidden());
    press_fire();
    EXPECT_EQ(shots(), 4);
}

TEST_F(ShootingTest, HoldingTheButtonFiresOnce) {
    send_to_hero(frame::msg::btnFireJoystick_down);
    frames(40);
    send_to_hero(frame::msg::btnFireJoystick_up);
    frames(1);
    EXPECT_EQ(shots(), 1);
    // Despite its name, jmlMaxFire is what is left in the magazine: 3 when full, 2 after this one
    // shot.
    EXPECT_EQ(bar().jmlMaxFire, 2);
}

TEST_F(ShootingTest, TheFireKeysPressTheOnScreenButton) {
    // X, Left Ctrl, and the gamepad's X, which the window turns into the first key bound to "Fire1".
    struct Press {
        platform::Key key;
        platform::InputDevice from;
    };
    for (Press p : {Press{platform::Key::X, platform::InputDevice::Keyboard},
                    Press{platform::Key::LCtrl, platform::InputDevice::Keyboard},
                    Press{platform::Key::X, platform::InputDevice::Gamepad}}) {
        // Each key is released for a frame before the next one goes down, so that every entry is a
        // fresh press; X comes up twice, from two devices.
        engine->input().set_key(p.key, true, p.from);
        frames(1);
        engine->input().set_key(p.key, false, p.from);
        frames(1);
    }
    // Three presses match the magazine of three exactly, so a key that did nothing or fired twice
    // would show in the count or the slots.
    EXPECT_EQ(shots(), 3);
    EXPECT_EQ(slots(), "eee--");
}

TEST_F(ShootingTest, ForceReloadOnlyRefillsAMagazineThatIsNotFull) {
    bar().force_reload();
    frames(1);
    EXPECT_FALSE(bar().statReload) << "full";

    press_fire();
    EXPECT_EQ(slots(), "LLe--");
    bar().force_reload();
    // Checked without running a frame: force_reload() sets the flag within the call.
    EXPECT_TRUE(bar().statReload);
    EXPECT_TRUE(reload_bar_shown());
    press_fire();
    EXPECT_EQ(clicks(), 1) << "no shot while reloading, though two are left";
    frames(100);
    float fill = bar().reload_fill();
    bar().force_reload();
    // No frame runs between the two readings, so the fill must match exactly.
    EXPECT_EQ(bar().reload_fill(), fill) << "a second call does not restart it";
    // 2 frames for the press, 100 and 200 make 302 since the reload began, just past its 300. The
    // refill brings back all three, not just the missing one.
    frames(200);
    EXPECT_FALSE(bar().statReload);
    EXPECT_EQ(slots(), "LLL--");
}

TEST_F(ShootingTest, TheSavedMagazineSizeSetsTheSlots) {
    start(1);
    // Saved before build(), because the HUD takes its magazine size from the store when it starts.
    // Five is also the number of slots that slots() reads.
    engine->store().set_int(frame::key::jumlah_max_fire, 5);
    build();
    EXPECT_EQ(slots(), "LLLLL");
    for (int i = 0; i < 5; ++i)
        press_fire();
    EXPECT_EQ(shots(), 5);
    EXPECT_TRUE(bar().statReload);
}

TEST_F(ShootingTest, TheBulletFliesTheWayTheHeroFacesAndSpinsWithIt) {
    struct Case {
        bool face_left;
        float direction;
    };
    for (Case c : {Case{false, 1}, Case{true, -1}}) {
        SCOPED_TRACE(c.face_left ? "facing left" : "facing right");
        start(1);
        build(c.face_left);
        press_fire();
        GameObject* b = first_named("star_bullet");
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->get_component<Sc_star_bullet>()->arahBullet, c.direction);
        GameObject* star = b->find_child("bullet");
        // The bullet has already flown during press_fire(), so position and angle are measured as
        // differences from here.
        Vec3 at = b->transform().position();
        float turn = star->transform().local_euler_angles().z;
        frames(3);
        // 10 units a second for 3 frames of 1/60 s is 0.5 units, to the right or to the left.
        EXPECT_NEAR(b->transform().position().x - at.x, c.direction * 10 * 3 * kFrame, 1e-4f);
        EXPECT_EQ(b->transform().position().y, at.y);
        float turned = star->transform().local_euler_angles().z - turn;
        // Angles wrap at 360, so the plain difference can be a full turn off. From 40 to 340 reads
        // as 300 and becomes -60. This works because the real turn, 60, is well under 180.
        if (turned > 180) turned -= 360;
        if (turned < -180) turned += 360;
        EXPECT_NEAR(turned, -c.direction * 60, 1e-2f) << "20 degrees a frame, clockwise flying right";

        // The trail: echoes behind it, each gone after half a second.
        frames(60);
        int echoes = 0;
        for (GameObject* o : scene().all_objects()) {
            if (o->name() != "echo_star") continue;
            ++echoes;
            // Multiplying by the direction makes "behind" zero or negative both ways: flying left,
            // an echo behind has the larger x, and the sign flips it.
            EXPECT_LE(c.direction * (o->transform().position().x - b->transform().position().x), 0.0f);
        }
        // A life of half a second is 30 frames, so about ten echoes alive means one every three
        // frames. One either way is allowed.
        EXPECT_GE(echoes, 9);
        EXPECT_LE(echoes, 11);
        // Brings the total since the shot to 303 frames, just over 5 s. b points at a removed
        // object from here on and must not be used.
        frames(300 - 62);
        EXPECT_EQ(count_named("star_bullet"), 0) << "removed 5 s after the shot";
    }
}

TEST_F(ShootingTest, WhatEachThingItMeetsDoesToTheBullet) {
    struct Case {
        const char* name;
        const char* tag;
        bool shoots;  // the thing hears mati_mental, 100 points
        bool stops;   // the bullet bursts
        bool breaks;  // the thing is destroyed
    };
    // The three batu_hancur rows show that breaking takes both the name and a tag that stops
    // bullets: untagged, it is flown through. The wall and the boss have such tags but another
    // name, so they only stop the bullet.
    const Case cases[] = {
        {"crab", frame::tag::musuh, true, true, false},
        {"fish", frame::tag::musuh_air, true, true, false},
        {"cannon", frame::tag::musuh_kuat, false, false, false},
        {"wall", frame::tag::ground, false, true, false},
        {"batu_hancur", frame::tag::ground, false, true, true},
        {"boss", frame::tag::musuh_boss, false, true, false},
        {"batu_hancur", frame::tag::musuh_boss, false, true, true},
        {"batu_hancur", "Untagged", false, false, false},
        {"platform", frame::tag::movingplatform, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " tagged " << c.tag);
        start(1);
        build();
        // Held as a reference that can turn null, since in the breaking cases the object is gone
        // by the time it is looked at.
        platform::ObjRef thing = body(c.name, {3, 0.5f}, {0.8f, 0.8f}, c.tag, "musuh").ref();
        press_fire();
        // 30 frames at 10 units a second is 5 units, enough to pass the thing at x 3, and far
        // short of the bullet's 5 s life. A bullet missing now was stopped, not timed out.
        frames(30);
        if (GameObject* t = thing.get()) {
            // Compares the whole list, so a second mati_mental or any other message fails too.
            EXPECT_EQ(heard(t),
                      c.shoots ? std::vector<std::string>{"mati_mental"} : std::vector<std::string>{})
                << "never kena_injak";
        }
        EXPECT_EQ(count_named("star_bullet"), c.stops ? 0 : 1);
        EXPECT_EQ(count_named(c.name), c.breaks ? 0 : 1);
        EXPECT_EQ(count_named("fx_star_explode"), c.stops ? 1 : 0);
        EXPECT_EQ(count_named("fx_brick_explode"), c.breaks ? 1 : 0);
        EXPECT_EQ(heard_count(sound_manager, "sfx_musuhKenaInjak"), c.shoots ? 1 : 0);
        EXPECT_EQ(score(), c.shoots ? "000000100" : "000000000");
        GameObject* label = first_named("uipoint_musuh");
        EXPECT_EQ(label != nullptr, c.shoots);
        if (label) {
            EXPECT_EQ(label->find_child("txtPointEnemy")->get_component<platform::Text>()->text(), "100");
        }
    }
}

TEST_F(ShootingTest, OneBulletShootsOneEnemy) {
    GameObject& first = enemy("crab_1", {3, 0.5f});
    GameObject& second = enemy("crab_2", {3.1f, 0.5f});
    press_fire();
    frames(30);
    // The centres are only 0.1 apart, so the test does not care which crab is hit, only that the
    // two together heard one message.
    EXPECT_EQ(heard(&first).size() + heard(&second).size(), 1u);
    EXPECT_EQ(score(), "000000100");
}

TEST_F(ShootingTest, AShotMushroomIsFlung) {
    GameObject* m = spawn("enemy_funggi", {4, 0.5f, 0});
    frames(10);
    press_fire();
    // It meets the mushroom walking its way about 0.3 s later.
    float highest = m->transform().position().y;
    for (int i = 0; i < 40; ++i) {
        frames(1);
        // The peak lies somewhere inside these 40 frames, so the height is sampled after each one
        // instead of once at the end.
        highest = std::max(highest, m->transform().position().y);
    }
    EXPECT_TRUE(m->get_component<enemies::Sc_enemy_funggi>()->matiMental);
    EXPECT_FLOAT_EQ(m->get_component<platform::SpriteRenderer>()->material_color().a, 0.8f);
    EXPECT_GT(highest, 1.5f) << "flung up";
    frames(60);
    EXPECT_LT(m->transform().position().y, 0.0f) << "and down through the floor";
    EXPECT_EQ(score(), "000000100");
}

}  // namespace
}  // namespace starhop::hero
