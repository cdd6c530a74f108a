// The enemy sandbox through the headless runner, played as a player would: a jump onto the size-2
// mushroom walking towards the hero, a second stomp from the bounce, then a walk to the right until
// the mushroom, squashed and hidden, comes back walking at its start.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace starhop::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Frames of the script below.
constexpr int kFirstStomped = 70;  // the first stomp is done, the blink is on
constexpr int kBlinkOver = 80;     // 0.2 s later
constexpr int kSquashed = 120;     // the second stomp is done
constexpr int kHidden = 145;       // 0.4 s after it
constexpr int kWatchFrom = 560;    // every frame from here to kWatchTo: the hero passes 41
constexpr int kWatchTo = 585;
constexpr int kEnd = 640;
constexpr float kStartX = 10;  // where funggi_besar stands in the level
constexpr float kReviveDistance = 31;

constexpr const char* kScript = R"(
0   press right
28  down btnJump       # a short held jump onto the mushroom coming this way
34  up btnJump
64  release right      # bounce in place: the second stomp lands on it again
180 press right        # and walk away
)";

class EnemiesSandboxTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir_ = fs::temp_directory_path() / ("starhop_enemies_sandbox_" + std::to_string(getpid()));
        fs::create_directories(dir_);
        std::ofstream(dir_ / "input.txt") << kScript;
        std::vector<int> at = {kFirstStomped, kBlinkOver, kSquashed, kHidden};
        for (int f = kWatchFrom; f <= kWatchTo; ++f)
            at.push_back(f);
        std::string list;
        for (int f : at)
            list += (list.empty() ? "" : ",") + std::to_string(f);
        std::string cmd = std::string(STARHOP_BINARY) + " --headless --content " + STARHOP_SOURCE_CONTENT +
                          " --scene sandbox_enemies --set sound=1 --frames " + std::to_string(kEnd) +
                          " --input " + (dir_ / "input.txt").string() + " --dump " +
                          (dir_ / "d.json").string() + " --dump-at " + list + " 2>&1";
        FILE* p = popen(cmd.c_str(), "r");
        ASSERT_NE(p, nullptr);
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0)
            output_.append(buf, n);
        int status = pclose(p);
        exit_code_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (exit_code_ != 0) return;
        at.push_back(kEnd);
        for (int f : at) {
            fs::path file = f == kEnd ? dir_ / "d.json" : dir_ / ("d." + std::to_string(f) + ".json");
            std::ifstream in(file);
            std::stringstream ss;
            ss << in.rdbuf();
            dumps_[f] = json::parse(ss.str(), nullptr, false);
        }
    }
    static void TearDownTestSuite() { fs::remove_all(dir_); }

    void SetUp() override { ASSERT_EQ(exit_code_, 0) << output_; }

    static const json& dump(int frame = kEnd) { return dumps_.at(frame); }
    static const json& object(const json& d, const std::string& name) {
        for (const auto& o : d["objects"]) {
            if (o["name"] == name) return o;
        }
        static const json none = json::object();
        ADD_FAILURE() << "no object " << name;
        return none;
    }
    static const json& mushroom(int frame) { return object(dump(frame), "funggi_besar"); }
    static const json& funggi(int frame) { return mushroom(frame)["behaviours"]["Sc_enemy_funggi"]; }
    static bool dead(int frame) { return mushroom(frame)["anim"]["isDie"].get<bool>(); }
    static float alpha(int frame) { return mushroom(frame)["sprite"]["alpha"].get<float>(); }
    static float hero_x(int frame) { return object(dump(frame), "hero")["position"][0].get<float>(); }
    static std::vector<int> played(const std::string& clip) {
        std::vector<int> out;
        for (const auto& s : dump()["sounds"]) {
            if (s["clip"] == clip) out.push_back(s["frame"].get<int>());
        }
        return out;
    }

    static inline fs::path dir_;
    static inline std::string output_;
    static inline int exit_code_ = -1;
    static inline std::map<int, json> dumps_;
};

TEST_F(EnemiesSandboxTest, TheSizeTwoMushroomIsDrawnAtScaleFourAndBlinksAfterTheFirstStomp) {
    EXPECT_EQ(mushroom(kFirstStomped)["scale"], json::array({4, 4, 0}));
    EXPECT_EQ(funggi(kFirstStomped)["darah"], 1);
    EXPECT_FALSE(dead(kFirstStomped));
    EXPECT_FLOAT_EQ(alpha(kFirstStomped), 0.5f);
    EXPECT_FLOAT_EQ(alpha(kBlinkOver), 1);
    EXPECT_FALSE(dead(kBlinkOver)) << "still walking after the blink";
}

TEST_F(EnemiesSandboxTest, TheSecondStompOfTheChainSquashesItAndItVanishes) {
    std::vector<int> stomps = played("enemy_stomped");
    ASSERT_EQ(stomps.size(), 2u);
    EXPECT_LT(stomps[0], kFirstStomped);
    EXPECT_LT(stomps[1], kSquashed);
    EXPECT_EQ(object(dump(kSquashed), "cvs_ui")["behaviours"]["Sc_cvs_ui"]["lastSkor"], 300)
        << "100, then 200 for the second stomp of the bounce";

    const json& m = mushroom(kSquashed);
    EXPECT_TRUE(dead(kSquashed));
    EXPECT_EQ(funggi(kSquashed)["darah"], 0);
    EXPECT_EQ(m["colliders"][0]["enabled"], false);
    EXPECT_EQ(m["body"]["type"], "kinematic");
    EXPECT_EQ(m["sprite"]["visible"], true) << "seen squashed for a moment";
    EXPECT_EQ(mushroom(kHidden)["sprite"]["visible"], false);

    int hurt = 0;
    for (const auto& line : dump()["log"])
        hurt += line.get<std::string>().rfind("Hero Get Hit", 0) == 0;
    EXPECT_EQ(hurt, 0) << "landing on it is a stomp, never a hit";
}

TEST_F(EnemiesSandboxTest, ItComesBackAtItsStartTheFirstFrameTheHeroIsBeyondThirtyOne) {
    bool seen_before = false, seen_after = false;
    int back = -1;
    for (int f = kWatchFrom; f <= kWatchTo; ++f) {
        bool beyond = hero_x(f) - kStartX > kReviveDistance;
        EXPECT_EQ(!dead(f), beyond) << "frame " << f << ", hero at " << hero_x(f);
        seen_before = seen_before || !beyond;
        seen_after = seen_after || beyond;
        if (beyond && back < 0) back = f;
    }
    ASSERT_TRUE(seen_before && seen_after) << "the watch must cover the moment";
    const json& m = mushroom(back);
    EXPECT_NEAR(m["position"][0].get<float>(), kStartX, 1.0f / 60 + 1e-3f) << "at its start, one step walked";
    EXPECT_EQ(m["sprite"]["visible"], true);
    EXPECT_FLOAT_EQ(m["sprite"]["alpha"].get<float>(), 1);
    EXPECT_EQ(m["colliders"][0]["enabled"], true);
    EXPECT_EQ(m["body"]["type"], "dynamic");
    EXPECT_EQ(funggi(back)["darah"], 2);
}

TEST_F(EnemiesSandboxTest, TheRevivedMushroomWalksOnWhileTheHeroIsAway) {
    const json& m = mushroom(kEnd);
    EXPECT_FALSE(dead(kEnd));
    EXPECT_EQ(m["anim"]["isWalk"], true);
    EXPECT_LT(m["position"][0].get<float>(), kStartX - 0.5f);
    EXPECT_GT(hero_x(kEnd) - kStartX, kReviveDistance);
}

}  // namespace
}  // namespace starhop::test
