// The practice scenes, each played through the headless runner with its own route: the ladder
// hero up two ladders, and the three lighter controllers over a step, onto a mushroom, down a slide
// and into the pit that ends each of them its own way.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "support/headless.h"

namespace starhop::test {
namespace {

using nlohmann::json;

const json& hero_of(const json& dump) {
    return dumped_object(dump, "hero");
}
float hero_x(const json& dump) {
    return hero_of(dump)["position"][0].get<float>();
}
float hero_y(const json& dump) {
    return hero_of(dump)["position"][1].get<float>();
}
const json& controller(const json& dump, const char* cls) {
    return dumped_behaviour(dump, "hero", cls);
}
int logged_lines(const json& dump, const std::string& line) {
    int n = 0;
    for (const auto& l : dump["log"])
        n += l == line;
    return n;
}

// The ground of every practice scene is at y = 3, so a hero standing on it has its centre at 3.5.
constexpr float kStand = 3.5f;

TEST(PracticeScenesTest, TheLadderHeroClimbsBothLaddersAndHangsWhereWIsLetGo) {
    // The first ladder (x 15) leads to a ledge 5 high, the second (x 33) to a tower 9 high; on the
    // second W is let go half way up and pressed again a second later.
    const char* script = R"(
0   press right
150 press w
230 release w
420 press w
450 release w
520 press w
600 release w
640 release right
)";
    ScratchDir dir("practice_hero1");
    SceneRun run = play_scene("--scene practice_hero1", script, {140, 200, 260, 460, 510, 640}, dir);
    ASSERT_EQ(run.result.exit_code, 0) << run.result.output;

    EXPECT_NEAR(hero_y(run.at(140)), kStand, 0.05f) << "at the foot of the first ladder";
    const json& climbing = run.at(200);
    EXPECT_TRUE(controller(climbing, "Sc_hero1")["isClimbing"].get<bool>());
    EXPECT_TRUE(hero_of(climbing)["anim"]["isClimb"].get<bool>());
    EXPECT_FLOAT_EQ(hero_of(climbing)["body"]["gravity_scale"].get<float>(), 0);
    EXPECT_NEAR(hero_of(climbing)["body"]["velocity"][1].get<float>(), 6, 1e-3f);
    EXPECT_NEAR(hero_y(run.at(260)), 8.5f, 0.05f) << "on the ledge";
    EXPECT_GT(hero_x(run.at(260)), 16);

    // W let go on the second ladder: the hero stays on it, where it was, for a second.
    const json& hanging = run.at(460);
    const json& still = run.at(510);
    EXPECT_TRUE(controller(still, "Sc_hero1")["isClimbing"].get<bool>());
    EXPECT_GT(hero_y(hanging), kStand + 1);
    EXPECT_NEAR(hero_y(still), hero_y(hanging), 0.01f);
    EXPECT_NEAR(hero_y(run.at(640)), 12.5f, 0.05f) << "on top of the tower";
    EXPECT_GT(hero_x(run.at(640)), 34);

    // The practice mover keeps bouncing inside its box.
    for (int f : {140, 460, 640}) {
        const json& p = dumped_object(run.at(f), "movement_1")["position"];
        EXPECT_GE(p[0].get<float>(), 6) << f;
        EXPECT_LE(p[0].get<float>(), 12) << f;
        EXPECT_GE(p[1].get<float>(), 6) << f;
        EXPECT_LE(p[1].get<float>(), 12) << f;
    }
    EXPECT_NE(dumped_object(run.at(140), "movement_1")["position"],
              dumped_object(run.at(200), "movement_1")["position"]);
}

// Over the step, onto the mushroom (its bounce), onto the block and down its steep side sliding.
constexpr const char* kToTheSlide = R"(
0   press right
78  tap space
134 tap space
218 tap space
290 release right
290 press down
310 release down
340 press right
)";

TEST(PracticeScenesTest, Hero3SwimsAndItsFallGoesBackToTheMapFromTheLastLife) {
    // On to the pool, strokes at its far side until the leap out, then the pit to the death line.
    std::string script = std::string(kToTheSlide) + R"(
600 tap space
610 tap space
620 tap space
630 tap space
640 tap space
650 tap space
660 tap space
670 tap space
)";
    ScratchDir dir("practice_hero3");
    SceneRun run = play_scene("--scene practice_hero3 --set world_active=1 --set life_hero=1", script,
                              {200, 300, 500, 700, 800, 900}, dir);
    ASSERT_EQ(run.result.exit_code, 0) << run.result.output;

    EXPECT_TRUE(dumped_object(run.at(200), "musuh_1")["anim"]["isDie"].get<bool>()) << "stomped";
    EXPECT_TRUE(hero_of(run.at(300))["anim"]["isSlide"].get<bool>());
    EXPECT_TRUE(hero_of(run.at(500))["anim"]["isSwim"].get<bool>());
    EXPECT_FALSE(hero_of(run.at(700))["anim"]["isSwim"].get<bool>()) << "leapt out";
    EXPECT_GT(hero_x(run.at(700)), 48);
    EXPECT_TRUE(controller(run.at(800), "Sc_hero3")["statMati"].get<bool>()) << "on the death line";

    const json& end = run.at(900);
    EXPECT_EQ(end["scene"], "w1_select_levels") << "the world map, not the game-over screen";
    EXPECT_EQ(logged_lines(end, "Back To World Level: w1_select_levels"), 1);
    // Nothing but the music: the stomp, the slide, the splashes and the leap are silent.
    for (const auto& sound : end["sounds"]) {
        if (sound["object"] == "sound_manager") {
            EXPECT_EQ(sound["channel"], 0) << sound.dump();
        }
    }
}

TEST(PracticeScenesTest, Hero2EndsBelowTheBottomBoundAndStaysInTheScene) {
    ScratchDir dir("practice_hero2");
    SceneRun run =
        play_scene("--scene practice_hero2 --set world_active=1", kToTheSlide, {300, 360, 420, 600}, dir);
    ASSERT_EQ(run.result.exit_code, 0) << run.result.output;

    EXPECT_TRUE(hero_of(run.at(300))["anim"]["isSlide"].get<bool>());
    EXPECT_FALSE(controller(run.at(360), "Sc_hero2")["statMati"].get<bool>());
    const json& out = run.at(420);
    EXPECT_TRUE(controller(out, "Sc_hero2")["statMati"].get<bool>());
    EXPECT_EQ(logged_lines(out, "Hero Mati Jatuh!!!"), 1);
    const json& end = run.at(600);
    EXPECT_EQ(end["scene"], "practice_hero2");
    EXPECT_NEAR(hero_x(end), hero_x(out), 0.01f) << "right is still held, but the controls are off";
}

TEST(PracticeScenesTest, HeroOldKeepsWalkingAfterItHasFallenOut) {
    const char* script = R"(
0   press right
78  tap space
134 tap space
)";
    ScratchDir dir("practice_hero_old");
    SceneRun run = play_scene("--scene practice_hero_old --set world_active=1", script, {300, 420, 600}, dir);
    ASSERT_EQ(run.result.exit_code, 0) << run.result.output;

    EXPECT_TRUE(dumped_object(run.at(300), "musuh_1")["anim"]["isDie"].get<bool>()) << "stomped";
    const json& out = run.at(420);
    EXPECT_TRUE(controller(out, "Sc_hero_old")["statMati"].get<bool>());
    EXPECT_LT(hero_y(out), 0) << "below the bottom bound";
    const json& end = run.at(600);
    EXPECT_EQ(logged_lines(end, "Hero Mati Jatuh!!!"), 1);
    EXPECT_GT(hero_x(end), hero_x(out) + 10) << "walks along the death line";
    EXPECT_EQ(end["scene"], "practice_hero_old");

    // The practice movers slide with the same keys: Sc_latihan three times as far as Sc_move_hor.
    const float hor = dumped_object(end, "move_hor_1")["position"][0].get<float>() - 6;
    const float lat = dumped_object(end, "latihan_1")["position"][0].get<float>() - 6;
    EXPECT_NEAR(hor, 10, 0.2f) << "about 10 s of right at 1 unit a second";
    EXPECT_NEAR(lat, 3 * hor, 0.01f);
}

}  // namespace
}  // namespace starhop::test
