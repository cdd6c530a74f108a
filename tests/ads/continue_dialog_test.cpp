// The continue dialog: hidden until the hero shows it; Watch plays the level's rewarded ad, No
// hands back to the hero.
#include <gtest/gtest.h>

#include "ads/Sc_ads.h"
#include "ads/Sc_cvs_rewardads.h"
#include "ads/ads_fixture.h"
#include "platform/scene.h"

namespace starhop::ads {
namespace {

using test::Network;
using Heard = std::vector<std::string>;

class ContinueDialogTest : public test::AdsTest {
  protected:
    Sc_cvs_rewardads& dlg() { return *dialogObj->get_component<Sc_cvs_rewardads>(); }
};

TEST_F(ContinueDialogTest, HiddenFromTheFirstFrame) {
    build_level(Network::A);
    EXPECT_TRUE(dialog()->enabled());
    frames(1);
    EXPECT_FALSE(dialog()->enabled());
    EXPECT_EQ(dlg().hero.get(), hero);
}

TEST_F(ContinueDialogTest, WatchHidesTheDialogAndAsksTheFinishStarForTheRewardedAd) {
    for (Network net : {Network::A, Network::B}) {
        SetUp();
        build_level(net);
        frames(30);
        dialog()->set_enabled(true);  // the hero died with lives left
        dlg().btnWatchAds();
        EXPECT_FALSE(dialog()->enabled());
        EXPECT_EQ(logged_starting("called btnWatchAds"),
                  Heard{"called btnWatchAds : parent_star_finishstar_finish"});
        EXPECT_EQ(heard(), Heard{"sound_manager: stop_music"}) << "the rewarded placement took it";
        EXPECT_EQ(run_until_scene(200), "");
        EXPECT_EQ(heard().back(), "hero: restart_from_checkpoint");
    }
}

TEST_F(ContinueDialogTest, NoHidesTheDialogAndTellsTheHero) {
    build_level(Network::A);
    frames(30);
    dialog()->set_enabled(true);
    dlg().btnNo();
    EXPECT_FALSE(dialog()->enabled());
    EXPECT_EQ(heard(), Heard{"hero: cancel_ads_rewards"});
    // The hero goes to the map on its own time; nothing else moves.
    EXPECT_EQ(run_until_scene(200), "");
    EXPECT_TRUE(hud_shown());
}

TEST_F(ContinueDialogTest, ALevelWithoutARewardedPlacementGoesToTheMapInsteadOfWaiting) {
    for (bool star_exists : {true, false}) {
        SetUp();
        build_level(Network::A);
        // The carrier lost its ad behaviour (or the level has no finish star at all).
        if (star_exists)
            scene().destroy(*star->get_component<Sc_ads>());
        else
            scene().destroy(*parentStar);
        frames(30);
        dlg().btnWatchAds();
        EXPECT_EQ(run_until_scene(2), "w2_select_levels");
    }
}

}  // namespace
}  // namespace starhop::ads
