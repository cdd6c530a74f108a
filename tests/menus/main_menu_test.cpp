/*
 * Runs the main menu in a small hand-built scene and checks its sound switch, its buttons, the
 * rating popup and the entrance animation. Button presses are sent to the menu as messages, so no
 * pointer or layout is involved. Their effects are read back from the store, the audio log, the
 * opened addresses and the scene asked for. Stored settings have to be written before start(),
 * because the menu reads them on its first frame.
 */
#include <gtest/gtest.h>

#include "frame/keys.h"
#include "menus/Sc_mainmenu.h"
#include "menus/menu_fixture.h"
#include "platform/audio/audio_source.h"

namespace starhop::menus {
namespace {

using namespace starhop::platform;
namespace key = starhop::frame::key;
namespace obj = starhop::frame::obj;
namespace msg = starhop::frame::msg;

class MainMenuTest : public test::MenuTest {
  protected:
    // The menu canvas with its title, buttons and loading text, the rating popup and the ad carrier.
    // It starts with the next frame.
    void build() {
        GameObject& root = scene().create_object("cvs_menu");
        root.add_component<Canvas>();
        root.add_component<AudioSource>();
        root.add_component<AudioSource>();
        menu =
            static_cast<Sc_mainmenu*>(root.attach_component(ClassRegistry::instance().create("Sc_mainmenu")));
        // The two sources on the root are told apart by index: 0 carries the music and 1 the
        // button sounds.
        menu->soSuara = CompRef<AudioSource>(root.ref(), 0);
        menu->soSfx = CompRef<AudioSource>(root.ref(), 1);
        menu->soClip = {"music_menu"};
        menu->soButton = {"button"};
        // The order matters: the first picture is for sound off, the second for sound on.
        menu->btnSound = {{"sound_off"}, {"sound_on"}};
        // These are the resting places. The entrance animation has to bring the parts back to
        // them, so its test expects the same numbers.
        struct Part {
            const char* name;
            Vec2 at;
        } parts[] = {{obj::imgJudul, {0, 200}},
                     {obj::btnPlay, {0, 0}},
                     {obj::btnCredits, {0, -120}},
                     {obj::btnSound, {-560, -300}},
                     {obj::btnStar, {560, -300}}};
        for (const auto& p : parts) {
            GameObject& o = scene().create_object(p.name, &root);
            o.add_component<UiRect>()->anchored_position = p.at;
            o.add_component<Image>();
        }
        scene().create_object(obj::txtLoding, &root).add_component<Text>();
        GameObject& popup = scene().create_object(obj::Canvas_popup);
        popup.add_component<Canvas>();
        scene().create_object(obj::popup_box, &popup).add_component<UiRect>();
        // Both trees are started together once they are complete, so the menu can find its parts
        // and the popup when it first runs.
        scene().start_running(std::vector<GameObject*>{&root, &popup});
        ads = make(obj::object_ads, {"Sc_menus_test_ads"}).get_component<test::Sc_menus_test_ads>();
    }
    void start() {
        build();
        frames(1);
    }

    GameObject& part(const char* name) { return *menu->object().find_child(name); }
    Vec2 at(const char* name) { return part(name).get_component<UiRect>()->anchored_position; }
    std::string sound_look() { return part(obj::btnSound).get_component<Image>()->sprite.name; }
    bool music_on() { return menu->soSuara->is_playing(); }
    bool popup_open() { return scene().find(obj::Canvas_popup)->get_component<Canvas>()->enabled(); }
    // The message is handled before send returns, so tests can check the result without running a
    // frame.
    void press(const Name& button) { engine->send(menu->self(), button, {}); }

    Sc_mainmenu* menu = nullptr;
    test::Sc_menus_test_ads* ads = nullptr;
};

TEST_F(MainMenuTest, FirstStartTurnsTheSoundOn) {
    start();
    EXPECT_EQ(engine->store().get_int(key::sound), 1);
    EXPECT_TRUE(music_on());
    EXPECT_TRUE(played("music_menu"));
    EXPECT_EQ(sound_look(), "sound_on");
    EXPECT_FALSE(popup_open());
    EXPECT_FALSE(part(obj::txtLoding).get_component<Text>()->enabled());
}

TEST_F(MainMenuTest, SoundSwitch) {
    // A stored 1 turns to 0, and any other value turns to 1. The 7 stands for such a value: it
    // starts silent, becomes 1 on the first press and 0 on the second.
    struct Case {
        int stored;  // -1: missing
        int after_one, after_two;
    } cases[] = {{-1, 0, 1}, {1, 0, 1}, {0, 1, 0}, {7, 1, 0}};
    for (const auto& c : cases) {
        // Each case needs its own engine, or the sound key written by the case before would still
        // be stored.
        SetUp();
        if (c.stored >= 0) engine->store().set_int(key::sound, c.stored);
        start();
        SCOPED_TRACE("stored " + std::to_string(c.stored));
        const bool was_on = music_on();
        const std::string was_look = sound_look();
        EXPECT_EQ(was_on, c.stored == 1 || c.stored == -1);
        press(msg::btnSound_clicked);
        EXPECT_EQ(engine->store().get_int(key::sound), c.after_one);
        EXPECT_EQ(music_on(), c.after_one == 1);
        EXPECT_EQ(sound_look(), c.after_one == 1 ? "sound_on" : "sound_off");
        press(msg::btnSound_clicked);
        EXPECT_EQ(engine->store().get_int(key::sound), c.after_two);
        EXPECT_EQ(music_on(), c.after_two == 1);
        EXPECT_EQ(sound_look(), c.after_two == 1 ? "sound_on" : "sound_off");
        // For 7 two presses end at 0, not at the stored value, so that row is left out of the
        // round trip.
        if (c.stored != 7) {
            EXPECT_EQ(music_on(), was_on) << "two presses give back the state before";
            EXPECT_EQ(sound_look(), was_look);
        }
    }
}

TEST_F(MainMenuTest, PlayGoesToTheWorldSelect) {
    start();
    press(msg::btnPlay_clicked);
    EXPECT_TRUE(played("button"));
    // The banner has to be gone before the next scene, and exactly one message must ask for it.
    EXPECT_EQ(ads->banners_destroyed, 1);
    EXPECT_EQ(requested_scene(), "menu_selectworld");
}

TEST_F(MainMenuTest, ButtonSoundFollowsTheSetting) {
    engine->store().set_int(key::sound, 0);
    start();
    press(msg::btnCredits_clicked);
    press(msg::btnRate_clicked);
    press(msg::btnRateNo_clicked);
    EXPECT_TRUE(clips_played().empty());
    // This press writes 1, so the credits button below is heard, although the menu itself started
    // with the sound off.
    press(msg::btnSound_clicked);
    press(msg::btnCredits_clicked);
    EXPECT_TRUE(played("button"));
    EXPECT_EQ(requested_scene(), "") << "credits only plays the sound";
}

TEST_F(MainMenuTest, RatePopupOpensTheStorePage) {
    start();
    press(msg::btnRate_clicked);
    EXPECT_TRUE(popup_open());
    // No frame has run since the press, so the box must be put at its starting height at once.
    // Otherwise it would flash in its final place.
    EXPECT_EQ(scene().find(obj::popup_box)->get_component<UiRect>()->anchored_position.y, 1000)
        << "the box slides in from above";
    // Half a second is enough for the box to come down from 1000 to 0.
    frames(30);
    EXPECT_NEAR(scene().find(obj::popup_box)->get_component<UiRect>()->anchored_position.y, 0, 1e-3);
    press(msg::btnRateYes_clicked);
    EXPECT_EQ(engine->app().opened_urls(),
              std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.starhop.game"});
    EXPECT_TRUE(popup_open()) << "yes leaves the popup open";
    EXPECT_FALSE(engine->store().has_key(key::sudah_rate))
        << "the main menu's prompt does not count as rated";
    press(msg::btnRateNo_clicked);
    EXPECT_FALSE(popup_open());
}

TEST_F(MainMenuTest, EntranceAnimation) {
    start();
    // From-values show at once, during the delays too (the title has had one frame of its drop).
    EXPECT_GT(at(obj::imgJudul).y, 990);
    // Only x and y start at 0; z stays 1 throughout.
    EXPECT_EQ(part(obj::btnPlay).transform().local_scale(), Vec3(0, 0, 1));
    EXPECT_EQ(part(obj::btnCredits).transform().local_scale(), Vec3(0, 0, 1));
    // The two corner buttons come in from opposite sides: this one from -1000 to -560, the star
    // from 3000 to 560.
    EXPECT_EQ(at(obj::btnSound).x, -1000);
    EXPECT_EQ(at(obj::btnStar).x, 3000);
    // The text is already hidden after the start, so it is switched on by hand here. Without that,
    // the check after the landing would pass even if the landing did nothing.
    part(obj::txtLoding).get_component<Text>()->set_enabled(true);
    frames(90);  // 1.5 s: the title has landed
    EXPECT_NEAR(at(obj::imgJudul).y, 200, 1e-3);
    EXPECT_FALSE(part(obj::txtLoding).get_component<Text>()->enabled())
        << "the landing hides the loading text";
    frames(90);  // 3 s: everything in place
    EXPECT_NEAR(part(obj::btnPlay).transform().local_scale().x, 1, 1e-4);
    EXPECT_NEAR(part(obj::btnCredits).transform().local_scale().y, 1, 1e-4);
    EXPECT_NEAR(at(obj::btnSound).x, -560, 1e-3);
    EXPECT_NEAR(at(obj::btnStar).x, 560, 1e-3);
    EXPECT_NEAR(at(obj::btnSound).y, -300, 1e-3) << "only x slides";
}

}  // namespace
}  // namespace starhop::menus
