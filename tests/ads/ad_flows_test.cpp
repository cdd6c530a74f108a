// The ad placements of both networks in a level, with the simulated networks answering each way:
// which scene follows, what the hero hears, the store, the HUD and the music.
#include <gtest/gtest.h>

#include "ads/Sc_ads.h"
#include "ads/Sc_velka_interstitial.h"
#include "ads/Sc_velka_rewardads.h"
#include "ads/ads_fixture.h"
#include "frame/keys.h"
#include "level/Sc_star_finish.h"
#include "platform/ads/ad_services.h"
#include "platform/ads/network_b.h"
#include "platform/store.h"

namespace starhop::ads {
namespace {

using test::Network;
using Heard = std::vector<std::string>;
namespace key = frame::key;

// build_level with boss_level false also leads here, so only a boss level can tell a finished ad
// from the fallback to the map.
constexpr const char* kMap = "w2_select_levels";     // the world map of "world_active" 2
constexpr const char* kTarget = "menu_selectworld";  // where a boss level's finish leads

class AdFlowsTest : public test::AdsTest {};

enum class Placement { Interstitial, Rewarded };

// The table crosses two networks, two placements and five outcomes. A skipped interstitial counts
// as shown, so the finish goes on to its target, while a skipped rewarded ad earns nothing and
// ends at the map like a failure.
TEST_F(AdFlowsTest, EachNetworkPlacementAndOutcomeEndsWhereItShould) {
    struct Case {
        Network net;
        Placement placement;
        const char* outcome;
        const char* scene;  // "" when the level goes on
        Heard hero;         // besides "stop_music" to the sound manager, which every case has
        // SetUp seeds the count with 1, so 2 means that this interstitial was counted once. Only
        // network A's interstitial adds to it, and only once the ad has loaded: "showfail" gives
        // 2, "noload" stays at 1.
        int count_show_rate;
    };
    const Heard restart{"hero: restart_from_checkpoint"};
    const Case cases[] = {
        {Network::A, Placement::Interstitial, "complete", kTarget, {}, 2},
        {Network::A, Placement::Interstitial, "skip", kTarget, {}, 2},
        {Network::A, Placement::Interstitial, "fail", kMap, {}, 1},
        {Network::A, Placement::Interstitial, "noload", kMap, {}, 1},
        // Loaded, so counted, then failed to show: the world map rather than a stuck level.
        {Network::A, Placement::Interstitial, "showfail", kMap, {}, 2},
        {Network::A, Placement::Rewarded, "complete", "", restart, 1},
        {Network::A, Placement::Rewarded, "skip", kMap, {}, 1},
        {Network::A, Placement::Rewarded, "fail", kMap, {}, 1},
        {Network::A, Placement::Rewarded, "noload", kMap, {}, 1},
        {Network::A, Placement::Rewarded, "showfail", kMap, {}, 1},
        {Network::B, Placement::Interstitial, "complete", kTarget, {}, 1},
        {Network::B, Placement::Interstitial, "skip", kTarget, {}, 1},
        {Network::B, Placement::Interstitial, "fail", kMap, {}, 1},
        {Network::B, Placement::Interstitial, "noload", kMap, {}, 1},
        {Network::B, Placement::Interstitial, "showfail", kMap, {}, 1},
        {Network::B, Placement::Rewarded, "complete", "", restart, 1},
        {Network::B, Placement::Rewarded, "skip", kMap, {}, 1},
        {Network::B, Placement::Rewarded, "fail", kMap, {}, 1},
        {Network::B, Placement::Rewarded, "noload", kMap, {}, 1},
        {Network::B, Placement::Rewarded, "showfail", kMap, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.net == Network::A ? "A " : "B ") +
                     (c.placement == Placement::Interstitial ? "interstitial " : "rewarded ") + c.outcome);
        // gtest calls SetUp once per test, not once per row. Without this call the journal would
        // still hold the messages of the row before, and a count raised to 2 would carry over into
        // the next expectation.
        SetUp();
        // The outcome also decides whether an ad loads at all, so it has to be set before
        // build_level starts the behaviours that request the ads.
        engine->app().set_ad_outcome(c.outcome);
        build_level(c.net);
        frames(30);  // the level has been played a while: the ads have loaded (or not)
        if (c.placement == Placement::Interstitial) {
            // The finish itself: saves, then asks its own object for the interstitial.
            star->get_component<level::Sc_star_finish>()->selesai_level();
        } else {
            // The rewarded ad is asked for the way a player does it, through the dialog's button,
            // so the path from the dialog to the star is covered too.
            send_rewarded();
        }
        // No frame runs between the request and these two checks, so the HUD and the music must
        // stop within the call itself. The HUD also has to be read before a scene change can
        // replace its object.
        EXPECT_FALSE(hud_shown()) << "the HUD goes while an ad shows";
        EXPECT_EQ(heard(), Heard{"sound_manager: stop_music"});
        // For a case with scene "" this passes only after all 200 frames have gone by without a
        // scene being asked for. The other cases return at the first request.
        EXPECT_EQ(run_until_scene(200), c.scene);
        // The journal is not cleared after the first check, so the full history is compared. A
        // completed rewarded ad gives "sound_manager: stop_music" and then "hero:
        // restart_from_checkpoint"; a skipped one leaves just the first entry.
        Heard expect{"sound_manager: stop_music"};
        expect.insert(expect.end(), c.hero.begin(), c.hero.end());
        EXPECT_EQ(heard(), expect);
        EXPECT_EQ(engine->store().get_int(key::count_show_rate), c.count_show_rate);
        // World 2, level 3 is what SetUp makes active. A rewarded ad finishes no level, so there
        // is no saved finish to look for in that case.
        if (c.placement == Placement::Interstitial) {
            EXPECT_EQ(engine->store().get_int(key::selesai_w(2, 3)), 1) << "the finish was saved first";
        }
    }
}

TEST_F(AdFlowsTest, AfterARewardANewRewardedAdIsReadyForTheNextDeath) {
    for (Network net : {Network::A, Network::B}) {
        SetUp();
        build_level(net);
        frames(30);
        send_rewarded();
        // The 200 frames do two jobs: they play the first video to its end and leave time for the
        // replacement ad to load before it is checked below.
        EXPECT_EQ(run_until_scene(200), "");
        if (net == Network::A) {
            auto* a = star->get_component<Sc_ads>();
            EXPECT_TRUE(a->rewardedAd->is_loaded());
            EXPECT_FALSE(a->dapatRewards) << "the close after the reward was taken as such";
        } else {
            EXPECT_TRUE(engine->ads().network_b().is_ready("Rewarded_Android"));
        }
        // A second death, a second video.
        heard().clear();
        // There is no SetUp or build_level before this second request, so the same behaviours must
        // serve both videos. Clearing the journal lets the second round be compared on its own.
        send_rewarded();
        EXPECT_EQ(run_until_scene(200), "");
        EXPECT_EQ(heard(), (Heard{"sound_manager: stop_music", "hero: restart_from_checkpoint"}));
    }
}

TEST_F(AdFlowsTest, OfflineFinishSkipsTheInterstitialAndStillSavesTheProgress) {
    for (Network net : {Network::A, Network::B}) {
        SetUp();
        // The device goes offline before the level is built, so no ad can have loaded by the time
        // the star is reached.
        engine->app().set_network_reachable(false);
        build_level(net, false);
        frames(30);
        star->get_component<level::Sc_star_finish>()->selesai_level();
        EXPECT_TRUE(hud_shown()) << "no ad: nothing hidden";
        // A single frame is allowed, against the 200 in the tests that show an ad. The flow must
        // not wait for an answer from a network it cannot reach.
        EXPECT_EQ(run_until_scene(1), kMap) << "at once";
        EXPECT_TRUE(heard().empty()) << "the music was not stopped";
        EXPECT_EQ(engine->store().get_int(key::selesai_w(2, 3)), 1);
        // This is still the seeded 1: a finish without an ad does not bring the rate prompt
        // closer, not even with network A.
        EXPECT_EQ(engine->store().get_int(key::count_show_rate), 1);
        EXPECT_EQ(logged_starting("Error. Check internet connection!").size(), 1u);
        EXPECT_TRUE(logged_starting("ads: network A shows").empty());
        EXPECT_TRUE(logged_starting("ads: network B shows").empty());
    }
}

TEST_F(AdFlowsTest, ThreeInterstitialsOfNetworkAOpenTheRatePromptCount) {
    // "count_show_rate" starts at 1 on the first world map; the prompt opens at multiples of 4.
    for (int level = 1; level <= 3; ++level) {
        // SetUp is deliberately not repeated in this loop, because the count in the store has to
        // build up over the three levels. build_level points star at the new finish star each
        // time.
        build_level(Network::A, false);
        frames(30);
        // The int named level does not hide the namespace here: a name before :: is looked up
        // among namespaces, types and templates only.
        star->get_component<level::Sc_star_finish>()->selesai_level();
        EXPECT_EQ(run_until_scene(200), kMap);
    }
    // Seeded with 1, the count goes 2, 3, 4 over the three finishes, and 4 is the first multiple
    // that opens the prompt.
    EXPECT_EQ(engine->store().get_int(key::count_show_rate), 4);
    // Network B's interstitials never count.
    build_level(Network::B, false);
    frames(30);
    star->get_component<level::Sc_star_finish>()->selesai_level();
    EXPECT_EQ(run_until_scene(200), kMap);
    EXPECT_EQ(engine->store().get_int(key::count_show_rate), 4);
}

// The order of the lines is part of the check. An interstitial logs its load before the show and
// again afterwards for the next one, and a failed show is reported only after that new load has
// been announced.
TEST_F(AdFlowsTest, NetworkBLogsItsLoadsShowsAndErrors) {
    struct Case {
        const char* outcome;
        Heard lines;
    };
    const Case cases[] = {
        {"complete",
         {"Velka Ads initialization complete.", "Loading Ad: Interstitial_Android",
          "Ad Loaded: Rewarded_Android", "Showing Ad: Interstitial_Android",
          "Loading Ad: Interstitial_Android"}},
        {"fail",
         {"Velka Ads initialization complete.", "Loading Ad: Interstitial_Android",
          "Error loading Ad Unit: Interstitial_Android - NO_FILL - No fill for placement "
          "Interstitial_Android",
          "Error loading Ad Unit Rewarded_Android: NO_FILL - No fill for placement Rewarded_Android",
          "Showing Ad: Interstitial_Android", "Loading Ad: Interstitial_Android",
          "Error showing Ad Unit Interstitial_Android: NOT_READY - Placement Interstitial_Android is not "
          "ready"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outcome);
        SetUp();
        engine->app().set_ad_outcome(c.outcome);
        build_level(Network::B);
        frames(30);
        star->get_component<level::Sc_star_finish>()->selesai_level();
        // The returned scene does not matter here. The call runs the show to its end so that its
        // last lines are in the log.
        run_until_scene(200);
        Heard lines;
        for (const auto& l : engine->log().lines()) {
            // rfind with position 0 matches only at the start of a line. None of these prefixes
            // begins another one, so a line is taken once at most; a new prefix must keep to that
            // or lines will appear twice.
            for (const char* p : {"Velka", "Loading Ad", "Showing Ad", "Ad Loaded", "Error"})
                if (l.rfind(p, 0) == 0) lines.push_back(l);
        }
        EXPECT_EQ(lines, c.lines);
    }
}

TEST_F(AdFlowsTest, NetworkBInitialisationFailureIsLoggedWithItsName) {
    engine->app().set_network_reachable(false);
    build_level(Network::B);
    frames(2);
    EXPECT_EQ(logged_starting("Velka Ads Initialization Failed: "),
              Heard{"Velka Ads Initialization Failed: NETWORK_ERROR - The device is offline"});
}

// The completion callback is called by hand, which allows pairs of placement and state that a
// simulated show would not produce, such as the interstitial's completion reaching the rewarded
// behaviour.
TEST_F(AdFlowsTest, NetworkBRewardIsOnlyForItsOwnPlacementWatchedToTheEnd) {
    struct Case {
        std::string placement;
        platform::network_b::ShowCompletionState state;
        const char* scene;
    };
    using S = platform::network_b::ShowCompletionState;
    const Case cases[] = {
        {"Rewarded_Android", S::Completed, ""},
        {"Rewarded_Android", S::Skipped, kMap},
        {"Rewarded_Android", S::Unknown, kMap},
        {"Interstitial_Android", S::Completed, kMap},
    };
    for (const Case& c : cases) {
        SetUp();
        build_level(Network::B);
        frames(1);
        star->get_component<Sc_velka_rewardads>()->OnShowComplete(c.placement, c.state);
        EXPECT_EQ(run_until_scene(5), c.scene);
        // No show was started, so there is no "stop_music" in the journal. The single entry
        // expected after a reward is the message to the hero.
        EXPECT_EQ(heard().size(), std::string(c.scene).empty() ? 1u : 0u);
    }
}

TEST_F(AdFlowsTest, NetworkARewardedCloseWithoutHeroGoesToTheMap) {
    // A reward with no hero to bring back (the placement outside a level) is no reason to stay.
    build_level(Network::A);
    engine->destroy(*hero, 0);
    frames(30);
    // The behaviour keeps its own reference to the hero, so that is emptied as well as destroying
    // the object.
    star->get_component<Sc_ads>()->hero = {};
    send_rewarded();
    EXPECT_EQ(run_until_scene(200), kMap);
}

// Desktop has no ids of its own and uses the Android ones, for both networks.
TEST_F(AdFlowsTest, IdsFollowThePlatform) {
    struct Case {
        platform::Platform platform;
        const char* a_last_request;
        const char* b_game;
        const char* b_interstitial;
        const char* b_rewarded;
    };
    const Case cases[] = {
        {platform::Platform::Android, "a-rewarded-android-0001", "1000001", "Interstitial_Android",
         "Rewarded_Android"},
        {platform::Platform::IPhone, "a-rewarded-ios-0001", "1000002", "Interstitial_iOS", "Rewarded_iOS"},
        {platform::Platform::Desktop, "a-rewarded-android-0001", "1000001", "Interstitial_Android",
         "Rewarded_Android"},
    };
    for (const Case& c : cases) {
        SetUp();
        // The platform has to be set after SetUp and before build_level, because the ids are
        // chosen as the behaviours start and make their first requests.
        engine->app().set_platform(c.platform);
        build_level(Network::A);
        frames(1);
        // The last request of the first frame is the rewarded ad.
        EXPECT_EQ(star->get_component<Sc_ads>()->adUnitId, c.a_last_request);
        SetUp();
        engine->app().set_platform(c.platform);
        build_level(Network::B);
        // No frame has run yet: network B's behaviours pick their ids and pass on the game id
        // while build_level starts them, unlike the check on network A above, which follows the
        // first frame.
        EXPECT_EQ(engine->ads().network_b().game_id(), c.b_game);
        EXPECT_EQ(star->get_component<Sc_velka_interstitial>()->_adUnitId, c.b_interstitial);
        EXPECT_EQ(star->get_component<Sc_velka_rewardads>()->_adUnitId, c.b_rewarded);
    }
}

}  // namespace
}  // namespace starhop::ads
