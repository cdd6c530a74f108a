// The simulated ad networks: what each outcome answers, when and in which order the answers reach
// the game, banners, and the placeholder the window shows.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads/ad_placeholder.h"
#include "platform/ads/ad_services.h"
#include "platform/ads/network_a.h"
#include "platform/ads/network_b.h"
#include "platform/scene.h"
#include "platform/ui/ui.h"
#include "support/engine_fixture.h"

namespace starhop::platform {
namespace {

using namespace std::string_literals;

// A behaviour that notes what it hears, with the frame it heard it in.
class Sc_ads_probe : public Behaviour {
  public:
    // All handlers made by the fixture write to this one list, so the order of its entries is the
    // order in which the answers arrived, across all ads of a test.
    std::vector<std::string> heard;
    void note(const std::string& what) { heard.push_back(what); }
};
// Registration under the class name is what lets make() attach the behaviour from the string
// "Sc_ads_probe".
STARHOP_REGISTER(Sc_ads_probe) {}

// Gives each test a fresh engine and a probe in its scene. Tests that run a table call SetUp()
// again for each row, which also replaces the probe, so every row starts with an empty list of
// heard events.
class AdNetworksTest : public test::EngineTest {
  protected:
    void SetUp() override {
        // The base class has to run first, because make() needs the engine and scene it sets up.
        EngineTest::SetUp();
        probe = behaviour<Sc_ads_probe>(make("probe", {"Sc_ads_probe"}));
    }
    AdServices& ads() { return engine->ads(); }
    network_a::AdNetworkA& net_a() { return ads().network_a(); }
    network_b::AdNetworkB& net_b() { return ads().network_b(); }
    // Chooses how the simulated networks answer. The tests set it before the load, since outcomes
    // such as "fail" and "noload" already decide what a load reports.
    void outcome(const char* o) { engine->app().set_ad_outcome(o); }
    uint64_t frame() const { return engine->time().frame; }
    double now() const { return engine->time().time; }
    std::vector<std::string>& heard() { return probe->heard; }

    // A handler that notes `what`.
    std::function<void()> note(std::string what) {
        // The text is captured by value because the handler runs in a later frame, when the
        // argument of note() is long gone.
        return [this, what] { probe->note(what); };
    }
    std::function<void(const std::string&)> note_text(std::string what) {
        return [this, what](const std::string& s) { probe->note(what + ": " + s); };
    }

    // A template, so it fits any ad type that has these five events. It hears no reward; tests
    // that need one subscribe to it themselves.
    template <class Ad>
    void subscribe_all(Ad& ad) {
        ad.on_loaded.subscribe(note("loaded"));
        ad.on_failed_to_load.subscribe(note_text("failed to load"));
        ad.on_opening.subscribe(note("opening"));
        ad.on_closed.subscribe(note("closed"));
        ad.on_failed_to_show.subscribe(note("failed to show"));
    }

    // Looks for the object in the current scene. After a hide or destroy the tests run a frame
    // before asking, so that the removal has taken effect.
    bool exists(const char* name) { return scene().find(name) != nullptr; }

    Sc_ads_probe* probe = nullptr;
};

// --- The hand-over to the main thread

TEST_F(AdNetworksTest, EventsPostedOnAnyThreadRunOnTheMainThreadAtTheNextFrameInOrder) {
    const std::thread::id main = std::this_thread::get_id();
    std::vector<std::thread::id> ran_on;
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i) {
            // The index is copied since the loop variable is gone when the event runs. The rest is
            // captured by reference, which holds because the frames that run the events come
            // before the end of the test.
            ads().events().post([&, i] {
                ran_on.push_back(std::this_thread::get_id());
                probe->note("event " + std::to_string(i));
                // Posted while delivering: waits for the frame after.
                if (i == 0) ads().events().post([this] { probe->note("posted by a handler"); });
            });
        }
    });
    // Joining first means that all three events are queued before the main thread runs a frame, so
    // one frame must deliver all of them, and ran_on is not touched by two threads at once.
    worker.join();
    EXPECT_TRUE(heard().empty()) << "nothing runs until a frame starts";
    frames(1);
    EXPECT_EQ(heard(), (std::vector<std::string>{"event 0", "event 1", "event 2"}));
    for (auto id : ran_on)
        EXPECT_EQ(id, main);
    // The event posted by the first handler has to wait for this frame. If it ran in the same
    // delivery, a handler that posts again each time could keep a frame from ending.
    frames(1);
    EXPECT_EQ(heard().back(), "posted by a handler");
}

// Events reach the game before any behaviour's update of the frame.
class Sc_ads_update_probe : public Behaviour {
  public:
    bool loaded_seen_in_update = false;
    bool loaded = false;
    // Copies the flag at each update, so after a frame it tells whether the event had arrived
    // before that frame's update or only after it.
    void on_update() override { loaded_seen_in_update = loaded; }
};
STARHOP_REGISTER(Sc_ads_update_probe) {}

TEST_F(AdNetworksTest, AnswersArriveAtTheStartOfAFrameBeforeTheUpdates) {
    auto* upd = behaviour<Sc_ads_update_probe>(make("upd", {"Sc_ads_update_probe"}));
    auto ad = net_a().create_interstitial("unit");
    ad->on_loaded.subscribe([upd] { upd->loaded = true; });
    ad->load({});
    int frames_to_load = 0;
    // The loop ends after the very frame in which the event arrived, so the copied flag speaks of
    // that frame's update. The limit of 100 keeps a load that gives no answer from looping
    // forever.
    while (!upd->loaded && frames_to_load < 100) {
        frames(1);
        ++frames_to_load;
    }
    EXPECT_EQ(frames_to_load, 15) << "0.25 s at 60 frames per second";
    EXPECT_TRUE(upd->loaded_seen_in_update) << "the update of the same frame already knows";
}

// --- Network A

TEST_F(AdNetworksTest, NetworkAInterstitialAnswersEachOutcome) {
    // The list of heard events is not cleared between load and show, so after_show repeats
    // after_load and adds to it.
    struct Case {
        const char* outcome;
        bool online;
        std::vector<std::string> after_load;
        std::vector<std::string> after_show;
    };
    // "noload" differs from "fail" in that the load gives no answer at all, and only the later
    // show reports a failure. The last row shows that being offline counts before the chosen
    // outcome: "complete" still fails to load.
    const Case cases[] = {
        {"complete", true, {"loaded"}, {"loaded", "opening", "closed"}},
        {"skip", true, {"loaded"}, {"loaded", "opening", "closed"}},
        {"fail",
         true,
         {"failed to load: No fill: no ad to serve for unit-i"},
         {"failed to load: No fill: no ad to serve for unit-i", "failed to show"}},
        {"noload", true, {}, {"failed to show"}},
        {"showfail", true, {"loaded"}, {"loaded", "failed to show"}},
        {"complete",
         false,
         {"failed to load: Network error: the device is offline"},
         {"failed to load: Network error: the device is offline", "failed to show"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.outcome) + (c.online ? "" : ", offline"));
        SetUp();
        outcome(c.outcome);
        engine->app().set_network_reachable(c.online);
        auto ad = net_a().create_interstitial("unit-i");
        subscribe_all(*ad);
        ad->load({});
        // Twice the 15 frames that a load takes, so an empty list in the "noload" row means no
        // answer and not one still on its way.
        frames(30);
        EXPECT_EQ(heard(), c.after_load);
        EXPECT_EQ(ad->is_loaded(), c.after_load == std::vector<std::string>{"loaded"});
        ad->show();
        // Checked straight after the call, with no frame between. The show only queues its events,
        // so the caller can finish its own work before a handler runs.
        EXPECT_EQ(heard(), c.after_load) << "never inside the call";
        // Two seconds, longer than the one second a completed interstitial stays up, so the ad is
        // over in every row.
        frames(120);
        EXPECT_EQ(heard(), c.after_show);
        EXPECT_FALSE(ad->is_loaded()) << "an interstitial is shown once";
        EXPECT_FALSE(ads().showing());
        EXPECT_FALSE(exists(ad_names::panel));
    }
}

TEST_F(AdNetworksTest, NetworkAInterstitialStaysOnTheScreenForItsTime) {
    // Measured on the game's clock from the show call: the answer comes in the frame whose time
    // reaches the ad's length, as a delayed call of the same length would.
    struct Case {
        const char* outcome;
        double seconds_shown;
    };
    for (const Case& c : {Case{"complete", 1.0}, Case{"skip", 0.5}}) {
        SCOPED_TRACE(c.outcome);
        SetUp();
        outcome(c.outcome);
        auto ad = net_a().create_interstitial("unit-i");
        uint64_t opened = 0;
        double closed_at = -1;
        ad->on_opening.subscribe([&] { opened = frame(); });
        ad->on_closed.subscribe([&] { closed_at = now(); });
        ad->load({});
        frames(20);
        // Between frames the counter already holds the number of the frame to come. An opening
        // event that sees this same number was therefore delivered in the first frame after
        // show().
        const uint64_t called = frame();
        const double shown_at = now();
        ad->show();
        EXPECT_TRUE(exists(ad_names::panel)) << "the placeholder is up at once";
        frames(100);
        EXPECT_EQ(opened, called) << "the frame after the call";
        // The close is compared with the clock at the show call and not at the opening, which
        // arrives a frame later. A skipped ad stays for half the time of a completed one.
        EXPECT_NEAR(closed_at - shown_at, c.seconds_shown, 1e-6);
    }
}

TEST_F(AdNetworksTest, NetworkARewardArrivesBeforeTheCloseAndAReplacedHandleStillReports) {
    for (const char* o : {"complete", "skip"}) {
        SCOPED_TRACE(o);
        SetUp();
        outcome(o);
        double shown_at = 0;
        // Milliseconds after the show call, on the game's clock.
        auto after = [&] { return std::to_string(static_cast<int>(std::lround((now() - shown_at) * 1000))); };
        std::shared_ptr<network_a::RewardedAd> handle = net_a().create_rewarded("unit-r");
        handle->on_opening.subscribe(note("opening"));
        // The handler replaces the only handle the test holds while the old ad is still reporting.
        // The close that follows comes from the old ad and must still arrive. The handle is
        // captured by reference so that the assignment reaches the outer variable.
        handle->on_user_earned_reward.subscribe([this, &handle, &after](network_a::Reward r) {
            probe->note("reward " + r.type + " @" + after());
            handle = net_a().create_rewarded("unit-r");  // the next one, as the game does
            handle->load({});
        });
        handle->on_closed.subscribe([this, &after] { probe->note("closed @" + after()); });
        handle->load({});
        frames(20);
        shown_at = now();
        handle->show();
        // 150 frames are 2.5 seconds. The video ends after 1.5, and the new handle, loaded from
        // the reward handler, needs another 0.25, so it is ready well before the checks.
        frames(150);
        if (std::string(o) == "complete") {
            // The whole video, then the reward and the close in one delivery.
            EXPECT_EQ(heard(), (std::vector<std::string>{"opening", "reward coins @1500", "closed @1500"}));
            EXPECT_TRUE(handle->is_loaded()) << "the new handle loaded meanwhile";
        } else {
            // Skipped after 0.5 seconds: the close arrives alone, and without a reward no new
            // handle is made.
            EXPECT_EQ(heard(), (std::vector<std::string>{"opening", "closed @500"}));
        }
    }
}

TEST_F(AdNetworksTest, NetworkABannerShowsOnceLoadedHidesAndIsDestroyed) {
    auto banner = net_a().create_banner("unit-b", network_a::AdSize::Banner, network_a::AdPosition::Bottom);
    banner->on_loaded.subscribe(note("loaded"));
    banner->load({});
    // Called before the load has answered. Network A remembers the wish and shows the banner once
    // it is loaded; network B, tested further down, does not.
    banner->show();
    EXPECT_FALSE(exists("ad_banner_a")) << "shown when loaded";
    frames(15);
    EXPECT_EQ(heard(), std::vector<std::string>{"loaded"});
    EXPECT_TRUE(banner->is_visible());
    ASSERT_TRUE(exists("ad_banner_a"));
    auto* strip = scene().find("ad_banner_a")->find_child("ad_banner_strip")->get_component<UiRect>();
    // Anchors run from 0 to 1 on each axis with y = 0 at the bottom, so (0.5, 0) is the middle of
    // the lower edge.
    EXPECT_EQ(strip->anchor, Vec2(0.5f, 0)) << "at the bottom of the screen";

    banner->hide();
    frames(1);
    EXPECT_FALSE(exists("ad_banner_a"));
    banner->show();
    EXPECT_TRUE(exists("ad_banner_a")) << "still loaded: back at once";

    // Unlike hide(), this ends the banner for good: the network lets go of it, and the later show
    // and load calls must do nothing. The single heard event at the end proves that the second
    // load gave no answer.
    banner->destroy();
    frames(1);
    EXPECT_FALSE(exists("ad_banner_a"));
    EXPECT_EQ(net_a().banner(), nullptr);
    banner->show();
    banner->load({});
    frames(30);
    EXPECT_FALSE(exists("ad_banner_a")) << "a destroyed banner is gone for good";
    EXPECT_EQ(heard().size(), 1u);
}

TEST_F(AdNetworksTest, WhatIsShowingOutlastsASceneLoad) {
    // A banner nobody destroyed, and an ad in the middle of its video.
    ads().set_interactive(true);
    {
        auto banner =
            net_a().create_banner("unit-b", network_a::AdSize::Banner, network_a::AdPosition::Bottom);
        banner->load({});
        banner->show();
    }  // the game lets go of the handle; the banner stays, as a real one does
    auto ad = net_a().create_rewarded("unit-r");
    ad->load({});
    frames(15);
    ad->show();
    frames(1);
    // The placeholder objects belong to the scene and go with it, but the networks keep the state
    // of what is showing. The banner is therefore absent right after the load and is built again
    // in the next frame.
    ASSERT_TRUE(engine->load_scene_now("empty").is_ok());
    EXPECT_FALSE(exists("ad_banner_a"));
    frames(1);
    EXPECT_TRUE(exists("ad_banner_a"));
    EXPECT_TRUE(exists(ad_names::panel));
    EXPECT_TRUE(ads().showing());
}

// --- Network B

TEST_F(AdNetworksTest, NetworkBInitialisationReportsItsErrorsByName) {
    // Initialising answers in the next frame and not inside the call, like the other requests. An
    // empty id and an offline device each report their own error, as a name with a message.
    struct Case {
        std::string game_id;
        bool online;
        std::string expect;
    };
    const Case cases[] = {
        {"1000001", true, "complete"},
        {"", true, "failed INVALID_ARGUMENT - The game id is empty"},
        {"1000001", false, "failed NETWORK_ERROR - The device is offline"},
    };
    for (const Case& c : cases) {
        SetUp();
        engine->app().set_network_reachable(c.online);
        network_b::InitializationListener l;
        l.complete = note("complete");
        l.failed = [this](network_b::InitializationError e, const std::string& m) {
            // The suffix makes the literal a std::string; without it two char pointers would be
            // added, which does not compile.
            probe->note("failed "s + network_b::error_name(e) + " - " + m);
        };
        net_b().initialize(c.game_id, true, true, l);
        EXPECT_TRUE(heard().empty());
        frames(1);
        EXPECT_EQ(heard(), std::vector<std::string>{c.expect});
        // Test mode is kept even in the rows where initialising fails.
        EXPECT_TRUE(net_b().test_mode());
    }
}

TEST_F(AdNetworksTest, NetworkBLoadAndShowAnswerEachOutcome) {
    struct Case {
        const char* outcome;
        bool initialise;
        std::vector<std::string> heard;
    };
    // Network B reports a skipped video through the same complete callback as a finished one, with
    // SKIPPED as its state, so a game has to check the state before it pays a reward. In the last
    // row the network was not initialised, and that error replaces the chosen outcome.
    const Case cases[] = {
        {"complete", true, {"loaded Rewarded_Android", "start", "complete COMPLETED"}},
        {"skip", true, {"loaded Rewarded_Android", "start", "complete SKIPPED"}},
        {"fail",
         true,
         {"load failed NO_FILL - No fill for placement Rewarded_Android",
          "show failed NOT_READY - Placement Rewarded_Android is not ready"}},
        {"noload", true, {"show failed NOT_READY - Placement Rewarded_Android is not ready"}},
        {"showfail",
         true,
         {"loaded Rewarded_Android", "show failed INTERNAL_ERROR - The ad could not be presented"}},
        {"complete",
         false,
         {"load failed NOT_INITIALIZED - The network is not initialised",
          "show failed NOT_INITIALIZED - The network is not initialised"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.outcome) + (c.initialise ? "" : ", not initialised"));
        SetUp();
        outcome(c.outcome);
        // The load follows in the same frame without waiting for the answer to initialising, so
        // the network has to accept loads as soon as the call returns.
        if (c.initialise) net_b().initialize("1000001", false, true, {});
        network_b::LoadListener load;
        load.loaded = [this](const std::string& p) { probe->note("loaded " + p); };
        load.failed = [this](const std::string&, network_b::LoadError e, const std::string& m) {
            probe->note("load failed "s + network_b::error_name(e) + " - " + m);
        };
        net_b().load("Rewarded_Android", load);
        // A load takes about 15 frames, so after 20 the placement is ready or has failed before
        // the show is tried.
        frames(20);
        network_b::ShowListener show;
        show.failure = [this](const std::string&, network_b::ShowError e, const std::string& m) {
            probe->note("show failed "s + network_b::error_name(e) + " - " + m);
        };
        show.start = [this](const std::string&) { probe->note("start"); };
        show.complete = [this](const std::string&, network_b::ShowCompletionState s) {
            probe->note("complete "s + network_b::state_name(s));
        };
        net_b().show("Rewarded_Android", show);
        frames(120);
        EXPECT_EQ(heard(), c.heard);
        EXPECT_FALSE(net_b().is_ready("Rewarded_Android")) << "the next show needs a new load";
    }
}

TEST_F(AdNetworksTest, NetworkBShowsItsInterstitialPlacementsAsInterstitials) {
    ads().set_interactive(true);
    net_b().initialize("1000001", false, true, {});
    net_b().load("Interstitial_Android", {});
    // Both placements are loaded, so the second show below can only be refused because another ad
    // is on the screen, and not because it is not ready.
    net_b().load("Rewarded_Android", {});
    frames(20);
    net_b().show("Interstitial_Android", {});
    frames(1);
    EXPECT_TRUE(exists(ad_names::panel));
    EXPECT_FALSE(exists(ad_names::skip)) << "an interstitial has no skip";
    std::vector<std::string> failures;
    network_b::ShowListener l;
    l.failure = [&](const std::string&, network_b::ShowError e, const std::string&) {
        failures.push_back(network_b::error_name(e));
    };
    net_b().show("Rewarded_Android", l);
    frames(1);
    EXPECT_EQ(failures, std::vector<std::string>{"ALREADY_SHOWING"}) << "one full-screen ad at a time";
}

TEST_F(AdNetworksTest, NetworkBBannerHidesWithoutDestroying) {
    net_b().initialize("1000001", false, true, {});
    net_b().banner_set_position(network_b::BannerPosition::TopRight);
    network_b::BannerLoadOptions load;
    load.loaded = note("loaded");
    load.error = note_text("error");
    net_b().banner_load("Banner_Android", load);
    network_b::BannerShowOptions shown;
    shown.shown = note("shown");
    shown.hidden = note("hidden");
    // Too early: the banner has not loaded yet. Network B does not keep this request, so the
    // banner stays hidden after loading and its callbacks are not heard. The second call below is
    // the one that shows it.
    net_b().banner_show("Banner_Android", shown);
    frames(15);
    EXPECT_FALSE(net_b().banner_visible()) << "shown only once loaded";
    net_b().banner_show("Banner_Android", shown);
    frames(1);
    EXPECT_TRUE(net_b().banner_visible());
    ASSERT_TRUE(exists("ad_banner_b"));
    auto* strip = scene().find("ad_banner_b")->find_child("ad_banner_strip")->get_component<UiRect>();
    // Anchor (1, 1) is the upper right corner, matching the position set before the load.
    EXPECT_EQ(strip->anchor, Vec2(1, 1));

    // By default the hide keeps the loaded banner, so it can be shown again at once; passing true,
    // as further down, drops it as well.
    net_b().banner_hide();
    frames(1);
    EXPECT_FALSE(exists("ad_banner_b"));
    EXPECT_TRUE(net_b().banner_loaded()) << "hidden, still loaded";
    // No callbacks are passed this time, so neither this show nor the final hide adds to the list,
    // and "shown" and "hidden" each appear once.
    net_b().banner_show("Banner_Android", {});
    EXPECT_TRUE(exists("ad_banner_b")) << "shown again without a new load";

    net_b().banner_hide(true);
    EXPECT_FALSE(net_b().banner_loaded());
    EXPECT_EQ(heard(), (std::vector<std::string>{"loaded", "shown", "hidden"}));
}

TEST_F(AdNetworksTest, NetworkBBannerErrorsCarryTheirMessage) {
    // The second row chooses "complete" but is not initialised, so its error comes from the state
    // of the network and not from the outcome.
    const std::pair<const char*, std::string> cases[] = {
        {"fail", "error: No fill for banner Banner_Android"},
        {"complete", "error: The network is not initialised"},
    };
    for (const auto& [o, expect] : cases) {
        SetUp();
        outcome(o);
        if (std::string(o) == "fail") net_b().initialize("1000001", false, true, {});
        net_b().banner_load("Banner_Android", {note("loaded"), note_text("error")});
        frames(20);
        EXPECT_EQ(heard(), std::vector<std::string>{expect});
    }
}

TEST_F(AdNetworksTest, NamesPrintAndBannerPositionsParse) {
    EXPECT_STREQ(network_b::error_name(network_b::ShowError::NotReady), "NOT_READY");
    EXPECT_STREQ(network_b::error_name(network_b::LoadError::NoFill), "NO_FILL");
    EXPECT_STREQ(network_b::error_name(network_b::InitializationError::InternalError), "INTERNAL_ERROR");
    EXPECT_STREQ(network_b::state_name(network_b::ShowCompletionState::Unknown), "UNKNOWN");
    network_b::BannerPosition p{};
    EXPECT_TRUE(network_b::parse_banner_position("Top_Left", p));
    EXPECT_EQ(p, network_b::BannerPosition::TopLeft);
    EXPECT_FALSE(network_b::parse_banner_position("middle", p));
    AdOutcome o{};
    // Each name goes to its value and back, so a name that was mapped to the wrong outcome in only
    // one direction would show up here.
    for (const char* name : {"complete", "skip", "fail", "noload", "showfail"}) {
        ASSERT_TRUE(parse_ad_outcome(name, o));
        EXPECT_STREQ(ad_outcome_name(o), name);
    }
    EXPECT_FALSE(parse_ad_outcome("sometimes", o));
}

// --- The placeholder in the window

TEST_F(AdNetworksTest, InterstitialPlaceholderClosesByItsButtonAfterTheCount) {
    // Without this the ad would close by itself after a second. Interactive ads stay until a
    // button is pressed, as in the game's window.
    ads().set_interactive(true);
    auto ad = net_a().create_interstitial("unit-i");
    subscribe_all(*ad);
    ad->load({});
    frames(15);
    ad->show();
    // One second into the ad. The count is still running, so there is no close button yet and the
    // click finds nothing to press.
    frames(60);
    EXPECT_FALSE(engine->ui_click(ad_names::close)) << "no close button during the count";
    // With the 60 frames before, 3.5 seconds have passed. The count is over, yet nothing has
    // closed.
    frames(150);
    EXPECT_EQ(heard(), (std::vector<std::string>{"loaded", "opening"})) << "it waits for the player";
    EXPECT_TRUE(engine->ui_click(ad_names::close));
    // The press only queues the event: the last entry is still "opening", and "closed" arrives
    // with the next frame.
    EXPECT_EQ(heard().back(), "opening");
    frames(1);
    EXPECT_EQ(heard().back(), "closed");
    frames(1);
    EXPECT_FALSE(exists(ad_names::panel));
}

TEST_F(AdNetworksTest, RewardedPlaceholderSkipsWithoutRewardOrClosesWithOneAfterTheVideo) {
    struct Case {
        int frames_before_press;
        const char* button;
        std::vector<std::string> heard;
    };
    // The video lasts 300 frames. At 60 the player can only skip, which earns nothing; at 310 the
    // video is over and the close button has taken the skip button's place, so the reward comes
    // first and then the close.
    const Case cases[] = {
        {60, ad_names::skip, {"opening", "closed"}},
        {310, ad_names::close, {"opening", "reward", "closed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        SetUp();
        ads().set_interactive(true);
        auto ad = net_a().create_rewarded("unit-r");
        ad->on_opening.subscribe(note("opening"));
        ad->on_user_earned_reward.subscribe([this](network_a::Reward) { probe->note("reward"); });
        ad->on_closed.subscribe(note("closed"));
        ad->load({});
        frames(15);
        ad->show();
        frames(c.frames_before_press);
        auto* bar = scene().find(ad_names::progress)->get_component<Image>();
        // The bar fills in step with the video: 60 / 300 gives 0.2, and 310 / 300 is held at 1.
        // The tolerance of 0.01 allows for about three frames.
        float expected = std::min(1.0f, c.frames_before_press / 300.0f);
        EXPECT_NEAR(bar->fill_amount, expected, 0.01f) << "a five-second video";
        bool after = c.frames_before_press >= 300;
        EXPECT_EQ(exists(ad_names::skip), !after);
        EXPECT_EQ(exists(ad_names::close), after);
        EXPECT_TRUE(engine->ui_click(c.button));
        frames(2);
        EXPECT_EQ(heard(), c.heard);
    }
}

TEST_F(AdNetworksTest, TappingNetworkBsAdReportsAClick) {
    ads().set_interactive(true);
    net_b().initialize("1000001", false, true, {});
    net_b().load("Rewarded_Android", {});
    frames(20);
    network_b::ShowListener l;
    l.click = [this](const std::string& p) { probe->note("click " + p); };
    net_b().show("Rewarded_Android", l);
    // Pressed without running a frame, since the placeholder is on the screen as soon as show()
    // returns. Only the click callback is set, so the start of the ad goes unheard and the list
    // holds one entry.
    EXPECT_TRUE(engine->ui_click(ad_names::body));
    frames(1);
    EXPECT_EQ(heard(), std::vector<std::string>{"click Rewarded_Android"});
}

// --- Handlers of behaviours that are gone

// Counts the closes it hears in a counter outside the scene, so a count made after it went shows.
class Sc_ads_listener : public Behaviour {
  public:
    // Points to a counter owned by the test, so it stays readable after the behaviour is gone. It
    // must be set before a close can arrive, because closed() writes through it.
    int* closes = nullptr;
    void closed() { ++*closes; }
};
STARHOP_REGISTER(Sc_ads_listener) {}

// ad_callback() ties a handler to the life of its behaviour, so an event that comes later is
// dropped for that one. The object may go as a whole, or the behaviour alone while its object
// stays; both have to count as gone.
TEST_F(AdNetworksTest, AHandlerOfABehaviourThatIsGoneIsNotCalled) {
    struct Case {
        const char* what;
        bool whole_object;
    };
    for (const Case& c : {Case{"its object destroyed", true}, Case{"the behaviour alone destroyed", false}}) {
        SCOPED_TRACE(c.what);
        int gone_closes = 0, kept_closes = 0;
        GameObject& g = make("gone", {"Sc_ads_listener"});
        GameObject& k = make("kept", {"Sc_ads_listener"});
        auto* gone = behaviour<Sc_ads_listener>(g);
        auto* kept = behaviour<Sc_ads_listener>(k);
        gone->closes = &gone_closes;
        kept->closes = &kept_closes;
        auto ad = net_a().create_interstitial("unit-i");
        ad->on_closed.subscribe(ad_callback(*gone, &Sc_ads_listener::closed));
        // The control: it hears the same ad. Its count of 1 proves that the close was delivered,
        // so the 0 of the other one means that its handler was left out.
        ad->on_closed.subscribe(ad_callback(*kept, &Sc_ads_listener::closed));
        ad->load({});
        frames(15);
        ad->show();
        // Ten frames into an ad of one second, so the behaviour goes while the close is still to
        // come.
        frames(10);
        if (c.whole_object)
            engine->destroy(g, 0);
        else
            scene().destroy(*gone);
        frames(100);  // the close arrives after the behaviour went
        EXPECT_FALSE(ads().showing());
        EXPECT_EQ(kept_closes, 1) << "the close did arrive";
        EXPECT_EQ(gone_closes, 0);
        // There is no new SetUp() between the two rounds, so the objects are cleared away by hand
        // before the next round makes others with the same names. The first round has already
        // destroyed the object called "gone".
        engine->destroy(k, 0);
        if (!c.whole_object) engine->destroy(g, 0);
        frames(1);
    }
}

}  // namespace
}  // namespace starhop::platform
