// Every screen of the game by keyboard: for each, key sequences and the button handler each one
// reaches (the focus logs "focus: pressed NAME -> METHOD"), on the game's own content.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/ads/ad_placeholder.h"
#include "platform/ads/ad_services.h"
#include "platform/ui/ui.h"
#include "support/engine_fixture.h"
#include "support/typing.h"

namespace starhop::test {
namespace {

using namespace starhop::platform;

// What is opened on top of the loaded scene before the keys of a case are typed. AdDone is
// AdPlaying plus one update of the placeholder, after which the cases expect the close button in
// place of the skip button.
enum class Setup { None, RatePopup, ContinueDialog, AdPlaying, AdDone };

// A row of the table: sets go into the store before the scene loads, setup runs after it, and keys
// are typed last, separated by spaces. reaches is compared whole, without the "focus: " prefix, so
// an empty one demands that the keys write no focus line at all.
struct Case {
    const char* scene;
    std::vector<std::pair<std::string, std::string>> sets;
    Setup setup;
    const char* keys;
    const char* reaches;  // the last focus line the keys wrote; "" for none
};

// With these in the store the map's Enter reaches btnRateYes; without them it reaches btnGo.
const std::vector<std::pair<std::string, std::string>> kRateDue = {
    {"sudah_rate", "0"}, {"count_show_rate", "4"}, {"total_star_coins", "0"}};

// Rows for one screen differ in keys or setup, so together they pin down its focus order. In the
// continue dialog, for example, "right space" reaches btnNo, while "tab tab enter" is back at
// btnWatchAds: Tab wraps round after the second button. Escape is logged as "back" instead of
// "pressed".
const Case kCases[] = {
    {"menu_main", {}, Setup::None, "enter", "pressed btnPlay -> btnPlay_clicked"},
    {"menu_main", {}, Setup::None, "down enter", "pressed btnCredits -> btnCredits_clicked"},
    {"menu_main", {}, Setup::None, "tab tab space", "pressed btnSound -> btnSound_clicked"},
    {"menu_main", {}, Setup::None, "shift+tab enter", "pressed btnStar -> btnRate_clicked"},
    {"menu_main", {}, Setup::None, "escape", ""},
    {"menu_main", {}, Setup::RatePopup, "enter", "pressed btnRateYes -> btnRateYes_clicked"},
    {"menu_main", {}, Setup::RatePopup, "right enter", "pressed btnRateNo -> btnRateNo_clicked"},
    {"menu_main", {}, Setup::RatePopup, "escape", "back btnRateNo -> btnRateNo_clicked"},
    {"menu_selectworld", {}, Setup::None, "enter", "pressed opt_world1 -> btn_world1"},
    {"menu_selectworld", {}, Setup::None, "right enter", "pressed opt_world2 -> btn_world2"},
    {"menu_selectworld", {}, Setup::None, "s s s space", "pressed opt_world4 -> btn_world4"},
    {"menu_selectworld", {}, Setup::None, "shift+tab enter", "pressed btnBack -> back_to_mainmenu"},
    {"menu_selectworld", {}, Setup::None, "escape", "back btnBack -> back_to_mainmenu"},
    // The map plays with the arrows and Space: Tab and Enter reach its buttons.
    {"w1_select_levels", {}, Setup::None, "enter", "pressed btnGo -> btnGo_clicked"},
    {"w1_select_levels", {}, Setup::None, "tab enter", "pressed btnBack -> back_to_mainmenu"},
    {"w1_select_levels", {}, Setup::None, "down left enter", "pressed btnGo -> btnGo_clicked"},
    {"w1_select_levels", {}, Setup::None, "space", ""},
    {"w1_select_levels", kRateDue, Setup::None, "enter", "pressed btnRateYes -> btnRateYes_clicked"},
    {"w1_select_levels", kRateDue, Setup::None, "d space", "pressed btnRateNo -> btnRateNo_clicked"},
    {"w1_select_levels", kRateDue, Setup::None, "escape", "back btnRateNo -> btnRateNo_clicked"},
    {"w1_1", {}, Setup::None, "enter tab", ""},
    {"w1_1", {}, Setup::ContinueDialog, "enter", "pressed btnWatchAds -> btnWatchAds"},
    {"w1_1", {}, Setup::ContinueDialog, "right space", "pressed btnNo -> btnNo"},
    {"w1_1", {}, Setup::ContinueDialog, "tab tab enter", "pressed btnWatchAds -> btnWatchAds"},
    {"w1_1", {}, Setup::ContinueDialog, "escape", "back btnNo -> btnNo"},
    {"w1_1", {}, Setup::AdPlaying, "enter", "pressed ad_btnSkip -> skip_clicked"},
    {"w1_1", {}, Setup::AdPlaying, "escape", "back ad_btnSkip -> skip_clicked"},
    {"w1_1", {}, Setup::AdDone, "tab enter", "pressed ad_btnClose -> close_clicked"},
    {"w1_1", {}, Setup::AdDone, "escape", "back ad_btnClose -> close_clicked"},
};

// Looks only at lines from index from onwards, and a later focus line replaces an earlier one. The
// 7 is the length of "focus: ", so "focus: pressed btnGo -> btnGo_clicked" gives "pressed btnGo ->
// btnGo_clicked".
std::string last_focus_line(const std::vector<std::string>& log, size_t from) {
    std::string out;
    for (size_t i = from; i < log.size(); ++i) {
        if (log[i].rfind("focus: ", 0) == 0) out = log[i].substr(7);
    }
    return out;
}

// Each row gets a new engine, so its log and any dialog opened by the row before do not carry
// over. A mismatch in one row lets the rest run, but a failed engine or scene load ends the test.
TEST(ScreenFocusTest, EachScreensKeysReachItsButtons) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.scene) + ": " + c.keys);
        auto engine = make_game_engine();
        ASSERT_TRUE(engine);
        for (const auto& [k, v] : c.sets) {
            // The first character alone picks the type: "4" is stored as an int, while a negative
            // number would go in as text. The value must not be empty, since front() needs a
            // character.
            if (v.front() >= '0' && v.front() <= '9')
                engine->store().set_int(k, std::stoi(v));
            else
                engine->store().set_string(k, v);
        }
        ASSERT_TRUE(engine->load_scene_now(c.scene).is_ok());
        for (int i = 0; i < 3; ++i)
            engine->run_frame();
        switch (c.setup) {
            case Setup::None:
                break;
            case Setup::RatePopup:
                // Opens the popup as a player would: Shift+Tab goes backwards from the first
                // button to btnStar, and Enter presses it.
                type_keys(*engine, "shift+tab enter");
                break;
            case Setup::ContinueDialog:
                engine->scene().find("Cvs_rewardads")->get_component<Canvas>()->set_enabled(true);
                break;
            case Setup::AdPlaying:
            case Setup::AdDone:
                engine->ads().placeholder().open("network A", AdFormat::Rewarded, "unit");
                if (c.setup == Setup::AdDone) engine->ads().placeholder().update(0, 1, true, false);
                engine->run_frame();
                break;
        }
        // Taken after the setup because opening the rate popup logs a focus line of its own.
        // Counted from the start of the log, that line could pass for the result of keys that
        // reached nothing.
        const size_t from = engine->log().lines().size();
        type_keys(*engine, c.keys);
        EXPECT_EQ(last_focus_line(engine->log().lines(), from), c.reaches);
    }
}

}  // namespace
}  // namespace starhop::test
