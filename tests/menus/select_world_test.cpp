/*
 * Runs the world select screen in a hand-built scene and checks how it draws, sells and enters the
 * five worlds. Two stored values decide a world's state: the open mark says it was reached, the
 * items mark says it was paid for. A tap on a reached but unpaid world tries to buy it, a tap on a
 * paid one enters it, and an unreached one is refused with a popup. The screen reads the store on
 * its first frame, so keys and totals must be written before that frame runs.
 */
#include <gtest/gtest.h>

#include "frame/keys.h"
#include "menus/Sc_selectworld.h"
#include "menus/menu_fixture.h"
#include "platform/audio/audio_source.h"
#include "platform/input.h"

namespace starhop::menus {
namespace {

using namespace starhop::platform;
namespace key = starhop::frame::key;
namespace obj = starhop::frame::obj;

// The world select screen as the scene builds it: the select root with its five options and the
// popup beside it, the totals' texts and the ad carrier.
class SelectWorldTest : public test::MenuTest {
  protected:
    // Builds the screen; it starts running (its first frame comes with the next frame) after the
    // test has set up the store.
    void build() {
        GameObject& canvas = scene().create_object("cvs_selectworld_canvas");
        canvas.add_component<Canvas>();
        GameObject& root = scene().create_object("cvs_selectworld", &canvas);
        root.add_component<AudioSource>();
        root.add_component<AudioSource>();
        sw = static_cast<Sc_selectworld*>(
            root.attach_component(ClassRegistry::instance().create("Sc_selectworld")));
        // The open mark picks the picture: the first is for a world not reached yet, the second
        // for one reached but not paid for.
        sw->imgLocked = {{"locked_unreached"}, {"locked_reached"}};
        // This list counts from 0, so world n has its picture at n - 1.
        sw->imgWorld = {{"world1"}, {"world2"}, {"world3"}, {"world4"}, {"world5"}};
        sw->soSuara = CompRef<AudioSource>(root.ref(), 0);
        sw->soSfx = CompRef<AudioSource>(root.ref(), 1);
        sw->soClip = {"music_menu"};
        sw->soButton = {"btn"};
        sw->soBtnBlock = {"btn_block"};
        sw->soBtnOpenLock = {"btn_open"};
        // The price texts hang below their images, not directly below the option. That is why the
        // tests look them up by paths such as "gemNeed/lblGemNeed".
        for (int n = 1; n <= 5; ++n) {
            GameObject& opt = scene().create_object(obj::opt_world + std::to_string(n), &root);
            opt.add_component<RawImage>();
            scene().create_object(obj::labelWorld, &opt).add_component<Text>();
            GameObject& coins = scene().create_object(obj::starCoinsNeed, &opt);
            coins.add_component<Image>();
            scene().create_object(obj::lblStarCoinsNeed, &coins).add_component<Text>();
            GameObject& gems = scene().create_object(obj::gemNeed, &opt);
            gems.add_component<Image>();
            scene().create_object(obj::lblGemNeed, &gems).add_component<Text>();
        }
        // The popup is a sibling of the select root, so it is found through the scene and not
        // through option() or the component's own object.
        GameObject& info = scene().create_object(obj::bgInfo, &canvas);
        info.add_component<RawImage>();
        scene().create_object(obj::txtInfo, &info).add_component<Text>();
        for (const char* t : {obj::txtScore, obj::txtLife, obj::txtCoins, obj::txtStarCoins, obj::txtGem})
            scene().create_object(t, &canvas).add_component<Text>();
        // Started last and from the top, so the screen finds its options, popup and texts in
        // place.
        scene().start_running(canvas);
        ads = make(obj::object_ads, {"Sc_menus_test_ads"}).get_component<test::Sc_menus_test_ads>();
    }

    void start() {
        build();
        frames(1);
    }

    GameObject& option(int n) { return *sw->object().find_child(obj::opt_world + std::to_string(n)); }
    std::string picture(int n) { return option(n).get_component<RawImage>()->texture.name; }
    bool label_shown(int n) {
        return option(n).find_child(obj::labelWorld)->get_component<Text>()->enabled();
    }
    // Both price images and both price texts, which always go together.
    bool prices_shown(int n) {
        // Four flags are compared so that a half-hidden price fails the test by itself. After that
        // one of them can answer for the rest.
        GameObject& o = option(n);
        bool a = o.find_child("starCoinsNeed")->get_component<Image>()->enabled();
        bool b = o.find_child("starCoinsNeed/lblStarCoinsNeed")->get_component<Text>()->enabled();
        bool c = o.find_child("gemNeed")->get_component<Image>()->enabled();
        bool d = o.find_child("gemNeed/lblGemNeed")->get_component<Text>()->enabled();
        EXPECT_TRUE(a == b && b == c && c == d) << "world " << n;
        return a;
    }
    std::string price_text(int n, const char* path) {
        return option(n).find_child(path)->get_component<Text>()->text();
    }
    bool popup_shown() {
        GameObject* info = scene().find(obj::bgInfo);
        // The picture and its text are switched separately, so the popup counts as shown when both
        // are on.
        return info->get_component<RawImage>()->enabled() &&
               info->find_child(obj::txtInfo)->get_component<Text>()->enabled();
    }
    // The tap goes in as the message the button would send, and it has been handled when this
    // returns.
    void tap(int world) { engine->send(sw->self(), "btn_world" + std::to_string(world), {}); }
    // The stored state of world n before the screen starts.
    void keys(int world, int open, int items) {
        // The open mark means reached and the items mark means paid. They are independent, so
        // tests can also store pairs that normal play does not produce.
        engine->store().set_int(key::world_open(world), open);
        engine->store().set_int(key::world_items(world), items);
    }
    // Totals as a player who has been here before holds them (with no lives stored, the screen
    // would start the totals afresh).
    void totals(int coins, int gems) {
        engine->store().set_int(key::life_hero, 5);
        engine->store().set_int(key::total_star_coins, coins);
        engine->store().set_int(key::total_gems, gems);
    }

    Sc_selectworld* sw = nullptr;
    test::Sc_menus_test_ads* ads = nullptr;
};

TEST_F(SelectWorldTest, FirstStartShowsWorldOneUnlockedAndTheRestUnreachedWithPrices) {
    start();
    Store& st = engine->store();
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(st.get_int(key::world_open(n)), n == 1 ? 1 : 0) << n;
        EXPECT_EQ(st.get_int(key::world_items(n)), n == 1 ? 1 : 0) << n;
    }
    EXPECT_EQ(st.get_int(key::life_hero), 5);
    EXPECT_TRUE(st.has_key(key::total_star_coins));
    EXPECT_TRUE(st.has_key(key::total_gems));
    EXPECT_FALSE(st.has_key(key::world_stars(1, 1))) << "the star records wait for the first world map";

    // The first two entries are blanks, so the index is the world number. World 1 is free and
    // shows no price.
    const char* coins[] = {"", "", "20", "22", "24", "26"};
    const char* gems[] = {"", "", "20", "50", "100", "200"};
    for (int n = 2; n <= 5; ++n) {
        EXPECT_EQ(picture(n), "locked_unreached") << n;
        EXPECT_FALSE(label_shown(n)) << n;
        EXPECT_TRUE(prices_shown(n)) << n;
        EXPECT_EQ(price_text(n, "starCoinsNeed/lblStarCoinsNeed"), coins[n]);
        EXPECT_EQ(price_text(n, "gemNeed/lblGemNeed"), gems[n]);
    }
    // The score is padded to nine digits and the lives to two, while the other totals are shown as
    // plain numbers.
    EXPECT_EQ(text(obj::txtScore)->text(), "000000000");
    EXPECT_EQ(text(obj::txtLife)->text(), "x05");
    EXPECT_EQ(text(obj::txtCoins)->text(), "0");
    EXPECT_EQ(text(obj::txtStarCoins)->text(), "0");
    EXPECT_EQ(text(obj::txtGem)->text(), "0");
    EXPECT_FALSE(popup_shown());
    EXPECT_TRUE(sw->firstLoad);
    EXPECT_TRUE(clips_played().empty()) << "sound stays off until the main menu has written its key";
}

TEST_F(SelectWorldTest, TotalsAreShownAsStored) {
    Store& st = engine->store();
    totals(7, 9);
    // This has to come after totals(), which writes 5 lives itself.
    st.set_int(key::life_hero, 12);
    st.set_int(key::total_score, 1234);
    st.set_int(key::total_square_coins, 42);
    start();
    EXPECT_EQ(text(obj::txtScore)->text(), "000001234");
    EXPECT_EQ(text(obj::txtLife)->text(), "x12");
    EXPECT_EQ(text(obj::txtCoins)->text(), "42");
    EXPECT_EQ(text(obj::txtStarCoins)->text(), "7");
    EXPECT_EQ(text(obj::txtGem)->text(), "9");
}

TEST_F(SelectWorldTest, EachWorldLooksAsItsKeysSay) {
    // The unreached picture needs an open mark of 0, the reached one a mark of 1 with nothing
    // paid. Any items mark above 0 shows the world itself, as the row with 5 proves.
    struct Case {
        int open, items;
        const char* picture;
        bool label, prices;
    } cases[] = {
        {0, 0, "locked_unreached", false, true}, {1, 0, "locked_reached", false, true},
        {1, 1, "world3", true, false},           {1, 5, "world3", true, false},  // any paid mark counts
        {2, 0, "locked_reached", true, false},  // an open value the game never writes: default look
    };
    for (const auto& c : cases) {
        SetUp();
        // The sound is switched on so that the btn_open check below means something. With it off
        // no clip would play in any case.
        engine->store().set_int(key::sound, 1);
        keys(1, 1, 1);
        keys(3, c.open, c.items);
        start();
        SCOPED_TRACE("open " + std::to_string(c.open) + " items " + std::to_string(c.items));
        EXPECT_EQ(picture(3), c.picture);
        EXPECT_EQ(label_shown(3), c.label);
        EXPECT_EQ(prices_shown(3), c.prices);
        EXPECT_FALSE(played("btn_open")) << "drawing an unlocked world on the first frame is silent";
    }
}

TEST_F(SelectWorldTest, PayingUnlocksOnlyWhenBothTotalsCoverThePrice) {
    // World 3 costs 22 star coins and 50 gems. With 22 and 49 or 21 and 50 one total is a single
    // unit short, and neither is touched. With 30 and 60 both are charged, leaving 8 and 10.
    struct Case {
        int world, coins, gems;
        bool unlocks;
        int coins_after, gems_after;
    } cases[] = {
        {2, 20, 20, true, 0, 0},      {3, 25, 40, false, 25, 40}, {3, 22, 49, false, 22, 49},
        {3, 21, 50, false, 21, 50},   {3, 30, 60, true, 8, 10},   {4, 24, 100, true, 0, 0},
        {5, 26, 199, false, 26, 199}, {5, 26, 200, true, 0, 0},
    };
    for (const auto& c : cases) {
        SetUp();
        // Both outcomes have a sound of their own, and the checks below need it switched on to
        // tell them apart.
        engine->store().set_int(key::sound, 1);
        keys(1, 1, 1);
        keys(c.world, 1, 0);
        totals(c.coins, c.gems);
        start();
        SCOPED_TRACE("world " + std::to_string(c.world) + " with " + std::to_string(c.coins) + " and " +
                     std::to_string(c.gems));
        // No frame runs between the tap and the checks, so the store, the totals' texts, the
        // picture and the popup must all change within the tap itself.
        tap(c.world);
        Store& st = engine->store();
        EXPECT_EQ(st.get_int(key::world_items(c.world)), c.unlocks ? 1 : 0);
        EXPECT_EQ(st.get_int(key::total_star_coins), c.coins_after);
        EXPECT_EQ(st.get_int(key::total_gems), c.gems_after);
        EXPECT_EQ(text(obj::txtStarCoins)->text(), std::to_string(c.coins_after));
        EXPECT_EQ(text(obj::txtGem)->text(), std::to_string(c.gems_after));
        EXPECT_EQ(picture(c.world), c.unlocks ? "world" + std::to_string(c.world) : "locked_reached");
        EXPECT_EQ(label_shown(c.world), c.unlocks);
        EXPECT_EQ(prices_shown(c.world), !c.unlocks);
        EXPECT_EQ(played("btn_open"), c.unlocks);
        EXPECT_EQ(played("btn_block"), !c.unlocks);
        EXPECT_EQ(popup_shown(), !c.unlocks);
        // Kept for last because asking for the scene runs a frame.
        EXPECT_EQ(requested_scene(), "") << "paying keeps the player on this screen";
    }
}

TEST_F(SelectWorldTest, ASecondTapEntersTheUnlockedWorld) {
    keys(1, 1, 1);
    keys(2, 1, 0);
    // Exactly the price of world 2, so the first tap spends everything. The second tap must then
    // enter without charging again.
    totals(20, 20);
    start();
    tap(2);
    EXPECT_EQ(engine->store().get_int(key::world_items(2)), 1);
    EXPECT_EQ(ads->banners_destroyed, 0);
    tap(2);
    EXPECT_EQ(ads->banners_destroyed, 1);
    EXPECT_EQ(requested_scene(), "w2_select_levels");
}

TEST_F(SelectWorldTest, UnreachedWorldsAreRefusedWhateverThePlayerHolds) {
    keys(1, 1, 1);
    // More than the dearest world costs (26 and 200), so a refusal here can only come from the
    // missing open mark.
    totals(500, 500);
    start();
    for (int n = 2; n <= 5; ++n) {
        tap(n);
        EXPECT_TRUE(popup_shown()) << n;
        EXPECT_EQ(engine->store().get_int(key::world_items(n)), 0) << n;
    }
    EXPECT_EQ(engine->store().get_int(key::total_star_coins), 500);
    EXPECT_EQ(requested_scene(), "");
}

TEST_F(SelectWorldTest, RefusalPopupClosesTwoSecondsAfterTheFirstTap) {
    start();
    tap(2);
    EXPECT_TRUE(popup_shown());
    // The first close is due 120 frames after the first tap. The second tap falls on frame 60, the
    // popup is still up at 60 + 59 = 119 and gone at 120. The second tap's own close would not
    // come before frame 180.
    frames(60);
    tap(2);  // shows it again and schedules a second close
    frames(59);
    EXPECT_TRUE(popup_shown());
    frames(1);
    EXPECT_FALSE(popup_shown()) << "the first close hides the popup one second after the second tap";
}

TEST_F(SelectWorldTest, WorldOneEntersWhenReached) {
    engine->store().set_int(key::sound, 1);
    start();
    tap(1);
    EXPECT_TRUE(played("btn"));
    EXPECT_EQ(ads->banners_destroyed, 1);
    EXPECT_EQ(requested_scene(), "w1_select_levels");

    // A second engine, since the first one has already counted a banner and asked for a scene.
    SetUp();
    keys(1, 0, 1);  // never written so by the game, but the tap checks it
    start();
    tap(1);
    EXPECT_EQ(ads->banners_destroyed, 0);
    EXPECT_EQ(requested_scene(), "");
}

TEST_F(SelectWorldTest, SoundOffKeepsTheScreenSilent) {
    engine->store().set_int(key::sound, 0);
    keys(1, 1, 1);
    keys(2, 1, 0);
    totals(20, 20);
    start();
    // World 3 is refused and world 2 is bought, so both the blocked and the unlocking sound would
    // be heard if the setting were ignored.
    tap(3);
    tap(2);
    EXPECT_EQ(engine->store().get_int(key::world_items(2)), 1);
    EXPECT_TRUE(clips_played().empty());
    EXPECT_FALSE(sw->soSuara->is_playing());
}

TEST_F(SelectWorldTest, LeavingByBackButtonOrEscape) {
    start();
    // The message acts at once, whereas Escape further down is noticed in a frame, so that half of
    // the test runs one before counting.
    engine->send(sw->self(), frame::msg::back_to_mainmenu, {});
    EXPECT_EQ(ads->banners_destroyed, 1);
    EXPECT_EQ(requested_scene(), "menu_main");

    SetUp();
    start();
    engine->input().set_key(Key::Escape, true);
    frames(1);
    EXPECT_EQ(ads->banners_destroyed, 1);
    EXPECT_EQ(requested_scene(), "menu_main");
}

TEST_F(SelectWorldTest, ResetWorldTempWritesTheFirstStartKeys) {
    // The worlds start out reached and paid for, so the zeros expected for 2 to 5 must have been
    // written by the reset.
    for (int n = 1; n <= 5; ++n)
        keys(n, 1, 1);
    start();
    engine->send(sw->self(), frame::msg::reset_world_temp, {});
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(engine->store().get_int(key::world_open(n)), n == 1 ? 1 : 0);
        EXPECT_EQ(engine->store().get_int(key::world_items(n)), n == 1 ? 1 : 0);
    }
}

TEST_F(SelectWorldTest, APriceListTooShortFallsBackToTheDefaults) {
    build();
    // Set between build() and the first frame, when the prices are drawn. World n reads entry n -
    // 1: world 2 finds the 5, while world 4 would need a fourth entry and gets the default 24. The
    // empty gem list gives the default 100.
    sw->worldCoinsNeed = {0, 5};
    sw->worldGemNeed = {};
    keys(1, 1, 1);
    keys(4, 1, 0);
    frames(1);
    EXPECT_EQ(price_text(2, "starCoinsNeed/lblStarCoinsNeed"), "5");
    EXPECT_EQ(price_text(4, "starCoinsNeed/lblStarCoinsNeed"), "24");
    EXPECT_EQ(price_text(4, "gemNeed/lblGemNeed"), "100");
    // The totals are put straight into the running screen. The gems match the default price
    // exactly and the coins are one short of 24, so the refusal shows that the default is also
    // what the tap charges, not just what is drawn.
    sw->totalStarCoins = 23;
    sw->totalGems = 100;
    tap(4);
    EXPECT_EQ(engine->store().get_int(key::world_items(4)), 0);
}

}  // namespace
}  // namespace starhop::menus
