// The charger and the rolling spiked stone on their templates: the charger's states and its attack
// animation, stomps by state, the blink and the three charging hits, the wall; the stone's wait for
// ground, its push and turns, what touching it does to the hero, and its wait at the start point.
#include <cmath>
#include <string>
#include <vector>

#include "enemies/Sc_musuh_batu_duri.h"
#include "enemies/Sc_musuh_oxy.h"
#include "platform/physics/physics_world.h"
#include "walker_fixture.h"

namespace starhop::enemies::test {
namespace {

// The floor laid in SetUp reaches 60 to each side, and chargers placed further out need a floor of
// their own.
class ChargerTest : public WalkerScene {
  protected:
    void SetUp() override {
        WalkerScene::SetUp();
        floor(-60, 60);
    }
    static Sc_musuh_oxy& oxy(GameObject& o) { return *o.get_component<Sc_musuh_oxy>(); }
    static const std::string& state(GameObject& o) { return anim(o).current_state(); }
    // A hero the charger sees: a body on the ground that gravity leaves alone.
    void hero_in_sight(float x) {
        // Without gravity the hero keeps this height, half a unit above the ground, and so stays
        // in view.
        make_hero({x, 0.5f}, true);
        body(hero_obj()).set_gravity_scale(0);
    }
};

TEST_F(ChargerTest, StandsUntilTheHeroIsWithinTwentyThenPatrols) {
    // Only the hero's x differs between the two halves of the test: at 20 across the charger still
    // stands, at 19.9 it sets off.
    GameObject& hero = make_hero({20, 5});
    GameObject& c = spawn("musuh_oxy", 0);
    frames(30);
    EXPECT_EQ(oxy(c).stat, "idle");
    EXPECT_NEAR(pos(c).x, 0, 1e-4f);
    hero.transform().set_position({19.9f, 5, 0});
    frames(1);
    EXPECT_EQ(oxy(c).stat, "patrol");
    float x = pos(c).x;
    frames(60);
    // Patrolling starts to the left at 1 unit a second here.
    EXPECT_NEAR(pos(c).x, x - 1, 0.05f);
    EXPECT_TRUE(anim(c).get_bool(frame::anim::isWalk));
}

TEST_F(ChargerTest, SeeingTheHeroItWindsUpChargesAtEightAndPatrolsOnAtThatSpeed) {
    hero_in_sight(-6.5f);
    GameObject& c = spawn("musuh_oxy", 0);
    ASSERT_GT(frames_until([&] { return oxy(c).stat == "siap_serang"; }, 10), 0);
    EXPECT_EQ(log_count("Hero Detected"), 1);
    // The charge speed is already set during the wind-up, although the charger does not move until
    // the state changes to maju_serang.
    EXPECT_FLOAT_EQ(oxy(c).speed, 8);
    frames(1);
    EXPECT_EQ(state(c), "windup");
    float x = pos(c).x;
    int wound = frames_until([&] { return oxy(c).stat == "maju_serang"; }, 60);
    // Two animation frames at 6 a second last a third of a second, which is 20 game frames.
    EXPECT_NEAR(wound, 20, 2) << "two wind-up frames at 6 a second";
    EXPECT_NEAR(pos(c).x, x, 1e-4f) << "standing while it winds up";
    // Out of the way: the hero goes up, so the charge runs on for the whole attack.
    hero_obj().transform().set_position({-5, 10, 0});
    x = pos(c).x;
    frames(30);
    // Thirty frames are half a second, so 8 a second gives 4 units.
    EXPECT_NEAR(pos(c).x, x - 4, 0.2f) << "8 units a second";
    ASSERT_GT(frames_until([&] { return oxy(c).stat == "patrol"; }, 60), 0);
    EXPECT_FLOAT_EQ(oxy(c).speed, 8) << "the speed is not put back after a full charge";
}

enum class Before { Idle, Patrol, WindUp, Charging };

// A row puts the charger in one state, stomps it once and lists what the hero hears, the speed it
// is thrown at and the hit points left to the charger.
struct StompCase {
    const char* what;
    Before before;
    float hero_dx;  // hero x minus charger x
    std::vector<std::string> hero_heard;
    float hero_vx;
    int darah;
};

TEST_F(ChargerTest, AStompHurtsTheHeroUnlessItIsCharging) {
    // Only the charging row costs the charger a hit point, 3 to 2, and leaves the hero alone. A
    // hero exactly level with it, at 0, goes left.
    const StompCase cases[] = {
        {"idle, the hero on its right", Before::Idle, 0.3f, {"hero_get_hit_right(1)"}, 10, 3},
        {"patrolling, the hero on its left", Before::Patrol, -0.3f, {"hero_get_hit_left(1)"}, -10, 3},
        {"level with it: thrown left", Before::Patrol, 0, {"hero_get_hit_left(1)"}, -10, 3},
        {"winding up", Before::WindUp, 0.3f, {"hero_get_hit_right(1)"}, 10, 3},
        {"charging: it takes the hit", Before::Charging, 0.3f, {}, 0, 2},
    };
    make_hero({0, 30}, true);
    body(hero_obj()).set_gravity_scale(0);
    int n = 0;
    for (const StompCase& k : cases) {
        SCOPED_TRACE(k.what);
        // The cases stand at 50, 150, 250 and so on, each on its own floor of 60, so chargers of
        // earlier rows are 100 units or more away.
        float x = 100.0f * ++n - 50;
        floor(x - 30, x + 30, "floor_" + std::to_string(n));
        hero_heard().clear();
        hero_obj().transform().set_position({x, 30, 0});
        GameObject& c = spawn("musuh_oxy", x);
        frames(2);
        Sc_musuh_oxy& o = oxy(c);
        // The state is written directly instead of being played up to, so each row depends on
        // nothing but the stomp.
        o.stat = k.before == Before::Idle     ? "idle"
                 : k.before == Before::Patrol ? "patrol"
                 : k.before == Before::WindUp ? "siap_serang"
                                              : "maju_serang";
        // The attack animation ends the wind-up and the charge through its events; stopped, it
        // leaves the state as set above.
        anim(c).set_speed(0);  // no animation events
        // The stomp is sent as a message, so the hero need not touch the charger: it stays 30 up
        // and only its side matters.
        hero_obj().transform().set_position({pos(c).x + k.hero_dx, 30, 0});
        // Rising at 5 shows the difference: a thrown hero has its whole velocity replaced, y
        // becoming 0, while the charging row leaves the 5 as it was.
        body(hero_obj()).set_velocity({0, 5});
        send(c, frame::msg::kena_injak);
        EXPECT_EQ(hero_heard(), k.hero_heard);
        EXPECT_EQ(body(hero_obj()).velocity(), Vec2(k.hero_vx, k.hero_heard.empty() ? 5.0f : 0.0f));
        EXPECT_EQ(o.darah, k.darah);
        // Half transparent is the sign of a hit taken, so it goes with the row that lost a hit
        // point.
        EXPECT_FLOAT_EQ(sprite(c).material_color().a, k.darah < 3 ? 0.5f : 1);
    }
    EXPECT_EQ(log_count("Musuh Oxy Kena Injak"), 5);
}

TEST_F(ChargerTest, ThreeChargingStompsEachAfterTheBlinkKillIt) {
    make_hero({0, 30});
    GameObject& c = spawn("musuh_oxy", 0);
    frames(2);
    oxy(c).stat = "maju_serang";
    anim(c).set_speed(0);
    send(c, frame::msg::kena_injak);
    EXPECT_EQ(oxy(c).delayInjak, 30);
    // 29 of the 30 blinking frames, so the next stomp still falls inside the blink and is ignored.
    frames(29);
    EXPECT_FLOAT_EQ(sprite(c).material_color().a, 0.5f) << "blinking for 30 frames";
    send(c, frame::msg::kena_injak);
    EXPECT_EQ(oxy(c).darah, 2) << "a stomp while it blinks does nothing";
    frames(1);
    EXPECT_FLOAT_EQ(sprite(c).material_color().a, 1);
    // The blink is over, so this one counts: 2 hit points become 1. The last stomp, again 30
    // frames later, brings them to 0.
    send(c, frame::msg::kena_injak);
    frames(30);
    send(c, frame::msg::kena_injak);
    EXPECT_EQ(oxy(c).darah, 0);
    EXPECT_TRUE(dead(c));
    EXPECT_TRUE(body(c).is_kinematic());
    float x = pos(c).x;
    // The collider is still being taken away when the last hit lands, so its absence is checked
    // some frames later.
    frames(2);
    EXPECT_EQ(c.get_component<CapsuleCollider>(), nullptr);
    EXPECT_NEAR(pos(c).x, x, 1e-4f) << "dead, it stops";
    seconds(0.4f);
    EXPECT_EQ(count_named("musuh_oxy"), 0);
}

TEST_F(ChargerTest, AChargeThatEndsAtAWallLeavesItPatrollingAtTwo) {
    hero_in_sight(-6.5f);
    // The wall fills -5 to -4, between the charger at 0 and the hero at -6.5, yet does not hide
    // the hero.
    box("wall", {-4.5f, 2}, {1, 4});
    GameObject& c = spawn("musuh_oxy", 0);
    // The hero stands behind the wall, in sight; the charge runs into the wall.
    ASSERT_GT(frames_until([&] { return oxy(c).stat == "maju_serang"; }, 60), 0);
    // The speed falling from 8 back to 2 is the mark that the charge has met the wall.
    ASSERT_GT(frames_until([&] { return oxy(c).speed == 2; }, 60), 0);
    EXPECT_EQ(oxy(c).stat, "maju_serang") << "no turn at the wall while charging";
    EXPECT_NEAR(facing(c), 0, 1e-3f);
    // With the hero gone from view the charger cannot start a new attack once this one ends.
    hero_obj().transform().set_position({0, 20, 0});  // out of sight
    ASSERT_GT(frames_until([&] { return oxy(c).stat == "patrol"; }, 90), 0) << "the attack played to its end";
    ASSERT_GT(frames_until([&] { return std::fabs(facing(c) - 180) < 1e-3f; }, 10), 0)
        << "turned at the wall";
    float x = pos(c).x;
    frames(60);
    // It now moves right, and at 2 a second, unlike a charge that ended in the open, which leaves
    // it at 8.
    EXPECT_NEAR(pos(c).x, x + 2, 0.1f);
}

TEST_F(ChargerTest, AShotChargerIsFlungAndGoneTwoSecondsLater) {
    make_hero({5, 30});
    GameObject& c = spawn("musuh_oxy", 0);
    frames(2);
    send(c, frame::msg::mati_mental);
    // A shot leaves it at 0.7, distinct from the 0.5 of the blink after a stomp.
    EXPECT_FLOAT_EQ(sprite(c).material_color().a, 0.7f);
    frames(2);
    EXPECT_EQ(c.get_component<CapsuleCollider>(), nullptr);
    seconds(2);
    EXPECT_EQ(count_named("musuh_oxy"), 0);
}

// --- The rolling spiked stone

class StoneTest : public WalkerScene {
  protected:
    void SetUp() override {
        WalkerScene::SetUp();
        floor(-60, 60);
    }
    static Sc_musuh_batu_duri& stone(GameObject& o) { return *o.get_component<Sc_musuh_batu_duri>(); }
    // Asks the physics whether the two layers collide at all, so the answer covers every object on
    // them and outlives a single stone.
    bool hero_meets_traps() { return engine->physics().layers_collide(layer("hero"), layer("trap")); }
};

TEST_F(StoneTest, WaitsUntilItHasTouchedGroundThenRollsFasterAndFaster) {
    make_hero({0, 30});
    // It starts above the floor, so the first ten frames are spent falling.
    GameObject& s = spawn("musuh_batu_duri", 0, false, 3);
    frames(10);
    EXPECT_FALSE(stone(s).sentuhtanah);
    EXPECT_NEAR(body(s).velocity().x, 0, 1e-4f) << "no push in the air";
    ASSERT_GT(frames_until([&] { return stone(s).sentuhtanah; }, 60), 0);
    frames(60);
    float v1 = body(s).velocity().x;
    frames(60);
    float v2 = body(s).velocity().x;
    // The push is to the left, so faster means more negative: the second speed has to lie at least
    // 0.5 below the first.
    EXPECT_LT(v1, -0.5f) << "rolling left";
    EXPECT_LT(v2, v1 - 0.5f) << "and speeding up";
}

TEST_F(StoneTest, NotPushedItNeverRolls) {
    make_hero({0, 30});
    GameObject& s = spawn("musuh_batu_duri", 0);
    // On the ground the stone would be pushed; idle is the one setting under which it stays where
    // it is.
    stone(s).gerak = Gerak::idle;
    frames(120);
    EXPECT_NEAR(pos(s).x, 0, 1e-3f);
}

TEST_F(StoneTest, TurnsRoundAtAWallWithinTwo) {
    make_hero({0, 30});
    // The wall fills -7 to -6, so the face the stone meets is at -6.
    box("wall", {-6.5f, 2}, {1, 4});
    GameObject& s = spawn("musuh_batu_duri", 0);
    int at = frames_until([&] { return stone(s).gerak == Gerak::kanan; }, 600);
    ASSERT_GT(at, 0);
    // gerak changes before contact, at a distance of at most 2 with 0.2 allowed for the frame's
    // movement.
    EXPECT_LE(pos(s).x - -6.0f, 2 + 0.2f) << "the wall's face within the ray";
    // Pushed the other way it slows, stops and comes back.
    ASSERT_GT(frames_until([&] { return body(s).velocity().x > 0.5f; }, 600), 0);
}

TEST_F(StoneTest, TouchingItCostsTheHeroOneAndLetsItThroughTrapsForTwoSeconds) {
    struct Case {
        const char* what;
        bool stomp;
    };
    make_hero({0, 30}, true);
    body(hero_obj()).set_gravity_scale(0);
    int n = 0;
    for (Case k : {Case{"touched", false}, Case{"stomped", true}}) {
        SCOPED_TRACE(k.what);
        float x = 100.0f * ++n - 50;
        floor(x - 20, x + 20, "floor_" + std::to_string(n));
        // The touch in the case before switched this pair of layers off, so it is put back before
        // the next one.
        engine->physics().set_layers_collide(layer("hero"), layer("trap"), true);
        hero_heard().clear();
        // Three to the left, in the path of a stone that rolls left.
        hero_to(x - 3);
        body(hero_obj()).set_velocity({0, 0});
        GameObject& s = spawn("musuh_batu_duri", x);
        if (k.stomp) {
            frames(2);
            send(s, frame::msg::kena_injak);
        } else {
            ASSERT_GT(frames_until([&] { return !hero_heard().empty(); }, 300), 0)
                << "it rolls into the hero";
        }
        EXPECT_EQ(hero_heard(), std::vector<std::string>{"hero_get_hit(1)"});
        EXPECT_FALSE(hero_meets_traps());
        // Just short of the two seconds; the tenth of a second below then carries the test past
        // them.
        seconds(1.95f);
        EXPECT_EQ(hero_heard().size(), 1u) << "passing through it, no second touch";
        seconds(0.1f);
        EXPECT_EQ(hero_heard().back(), "hero_kebal_nonaktif");
        // The hero is moved far off so that this stone cannot reach it while the next case is set
        // up.
        hero_to(x + 200, 30);
    }
}

TEST_F(StoneTest, ShotsDoNothingToIt) {
    make_hero({0, 30});
    GameObject& s = spawn("musuh_batu_duri", 0);
    // Time to touch the ground and get rolling before the shot arrives.
    frames(30);
    send(s, frame::msg::mati_mental);
    frames(30);
    // A shot takes the charger's collider away; the stone keeps its own and goes on.
    EXPECT_TRUE(s.get_component<CircleCollider>()->enabled());
    EXPECT_LT(body(s).velocity().x, 0) << "still rolling";
}

TEST_F(StoneTest, WithTheHeroFarFromItsStartItWaitsThereAndRollsAgainWhenTheHeroComesBack) {
    GameObject& hero = make_hero({0, 30});
    GameObject& s = spawn("musuh_batu_duri", 0);
    // gerak is the direction now, gerakDef the one it goes back to at its start point.
    stone(s).gerak = Gerak::kanan;
    stone(s).gerakDef = Gerak::kanan;
    frames(120);
    ASSERT_GT(pos(s).x, 1);
    // Turned away from gerakDef on purpose: were both still kanan, the check after the return
    // would prove nothing.
    stone(s).gerak = Gerak::kiri;
    // 30.1 from the start point, in the plane.
    hero.transform().set_position({0, 30.1f + pos(s).y, 0});
    frames(1);
    EXPECT_NEAR(pos(s).x, 0, 1e-4f);
    EXPECT_EQ(stone(s).gerak, Gerak::kanan) << "the scene's way back";
    EXPECT_EQ(body(s).velocity(), Vec2(0, 0));
    EXPECT_FALSE(stone(s).sfxPlay);
    // A full second with the hero still far away, to show that the stone is held and not merely
    // put back once.
    frames(60);
    EXPECT_NEAR(pos(s).x, 0, 0.05f) << "held at its start";
    // At height 30 the gap is smaller than 30 again by the stone's own height, which is enough to
    // release it.
    hero.transform().set_position({0, 30, 0});
    frames(60);
    EXPECT_GT(pos(s).x, 0.3f) << "resting on the ground at its start counts as touching it";
}

}  // namespace
}  // namespace starhop::enemies::test
