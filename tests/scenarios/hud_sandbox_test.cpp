// The level HUD and the sound manager in the sandbox, played through the headless runner: what the
// HUD shows at the start and after two stomps, what the store holds, and which cues were played
// with the sound on and with it off.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/headless.h"

namespace starhop::test {
namespace {

using nlohmann::json;

// A tapped jump onto the first dummy and a second stomp from the bounce (the hero sandbox route).
constexpr const char* kTwoStomps = R"(
0   press right
40  tap space
64  release right
)";
constexpr int kStart = 5;
constexpr int kEnd = 130;

std::string text_of(const json& d, const std::string& name) {
    return dumped_object(d, name).value("text", std::string("(no text)"));
}

int hearts_shown(const json& d) {
    int n = 0;
    for (int i = 1; i <= 5; ++i)
        n += dumped_object(d, "icoHeart" + std::to_string(i))["active"].get<bool>();
    return n;
}

TEST(HudSandboxTest, ShowsTheStartTotalsThenTheStompScoreWithTheCues) {
    ScratchDir dir("hud");
    SceneRun run =
        play_scene("--scene sandbox --set sound=1 --set life_hero=5", kTwoStomps, {kStart, kEnd}, dir);
    ASSERT_EQ(run.result.exit_code, 0) << run.result.output;

    const json& start = run.at(kStart);
    EXPECT_EQ(text_of(start, "txtScore"), "000000000");
    EXPECT_EQ(text_of(start, "txtLife"), "x05");
    EXPECT_EQ(text_of(start, "txtCoins"), "0");
    EXPECT_EQ(hearts_shown(start), 3);

    const json& end = run.at(kEnd);
    EXPECT_EQ(text_of(end, "txtScore"), "000000300") << "100 and 200 for a chain of two";
    EXPECT_EQ(text_of(end, "txtLife"), "x05");
    EXPECT_EQ(end["store"]["life_hero"], 5);
    EXPECT_EQ(end["store"]["sound"], 1);

    // The level music first, then the jump and the two stomps, all on the sound manager.
    std::vector<std::string> clips;
    for (const auto& s : end["sounds"]) {
        EXPECT_EQ(s["object"], "sound_manager");
        clips.push_back(s["clip"].get<std::string>());
    }
    const json& manager = dumped_behaviour(end, "sound_manager", "Sc_sound_manager");
    ASSERT_GE(clips.size(), 4u);
    EXPECT_EQ(end["sounds"][0]["frame"], 0);
    EXPECT_EQ(clips[1], manager["clipJump"]);
    EXPECT_EQ(std::count(clips.begin(), clips.end(), manager["clipMusuhKenaInjak"].get<std::string>()), 2);
}

TEST(HudSandboxTest, WithTheSoundOffOrNeverSetNothingPlays) {
    for (const char* sound : {"--set sound=0", ""}) {
        SCOPED_TRACE(sound);
        ScratchDir dir("hud_quiet");
        SceneRun run =
            play_scene(std::string("--scene sandbox --set life_hero=5 ") + sound, kTwoStomps, {kEnd}, dir);
        ASSERT_EQ(run.result.exit_code, 0) << run.result.output;
        EXPECT_TRUE(run.at(kEnd)["sounds"].empty()) << run.at(kEnd)["sounds"].dump();
        EXPECT_EQ(text_of(run.at(kEnd), "txtScore"), "000000300");
    }
}

}  // namespace
}  // namespace starhop::test
