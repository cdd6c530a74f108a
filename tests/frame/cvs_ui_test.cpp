#include "frame/Sc_cvs_ui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "frame/Sc_uipoint_musuh.h"
#include "frame/hud.h"
#include "frame/keys.h"
#include "frame/vocabulary.h"
#include "platform/ui/ui.h"
#include "support/engine_fixture.h"

namespace starhop::frame {
namespace {

using platform::GameObject;
using platform::Image;
using platform::Text;

// Stands in for the sound manager: counts the extra-life cue.
class Sc_test_life_cue : public platform::Behaviour {
  public:
    // Each build() makes a new component, so the count starts at 0 for every table case and can be
    // compared directly.
    int cues = 0;
    void sfx_lifeGet() { ++cues; }
};

// Makes the class creatable by name, which build() relies on, and ties the extra-life message to
// the counting method.
STARHOP_REGISTER(Sc_test_life_cue) {
    r.method(msg::sfx_lifeGet, &Sc_test_life_cue::sfx_lifeGet);
}

// Scores are padded with zeros to nine digits and lives to two digits after the "x". Longer
// numbers are printed whole, so 123 lives gives "x123" and a ten-digit score gives ten digits.
TEST(HudText, ScoreAndLives) {
    struct Case {
        int value;
        const char* score;
        const char* lives;
    };
    const Case cases[] = {
        {0, "000000000", "x00"},
        {5, "000000005", "x05"},
        {12, "000000012", "x12"},
        {123, "000000123", "x123"},
        {999999999, "999999999", "x999999999"},
        {1234567890, "1234567890", "x1234567890"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(score_text(c.value), c.score);
        EXPECT_EQ(lives_text(c.value), c.lives);
    }
}

class CvsUiTest : public test::EngineTest {
  protected:
    // "sound_manager" and "cvs_ui" with its texts, hearts row and big-coin slots, as the level
    // template lays them out. Started once the store holds what the test needs.
    void build() {
        GameObject& sm = scene().create_object(obj::sound_manager);
        // The registry creates the component from its class name. The downcast is valid because
        // the name passed is that of the target class.
        cue = static_cast<Sc_test_life_cue*>(
            sm.attach_component(platform::ClassRegistry::instance().create("Sc_test_life_cue")));
        GameObject& hud = scene().create_object(obj::cvs_ui);
        ui = static_cast<Sc_cvs_ui*>(
            hud.attach_component(platform::ClassRegistry::instance().create("Sc_cvs_ui")));
        // The three labels hang directly under the display object, while the hearts sit two levels
        // deeper, under the panel and its row.
        for (const char* t : {obj::txtScore, obj::txtLife, obj::txtCoins})
            scene().create_object(t, &hud).add_component<Text>();
        GameObject& panel = scene().create_object(obj::Panel, &hud);
        GameObject& row = scene().create_object(obj::heart, &panel);
        for (int n = 1; n <= 5; ++n) {
            // Object names count from 1 and the array from 0, so heart 1 is hearts[0]. The slots
            // below follow the same scheme.
            hearts[n - 1] = &scene().create_object(obj::icoHeart + std::to_string(n), &row);
            hearts[n - 1]->add_component<Image>();
        }
        for (int n = 1; n <= 3; ++n) {
            slots[n - 1] = &scene().create_object(obj::icoBigCoins + std::to_string(n), &hud);
            slots[n - 1]->add_component<Image>();
            GameObject& coin = scene().create_object(obj::coins, slots[n - 1]);
            coin.add_component<Image>();
            // An empty slot has its own image enabled and its coin child inactive. Taking the coin
            // flips both.
            coin.set_active(false);
        }
        hud_obj = &hud;
        // Both objects are started in one call, after the whole tree exists, so the display can
        // find the sound manager and its own children when it starts.
        scene().start_running(std::vector<GameObject*>{&sm, &hud});
        frames(1);
    }
    std::string text(const char* name) {
        GameObject* o = hud_obj->find_child(name);
        // A missing label gives a text that matches no expected value, so the comparison fails
        // with a readable message instead of following a null pointer.
        return o ? o->get_component<Text>()->text() : "(missing)";
    }
    void send(const platform::Name& m, platform::Arg arg = {}) { engine->send(hud_obj, m, arg); }
    platform::Store& store() { return engine->store(); }
    int hearts_active() {
        // Looks at each heart's own active flag, not at whether its parents are active.
        return static_cast<int>(
            std::count_if(hearts, hearts + 5, [](GameObject* h) { return h->active_self(); }));
    }
    // Counts over the whole log, so a caller that wants the effect of one message has to take the
    // difference before and after it.
    int die_lines() {
        const auto& lines = engine->log().lines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), "Hero DIE !!!"));
    }

    // These pointers belong to the scene of the latest build(). A test that loads another scene
    // must call build() again before using them.
    Sc_cvs_ui* ui = nullptr;
    Sc_test_life_cue* cue = nullptr;
    GameObject* hud_obj = nullptr;
    GameObject* hearts[5] = {};
    GameObject* slots[3] = {};
};

TEST_F(CvsUiTest, FirstFrameLoadsTheStoredTotals) {
    struct Case {
        const char* what;
        int score, lives, coins;  // INT_MIN: the key is missing
        const char* txt_score;
        const char* txt_life;
        const char* txt_coins;
        int stored_lives, cues;
    };
    // In the last row 150 stored coins pass the hundred: lives go from 5 to 6, the coins go to 0
    // rather than 50, and one cue sounds. The new life count is also stored at once.
    const Case cases[] = {
        {"usual", 1234, 5, 42, "000001234", "x05", "42", 5, 0},
        {"nothing stored", INT_MIN, INT_MIN, INT_MIN, "000000000", "x00", "0", 0, 0},
        {"negative lives are written back as 0", 7, -3, 0, "000000007", "x00", "0", 0, 0},
        {"a hundred coins stored give their life", 0, 5, 150, "000000000", "x06", "0", 6, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(engine->load_scene_now("empty").is_ok());
        // Clearing every key keeps one case's totals out of the next. The values must be written
        // before build(), whose single frame loads them.
        store().delete_all();
        if (c.score != INT_MIN) store().set_int(key::total_score, c.score);
        if (c.lives != INT_MIN) store().set_int(key::life_hero, c.lives);
        if (c.coins != INT_MIN) store().set_int(key::total_square_coins, c.coins);
        build();
        EXPECT_EQ(text(obj::txtScore), c.txt_score);
        EXPECT_EQ(text(obj::txtLife), c.txt_life);
        EXPECT_EQ(text(obj::txtCoins), c.txt_coins);
        EXPECT_EQ(store().get_int(key::life_hero), c.stored_lives);
        // Reading 0 would not prove that anything was written, so the "nothing stored" case also
        // needs the key itself to exist.
        EXPECT_TRUE(store().has_key(key::life_hero));
        EXPECT_EQ(cue->cues, c.cues);
        EXPECT_EQ(ui->objSoundManager.get(), scene().find(obj::sound_manager));
    }
}

TEST_F(CvsUiTest, LivesAndCoins) {
    struct Case {
        const char* what;
        int lives, coins;  // before
        const platform::Name& message;
        int arg;
        int lives_after, coins_after, cues;
    };
    // A coin message that brings the total to 100 or more gives exactly one life and sets the
    // coins to 0: 99 + 5 leaves 0, not 4, and 0 + 250 gives one life, not two. 50 + 49 stops at 99
    // and changes no lives. A life added directly by update_hero_life plays no cue.
    const Case cases[] = {
        {"lives clamp at 0", 0, 0, msg::update_hero_life, -1, 0, 0, 0},
        {"a big loss clamps too", 2, 0, msg::update_hero_life, -5, 0, 0, 0},
        {"a life found", 3, 0, msg::update_hero_life, 1, 4, 0, 0},
        {"coins below a hundred", 2, 50, msg::update_coins_square, 49, 2, 99, 0},
        {"the hundredth coin", 2, 99, msg::update_coins_square, 1, 3, 0, 1},
        {"coins beyond a hundred are dropped", 2, 99, msg::update_coins_square, 5, 3, 0, 1},
        {"one life per message however many coins", 2, 0, msg::update_coins_square, 250, 3, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(engine->load_scene_now("empty").is_ok());
        store().delete_all();
        store().set_int(key::life_hero, c.lives);
        store().set_int(key::total_square_coins, c.coins);
        store().set_int(key::total_score, 0);
        build();
        send(c.message, c.arg);
        EXPECT_EQ(ui->lastLifeHero, c.lives_after);
        EXPECT_EQ(ui->lastCoinsSquare, c.coins_after);
        EXPECT_EQ(text(obj::txtLife), lives_text(c.lives_after));
        EXPECT_EQ(text(obj::txtCoins), std::to_string(c.coins_after));
        EXPECT_EQ(store().get_int(key::life_hero), c.lives_after)
            << "lives are stored the moment they change";
        // After the hundredth coin the display shows 0 while the store still holds 99, although
        // the life it earned is already stored.
        EXPECT_EQ(store().get_int(key::total_square_coins), c.coins) << "coins wait for a save point";
        EXPECT_EQ(cue->cues, c.cues);
    }
}

TEST_F(CvsUiTest, ScoreAddsUpAndWaitsForTheFinish) {
    store().set_int(key::total_score, 999999990);
    build();
    send(msg::update_skor, 100);
    EXPECT_EQ(text(obj::txtScore), "1000000090") << "ten digits are not padded or cut";
    EXPECT_EQ(store().get_int(key::total_score), 999999990);
    // The total is 1000000090 here, so adding INT_MAX would overflow a signed int. The sum stops
    // at INT_MAX.
    send(msg::update_skor, INT_MAX);
    EXPECT_EQ(ui->lastSkor, INT_MAX) << "saturates rather than wrapping negative";
}

TEST_F(CvsUiTest, Hearts) {
    struct Case {
        int health, shown;
        bool dies;
    };
    // Health above 5 shows all five hearts, and 0 or less shows none and logs the death line. The
    // cases share one display, so going from 1 to 5 also proves that hidden hearts come back, and
    // -7 after 0 proves that a repeated death message logs again.
    const Case cases[] = {
        {3, 3, false}, {1, 1, false}, {5, 5, false}, {7, 5, false}, {0, 0, true}, {-7, 0, true},
    };
    build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.health);
        int before = die_lines();
        send(msg::update_darah, c.health);
        EXPECT_EQ(hearts_active(), c.shown);
        // Hearts fill from the first one on: a health of 3 shows hearts 1 to 3 and hides 4 and 5.
        for (int n = 1; n <= 5; ++n)
            EXPECT_EQ(hearts[n - 1]->active_self(), n <= c.shown) << n;
        EXPECT_EQ(die_lines() - before, c.dies ? 1 : 0);
    }
}

// The message carries the slot number, counted from 1. Slot 2 is taken here, so its neighbours on
// both sides show whether other slots are disturbed.
TEST_F(CvsUiTest, BigCoinSlots) {
    build();
    send(msg::update_coins_circle, 2);
    for (int n = 1; n <= 3; ++n) {
        bool taken = n == 2;
        EXPECT_EQ(slots[n - 1]->get_component<Image>()->enabled(), !taken) << n;
        EXPECT_EQ(slots[n - 1]->find_child(obj::coins)->active_self(), taken) << n;
        EXPECT_EQ(big_coin_slot_held(slots[n - 1]), taken) << n;
    }
    send(msg::update_coins_circle, 0);  // out of range: nothing
    send(msg::update_coins_circle, 4);
    EXPECT_FALSE(big_coin_slot_held(slots[0]));
    EXPECT_FALSE(big_coin_slot_held(slots[2]));
    // The check accepts a null slot and reports it as not held.
    EXPECT_FALSE(big_coin_slot_held(nullptr));
}

// The two save messages write different sets of keys. Both are sent in one run so that the second
// also shows what the first left unsaved.
TEST_F(CvsUiTest, SavePoints) {
    store().set_int(key::total_score, 100);
    store().set_int(key::life_hero, 4);
    store().set_int(key::total_square_coins, 10);
    build();
    send(msg::update_skor, 500);
    send(msg::update_coins_square, 7);

    // The 10 loaded coins plus 7 are stored as 17. The 500 points stay in the component, so the
    // stored score is still 100.
    send(msg::save_squarecoins_lifehero, 1);  // the hero died: coins and lives only
    EXPECT_EQ(store().get_int(key::total_square_coins), 17);
    EXPECT_EQ(store().get_int(key::life_hero), 4);
    EXPECT_EQ(store().get_int(key::total_score), 100);
    EXPECT_FALSE(store().has_key(key::total_coins));

    send(msg::update_coins_square, 3);
    // The score held back earlier is stored now, 100 + 500 = 600, and the coins are 17 + 3 = 20.
    // This message also creates total_coins.
    send(msg::save_coins_and_skor_get);  // the level is finished: everything
    EXPECT_EQ(store().get_int(key::total_score), 600);
    EXPECT_EQ(store().get_int(key::total_square_coins), 20);
    EXPECT_EQ(store().get_int(key::total_coins), 20);
    EXPECT_EQ(store().get_int(key::life_hero), 4);
}

// With no labels, hearts, slots or sound manager, the totals must still be kept. The life message
// adds 100 to a missing count, then the 100 coins earn one more life, which gives the 101 checked
// at the end.
TEST_F(CvsUiTest, WorksWithoutItsElements) {
    GameObject& hud = make(obj::cvs_ui, {"Sc_cvs_ui"});
    frames(1);
    // Pointers are used because an initializer list cannot hold references.
    for (const platform::Name* m : {&msg::update_skor, &msg::update_hero_life, &msg::update_coins_square,
                                    &msg::update_coins_circle, &msg::update_darah})
        engine->send(&hud, *m, 100);
    EXPECT_EQ(store().get_int(key::life_hero), 101);
}

TEST_F(CvsUiTest, ScoreLabelRisesAndGoes) {
    GameObject& label = make("point_musuh", {"Sc_uipoint_musuh"});
    label.transform().set_position({2, 1, 0});
    // The label removes itself during the test, so its end is checked through this reference and
    // not through the plain C++ reference above.
    platform::ObjRef ref = label.ref();
    frames(15);
    ASSERT_TRUE(ref);
    // At 1.5 units a second and 60 frames a second, 15 frames lift the label by 0.375, from 1 to
    // 1.375. The sideways position stays as it was.
    EXPECT_NEAR(label.transform().position().y, 1 + 1.5f * 15 / 60, 1e-4);
    EXPECT_FLOAT_EQ(label.transform().position().x, 2);
    // This makes 28 frames, about 0.47 seconds. The 4 frames after it bring the total to 32, about
    // 0.53 seconds, so the two checks lie on either side of the half second.
    frames(13);
    EXPECT_TRUE(ref) << "still shown just before half a second";
    frames(4);
    EXPECT_FALSE(ref) << "gone after half a second";
}

}  // namespace
}  // namespace starhop::frame
