// The items sandbox played through the headless runner: the hero walks right through small coins,
// two big coins, both gems, a heart, an extra life, a chest and three checkpoints (the last preset
// as touched) into the finish star, offline and online.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/headless.h"

namespace starhop::level {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using test::logged;

constexpr int kFinishing = 640;  // drawn into the star, not yet done (the touch is near frame 590)
constexpr int kEnd = 960;

struct Playthrough {
    int exit_code = -1;
    std::string output;
    json finishing, end;
};

// Walks right all along; the start record and the network are the run's.
Playthrough play(const std::string& tag, const std::string& record, bool online) {
    test::ScratchDir dir("items_" + tag);
    test::SceneRun run = test::play_scene(
        "--scene sandbox_items --set sound=1 --set life_hero=5 --set world_active=1 --set level_active_w1=1"
        " --set 'world1_stars1_1=\"" +
            record + "\"' --set total_star_coins=4 --set total_gems=10" + (online ? "" : " --offline"),
        "0 press right\n", {kFinishing, kEnd}, dir);
    return {run.result.exit_code, run.result.output, run.at(kFinishing), run.at(kEnd)};
}

std::vector<std::string> sounds_of(const json& d, const std::string& clip) {
    std::vector<std::string> out;
    for (const auto& s : d["sounds"]) {
        if (s["clip"] == clip)
            out.push_back(s["object"].get<std::string>() + "@" + std::to_string(s["frame"].get<int>()));
    }
    return out;
}

class ItemsSandboxTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        offline_ = play("offline", "000", false);
        online_ = play("online", "101", true);
    }
    void SetUp() override {
        ASSERT_EQ(offline_.exit_code, 0) << offline_.output;
        ASSERT_EQ(online_.exit_code, 0) << online_.output;
    }
    static inline Playthrough offline_, online_;
};

TEST_F(ItemsSandboxTest, PickupsReachTheStoreAndTheHud) {
    for (const Playthrough* r : {&offline_, &online_}) {
        const json& store = r->end["store"];
        EXPECT_GE(store["total_gems"].get<int>(), 13) << "10 + both gems (a chest may add more)";
        EXPECT_GE(store["life_hero"].get<int>(), 6) << "the extra-life coin";
        EXPECT_GE(store["total_square_coins"].get<int>(), 3) << "the three coins on the way";
        EXPECT_EQ(store["selesai_w1_1"], 1);
        const json& d = r->finishing;
        EXPECT_FALSE(sounds_of(d, "coin").empty());
        EXPECT_FALSE(sounds_of(d, "big_coin").empty());
        EXPECT_EQ(test::dumped_object(d, "chest")["anim"]["isOpen"], true);
        EXPECT_EQ(sounds_of(d, "sfx_openChest").size(), 1u);
    }
}

TEST_F(ItemsSandboxTest, CheckpointsReportOnceAndThePresetOneStaysSilent) {
    const json& d = offline_.finishing;
    EXPECT_EQ(test::dumped_behaviour(d, "checkpoint_1", "Sc_checkpoint")["statCheckpoint"], true);
    EXPECT_EQ(test::dumped_behaviour(d, "checkpoint_2", "Sc_checkpoint")["statCheckpoint"], true);
    std::vector<std::string> touches = sounds_of(d, "sfx_checkpoint");
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].rfind("checkpoint_1@", 0), 0u);
    EXPECT_EQ(touches[1].rfind("checkpoint_2@", 0), 0u);
    EXPECT_EQ(test::dumped_object(d, "checkpoint-star")["sprite"]["visible"], true);
}

TEST_F(ItemsSandboxTest, TheStarDrawsTheHeroInWithOneSetOfSounds) {
    const json& d = offline_.finishing;
    EXPECT_EQ(test::dumped_object(d, "hero")["anim"]["isTerhisap"], true);
    EXPECT_EQ(test::dumped_behaviour(d, "star_finish", "Sc_star_finish")["levelFinished"], true);
    EXPECT_EQ(sounds_of(d, "star_finish").size(), 1u);
    std::vector<std::string> victory = sounds_of(d, "sfx_victory");
    ASSERT_EQ(victory.size(), 1u);
    EXPECT_EQ(victory[0].rfind("parent_star_finish@", 0), 0u);
}

TEST_F(ItemsSandboxTest, FinishSavesTheBigCoinsAndLeavesOfflineAndOnline) {
    // Offline from "000": coins 1 and 2 taken on the way, the third (up a jump) not.
    EXPECT_EQ(offline_.end["store"]["world1_stars1_1"], "110");
    EXPECT_EQ(offline_.end["store"]["total_star_coins"], 6);
    EXPECT_EQ(offline_.end["scene_loads"], json::array({"sandbox_items", "w1_select_levels"}));
    EXPECT_TRUE(logged(offline_.end, "Error. Check internet connection!"));
    EXPECT_TRUE(logged(offline_.end, "Level Selesai"));

    // Online from "101": coin 3 held from before stays, coin 2 is new, coin 1 taken again adds nothing.
    EXPECT_EQ(online_.end["store"]["world1_stars1_1"], "111");
    EXPECT_EQ(online_.end["store"]["total_star_coins"], 5);
    EXPECT_EQ(online_.end["scene_loads"], json::array({"sandbox_items", "w1_select_levels"}));
    EXPECT_FALSE(logged(online_.end, "Error. Check internet connection!"));
    EXPECT_TRUE(logged(online_.end, "Interstitial closed: loading w1_select_levels"));
}

TEST_F(ItemsSandboxTest, OldBigCoinsShowOnTheHudAndFaded) {
    const json& d = online_.finishing;
    EXPECT_FLOAT_EQ(test::dumped_object(d, "coins_circle_3")["sprite"]["color"][3].get<float>(), 0.3f);
    bool slot3 = false;
    for (const auto& o : d["objects"])
        slot3 = slot3 || (o["path"] == "cvs_ui/icoBigCoins3/coins" && o["active"] == true);
    EXPECT_TRUE(slot3);
}

}  // namespace
}  // namespace starhop::level
