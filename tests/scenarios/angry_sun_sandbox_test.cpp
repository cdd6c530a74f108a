// The angry sun's stretch (sandbox_angry_sun) through the headless runner, played as a player
// would: the sun starts following at the first sensor, may swoop from the second on, and stops at
// the last; the hero hops the dunes, jumps over both sweeps with held jumps (the second time
// standing still and letting it come), takes the three big coins and finishes without a hit.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "support/headless.h"

namespace starhop::test {
namespace {

using nlohmann::json;

constexpr const char* kArgs =
    "--scene sandbox_angry_sun --offline --set life_hero=5 --set world_active=4 --set level_active_w4=1"
    " --set 'world4_stars4_1=\"000\"'";

constexpr const char* kRoute = R"(
0    press right
488  tap space          # the first dune
768  down btnJump       # over the first sweep, which comes from behind
782  up btnJump
866  down btnJump       # the high dune
872  up btnJump
1098 tap space          # the last dune
1262 release right      # wait for the second swoop, which comes from ahead
1318 down btnJump       # and jump over its sweep
1332 up btnJump
1480 press right        # on to the star
)";

constexpr int kFollowing = 40;   // following from the first sensor, no swoops yet
constexpr int kAttacking = 400;  // past the second sensor: swoops allowed
constexpr int kSweeping = 740;   // the first swoop sweeps at the hero's height
constexpr int kStopped = 1500;   // the last sensor has stopped it
constexpr int kStillThere = 1700;
constexpr int kEnd = 2150;  // the star has finished the level

const json& sun(const json& d) {
    return dumped_behaviour(d, "musuh_angry_sun", "Sc_anggry_sun");
}
const json& sun_object(const json& d) {
    return dumped_object(d, "musuh_angry_sun");
}
float x_of(const json& o) {
    return o["position"][0].get<float>();
}
float y_of(const json& o) {
    return o["position"][1].get<float>();
}

class AngrySunSandboxTest : public ::testing::Test {
  protected:
    ScratchDir dir{"angry_sun_sandbox"};
};

TEST_F(AngrySunSandboxTest, TheSunFollowsSwoopsAndStopsByItsSensorsAndTheHeroFinishesUnhurt) {
    SceneRun run =
        play_scene(kArgs, kRoute, {kFollowing, kAttacking, kSweeping, kStopped, kStillThere, kEnd}, dir);
    ASSERT_EQ(run.result.exit_code, 0) << run.result.output;

    const json& following = run.at(kFollowing);
    EXPECT_TRUE(sun(following)["timeToFollow"].get<bool>());
    EXPECT_FALSE(sun(following)["timeToAttack"].get<bool>());
    // It hangs at the top of the view, drawn towards the hero.
    EXPECT_LT(x_of(sun_object(following)), 12);

    const json& attacking = run.at(kAttacking);
    EXPECT_TRUE(sun(attacking)["timeToAttack"].get<bool>());
    EXPECT_FALSE(sun(attacking)["isAttack"].get<bool>());
    EXPECT_NEAR(x_of(sun_object(attacking)), x_of(dumped_object(attacking, "hero")), 3);

    const json& sweeping = run.at(kSweeping);
    EXPECT_EQ(sun(sweeping)["statSerang"], "kejar");
    EXPECT_EQ(sun_object(sweeping)["anim"]["state"], "attack");
    EXPECT_NEAR(y_of(sun_object(sweeping)), y_of(dumped_object(sweeping, "hero")), 0.3);

    const json& stopped = run.at(kStopped);
    EXPECT_FALSE(sun(stopped)["timeToFollow"].get<bool>());
    EXPECT_FALSE(sun(stopped)["timeToAttack"].get<bool>());
    EXPECT_EQ(sun(stopped)["statSerang"], "randomArah");
    const json& later = run.at(kStillThere);
    EXPECT_EQ(sun_object(later)["position"], sun_object(stopped)["position"]);

    const json& end = run.at(kEnd);
    EXPECT_EQ(logged(end, "Level Selesai"), 1);
    EXPECT_TRUE(logged_starting(end["log"].get<std::vector<std::string>>(), "HERO GET HIT").empty())
        << "the route dodges both sweeps";
    EXPECT_EQ(end["store"]["selesai_w4_1"], 1);
    EXPECT_EQ(end["store"]["world4_stars4_1"], "111");
}

}  // namespace
}  // namespace starhop::test
