// The crab, the jumper and the splitter on their templates: waking, walking and the ledge, hops and
// bounces, stomps and shots by message sequence, the revive, and the splitter's split.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "enemies/Sc_musuh_crab.h"
#include "enemies/Sc_musuh_kuppa.h"
#include "enemies/Sc_musuh_pop.h"
#include "walker_fixture.h"

namespace starhop::enemies::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Step {
    Name message;
    // With 0 the next message follows without a wait of its own.
    float wait;  // seconds after it
};

// What a death leaves, read off the engine parts.
struct Parts {
    // Rows are read by position: {true, 0.5f, true, false, true, false} is dead, half faded, still
    // shown, collider off, kinematic, not shot.
    bool dead;
    float alpha;
    bool shown;
    bool collider;
    bool kinematic;
    bool shot;
};

class WalkersTest : public WalkerScene {
  protected:
    void SetUp() override {
        WalkerScene::SetUp();
        // Ground for tests that stay near the origin. Those that go further out lay their own
        // strip, or leave it out on purpose to have empty space below.
        floor(-60, 60);
    }

    // The shot flag comes in as an argument because it sits on the behaviour, whose class differs
    // between crab and jumper. The object must still have its capsule, so this does not suit a
    // shot splitter, which loses it.
    void expect_parts(GameObject& o, bool shot, const Parts& e) {
        EXPECT_EQ(dead(o), e.dead);
        EXPECT_FLOAT_EQ(sprite(o).material_color().a, e.alpha);
        EXPECT_EQ(sprite(o).enabled(), e.shown);
        EXPECT_EQ(capsule(o).enabled(), e.collider);
        EXPECT_EQ(body(o).is_kinematic(), e.kinematic);
        EXPECT_EQ(shot, e.shot);
    }
    void run(GameObject& o, const std::vector<Step>& steps) {
        for (const Step& s : steps) {
            send(o, s.message);
            seconds(s.wait);
        }
        // Even a sequence whose waits are all 0 is read after a frame has run, once the updates
        // have had their turn.
        frames(1);
    }

    // These three dereference without a check: the object has to come from a template that carries
    // the class.
    static Sc_musuh_crab& crab(GameObject& o) { return *o.get_component<Sc_musuh_crab>(); }
    static Sc_musuh_kuppa& kuppa(GameObject& o) { return *o.get_component<Sc_musuh_kuppa>(); }
    static Sc_musuh_pop& pop(GameObject& o) { return *o.get_component<Sc_musuh_pop>(); }
};

// --- The crab

TEST_F(WalkersTest, CrabWakesWithinThirtyAndWalksForGood) {
    GameObject& hero = make_hero({30, 0.5f});
    GameObject& c = spawn("musuh_crab", 0);
    frames(30);
    EXPECT_FALSE(crab(c).mulaiGerak) << "exactly 30 away is not near";
    EXPECT_NEAR(pos(c).x, 0, 1e-4f);
    hero.transform().set_position({29.9f, 0.5f, 0});
    frames(1);
    EXPECT_TRUE(crab(c).mulaiGerak);
    hero.transform().set_position({200, 0.5f, 0});
    // Measured from after the waking frame, so a first step taken in it does not count. It faces
    // left, so x falls by 1 over the 60 frames.
    float x0 = pos(c).x;
    frames(60);
    EXPECT_NEAR(pos(c).x, x0 - 1, 0.02f) << "one unit a second, the hero gone or not";
}

struct CrabCase {
    const char* what;
    std::vector<Step> steps;
    Parts expect;
};

TEST_F(WalkersTest, CrabLifeByMessageSequence) {
    namespace m = frame::msg;
    const CrabCase cases[] = {
        {"stomped", {{m::kena_injak, 0}}, {true, 0.5f, true, false, true, false}},
        {"stomped, hidden 0.4 s later", {{m::kena_injak, 0.45f}}, {true, 0.5f, false, false, true, false}},
        {"shot: it stops and fades", {{m::mati_mental, 0}}, {true, 0.8f, true, false, true, true}},
        {"shot, hidden 2 s later", {{m::mati_mental, 2.05f}}, {true, 0.8f, false, false, true, true}},
        {"shot, still there at 1.9 s", {{m::mati_mental, 1.9f}}, {true, 0.8f, true, false, true, true}},
    };
    make_hero({0, 0.5f});
    int n = 0;
    for (const CrabCase& k : cases) {
        SCOPED_TRACE(k.what);
        // Each case gets its own strip: the first crab stands at 100 on a floor from 80 to 120,
        // the next at 200. What an earlier case leaves behind stays out of the way.
        float x = 100.0f * ++n;
        floor(x - 20, x + 20, "floor_" + std::to_string(n));
        hero_to(x + 5);  // near: nothing revives
        GameObject& c = spawn("musuh_crab", x);
        frames(10);
        // Ten frames of walking have moved it off x, so the resting place is compared with this
        // and not with the spawn point.
        float at = pos(c).x;
        run(c, k.steps);
        expect_parts(c, crab(c).matiMental, k.expect);
        EXPECT_NEAR(pos(c).x, at, 1e-4f) << "no fling, no walking on: it lies where it was";
    }
}

TEST_F(WalkersTest, AShotCrabWalksAgainFromItsStartOnceTheHeroIsMoreThanThirtyOneAway) {
    GameObject& hero = make_hero({5, 0.5f});
    GameObject& c = spawn("musuh_crab", 0);
    frames(60);
    // It has to have left its start, or the return to 0 checked below would prove nothing.
    ASSERT_LT(pos(c).x, -0.9f) << "walked a second";
    send(c, frame::msg::mati_mental);
    seconds(2.1f);
    ASSERT_FALSE(sprite(c).enabled());
    // The distance counts from the start, not from where the crab lies: at about -1 it is some 32
    // from the hero here and still stays dead.
    hero.transform().set_position({31, 0.5f, 0});
    frames(5);
    EXPECT_TRUE(dead(c)) << "31 from the start is not more than 31";
    hero.transform().set_position({31.1f, 0.5f, 0});
    frames(1);
    EXPECT_FALSE(dead(c));
    EXPECT_FALSE(crab(c).matiMental);
    EXPECT_NEAR(pos(c).x, 0, 1e-4f);
    EXPECT_TRUE(sprite(c).enabled());
    EXPECT_TRUE(capsule(c).enabled());
    EXPECT_FALSE(body(c).is_kinematic());
    // White has full alpha, so this also shows that the fade to 0.8 is undone.
    EXPECT_EQ(sprite(c).material_color(), Color::white());
    // The hero is still 31.1 away, outside the waking distance of 30, so a revived crab walks on
    // without being woken again. Half a second at one unit a second gives about -0.5.
    frames(30);
    EXPECT_LT(pos(c).x, -0.4f) << "walking again";
}

TEST_F(WalkersTest, ADeadCrabAtAWallDoesNotFlip) {
    make_hero({5, 0.5f});
    GameObject& c = spawn("musuh_crab", 0);
    frames(2);
    send(c, frame::msg::kena_injak);
    // No wall is built; the message alone plays the part of the sensor's touch. Facing 0 is left,
    // and a flip would read 180.
    send(c, frame::msg::sentuh_tembok);
    EXPECT_NEAR(facing(c), 0, 1e-3f);
}

// --- Ledges: a crab turns at one also in the air; a hopping jumper never does

struct LedgeCase {
    const char* tmpl;
    bool hop_at_the_edge;
    bool turns_in_the_air;
};

TEST_F(WalkersTest, LedgesInTheAir) {
    const LedgeCase cases[] = {{"musuh_crab", false, true}, {"musuh_kuppa", true, false}};
    make_hero({0, 0.5f});
    int n = 0;
    for (const LedgeCase& k : cases) {
        SCOPED_TRACE(k.tmpl);
        float base = 200.0f * ++n;
        hero_to(base);
        // High above empty space, walking right: the probe finds nothing below.
        GameObject& e = spawn(k.tmpl, base, true, 40);
        // Setting the flag by hand saves waiting for a real hop. It works for the jumper's row
        // alone, as the crab has no such component.
        if (k.hop_at_the_edge) e.get_component<Sc_musuh_kuppa>()->statJump = true;  // in the air of a hop
        int turns = 0;
        float last = facing(e);
        for (int i = 0; i < 20; ++i) {
            frames(1);
            // A flip shows as a jump in the angle between two frames. The check below asks whether
            // there was one, not how many, since an airborne crab may turn repeatedly.
            turns += std::fabs(facing(e) - last) > 1;
            last = facing(e);
        }
        EXPECT_EQ(turns > 0, k.turns_in_the_air) << turns;
    }
}

TEST_F(WalkersTest, CrabTurnsJustBeforeALedgeOnTheGround) {
    make_hero({300, 0.5f});
    floor(290, 300, "ledge");
    GameObject& c = spawn("musuh_crab", 298, true);
    // Two units at one unit a second take about 120 frames, so 240 leaves room. Facing 0 means it
    // has turned left.
    int at = frames_until([&] { return std::fabs(facing(c)) < 1e-3f; }, 240);
    ASSERT_GT(at, 0);
    // With 0.45 from centre to front, this and the next check put the turn between 299 and 299.55.
    EXPECT_LT(pos(c).x + 0.45f, 300) << "its front still over the ground";
    EXPECT_GT(pos(c).x, 299) << "but near the edge";
}

// --- The jumper

TEST_F(WalkersTest, JumperHopsOnItsTwoHundredthActiveFrameThenEveryTwoToThreeHundred) {
    GameObject& hero = make_hero({5, 0.5f});
    GameObject& j = spawn("musuh_kuppa", 0);
    // The hero stands near from the first frame, so each frame counts as active and the frame
    // number is the counter's starting value.
    int first = frames_until([&] { return kuppa(j).statJump; }, 400);
    EXPECT_EQ(first, 200);
    // The margin leaves room for gravity's pull within the step.
    EXPECT_NEAR(body(j).velocity().y, 12, 0.5f) << "straight up at powerJump";
    EXPECT_TRUE(anim(j).get_bool(frame::anim::isJump));
    // The hop has already drawn the next wait, a whole number from 200 to 299.
    int wait = kuppa(j).delayJump;
    EXPECT_GE(wait, 200);
    EXPECT_LE(wait, 299);

    // Landed, then the hero goes away for 100 frames: the counter waits, and the jumper stands.
    ASSERT_GT(frames_until([&] { return !kuppa(j).statJump; }, 120), 0);
    // Read after the landing, as the pause has to leave exactly this value. At 40 away the jumper
    // goes back to sleep, unlike the crab, which walks on once woken.
    int left = kuppa(j).delayJump;
    hero.transform().set_position({40, 0.5f, 0});
    float x = pos(j).x;
    frames(100);
    EXPECT_EQ(kuppa(j).delayJump, left);
    EXPECT_FALSE(kuppa(j).mulaiGerak);
    EXPECT_NEAR(pos(j).x, x, 1e-3f);
    hero.transform().set_position({pos(j).x + 5, 0.5f, 0});
    // Frames until the hop equal what was left, so the counter loses one per active frame and
    // resumes where it stopped. The limit of 400 lies above the longest wait.
    EXPECT_EQ(frames_until([&] { return kuppa(j).statJump; }, 400), left);
}

// Take-offs seen in the body's vertical speed: a landing and the next take-off fall in one frame
// (the landing contact in the physics step, the hop in the late update), so the hop flag itself
// never reads false between bounces.
int count_takeoffs(std::function<void()> frame, std::function<float()> vy, int n, float power) {
    int takeoffs = 0;
    // Read before the first frame, so a take-off in that frame counts too.
    float last = vy();
    for (int i = 0; i < n; ++i) {
        frame();
        float now = vy();
        // Both conditions are needed. With power 12, a change from -11 to 12 counts; a landing
        // that merely stops the fall, -11 to 0, fails the second, and a slow loss of speed on the
        // way up fails the first.
        takeoffs += now > last + 2 && std::fabs(now - power) < 0.5f;
        last = now;
    }
    return takeoffs;
}

TEST_F(WalkersTest, JumperThatHopsOnHopsAgainTheFrameAfterEachLanding) {
    make_hero({5, 0.5f});
    GameObject& j = spawn("musuh_kuppa", 0);
    // Set before any frame runs, so the very first active frame already takes the hop.
    kuppa(j).lompatTerus = true;
    frames(1);
    EXPECT_TRUE(kuppa(j).statJump) << "up on its first active frame";
    int landings = 0;
    // 300 frames are 5 seconds, room for about six hops of 0.8 s; asking for 4 leaves slack. The
    // first hop is already under way and is not counted.
    int takeoffs = count_takeoffs(
        [&] {
            frames(1);
            landings += !kuppa(j).statJump;
        },
        [&] { return body(j).velocity().y; }, 300, 12);
    EXPECT_GE(takeoffs, 4) << "a hop of 12 up at gravity 3 lasts about 0.8 s";
    EXPECT_EQ(landings, 0) << "off again on the frame of each landing";
    // 200 is the value it starts with, the same one that times the first hop of an ordinary
    // jumper.
    EXPECT_EQ(kuppa(j).delayJump, 200) << "the counter is not used";
}

struct JumperCase {
    const char* what;
    std::vector<Step> steps;
    Parts expect;
    // Kept apart from the dead flag because a shot jumper, once hidden, is held still without
    // being dead.
    bool held_still;  // its body still, as stomped or hidden
};

TEST_F(WalkersTest, JumperLifeByMessageSequence) {
    namespace m = frame::msg;
    // Unlike the crab, a shot jumper is not marked dead: it flies with its body still dynamic. The
    // last row expects the same parts as the plain shot, which shows that the later stomp is
    // ignored.
    const JumperCase cases[] = {
        {"stomped: its alpha stays", {{m::kena_injak, 0}}, {true, 1, true, false, true, false}, true},
        {"stomped, hidden 0.4 s later", {{m::kena_injak, 0.45f}}, {true, 1, false, false, true, false}, true},
        {"shot: flung", {{m::mati_mental, 0}}, {false, 0.8f, true, false, false, true}, false},
        {"shot, hidden 2 s later and held",
         {{m::mati_mental, 2.05f}},
         {false, 0.8f, false, false, true, true},
         true},
        {"a stomp message to a flung one changes nothing",
         {{m::mati_mental, 0.1f}, {m::kena_injak, 0}},
         {false, 0.8f, true, false, false, true},
         false},
    };
    make_hero({0, 0.5f});
    int n = 0;
    for (const JumperCase& k : cases) {
        SCOPED_TRACE(k.what);
        float x = 100.0f * ++n;
        floor(x - 20, x + 20, "floor_" + std::to_string(n));
        hero_to(x + 5);
        GameObject& j = spawn("musuh_kuppa", x);
        frames(10);
        run(j, k.steps);
        expect_parts(j, kuppa(j).matiMental, k.expect);
        if (k.held_still) {
            // Compared exactly: the speed is set to zero, not left to run down.
            EXPECT_EQ(body(j).velocity(), Vec2(0, 0));
        }
        if (k.expect.dead) {
            // Equality with this single constraint shows both that y is held and that no rotation
            // freeze is left.
            EXPECT_EQ(body(j).constraints(), kFreezePositionY) << "the rotation freeze dropped";
        }
        if (k.expect.shot) {
            EXPECT_FALSE(body(j).freeze_rotation());
        }
    }
}

TEST_F(WalkersTest, AStompedJumperComesBackHoppingAtItsStartAShotOneNever) {
    GameObject& hero = make_hero({5, 0.5f});
    GameObject& stomped = spawn("musuh_kuppa", 0);
    // Both stand under the same hero and get the same time, so the difference in what follows
    // comes from the message alone.
    GameObject& shot = spawn("musuh_kuppa", 3);
    frames(30);
    send(stomped, frame::msg::kena_injak);
    send(shot, frame::msg::mati_mental);
    seconds(2.1f);
    hero.transform().set_position({100, 0.5f, 0});
    frames(1);
    EXPECT_FALSE(dead(stomped));
    EXPECT_NEAR(pos(stomped).x, 0, 1e-4f);
    EXPECT_TRUE(sprite(stomped).enabled());
    EXPECT_EQ(body(stomped).constraints(), kFreezeRotation);
    EXPECT_FALSE(body(stomped).is_kinematic());
    EXPECT_FALSE(sprite(shot).enabled());
    // Taken once it is hidden, so the flight before that does not matter; three more seconds would
    // show a body still falling.
    float y = pos(shot).y;
    seconds(3);
    EXPECT_FALSE(sprite(shot).enabled()) << "a shot jumper never comes back";
    EXPECT_NEAR(pos(shot).y, y, 1e-4f) << "and does not fall for ever once hidden";
    EXPECT_FALSE(anim(stomped).get_bool(frame::anim::isJump)) << "its landing at the start ended the hop";
}

// --- The splitter

TEST_F(WalkersTest, SplitterBouncesWithoutPause) {
    make_hero({5, 0.5f});
    GameObject& p = spawn("musuh_pop", 0);
    frames(1);
    EXPECT_TRUE(pop(p).statJump) << "up on its first frame";
    int landings = 0;
    // 240 frames are 4 seconds, about eight bounces of half a second. The same time at speed 2
    // covers 8 units, hence the bound of -7.5 below.
    int takeoffs = count_takeoffs(
        [&] {
            frames(1);
            landings += !pop(p).statJump;
        },
        [&] { return body(p).velocity().y; }, 240, 7);
    EXPECT_GE(takeoffs, 6) << "a bounce of 7 up lasts about half a second";
    EXPECT_EQ(landings, 0) << "each landing's contact and the next take-off fall in one frame";
    EXPECT_LT(pos(p).x, -7.5f) << "walking on at 2 while it bounces";
}

TEST_F(WalkersTest, AStompedSplitterLeavesTwoSmallCopiesMovingApart) {
    make_hero({8, 0.5f});
    GameObject& p = spawn("musuh_pop", 0);
    frames(20);
    float at = pos(p).x;
    send(p, frame::msg::kena_injak);
    EXPECT_TRUE(dead(p));
    // Prototypes are left out of the list, so the loaded small template is not taken for a copy.
    // No frame has run since the stomp: the split happens while the message is handled.
    std::vector<GameObject*> copies = named("musuh_pop_kecil");
    ASSERT_EQ(copies.size(), 2u);
    // The checks rely on the order of the list: the first copy goes left and the second right.
    EXPECT_NEAR(facing(*copies[0]), 0, 1e-3f);
    EXPECT_NEAR(facing(*copies[1]), 180, 1e-3f);
    for (GameObject* c : copies) {
        EXPECT_TRUE(pop(*c).popChild);
        EXPECT_NEAR(pos(*c).x, at, 1e-4f) << "born where it split";
    }
    seconds(0.45f);
    EXPECT_EQ(count_named("musuh_pop"), 0) << "the big one is gone";
    // Measured after the big one has gone, as a base for showing that the gap keeps growing.
    float gap = pos(*copies[1]).x - pos(*copies[0]).x;
    EXPECT_GT(gap, 0.5f);
    seconds(1);
    EXPECT_LT(pos(*copies[0]).x, at - 1);
    EXPECT_GT(pos(*copies[1]).x, at + 1);
    EXPECT_GT(pos(*copies[1]).x - pos(*copies[0]).x, gap + 2) << "still moving apart";

    // A small copy stomped only goes.
    send(*copies[0], frame::msg::kena_injak);
    seconds(0.45f);
    // Another split would leave three here: two copies, less the stomped one, plus two new ones.
    // The pointer in copies[0] must not be used from here on.
    EXPECT_EQ(count_named("musuh_pop_kecil"), 1);
}

TEST_F(WalkersTest, ASplitterStompedTwiceWithinItsLastMomentSplitsOnce) {
    make_hero({8, 0.5f});
    GameObject& p = spawn("musuh_pop", 0);
    frames(20);
    send(p, frame::msg::kena_injak);
    // Half of the 0.4 s before it is removed, so the big one is still there to receive the second
    // stomp. Splitting again would give 4 copies.
    seconds(0.2f);
    send(p, frame::msg::kena_injak);
    EXPECT_EQ(count_named("musuh_pop_kecil"), 2);
}

TEST_F(WalkersTest, AShotSplitterIsFlungAndGoneTwoSecondsLater) {
    make_hero({8, 0.5f});
    GameObject& p = spawn("musuh_pop", 0);
    frames(20);
    float y = pos(p).y;
    send(p, frame::msg::mati_mental);
    EXPECT_FLOAT_EQ(sprite(p).material_color().a, 0.8f);
    EXPECT_FALSE(body(p).freeze_rotation());
    // Gives the removal of the capsule time to take effect. These two frames also count towards
    // the angle checked below.
    frames(2);
    EXPECT_EQ(p.get_component<CapsuleCollider>(), nullptr) << "removed, not just switched off";
    EXPECT_EQ(count_named("musuh_pop_kecil"), 0) << "no split";
    frames(10);
    EXPECT_GT(pos(p).y, y) << "up first";
    // Twelve frames have run since the shot, 2 and then 10, and 12 times 10 is 120. Changing
    // either wait changes this number.
    EXPECT_NEAR(std::fmod(p.transform().euler_angles().z, 360.0f), 120, 1e-2f) << "10 degrees a frame";
    // Together with the twelve frames, 0.2 s, this makes 2.1 s, just past the two seconds.
    seconds(1.9f);
    EXPECT_EQ(count_named("musuh_pop"), 0);
}

}  // namespace
}  // namespace starhop::enemies::test
