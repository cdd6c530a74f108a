// The menu banners on "object_ads": network A's Sc_ads, network B's Sc_velkaads with
// Sc_velka_banner, and what "destroy_banner" does to each.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ads/Sc_ads.h"
#include "ads/Sc_velka_banner.h"
#include "ads/Sc_velkaads.h"
#include "frame/vocabulary.h"
#include "platform/ads/ad_placeholder.h"
#include "platform/ads/ad_services.h"
#include "platform/ads/network_a.h"
#include "platform/ads/network_b.h"
#include "platform/reflection.h"
#include "platform/scene.h"
#include "platform/ui/ui.h"
#include "support/engine_fixture.h"

namespace starhop::ads {
namespace {

using namespace starhop::platform;
using Heard = std::vector<std::string>;

// Builds only the menu's ad carrier, without a level around it, and reads the result from the
// networks' state, the log and the placeholder objects in the scene.
class MenuBannersTest : public test::EngineTest {
  protected:
    // "object_ads" with the given behaviours; `setup` sets their fields before they join the scene.
    GameObject& carrier(const std::vector<const char*>& classes,
                        const std::function<void(GameObject&)>& setup = {}) {
        GameObject& o = scene().create_object(frame::obj::object_ads);
        for (const char* c : classes)
            o.attach_component(ClassRegistry::instance().create(c));
        // The fields must be set before start_running, since the behaviours decide what to request
        // as they start.
        if (setup) setup(o);
        scene().start_running(o);
        return o;
    }
    void destroy_banner(GameObject& o) { engine->send(&o, frame::msg::destroy_banner, {}); }
    // The strip is a child of an object named after the network's key, "a" or "b". A null result
    // means that either of the two is absent, which the tests read as no banner on screen.
    GameObject* banner_strip(const char* key) {
        GameObject* b = scene().find(std::string(ad_names::banner_prefix) + key);
        return b ? b->find_child("ad_banner_strip") : nullptr;
    }
    Heard logged_starting(const std::string& prefix) const {
        return test::logged_starting(engine->log().lines(), prefix);
    }
    network_b::AdNetworkB& net_b() { return engine->ads().network_b(); }
};

TEST_F(MenuBannersTest, NetworkABannerIsDestroyedWhenTheMenuLeaves) {
    GameObject& o = carrier({"Sc_ads"}, [](GameObject& g) {
        auto* a = g.get_component<Sc_ads>();
        // With the other two requests off, adUnitId keeps the banner's id. Each request writes its
        // own id there, so a later one would replace it.
        a->showBanner = true;
        a->reqInterstitial = false;
        a->reqReward = false;
    });
    // Sixteen frames give the simulated network time to deliver the banner.
    frames(16);
    auto* a = o.get_component<Sc_ads>();
    EXPECT_EQ(a->adUnitId, "a-banner-android-0001");
    EXPECT_EQ(a->interstitial, nullptr);
    EXPECT_EQ(a->rewardedAd, nullptr);
    ASSERT_NE(banner_strip("a"), nullptr);
    EXPECT_EQ(banner_strip("a")->get_component<UiRect>()->anchor, Vec2(0.5f, 0)) << "the bottom";
    destroy_banner(o);
    EXPECT_TRUE(a->bannerView->is_destroyed());
    EXPECT_EQ(engine->ads().network_a().banner(), nullptr);
    // The network drops the banner within the call, but the strip on screen goes only with the
    // next frame.
    frames(1);
    EXPECT_EQ(banner_strip("a"), nullptr);
}

TEST_F(MenuBannersTest, NetworkAWithoutItsOwnBannerOnlyHides) {
    // showBanner keeps its default here. That flag decides what "destroy_banner" does: with it the
    // banner is destroyed, without it the banner is hidden and stays loaded.
    GameObject& o = carrier({"Sc_ads"}, [](GameObject& g) { g.get_component<Sc_ads>()->reqReward = false; });
    frames(1);
    destroy_banner(o);  // no banner was requested: nothing to hide, nothing breaks
    auto* a = o.get_component<Sc_ads>();
    EXPECT_EQ(a->bannerView, nullptr);
    a->RequestBanner();  // asked for by hand, as the test screen does
    frames(16);
    destroy_banner(o);
    EXPECT_FALSE(a->bannerView->is_destroyed());
    EXPECT_FALSE(a->bannerView->is_visible());
    EXPECT_TRUE(a->bannerView->is_loaded());
}

// Both orders of the two behaviours must give the same result, because the one that asks may start
// before the one that owns the banner is ready.
TEST_F(MenuBannersTest, NetworkBBannerLoadsFromTheFirstCreatedCallAndDestroyBannerOnlyHidesIt) {
    // Sc_velkaads asks for the banner in its created call, before Sc_velka_banner's has run.
    for (bool banner_first : {false, true}) {
        SCOPED_TRACE(banner_first ? "banner behaviour first" : "banner behaviour second");
        SetUp();
        std::vector<const char*> classes = {"Sc_velkaads", "Sc_velka_banner"};
        if (banner_first) std::swap(classes[0], classes[1]);
        GameObject& o =
            carrier(classes, [](GameObject& g) { g.get_component<Sc_velkaads>()->showBanner = true; });
        // No frame has run since the carrier started, so the network cannot have answered and no
        // placement is set.
        EXPECT_EQ(net_b().banner_placement(), "") << "asked, not yet answered";
        frames(16);
        EXPECT_EQ(logged_starting("Velka Ads initialization complete."),
                  Heard{"Velka Ads initialization complete."});
        // Comparing the whole list also proves that the banner loaded exactly once, although it
        // was asked for before initialisation had finished.
        EXPECT_EQ(logged_starting("Banner loaded"), Heard{"Banner loaded"});
        EXPECT_EQ(net_b().banner_placement(), "Banner_Android");
        EXPECT_TRUE(net_b().banner_visible());
        ASSERT_NE(banner_strip("b"), nullptr);
        EXPECT_EQ(banner_strip("b")->get_component<UiRect>()->anchor, Vec2(0.5f, 0)) << "bottom centre";

        destroy_banner(o);
        EXPECT_FALSE(net_b().banner_visible());
        EXPECT_TRUE(net_b().banner_loaded()) << "hidden, not destroyed";
        frames(1);
        EXPECT_EQ(banner_strip("b"), nullptr);
    }
}

// Anchors are fractions of the screen with y pointing up, so {0, 1} is the top left and {0.5, 0}
// the bottom centre. An unknown position is logged and falls back to the bottom centre instead of
// losing the banner.
TEST_F(MenuBannersTest, NetworkBBannerPositionAndErrors) {
    struct Case {
        std::string position;
        const char* outcome;
        Vec2 anchor;
        Heard logs;
    };
    const Case cases[] = {
        {"top_left", "complete", {0, 1}, {"Banner loaded"}},
        {"somewhere",
         "complete",
         {0.5f, 0},
         {"Banner position 'somewhere' unknown: bottom centre", "Banner loaded"}},
        {"bottom_center", "fail", {0.5f, 0}, {"Banner Error: No fill for banner Banner_Android"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position + " " + c.outcome);
        SetUp();
        engine->app().set_ad_outcome(c.outcome);
        // Capturing c by reference is fine because carrier calls the function before it returns.
        carrier({"Sc_velkaads", "Sc_velka_banner"}, [&](GameObject& g) {
            g.get_component<Sc_velka_banner>()->_bannerPosition = c.position;
            g.get_component<Sc_velkaads>()->showBanner = true;
        });
        frames(16);
        // The bare prefix "Banner" picks up the position warning, the load and the error alike, so
        // an unexpected extra line of any of these kinds fails the case.
        Heard logs;
        for (const auto& l : engine->log().lines())
            if (l.rfind("Banner", 0) == 0) logs.push_back(l);
        EXPECT_EQ(logs, c.logs);
        GameObject* strip = banner_strip("b");
        // A failed load must leave no strip at all, so the anchor in the "fail" row is never
        // compared.
        EXPECT_EQ(strip != nullptr, std::string(c.outcome) == "complete");
        if (strip) {
            EXPECT_EQ(strip->get_component<UiRect>()->anchor, c.anchor);
        }
    }
}

TEST_F(MenuBannersTest, NetworkBWithoutShowBannerAsksForNone) {
    carrier({"Sc_velkaads", "Sc_velka_banner"});
    // Thirty frames are well past the 16 in which the other tests get their banner, so a late
    // request would show up here.
    frames(30);
    EXPECT_FALSE(net_b().banner_loaded());
    EXPECT_TRUE(logged_starting("Banner").empty());
}

}  // namespace
}  // namespace starhop::ads
