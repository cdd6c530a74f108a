// Whole runs of the ad flows through the headless runner, on the game's own content: the continue
// dialog after a death (watched, skipped, failed, declined, and none on the last life), a level
// finished online with each network and each --ads outcome, and the menu banners.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/headless.h"
#include "support/screenshot.h"

namespace starhop::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

bool has_object(const json& dump, const std::string& path) {
    for (const auto& o : dump["objects"])
        if (o["path"] == path) return true;
    return false;
}

// Frames at which the clip started.
std::vector<int> played(const json& dump, const std::string& clip) {
    std::vector<int> out;
    for (const auto& s : dump["sounds"])
        if (s["clip"] == clip) out.push_back(s["frame"].get<int>());
    return out;
}

// The backdrop of the placeholder ad covers the whole screen.
void expect_placeholder_on_screen(const fs::path& png) {
    EXPECT_EQ(pixel(png, 8, 8), (Rgb{0x10, 0x18, 0x26})) << png;
}

// A small level of the game's own templates: ground from x -2 to 12, the hero at 1, a checkpoint at
// 6, the HUD, the sound manager, the continue dialog and the finish star of the given template.
struct Level {
    std::string star_template = "parent_star_finish";
    bool boss = false;
    // The star sits on the hero (touched at once) or far away.
    bool star_on_hero = true;
};

std::string level_json(const Level& l) {
    json objects = json::array();
    auto add = [&](const std::string& tmpl, json pos, json extra = json::object()) {
        json o = {{"template", tmpl}, {"position", pos}};
        o.update(extra);
        objects.push_back(o);
    };
    add("main_camera", {2, 2});
    add("bground", {0, 0});
    add("batas_kiri", {-6, 0});
    add("batas_kanan", {40, 0});
    add("batas_atas", {0, 12});
    add("batas_bawah", {0, -6});
    add("die_line", {0, -9});
    objects.push_back({{"name", "ground"},
                       {"tag", "ground"},
                       {"layer", "ground"},
                       {"position", {5, -0.5}},
                       {"components", {{{"type", "BoxCollider"}, {"size", {14, 1}}}}}});
    // The boss level's star waits 20 units up: the hero starts there to touch it.
    float hero_y = l.boss && l.star_on_hero ? 20.5f : 0.5f;
    add("hero", {1, hero_y}, {{"name", "hero"}});
    add("checkpoint", {6, 0.5});
    add("cvs_ui", {0, 0});
    add("sound_manager", {0, 0});
    add("panel_transition", {0, 0});
    add("cvs_rewardads", {0, 0});
    json star_pos = l.star_on_hero ? json{1, 0.5} : json{30, 0.5};
    add(l.star_template, star_pos, {{"fields", {{"Sc_parent_starfinish", {{"starInBossFight", l.boss}}}}}});
    return json{{"version", 1}, {"objects", objects}}.dump(1);
}

// World 1, level 1 under way, world select visited before, the rate prompt counter at `count`.
std::string progress(int lives = 3, int count = 1) {
    return " --set world_active=1 --set level_active_w1=1 --set world1_open=1 --set world1_items=1"
           " --set life_hero=" +
           std::to_string(lives) + " --set sudah_rate=0 --set count_show_rate=" + std::to_string(count) +
           " --set total_star_coins=0 --set sound=1";
}

class AdsFlowTest : public ::testing::Test {
  protected:
    std::string level(const Level& l) {
        fs::path p = dir / "ads_level.json";
        std::ofstream(p) << level_json(l);
        return "--scene-file " + p.string();
    }
    SceneRun play(const std::string& args, const std::string& script, const std::vector<int>& frames) {
        SceneRun r = play_scene(args, script, frames, dir);
        EXPECT_EQ(r.result.exit_code, 0) << r.result.output;
        return r;
    }

    ScratchDir dir{"ads"};
};

// --- The continue dialog

// The small level: right over the checkpoint at 6, back left off the ground's edge at -2, onto
// the death line (the death comes near frame 225).
constexpr const char* kDieInTheSmallLevel = "0 press right\n80 release right\n81 press left\n";
constexpr int kSmallDeath = 240;  // dead, the dialog up
constexpr int kSmallWatch = 260;

TEST_F(AdsFlowTest, TheContinueDialogOfEitherNetworkInEachOutcome) {
    struct Case {
        const char* star;
        const char* ads;
        bool respawned;  // else the world map
    };
    const Case cases[] = {
        {"parent_star_finish", "complete", true},   {"parent_star_finish", "skip", false},
        {"parent_star_finish", "fail", false},      {"parent_star_finish", "noload", false},
        {"parent_star_finish_b", "complete", true}, {"parent_star_finish_b", "skip", false},
        {"parent_star_finish_b", "fail", false},    {"parent_star_finish_b", "noload", false},
    };
    constexpr int kEnd = 460;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.star) + " --ads " + c.ads);
        // Once back, the HUD's jump button works again.
        std::string script = std::string(kDieInTheSmallLevel) + "200 release left\n" +
                             std::to_string(kSmallWatch) +
                             " click btnWatchAds\n420 down btnJump\n432 up btnJump\n";
        SceneRun r =
            play(level({c.star, false, false}) + progress() + " --ads " + c.ads, script, {kSmallDeath, kEnd});
        const json& dead = r.at(kSmallDeath);
        const json& end = r.at(kEnd);
        EXPECT_EQ(dumped_behaviour(dead, "hero", "Sc_hero")["statMati"], true);
        EXPECT_EQ(dead["store"]["life_hero"], 2) << "the life is lost at the death";
        EXPECT_EQ(end["store"]["life_hero"], 2) << "and stays lost";
        EXPECT_TRUE(logged(end, "called btnWatchAds : parent_star_finishstar_finish"))
            << "the dialog was up to be pressed";
        if (c.respawned) {
            EXPECT_EQ(end["scene_loads"], json::array({"ads_level"}));
            const json& hero = dumped_object(end, "hero");
            EXPECT_EQ(hero["behaviours"]["Sc_hero"]["statMati"], false);
            EXPECT_NEAR(hero["position"][0].get<double>(), 6, 1e-3) << "at the checkpoint";
            EXPECT_GT(hero["position"][1].get<double>(), 1.0) << "jumping with the HUD's button";
            EXPECT_EQ(hero["sprite"]["alpha"], 1);
            std::vector<int> music = played(end, "music_w1");
            ASSERT_EQ(music.size(), 2u);
            EXPECT_GT(music[1], kSmallWatch) << "the music again after the video";
        } else {
            EXPECT_EQ(end["scene_loads"], json::array({"ads_level", "w1_select_levels"}));
        }
    }
}

// The items sandbox: right past checkpoint_1 (x 28, near frame 300), then back left off the start
// of the ground; the hero dies near frame 705 with the extra-life coin taken on the way.
constexpr const char* kDieInTheSandbox =
    "0 press right\n330 release right\n331 press left\n720 release left\n";
constexpr int kSandboxDead = 730;
constexpr int kSandboxPress = 740;

std::string sandbox(int lives) {
    return "--scene sandbox_items" + progress(lives) + " --set 'world1_stars1_1=\"000\"'";
}

TEST_F(AdsFlowTest, WatchingTheVideoContinuesFromTheCheckpointAndTheLevelCanStillBeFinished) {
    // Back at the checkpoint, right again all the way into the finish star, and its interstitial.
    std::string script = std::string(kDieInTheSandbox) + std::to_string(kSandboxPress) +
                         " click btnWatchAds\n900 press right\n";
    fs::path shot = dir / "s.png";
    constexpr int kVideo = kSandboxPress + 40, kBack = 900, kEnd = 1600;
    SceneRun r =
        play(sandbox(2) + " --screenshot " + shot.string() + " --screenshot-at " + std::to_string(kVideo),
             script, {kSandboxDead, kVideo, kBack, kEnd});
    EXPECT_EQ(r.at(kSandboxDead)["store"]["life_hero"], 2) << "2, the extra-life coin, the death";
    const json& video = r.at(kVideo);
    EXPECT_TRUE(has_object(video, "ad_placeholder"));
    expect_placeholder_on_screen(dir / ("s." + std::to_string(kVideo) + ".png"));

    const json& back = r.at(kBack);
    const json& hero = dumped_object(back, "hero");
    EXPECT_EQ(hero["behaviours"]["Sc_hero"]["statMati"], false);
    EXPECT_NEAR(hero["position"][0].get<double>(), 28, 1e-3) << "checkpoint_1";
    EXPECT_FALSE(has_object(back, "ad_placeholder"));
    EXPECT_EQ(logged(back, "ads: network A rewarded a-rewarded-android-0001 loaded"), 2)
        << "a new rewarded ad for the next death";
    std::vector<int> music = played(back, "music_w1");
    ASSERT_EQ(music.size(), 2u);
    EXPECT_GT(music[1], kSandboxPress);

    const json& end = r.at(kEnd);
    EXPECT_EQ(end["scene_loads"], json::array({"sandbox_items", "w1_select_levels"}));
    EXPECT_EQ(end["store"]["selesai_w1_1"], 1);
    EXPECT_EQ(end["store"]["life_hero"], 2);
    EXPECT_EQ(end["store"]["count_show_rate"], 2) << "one interstitial of network A";
    EXPECT_TRUE(logged(end, "Interstitial closed: loading w1_select_levels"));
}

TEST_F(AdsFlowTest, DecliningStoresTheLivesAndCoinsAndGoesToTheMapAfterOnePointThreeSeconds) {
    // 1 life, 2 with the extra-life coin, 1 again at the death.
    std::string script = std::string(kDieInTheSandbox) + std::to_string(kSandboxPress) + " click btnNo\n";
    // The map 1.3 s (78 frames) after the press.
    constexpr int kBefore = kSandboxPress + 74, kAfter = kSandboxPress + 82;
    SceneRun r = play(sandbox(1), script, {kSandboxDead, kBefore, kAfter});
    EXPECT_EQ(r.at(kSandboxDead)["store"]["life_hero"], 1) << "stored from the moment of the death";
    EXPECT_FALSE(r.at(kSandboxDead)["store"].contains("total_square_coins")) << "the coins wait for No";
    const json& before = r.at(kBefore);
    EXPECT_EQ(before["scene"], "sandbox_items");
    EXPECT_EQ(before["store"]["life_hero"], 1);
    EXPECT_GE(before["store"]["total_square_coins"].get<int>(), 3) << "the coins on the way";
    EXPECT_TRUE(played(before, "music_w1").size() == 1) << "no respawn";
    const json& after = r.at(kAfter);
    EXPECT_EQ(after["scene_loads"], json::array({"sandbox_items", "w1_select_levels"}));
    EXPECT_EQ(after["store"]["life_hero"], 1);
    EXPECT_FALSE(logged(after, "called btnWatchAds : parent_star_finishstar_finish"));
}

TEST_F(AdsFlowTest, AVideoThatFailsOrEndsWithoutItsRewardKeepsTheCoinsAsDecliningDoes) {
    std::string script =
        std::string(kDieInTheSandbox) + std::to_string(kSandboxPress) + " click btnWatchAds\n";
    constexpr int kEnd = kSandboxPress + 220;
    for (const char* ads : {"skip", "fail", "noload"}) {
        SCOPED_TRACE(std::string("--ads ") + ads);
        SceneRun r = play(sandbox(1) + " --ads " + ads, script, {kSandboxDead, kEnd});
        EXPECT_FALSE(r.at(kSandboxDead)["store"].contains("total_square_coins"));
        const json& end = r.at(kEnd);
        EXPECT_EQ(end["scene_loads"], json::array({"sandbox_items", "w1_select_levels"}));
        EXPECT_GE(end["store"]["total_square_coins"].get<int>(), 3) << "the coins on the way";
        EXPECT_EQ(end["store"]["life_hero"], 1) << "no life more than the death took";
    }
}

TEST_F(AdsFlowTest, TheLastLifeLostShowsNoDialogAndEndsTheGameAfterOneSecond) {
    // No life left after the extra-life coin and the death: Watch cannot be pressed.
    std::string script =
        std::string(kDieInTheSandbox) + std::to_string(kSandboxPress) + " click btnWatchAds\n";
    std::vector<int> frames;
    for (int f = 700; f <= 800; ++f)
        frames.push_back(f);
    SceneRun r = play(sandbox(0), script, frames);
    const json& end = r.at(800);
    std::vector<int> death = played(end, "hero_die");
    ASSERT_EQ(death.size(), 1u);
    EXPECT_EQ(end["scene_loads"], json::array({"sandbox_items", "menu_gameover"}));
    EXPECT_EQ(r.at(death[0] + 5)["store"]["life_hero"], 0) << "the game-over screen starts afresh";
    EXPECT_FALSE(logged(end, "called btnWatchAds : parent_star_finishstar_finish"));
    EXPECT_FALSE(logged(end, "ads: network A shows rewarded a-rewarded-android-0001"));
    // The game-over screen one second (60 frames) after the death.
    int over = -1;
    for (int f = 700; f <= 800 && over < 0; ++f)
        if (r.at(f)["scene"] == "menu_gameover") over = f;
    EXPECT_NEAR(over - death[0], 60, 2);
}

// --- The interstitial after a finished level

// The finish takes 5 s from the touch; the ad at most 1 s more.
constexpr int kAfterFinish = 300;
constexpr int kEnd = 400;

TEST_F(AdsFlowTest, ABossLevelFinishedOnlinePassesTheInterstitialOfEitherNetwork) {
    struct Case {
        const char* star;
        const char* ads;
        const char* next;
        int count_show_rate;
    };
    const Case cases[] = {
        {"parent_star_finish", "complete", "menu_selectworld", 2},
        {"parent_star_finish", "skip", "menu_selectworld", 2},
        // After a boss level with no ad to show: the map, not world select.
        {"parent_star_finish", "fail", "w1_select_levels", 1},
        {"parent_star_finish", "noload", "w1_select_levels", 1},
        {"parent_star_finish_b", "complete", "menu_selectworld", 1},
        {"parent_star_finish_b", "skip", "menu_selectworld", 1},
        {"parent_star_finish_b", "fail", "w1_select_levels", 1},
        {"parent_star_finish_b", "noload", "w1_select_levels", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.star) + " --ads " + c.ads);
        constexpr int kMid = kAfterFinish + 20;
        SceneRun r = play(level({c.star, true, true}) + progress() + " --ads " + c.ads, "", {kMid, kEnd});
        const json& mid = r.at(kMid);
        const json& end = r.at(kEnd);
        EXPECT_EQ(end["scene_loads"], json::array({"ads_level", c.next}));
        EXPECT_EQ(end["store"]["selesai_w1_1"], 1) << "the finish is saved whatever the ad does";
        EXPECT_EQ(end["store"]["world2_open"], 1);
        EXPECT_EQ(end["store"]["count_show_rate"], c.count_show_rate);
        bool shown = std::string(c.ads) == "complete" || std::string(c.ads) == "skip";
        // Without an ad the level leaves at once.
        EXPECT_EQ(mid["scene"], shown ? "ads_level" : c.next);
        EXPECT_EQ(has_object(mid, "ad_placeholder"), shown) << "the placeholder is up during the ad";
        EXPECT_FALSE(has_object(end, "ad_placeholder"));
    }
}

TEST_F(AdsFlowTest, TheInterstitialDrawsItsPlaceholderOverTheLevel) {
    fs::path shot = dir / "s.png";
    play(level({}) + progress() + " --screenshot " + shot.string(), "", {kAfterFinish + 30});
    expect_placeholder_on_screen(shot);
}

TEST_F(AdsFlowTest, ThirdInterstitialOfNetworkABringsTheRatePromptCountToFour) {
    // Counted from 1 at the first world map: the finish that shows the third interstitial.
    SceneRun r = play(level({}) + progress(3, 3), "", {kEnd});
    const json& end = r.at(kEnd);
    EXPECT_EQ(end["scene_loads"], json::array({"ads_level", "w1_select_levels"}));
    EXPECT_EQ(end["store"]["count_show_rate"], 4);
}

TEST_F(AdsFlowTest, OfflineTheLevelLeavesAtOnceWithoutAnAd) {
    for (const char* star : {"parent_star_finish", "parent_star_finish_b"}) {
        SCOPED_TRACE(star);
        SceneRun r = play(level({star, false, true}) + progress() + " --offline", "", {kAfterFinish + 10});
        const json& end = r.at(kAfterFinish + 10);
        EXPECT_EQ(end["scene_loads"], json::array({"ads_level", "w1_select_levels"}));
        EXPECT_EQ(end["store"]["selesai_w1_1"], 1);
        EXPECT_EQ(end["store"]["count_show_rate"], 1);
        EXPECT_TRUE(logged(end, "Error. Check internet connection!"));
        EXPECT_FALSE(logged(end, "ads: network A shows interstitial a-interstitial-android-0001"));
        EXPECT_FALSE(logged(end, "ads: network B shows interstitial Interstitial_Android"));
    }
}

// --- The menu banners

TEST_F(AdsFlowTest, MenuBannersOfBothNetworksComeAndGo) {
    // The main menu's banner is network A's, world select's network B's; Play and the first
    // world destroy or hide them on the way out.
    SceneRun r = play("--scene menu_main", "20 click btnPlay\n40 click opt_world1\n", {19, 39, 60});
    const json& menu = r.at(19);
    EXPECT_TRUE(has_object(menu, "ad_banner_a"));
    EXPECT_FALSE(has_object(menu, "ad_banner_b"));
    const json& select = r.at(39);
    EXPECT_EQ(select["scene"], "menu_selectworld");
    EXPECT_FALSE(has_object(select, "ad_banner_a")) << "destroyed before the world select loaded";
    EXPECT_TRUE(has_object(select, "ad_banner_b"));
    EXPECT_TRUE(logged(select, "Velka Ads initialization complete."));
    EXPECT_TRUE(logged(select, "Banner loaded"));
    const json& map = r.at(60);
    EXPECT_EQ(map["scene"], "w1_select_levels");
    EXPECT_FALSE(has_object(map, "ad_banner_a"));
    EXPECT_FALSE(has_object(map, "ad_banner_b")) << "hidden before the map loaded";
}

}  // namespace
}  // namespace starhop::test
