// The shell enemy and the exploder on their templates: the shell's forms by stomp, kick and contact
// sequence, what a spinning shell does to enemies, walls and the hero, its reset; the exploder's
// patrol, charge, reddening, blast, stomp and shot.
#include <cmath>
#include <string>
#include <vector>

#include "enemies/Sc_musuh_bun.h"
#include "enemies/Sc_musuh_crab.h"
#include "enemies/Sc_musuh_oni.h"
#include "walker_fixture.h"

namespace starhop::enemies::test {
namespace {

// Length of one frame in seconds, used to turn distances per frame into units per second: a shell
// at 12 covers 0.2 a frame, a charging exploder at 2.5 about 0.042.
constexpr float kFrame = 1.0f / 60.0f;

class ShellTest : public WalkerScene {
  protected:
    void SetUp() override {
        WalkerScene::SetUp();
        floor(-60, 60);
        make_sound_manager();
    }

    static Sc_musuh_bun& bun(GameObject& o) { return *o.get_component<Sc_musuh_bun>(); }
    // The shell picture is a sprite on a child object, apart from the walker's own sprite, so a
    // test can check that just one of the two is enabled.
    static SpriteRenderer& ball(GameObject& o) {
        return *o.find_child(frame::obj::ball_bun)->get_component<SpriteRenderer>();
    }
    // Units per second along x over the next few frames.
    float speed_x(GameObject& o) {
        // Measuring moves the scene on by six frames (0.1 s), so a check that must see the state
        // of the moment has to come before this call.
        float x = pos(o).x;
        frames(6);
        return (pos(o).x - x) / (6 * kFrame);
    }

    // The hero's body walks into the shell from one side, then leaves upwards (staying near, so
    // nothing is reset).
    void walk_into(GameObject& shell, float side) {
        // A side of -1 puts the hero 1.2 to the left and gives him a velocity of +4, towards the
        // shell; a side of 1 mirrors both.
        hero_obj().transform().set_position({pos(shell).x + side * 1.2f, 0.5f, 0});
        body(hero_obj()).set_velocity({-side * 4, 0});
        // Stops at the first effect, a kick or a hit on the hero, and gives up after 30 frames, in
        // which he could cover 2 units. The hero's record must be empty on entry, or the loop ends
        // before a single frame has run.
        for (int i = 0; i < 30 && !bun(shell).bunSpin && hero_heard().empty(); ++i)
            frames(1);
        body(hero_obj()).set_velocity({0, 0});
        hero_obj().transform().set_position({pos(shell).x, 20, 0});
    }
};

// The two stomps send the same message and differ only in the yaw the hero is given first.
// HurtTheHero sends the message alone, without any contact, while the walk-ins go through the
// physics.
enum class Act { Stomp, StompFacingLeft, WalkInFromLeft, WalkInFromRight, HurtTheHero };

struct ShellCase {
    const char* what;
    std::vector<Act> acts;
    bool shell;
    bool spinning;
    // A resting shell counts as dead; a walker and a spinning shell do not, so a kick has to clear
    // this again.
    bool dead;
    float vx;  // units per second
    std::vector<std::string> hero_heard;
};

TEST_F(ShellTest, FormsByStompKickAndContactSequence) {
    const ShellCase cases[] = {
        {"one stomp: a resting shell", {Act::Stomp}, true, false, true, 0, {}},
        {"resting, stomped by a hero facing right: runs right",
         {Act::Stomp, Act::Stomp},
         true,
         true,
         false,
         12,
         {}},
        {"resting, stomped by a hero facing left: runs left",
         {Act::Stomp, Act::StompFacingLeft},
         true,
         true,
         false,
         -12,
         {}},
        {"resting, walked into from its left: runs right",
         {Act::Stomp, Act::WalkInFromLeft},
         true,
         true,
         false,
         12,
         {}},
        {"resting, walked into from its right: runs left",
         {Act::Stomp, Act::WalkInFromRight},
         true,
         true,
         false,
         -12,
         {}},
        {"spinning, stomped: stops", {Act::Stomp, Act::Stomp, Act::Stomp}, true, false, true, 0, {}},
        {"spinning, it hurt the hero: stops",
         {Act::Stomp, Act::Stomp, Act::HurtTheHero},
         true,
         false,
         true,
         0,
         {}},
        {"a walker that hurt the hero walks on", {Act::HurtTheHero}, false, false, false, -2, {}},
        {"a walker walked into hurts the hero",
         {Act::WalkInFromLeft},
         false,
         false,
         false,
         -2,
         {"hero_get_hit_left(1)"}},
    };
    make_hero({0, 20}, true);
    int n = 0;
    for (const ShellCase& k : cases) {
        SCOPED_TRACE(k.what);
        // The first case stands at 50, the next at 150, and so on. Each gets a floor of 40 to
        // either side, and the hero moves along with it, so shells left over from earlier cases
        // stay well out of reach.
        float x = 100.0f * ++n - 50;
        floor(x - 40, x + 40, "floor_" + std::to_string(n));
        hero_obj().transform().set_position({x, 20, 0});
        // A case with StompFacingLeft leaves the hero turned to 180, which would otherwise carry
        // over into the next one.
        hero_obj().transform().set_euler_angles({0, 0, 0});
        // Besides keeping the cases apart, this is needed by walk_into, which does not run with
        // old hits on record.
        hero_heard().clear();
        GameObject& s = spawn("musuh_bun", x);
        frames(5);
        for (Act a : k.acts) {
            switch (a) {
                case Act::Stomp:
                case Act::StompFacingLeft:
                    // The yaw must be set before the message goes out, since the kick takes its
                    // direction from the way the hero faces at the stomp.
                    hero_obj().transform().set_euler_angles({0, a == Act::Stomp ? 0.0f : 180.0f, 0});
                    send(s, frame::msg::kena_injak);
                    break;
                case Act::WalkInFromLeft:
                    walk_into(s, -1);
                    break;
                case Act::WalkInFromRight:
                    walk_into(s, 1);
                    break;
                case Act::HurtTheHero:
                    send(s, frame::msg::hero_hit_bun_spin, std::string("kanan"));
                    break;
            }
            frames(3);
        }
        // A walker shoved by the hero's body slides a little until friction stops it.
        frames(30);
        EXPECT_EQ(bun(s).is_shell(), k.shell);
        EXPECT_EQ(ball(s).enabled(), k.shell);
        EXPECT_EQ(sprite(s).enabled(), !k.shell) << "one picture at a time";
        EXPECT_EQ(bun(s).bunSpin, k.spinning);
        EXPECT_EQ(dead(s), k.dead);
        // Comes after the checks of form because it runs six more frames. Over 0.1 s the tolerance
        // of 0.3 allows 0.03 units of error.
        EXPECT_NEAR(speed_x(s), k.vx, 0.3f);
        EXPECT_EQ(hero_heard(), k.hero_heard);
        if (k.shell) {
            EXPECT_EQ(capsule(s).offset(), Vec2(0, 0));
        }
        if (k.spinning) {
            EXPECT_NEAR(facing(s), k.vx > 0 ? 180 : 0, 1e-3f);
            // The stored word goes with the run like this: "kiri" while the shell moves right,
            // "kanan" while it moves left. The bun_spin messages in the tests below use the same
            // pairing.
            EXPECT_EQ(bun(s).arahSpin, k.vx > 0 ? "kiri" : "kanan");
        }
    }
    // Two kicks a case in four of them, one sound each.
    int kicks = 0;
    for (const auto& h : sounds())
        kicks += h == "sfx_musuhKenaSeruduk";
    // Six of the nine cases start a spin, once each: the two second stomps, the two walk-ins, and
    // the two shells that are stopped again afterwards. The stomp that makes the shell and the one
    // that stops it add nothing to this count.
    EXPECT_EQ(kicks, 6);
}

TEST_F(ShellTest, TheSpinningShellPictureTurnsThirtyDegreesAFrameTheWayItWasKicked) {
    make_hero({0, 20});
    GameObject& s = spawn("musuh_bun", 0);
    frames(2);
    send(s, frame::msg::kena_injak);
    // Sends the kick directly with its direction, so neither the hero's facing nor a contact plays
    // a part.
    send(s, frame::msg::bun_spin, std::string("kiri"));
    float z0 = ball(s).object().transform().local_euler_angles().z;
    frames(1);
    // Adding 360 before the remainder keeps the difference positive across the wrap: from 350 to
    // 20 gives -330 + 360 = 30.
    EXPECT_NEAR(std::fmod(ball(s).object().transform().local_euler_angles().z - z0 + 360, 360.0f), 30, 1e-2f);
    // Reverses a shell that is already spinning, without stopping it first. A turn of -30 shows up
    // as 330 after the same wrap.
    send(s, frame::msg::bun_spin, std::string("kanan"));
    z0 = ball(s).object().transform().local_euler_angles().z;
    frames(1);
    EXPECT_NEAR(std::fmod(ball(s).object().transform().local_euler_angles().z - z0 + 360, 360.0f), 330,
                1e-2f);
}

TEST_F(ShellTest, ASpinningShellFlingsTheEnemiesInItsWayAndRunsOn) {
    make_hero({0, 20});
    GameObject& s = spawn("musuh_bun", 0);
    std::vector<GameObject*> row;
    // The crabs start at 4, 6.5 and 9, all on the side the shell is kicked towards.
    for (int i = 0; i < 3; ++i)
        row.push_back(&spawn("musuh_crab", 4.0f + 2.5f * i));
    frames(2);
    send(s, frame::msg::kena_injak);
    send(s, frame::msg::bun_spin, std::string("kiri"));
    // At 12 units a second this is a run of about 14.4, past the last crab's start at 9 and past
    // the 12 asserted below.
    seconds(1.2f);
    for (GameObject* c : row) {
        EXPECT_TRUE(c->get_component<Sc_musuh_crab>()->matiMental) << c->name();
        // The log text ends in the name of the enemy that was hit. The count covers the whole row,
        // so it is 3 on every pass, and a crab hit twice would raise it.
        EXPECT_EQ(log_count("kena musuh saat spinmusuh_crab"), 3);
    }
    EXPECT_TRUE(bun(s).bunSpin);
    EXPECT_GT(pos(s).x, 12) << "through the row";
    int hits = 0;
    for (const auto& h : sounds())
        hits += h == "sfx_musuhKenaInjak";
    EXPECT_EQ(hits, 3);
}

TEST_F(ShellTest, ASpinningShellBouncesOffAWallWithTheWallSound) {
    make_hero({0, 20});
    // Centred on 6.5 and 1 wide, the wall has its near face at x = 6.
    box("wall", {6.5f, 2}, {1, 4});
    GameObject& s = spawn("musuh_bun", 0);
    frames(2);
    send(s, frame::msg::kena_injak);
    send(s, frame::msg::bun_spin, std::string("kiri"));
    // Running right the shell faces 180, so a facing of 0 marks the turn. Sixty frames allow 12
    // units of travel, twice the way to the wall.
    int at = frames_until([&] { return std::fabs(facing(s)) < 1e-3f; }, 60);
    ASSERT_GT(at, 0);
    EXPECT_LT(pos(s).x + 0.45f, 6.02f) << "turned at most touching the wall";
    // The whole list is compared, so a second wall sound from the same bounce would fail here.
    EXPECT_EQ(sounds(), (std::vector<std::string>{"sfx_musuhKenaSeruduk", "sfx_musuhKenaTembok"}));
    EXPECT_NEAR(speed_x(s), -12, 0.3f);
    EXPECT_TRUE(bun(s).bunSpin);
}

TEST_F(ShellTest, ASpinningShellThatHurtsTheHeroStops) {
    // This hero has a body and stands in the shell's way, so the stop comes from a real contact
    // and not from a message as in the table. Six units at 12 take about 30 frames, within the 40
    // run below.
    make_hero({6, 0.5f}, true);
    GameObject& s = spawn("musuh_bun", 0);
    frames(2);
    send(s, frame::msg::kena_injak);
    send(s, frame::msg::bun_spin, std::string("kiri"));
    frames(40);
    // The method named in the hit is the side he is knocked to: struck from his left, he is sent
    // right. One entry also means the contact did not hurt him twice.
    EXPECT_EQ(hero_heard(), std::vector<std::string>{"hero_get_hit_right(1)"}) << "the shell on its left";
    EXPECT_FALSE(bun(s).bunSpin);
    EXPECT_TRUE(dead(s)) << "a resting shell again";
    EXPECT_FLOAT_EQ(bun(s).speed, 0);
}

TEST_F(ShellTest, AnyFormMoreThanThirtyOneFromTheHeroWalksAgainFromItsStart) {
    GameObject& hero = make_hero({0, 0.5f});
    GameObject& s = spawn("musuh_bun", 10);
    frames(30);
    EXPECT_LT(pos(s).x, 10) << "walking";
    // Kicked, then stopped: its speed is 0 now.
    send(s, frame::msg::kena_injak);
    send(s, frame::msg::bun_spin, std::string("kiri"));
    frames(30);
    send(s, frame::msg::kena_injak);
    // The reset must bring back a speed that was really lost, so the test first makes sure the
    // stop has set it to 0.
    ASSERT_FLOAT_EQ(bun(s).speed, 0);
    send(s, frame::msg::bun_spin, std::string("kiri"));
    // It runs right at 12 from about 15: the frame it is more than 31 from the hero it is back.
    int at = frames_until([&] { return !bun(s).bunSpin; }, 200);
    ASSERT_GT(at, 0);
    // Checked on the very frame the spin ends, before the walker has taken a step from its start.
    EXPECT_NEAR(pos(s).x, 10, 1e-4f);
    EXPECT_FALSE(bun(s).is_shell());
    EXPECT_TRUE(sprite(s).enabled());
    EXPECT_FALSE(dead(s));
    EXPECT_TRUE(bun(s).arahSpin.empty());
    EXPECT_FLOAT_EQ(bun(s).speed, 2) << "the walker's own speed back after the stop";
    EXPECT_EQ(capsule(s).offset(), Vec2(0, 0));

    // Farther than 31 the walker waits at its start; nearer again it walks.
    hero.transform().set_position({50, 0.5f, 0});
    // The hero is 40 from the start here; a walker that did not wait would have moved a whole unit
    // in these frames.
    frames(30);
    EXPECT_NEAR(pos(s).x, 10, 1e-4f);
    // Now 20 from the start, inside the limit of 31.
    hero.transform().set_position({30, 0.5f, 0});
    EXPECT_NEAR(speed_x(s), -2, 0.1f);
}

TEST_F(ShellTest, AShotShellEnemyIsFlungAndGoneTwoSecondsLater) {
    make_hero({5, 0.5f});
    GameObject& s = spawn("musuh_bun", 0);
    frames(2);
    send(s, frame::msg::mati_mental);
    // The fading is set by the message itself, before any frame has run; the capsule is looked for
    // two frames later.
    EXPECT_FLOAT_EQ(sprite(s).material_color().a, 0.8f);
    frames(2);
    EXPECT_EQ(s.get_component<CapsuleCollider>(), nullptr);
    seconds(2);
    EXPECT_EQ(count_named("musuh_bun"), 0);
}

// --- The exploder

class ExploderTest : public WalkerScene {
  protected:
    void SetUp() override {
        WalkerScene::SetUp();
        floor(-60, 60);
        make_sound_manager();
    }
    static Sc_musuh_oni& oni(GameObject& o) { return *o.get_component<Sc_musuh_oni>(); }
    // Null when the child is not there, so the tests assert on it before they use it.
    static GameObject* blast(GameObject& o) { return o.find_child(frame::obj::ledakkan); }
};

// The hero is 20 away along x but 5 up: near enough to wake the exploder, too high to be seen. The
// second exploder is 40 from him and must stay asleep.
TEST_F(ExploderTest, WakesFacingTheHeroWithinThirtyAndPatrols) {
    GameObject& hero = make_hero({20, 5});
    GameObject& e = spawn("musuh_oni", 0);
    frames(1);
    EXPECT_TRUE(oni(e).mulaiGerak);
    EXPECT_NEAR(facing(e), 180, 1e-3f) << "the hero is on its right";
    ASSERT_NE(blast(e), nullptr);
    EXPECT_FALSE(blast(e)->active()) << "the blast waits switched off";
    float x = pos(e).x;
    frames(60);
    EXPECT_NEAR(pos(e).x, x + 1, 0.05f);
    EXPECT_EQ(oni(e).stat, "patrol") << "the hero is not in line with it";
    hero.transform().set_position({200, 5, 0});
    GameObject& far = spawn("musuh_oni", 160);
    frames(30);
    EXPECT_FALSE(oni(far).mulaiGerak);
    EXPECT_NEAR(pos(far).x, 160, 1e-4f);
}

struct ChargeCase {
    const char* what;
    float hero_dx;         // hero x minus exploder x
    int frames_to_redden;  // from the sighting; -1: not within the frames watched
};

// Exploder x minus hero x starts at -6 in the first case, already under 3, and the reddening
// begins with the sighting. In the second it starts at 6 and has to shrink to 3 first.
TEST_F(ExploderTest, SeeingTheHeroItChargesAndReddensOnItsLeftAtOnceOnItsRightWithinThree) {
    const ChargeCase cases[] = {
        {"left of the hero", 6, 1},
        {"right of the hero, 6 away", -6, -1},
    };
    make_hero({0, 0.5f}, true);
    // Without gravity the hero stays at the height at which the exploder can see him.
    body(hero_obj()).set_gravity_scale(0);
    int n = 0;
    for (const ChargeCase& k : cases) {
        SCOPED_TRACE(k.what);
        float x = 100.0f * ++n - 50;
        hero_to(x + k.hero_dx);
        GameObject& e = spawn("musuh_oni", x);
        int seen = frames_until([&] { return oni(e).stat == "serang"; }, 10);
        ASSERT_GT(seen, 0);
        // The log runs on through both cases, so the total equals the case number if each exploder
        // reports the hero just once.
        EXPECT_EQ(log_count("Hero Detected"), n);
        EXPECT_FLOAT_EQ(oni(e).speed, 2.5f);
        EXPECT_NEAR(facing(e), k.hero_dx > 0 ? 180 : 0, 1e-3f);
        ASSERT_NE(blast(e), nullptr);
        EXPECT_TRUE(blast(e)->active());
        EXPECT_TRUE(anim(*blast(e)).get_bool(frame::anim::isLedak));
        float green = sprite(e).color().g;
        if (k.frames_to_redden == 1) {
            // Green falls by 0.01 a frame, which makes 100 frames from white to full red.
            EXPECT_NEAR(green, 0.99f, 1e-4f);
        } else {
            EXPECT_FLOAT_EQ(green, 1);
            // 2.5 units a second: within 3 after a little over a second.
            int at = frames_until([&] { return sprite(e).color().g < 1; }, 120);
            ASSERT_GT(at, 0);
            EXPECT_LE(pos(e).x - pos(hero_obj()).x, 3 + 1e-3f);
            // One frame of the charge covers about 0.042, so the first reddened frame must find
            // the distance between roughly 2.958 and 3.
            EXPECT_GT(pos(e).x - pos(hero_obj()).x, 3 - 2.5f * kFrame - 1e-3f);
        }
        EXPECT_EQ(sprite(e).color().b, sprite(e).color().g);
    }
}

TEST_F(ExploderTest, TheBlastGoesOffAfterItsFuseHurtsTheHeroNearAndTakesTheExploder) {
    // 5.5 ahead: in sight. Left of the hero it reddens from the first frame of the charge and stops
    // when it is red through, 100 frames at 2.5 later: 1.33 from the hero, in the blast, not touching.
    make_hero({5.5f, 0.5f}, true);
    body(hero_obj()).set_gravity_scale(0);
    GameObject& e = spawn("musuh_oni", 0);
    ASSERT_GT(frames_until([&] { return oni(e).stat == "serang"; }, 5), 0);
    // The exploder's own sprite going off marks the blast; the object itself stays a little
    // longer.
    int at = frames_until([&] { return !sprite(e).enabled(); }, 200);
    EXPECT_NEAR(at, 125, 2) << "a 2 s fuse, then the blast's first frame";
    EXPECT_NEAR(pos(hero_obj()).x - pos(e).x, 5.5f - 2.5f * 100 * kFrame, 0.1f);
    EXPECT_EQ(sounds(), std::vector<std::string>{"sfx_ledakkanMeteor"});
    frames(2);
    EXPECT_EQ(hero_heard(), std::vector<std::string>{"hero_get_hit_right(2)"}) << "only the blast, once";
    seconds(0.5f);
    EXPECT_EQ(count_named("musuh_oni"), 0);
    // The blast is a child of the exploder and must not be left behind in the scene.
    EXPECT_EQ(count_named("ledakkan"), 0);
}

TEST_F(ExploderTest, AStompStopsItRedAndLightsTheBlastAShotFlingsItWithoutOne) {
    // High above the line of sight, so neither exploder charges and the blast can only come from
    // the messages.
    make_hero({20, 5});
    GameObject& stomped = spawn("musuh_oni", 0);
    GameObject& shot = spawn("musuh_oni", 5);
    frames(2);
    send(stomped, frame::msg::kena_injak);
    send(shot, frame::msg::mati_mental);
    // Sent in the same frame as the shot, before anything has been removed, so the exploder itself
    // has to refuse the stomp.
    send(shot, frame::msg::kena_injak);
    frames(1);
    EXPECT_TRUE(dead(stomped));
    EXPECT_EQ(stomped.get_component<BoxCollider>(), nullptr) << "the stomp removes the box";
    EXPECT_NE(stomped.get_component<CapsuleCollider>(), nullptr);
    EXPECT_TRUE(body(stomped).is_kinematic());
    // Full red at once, without the fade of a charge.
    EXPECT_EQ(sprite(stomped).color(), Color(1, 0, 0, 1));
    EXPECT_TRUE(blast(stomped)->active());
    float x = pos(stomped).x;
    frames(30);
    EXPECT_NEAR(pos(stomped).x, x, 1e-4f) << "it stands where it was stomped";

    EXPECT_FALSE(dead(shot)) << "a stomp after the shot does nothing";
    EXPECT_FLOAT_EQ(sprite(shot).material_color().a, 0.7f);
    // The reverse of the stomp, which takes the box and leaves the capsule.
    EXPECT_EQ(shot.get_component<CapsuleCollider>(), nullptr) << "the shot removes the capsule";
    EXPECT_NE(shot.get_component<BoxCollider>(), nullptr);
    EXPECT_FALSE(blast(shot)->active());
    // With the 31 frames above this makes 151, longer than the fuse of 120.
    seconds(2);
    EXPECT_EQ(count_named("musuh_oni"), 0) << "both gone: one blown up, one flung";
}

TEST_F(ExploderTest, APatrollingExploderTurnsAtALedge) {
    // The hero on its right, high above its line of sight: it wakes facing right and walks to the edge.
    make_hero({310, 5});
    floor(290, 305, "ledge");
    GameObject& e = spawn("musuh_oni", 302);
    frames(1);
    // Facing right has to be certain first, or the wait for a facing of 0 could end before the
    // walk began.
    ASSERT_NEAR(facing(e), 180, 1e-3f);
    // From 302 to the edge at 305 takes about 180 frames at the patrol speed of 1, so 240 leaves
    // room to spare.
    int at = frames_until([&] { return std::fabs(facing(e)) < 1e-3f; }, 240);
    ASSERT_GT(at, 0);
    EXPECT_LT(pos(e).x, 305);
    EXPECT_GT(pos(e).x, 304) << "at the edge, not before";
    // It turned while it still had ground under it, not after stepping off.
    EXPECT_TRUE(oni(e).onGround);
}

}  // namespace
}  // namespace starhop::enemies::test
