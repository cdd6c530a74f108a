// The enemy sandbox through the headless runner, played as a player would.
//
// The route: a jump onto the size-2 mushroom walking towards the hero, a second stomp from the
// bounce, a walk to the right until the squashed and hidden mushroom comes back walking at its
// start, a jump onto the mushroom that walked off its ledge, a jump over the pillar, and a slide
// down the steep side of the hill into the mushroom waiting at its foot, which is flung away.
//
// Standing still: the size-2 mushroom walks into the hero and hurts it; the hero walks on through
// it while it is invulnerable.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/headless.h"

namespace starhop::test {
namespace {

using nlohmann::json;

constexpr const char* kArgs = "--scene sandbox_enemies --set sound=1";
constexpr float kStartX = 10;  // where funggi_besar stands in the level
constexpr float kReviveDistance = 31;

// Frames of the route.
constexpr int kFirstStomped = 70;  // the first stomp is done, the blink is on
constexpr int kBlinkOver = 80;     // 0.2 s later
constexpr int kSquashed = 120;     // the second stomp is done
constexpr int kHidden = 145;       // 0.4 s after it
constexpr int kWatchFrom = 560;    // every frame from here to kWatchTo: the hero passes 41
constexpr int kWatchTo = 585;
constexpr int kWalkedOn = 640;
constexpr int kSecondSquashed = 900;  // funggi_jatuh, on the floor before the pillar
constexpr int kSliding = 1150;        // down the steep side of the hill
constexpr int kFlung = 1180;
constexpr int kRouteEnd = 1300;

constexpr const char* kRoute = R"(
0    press right
28   down btnJump      # a short held jump onto the mushroom coming this way
34   up btnJump
64   release right     # bounce in place: the second stomp lands on it again
180  press right       # and walk away
815  down btnJump      # onto the mushroom that walked off its ledge
827  up btnJump
925  down btnJump      # over the pillar
940  up btnJump
1130 release right     # on the steep side of the hill
1130 press down        # ask for a slide
1140 release down
)";

// Frames of the stand: the mushroom reaches the hero a little before kHurtFrom + 20.
constexpr int kHurtFrom = 330;
constexpr int kHurtTo = 480;
constexpr const char* kStand = R"(
370 press right        # invulnerable, through the mushroom and on
)";

const json& object(const json& d, const std::string& name) {
    return dumped_object(d, name);
}
const json& hero(const json& d) {
    return object(d, "hero");
}
const json& hero_fields(const json& d) {
    return hero(d)["behaviours"]["Sc_hero"];
}
float hero_x(const json& d) {
    return hero(d)["position"][0].get<float>();
}
const json& funggi(const json& d, const std::string& name) {
    return object(d, name)["behaviours"]["Sc_enemy_funggi"];
}
bool dead(const json& d, const std::string& name) {
    return object(d, name)["anim"]["isDie"].get<bool>();
}
float alpha(const json& o) {
    return o["sprite"]["alpha"].get<float>();
}
std::vector<std::string> hit_lines(const json& d) {
    std::vector<std::string> out;
    for (const auto& line : d["log"]) {
        const std::string& l = line.get_ref<const std::string&>();
        if (l.rfind("Hero Get Hit", 0) == 0) out.push_back(l);
    }
    return out;
}

class EnemiesSandboxTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir_ = new ScratchDir("enemies_sandbox");
        std::vector<int> at = {kFirstStomped, kBlinkOver, kSquashed, kHidden};
        for (int f = kWatchFrom; f <= kWatchTo; ++f)
            at.push_back(f);
        for (int f : {kWalkedOn, kSecondSquashed, kSliding, kFlung, kRouteEnd})
            at.push_back(f);
        route_ = new SceneRun(play_scene(kArgs, kRoute, at, *dir_));

        ScratchDir stand_dir("enemies_sandbox_stand");
        std::vector<int> every;
        for (int f = kHurtFrom; f <= kHurtTo; ++f)
            every.push_back(f);
        stand_ = new SceneRun(play_scene(kArgs, kStand, every, stand_dir));
    }
    static void TearDownTestSuite() {
        delete route_;
        delete stand_;
        delete dir_;
        route_ = stand_ = nullptr;
        dir_ = nullptr;
    }

    void SetUp() override {
        ASSERT_EQ(route_->result.exit_code, 0) << route_->result.output;
        ASSERT_EQ(stand_->result.exit_code, 0) << stand_->result.output;
    }

    static const json& route(int frame) { return route_->at(frame); }
    static const json& stand(int frame) { return stand_->at(frame); }
    static const json& besar(int frame) { return object(route(frame), "funggi_besar"); }

    static inline ScratchDir* dir_ = nullptr;
    static inline SceneRun* route_ = nullptr;
    static inline SceneRun* stand_ = nullptr;
};

TEST_F(EnemiesSandboxTest, TheSizeTwoMushroomIsDrawnAtScaleFourAndBlinksAfterTheFirstStomp) {
    EXPECT_EQ(besar(kFirstStomped)["scale"], json::array({4, 4, 0}));
    EXPECT_EQ(funggi(route(kFirstStomped), "funggi_besar")["darah"], 1);
    EXPECT_FALSE(dead(route(kFirstStomped), "funggi_besar"));
    EXPECT_FLOAT_EQ(alpha(besar(kFirstStomped)), 0.5f);
    EXPECT_FLOAT_EQ(alpha(besar(kBlinkOver)), 1);
    EXPECT_FALSE(dead(route(kBlinkOver), "funggi_besar")) << "still walking after the blink";
}

TEST_F(EnemiesSandboxTest, TheSecondStompOfTheChainSquashesItAndItVanishes) {
    std::vector<int> stomps = sound_frames(route(kRouteEnd), route(kRouteEnd), "clipMusuhKenaInjak");
    ASSERT_GE(stomps.size(), 2u);
    EXPECT_LT(stomps[0], kFirstStomped);
    EXPECT_LT(stomps[1], kSquashed);
    EXPECT_EQ(object(route(kSquashed), "cvs_ui")["behaviours"]["Sc_cvs_ui"]["lastSkor"], 300)
        << "100, then 200 for the second stomp of the bounce";

    const json& m = besar(kSquashed);
    EXPECT_TRUE(dead(route(kSquashed), "funggi_besar"));
    EXPECT_EQ(funggi(route(kSquashed), "funggi_besar")["darah"], 0);
    EXPECT_EQ(m["colliders"][0]["enabled"], false);
    EXPECT_EQ(m["body"]["type"], "kinematic");
    EXPECT_EQ(m["sprite"]["visible"], true) << "seen squashed for a moment";
    EXPECT_EQ(besar(kHidden)["sprite"]["visible"], false);
}

TEST_F(EnemiesSandboxTest, ItComesBackAtItsStartTheFirstFrameTheHeroIsBeyondThirtyOne) {
    bool seen_before = false, seen_after = false;
    int back = -1;
    for (int f = kWatchFrom; f <= kWatchTo; ++f) {
        bool beyond = hero_x(route(f)) - kStartX > kReviveDistance;
        EXPECT_EQ(!dead(route(f), "funggi_besar"), beyond)
            << "frame " << f << ", hero at " << hero_x(route(f));
        seen_before = seen_before || !beyond;
        seen_after = seen_after || beyond;
        if (beyond && back < 0) back = f;
    }
    ASSERT_TRUE(seen_before && seen_after) << "the watch must cover the moment";
    const json& m = besar(back);
    EXPECT_NEAR(m["position"][0].get<float>(), kStartX, 1.0f / 60 + 1e-3f) << "at its start, one step walked";
    EXPECT_EQ(m["sprite"]["visible"], true);
    EXPECT_FLOAT_EQ(alpha(m), 1);
    EXPECT_EQ(m["colliders"][0]["enabled"], true);
    EXPECT_EQ(m["body"]["type"], "dynamic");
    EXPECT_EQ(funggi(route(back), "funggi_besar")["darah"], 2);
}

TEST_F(EnemiesSandboxTest, TheRevivedMushroomWalksOnWhileTheHeroIsAway) {
    const json& m = besar(kWalkedOn);
    EXPECT_FALSE(dead(route(kWalkedOn), "funggi_besar"));
    EXPECT_EQ(m["anim"]["isWalk"], true);
    EXPECT_LT(m["position"][0].get<float>(), kStartX - 0.5f);
    EXPECT_GT(hero_x(route(kWalkedOn)) - kStartX, kReviveDistance);
}

TEST_F(EnemiesSandboxTest, ASlideDownTheHillFlingsTheMushroomAtItsFoot) {
    EXPECT_EQ(hero(route(kSliding))["anim"]["isSlide"], true);
    const json& before = object(route(kSliding), "funggi_bukit");
    EXPECT_FALSE(funggi(route(kSliding), "funggi_bukit")["matiMental"].get<bool>());

    const json& flung = object(route(kFlung), "funggi_bukit");
    EXPECT_TRUE(funggi(route(kFlung), "funggi_bukit")["matiMental"].get<bool>());
    EXPECT_GT(flung["position"][1].get<float>(), before["position"][1].get<float>() + 0.5f) << "flung up";
    EXPECT_FLOAT_EQ(alpha(flung), 0.8f);
    EXPECT_EQ(flung["colliders"][0]["enabled"], false);

    const json& gone = object(route(kRouteEnd), "funggi_bukit");
    EXPECT_LT(gone["position"][1].get<float>(), -1) << "down through the floor";
    EXPECT_EQ(gone["sprite"]["visible"], false) << "hidden 2 s after";
    EXPECT_FALSE(gone["anim"]["isDie"].get<bool>()) << "a fling is not a death that revives";
}

TEST_F(EnemiesSandboxTest, StompsAndTheSlideNeverHurtTheHero) {
    EXPECT_TRUE(dead(route(kSecondSquashed), "funggi_jatuh")) << "stomped on the way";
    EXPECT_EQ(hit_lines(route(kRouteEnd)), std::vector<std::string>{});
    EXPECT_EQ(hero_fields(route(kRouteEnd))["darahHero"], 3);
}

TEST_F(EnemiesSandboxTest, AMushroomWalkingIntoTheHeroHurtsAndKnocksItAway) {
    int hit = -1;
    for (int f = kHurtFrom; f <= kHurtTo && hit < 0; ++f) {
        if (hero_fields(stand(f))["darahHero"] != 3) hit = f;
    }
    ASSERT_GT(hit, kHurtFrom) << "the mushroom never reached the hero";
    ASSERT_LT(hit + 100, kHurtTo);
    const json& before = stand(hit - 1);
    EXPECT_FLOAT_EQ(alpha(hero(before)), 1);
    EXPECT_LT(hero_x(before), object(before, "funggi_besar")["position"][0].get<float>());

    EXPECT_EQ(hero_fields(stand(hit))["darahHero"], 2) << "one point of contact damage";
    EXPECT_EQ(hit_lines(stand(hit)), std::vector<std::string>{"Hero Get Hit LEFT : 1"})
        << "the mushroom is to the hero's right";
    EXPECT_LT(hero_x(stand(hit + 10)), hero_x(before) - 0.5f) << "knocked to the left";

    // Half transparent while the 100 frames count down, the hit's own frame included.
    for (int f = hit; f < hit + 99; ++f) {
        EXPECT_FLOAT_EQ(alpha(hero(stand(f))), 0.5f) << "frame " << f;
        EXPECT_EQ(hero_fields(stand(f))["delayGetHit"], 99 - (f - hit)) << "frame " << f;
    }
    EXPECT_FLOAT_EQ(alpha(hero(stand(hit + 99))), 1);
    EXPECT_GT(hero_x(stand(hit + 99)),
              object(stand(hit + 99), "funggi_besar")["position"][0].get<float>() + 2)
        << "walked on through it meanwhile";
    EXPECT_EQ(hero_fields(stand(kHurtTo))["darahHero"], 2) << "hurt once";
}

}  // namespace
}  // namespace starhop::test
