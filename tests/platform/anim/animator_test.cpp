/*
 * Runs an animator inside a real scene one frame at a time and checks the state, sprite frame,
 * normalized time and events that come out. Most tests call walker() to build the object, set a
 * parameter or call play(), step the engine with frames(n), then read anim and listener->calls.
 * The pointers in the fixture are null until walker() has run, so it must come first. A frame
 * lasts 1/60 s, so a state at 10 sprites per second changes its picture every 6 frames. The last
 * tests need no scene: they expand frame names and feed bad files and names to the loader.
 */
#include "platform/anim/animator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/anim/animator_controller.h"
#include "platform/content/scene_loader.h"
#include "platform/render/sprite_renderer.h"
#include "support/engine_fixture.h"

using namespace starhop::platform;
using starhop::test::fixture_path;

// Records animation events with the frame they arrived in.
class Anim_listener : public Behaviour {
  public:
    // Kept in order of arrival, so comparing the whole vector checks order, timing and the absence
    // of extra events at once.
    std::vector<std::pair<std::string, uint64_t>> calls;
    int step_arg = 0;
    // Works once: die_start() clears it before calling play(), so the next entry into "die" runs
    // on undisturbed.
    bool stop_on_die_start = false;
    void note(const char* what) { calls.emplace_back(what, engine().time().frame); }
    void step(int v) {
        step_arg = v;
        note("step");
    }
    void loop_end() { note("loop_end"); }
    void die_start() {
        note("die_start");
        if (stop_on_die_start) {
            stop_on_die_start = false;
            object().get_component<Animator>()->play("idle");
        }
    }
    void destroy_delay() { note("destroy_delay"); }
    void waited() { note("waited"); }
};
// Binds each method to the string an animation event uses to call it. A handler missing here could
// not be found by name.
STARHOP_REGISTER(Anim_listener) {
    r.method("step", &Anim_listener::step);
    r.method("loop_end", &Anim_listener::loop_end);
    r.method("die_start", &Anim_listener::die_start);
    r.method("destroy_delay", &Anim_listener::destroy_delay);
    r.method("waited", &Anim_listener::waited);
}

// Sets a parameter in its per-frame update, as game code does.
class Anim_walker : public Behaviour {
  public:
    bool walk = false;
    // Writes isWalk on every update, so a test must change walk here. A direct set_bool("isWalk",
    // ...) would be overwritten in the next frame before it could cause a transition.
    void on_update() override { object().get_component<Animator>()->set_bool("isWalk", walk); }
};
// Has no methods to bind, but the class must still be registered for walker() to create it by
// name.
STARHOP_REGISTER(Anim_walker) {}

namespace {

class AnimatorTest : public starhop::test::EngineTest {
  protected:
    // A running object with a sprite, an animator on the sample controller and a listener.
    GameObject& walker(const char* controller = "sample_walker") {
        GameObject& o = scene().create_object("walker");
        o.add_component<SpriteRenderer>();
        anim = o.add_component<Animator>();
        anim->set_controller(controller);
        // Created by class name through the registry, then fetched by type below once the object
        // is running.
        o.attach_component(ClassRegistry::instance().create("Anim_listener"));
        o.attach_component(ClassRegistry::instance().create("Anim_walker"));
        scene().start_running(o);
        listener = o.get_component<Anim_listener>();
        mover = o.get_component<Anim_walker>();
        return o;
    }
    // Drops the frame numbers, for tests where only the order of events matters.
    std::vector<std::string> event_names() const {
        std::vector<std::string> out;
        for (auto& c : listener->calls)
            out.push_back(c.first);
        return out;
    }
    uint64_t frame() const { return engine->time().frame; }

    // Borrowed from the object that walker() builds; the fixture does not own them.
    Animator* anim = nullptr;
    Anim_listener* listener = nullptr;
    Anim_walker* mover = nullptr;
};

TEST_F(AnimatorTest, ParametersTakeTheirDefaultsAndMissingOnesAreNoOps) {
    GameObject& o = walker();
    ASSERT_NE(anim->controller(), nullptr);
    // No frame has run yet: the start state and its first sprite are in place as soon as the
    // object is running.
    EXPECT_EQ(anim->current_state(), "idle");
    EXPECT_EQ(anim->current_frame(), "walker/idle_0");
    EXPECT_EQ(o.get_component<SpriteRenderer>()->sprite().name, "walker/idle_0");
    EXPECT_FLOAT_EQ(anim->get_float("speed"), 1);
    EXPECT_EQ(anim->get_int("mode"), 0);
    EXPECT_FALSE(anim->get_bool("isWalk"));

    // Writing an unknown name neither fails nor creates the parameter; reading it back gives false
    // or zero. The count of 5 below confirms that nothing was added.
    anim->set_bool("isSwim", true);
    anim->set_float("nothing", 3);
    anim->set_trigger("nope");
    EXPECT_FALSE(anim->get_bool("isSwim"));
    EXPECT_FLOAT_EQ(anim->get_float("nothing"), 0);
    EXPECT_EQ(anim->get_int("nope"), 0);
    EXPECT_FALSE(anim->has_parameter("isSwim"));
    EXPECT_EQ(anim->parameters().size(), 5u);

    // Numbers convert between int and float; other kinds stay as they are.
    anim->set_float("mode", 1.9f);
    // The conversion cuts off the fraction: 1.9 becomes 1, not 2.
    EXPECT_EQ(anim->get_int("mode"), 1);
    anim->set_int("speed", 2);
    EXPECT_FLOAT_EQ(anim->get_float("speed"), 2);
    anim->set_int("isWalk", 1);
    EXPECT_FALSE(anim->get_bool("isWalk"));
}

TEST_F(AnimatorTest, AParameterSetInAnUpdateChangesStateTheSameFrame) {
    walker();
    frames(3);
    EXPECT_EQ(anim->current_state(), "idle");
    mover->walk = true;
    frames(1);
    EXPECT_EQ(anim->current_state(), "walk");
    EXPECT_EQ(anim->current_frame(), "walker/walk_0");
    // The frame that makes the transition does not also advance the new state, so it starts at
    // exactly 0. The frame counts in the other tests rely on this.
    EXPECT_FLOAT_EQ(anim->normalized_time(), 0);
    mover->walk = false;
    frames(1);
    EXPECT_EQ(anim->current_state(), "idle");
}

TEST_F(AnimatorTest, TriggersAreConsumedAndExitTimeWaitsForTheEnd) {
    walker();
    anim->set_trigger("hit");
    // Enters "hit" at time 0. The next 11 frames reach 0.183 s, still short of 0.2 s, and the
    // twelfth reaches the end.
    frames(1);
    EXPECT_EQ(anim->current_state(), "hit");
    EXPECT_FALSE(anim->get_bool("hit"));  // consumed by the transition
    // "hit" is 2 frames at 10 per second: 0.2 s = 12 frames, then back to idle.
    frames(11);
    EXPECT_EQ(anim->current_state(), "hit");
    frames(1);
    EXPECT_EQ(anim->current_state(), "idle");
    // Any-state transitions do not restart their own target, and go first.
    anim->set_bool("isDie", true);
    // Both any-state conditions now hold in the same frame, but one transition is taken: "die"
    // wins and the trigger stays pending.
    anim->set_trigger("hit");
    frames(1);
    EXPECT_EQ(anim->current_state(), "die");
    frames(5);
    EXPECT_EQ(anim->current_state(), "die");
    EXPECT_TRUE(anim->get_bool("hit"));  // not consumed: its transition never fired
}

TEST_F(AnimatorTest, NormalizedTimeIsNotWrapped) {
    GameObject& o = walker();
    mover->walk = true;
    frames(1);
    ASSERT_EQ(anim->current_state(), "walk");
    // walk: 4 frames at 10 per second = 0.4 s; 36 frames = 0.6 s.
    frames(36);
    // 0.6 s / 0.4 s = 1.5 loops. The fraction 0.5 of 4 sprites picks index 2.
    EXPECT_NEAR(anim->normalized_time(), 1.5f, 1e-4f);
    EXPECT_EQ(anim->current_frame(), "walker/walk_2");  // the loop wrapped, the time did not

    mover->walk = false;
    anim->set_bool("isDie", true);
    // Leaving "walk" for "idle" and the any-state move to "die" are both open in this frame; "die"
    // is taken.
    frames(1);
    ASSERT_EQ(anim->current_state(), "die");
    frames(60);  // 1 s into a 0.3 s state
    EXPECT_NEAR(anim->normalized_time(), 1 / 0.3f, 1e-3f);
    EXPECT_EQ(anim->current_frame(), "walker/die_2");  // holds its last frame
    EXPECT_EQ(o.get_component<SpriteRenderer>()->sprite().name, "walker/die_2");
}

TEST_F(AnimatorTest, EventsFireOnTheirFrameEveryLoop) {
    walker();
    mover->walk = true;
    frames(1);
    // After frames() returns, the counter already stands at the next frame to run, hence the minus
    // one.
    const uint64_t entered = frame() - 1;  // the frame whose animation phase entered "walk"
    // One second is two and a half loops, so "step" comes three times, the last in the final frame
    // run, and "loop_end" twice.
    frames(60);
    // "step" on frame 2 (0.2 s = 12 frames in), "loop_end" at the end of each 0.4 s loop.
    std::vector<std::pair<std::string, uint64_t>> want = {
        {"step", entered + 12},     {"loop_end", entered + 24}, {"step", entered + 36},
        {"loop_end", entered + 48}, {"step", entered + 60},
    };
    EXPECT_EQ(listener->calls, want);
    // The field starts at 0, so 7 can only have arrived as the argument carried by the event.
    EXPECT_EQ(listener->step_arg, 7);
}

TEST_F(AnimatorTest, EventsOfANonLoopingStateFireOnceIncludingTheFirstAndTheEndFrame) {
    walker();
    anim->set_bool("isDie", true);
    frames(1);
    const uint64_t entered = frame() - 1;
    frames(60);
    // Both events on the first sprite fire in the entering frame itself. 18 frames = 0.3 s is the
    // end of the state, and the remaining 42 frames add nothing because it does not loop.
    std::vector<std::pair<std::string, uint64_t>> want = {
        {"die_start", entered}, {"loop_end", entered}, {"destroy_delay", entered + 18}};
    EXPECT_EQ(listener->calls, want);
}

TEST_F(AnimatorTest, AnEventThatChangesStateStopsTheOldStatesEvents) {
    walker();
    listener->stop_on_die_start = true;
    anim->set_bool("isDie", true);
    frames(1);
    // die_start played "idle", so the second event of die's first frame never came; the any-state
    // transition takes it back to "die" next frame.
    EXPECT_EQ(anim->current_state(), "idle");
    frames(1);
    EXPECT_EQ(anim->current_state(), "die");
    // The first "die_start" is from the entry that was cut short; the other two events are from
    // the second entry, which ran its first sprite in full.
    EXPECT_EQ(event_names(), (std::vector<std::string>{"die_start", "die_start", "loop_end"}));
}

TEST_F(AnimatorTest, PlayByNameAndAtANormalizedTime) {
    walker();
    // play() takes effect at once, without waiting for a frame. Half of 4 sprites is index 2.
    anim->play("walk", 0.5f);
    EXPECT_EQ(anim->current_state(), "walk");
    EXPECT_FLOAT_EQ(anim->normalized_time(), 0.5f);
    EXPECT_EQ(anim->current_frame(), "walker/walk_2");
    // An unknown state name leaves the current state alone.
    anim->play("no_such_state");
    EXPECT_EQ(anim->current_state(), "walk");
    // Restarting the state it is in starts it over.
    anim->play("walk");
    EXPECT_FLOAT_EQ(anim->normalized_time(), 0);
    EXPECT_TRUE(anim->has_state("spin"));
    EXPECT_FALSE(anim->has_state("swim"));
}

TEST_F(AnimatorTest, SpeedZeroFreezesTimeTransitionsAndEvents) {
    walker();
    mover->walk = true;
    frames(1);
    anim->set_speed(0);
    // At normal speed these 30 frames would be 0.5 s, enough for both "step" and "loop_end" to
    // fire.
    frames(30);
    EXPECT_FLOAT_EQ(anim->normalized_time(), 0);
    // The condition for leaving "walk" now holds, but it is not acted on until the speed is above
    // zero again.
    mover->walk = false;
    frames(5);
    EXPECT_EQ(anim->current_state(), "walk");
    EXPECT_TRUE(listener->calls.empty());
    anim->set_speed(2);
    frames(1);
    EXPECT_EQ(anim->current_state(), "idle");
    // Double speed: idle (2 frames at 5 per second = 0.4 s) is half way after 0.1 s.
    frames(6);
    EXPECT_NEAR(anim->normalized_time(), 0.5f, 1e-4f);
}

TEST_F(AnimatorTest, ASpeedParameterScalesAndCanReverseAState) {
    walker();
    anim->set_int("mode", 2);
    frames(1);
    ASSERT_EQ(anim->current_state(), "spin");
    // This is the controller's own parameter, which scales this state; it is separate from
    // set_speed(), which scales the animator.
    anim->set_float("speed", 2);
    frames(6);  // 0.1 s at double speed = 2 frames of 10 per second
    EXPECT_EQ(anim->current_frame(), "walker/spin_2");
    anim->set_float("speed", -1);
    frames(12);  // 0.2 s backwards: from frame 2 to frame 0
    EXPECT_EQ(anim->current_frame(), "walker/spin_0");
    // Another 0.1 s backwards from time 0 passes the start of the loop and lands on its last
    // sprite, index 3.
    frames(6);
    EXPECT_EQ(anim->current_frame(), "walker/spin_3");  // and on round the loop backwards
    anim->set_float("speed", 0);
    frames(12);
    EXPECT_EQ(anim->current_frame(), "walker/spin_3");
}

TEST_F(AnimatorTest, AStateWithoutFramesTimesItsEvents) {
    walker();
    anim->set_int("mode", 3);
    frames(1);
    ASSERT_EQ(anim->current_state(), "wait");
    EXPECT_FLOAT_EQ(anim->state_length(), 0.5f);
    // 30 frames = 0.5 s, the full length given to a state that has no sprites to count.
    frames(30);
    EXPECT_EQ(event_names(), std::vector<std::string>{"waited"});
    EXPECT_EQ(anim->current_frame(), "walker/idle_0");  // the sprite keeps the last frame shown
}

TEST_F(AnimatorTest, AMissingControllerLeavesAnAnimatorWithoutStates) {
    walker("no_such_controller");
    EXPECT_EQ(anim->controller(), nullptr);
    EXPECT_EQ(anim->current_state(), "");
    // Anim_walker still calls set_bool() in these frames, so parameter writes must be harmless
    // without a controller, as must play().
    frames(2);
    anim->play("walk");
    anim->set_bool("isWalk", true);
    EXPECT_FALSE(anim->get_bool("isWalk"));
    EXPECT_FLOAT_EQ(anim->normalized_time(), 0);
}

TEST_F(AnimatorTest, CopiesStartTheirStateAfresh) {
    GameObject& o = walker();
    // Keeps isWalk true; otherwise the first frame would take the animator from "walk" back to
    // "idle".
    mover->walk = true;
    anim->play("walk", 0.5f);
    GameObject* copy = scene().instantiate(o, {1, 0, 0}, quat_identity());
    auto* a2 = copy->get_component<Animator>();
    // The copy takes over the state its source is in, not the start state, but begins it at 0
    // instead of 0.5.
    EXPECT_EQ(a2->current_state(), "walk");
    EXPECT_FLOAT_EQ(a2->normalized_time(), 0);
    // 12 frames = 0.2 s = half a loop: the source goes from 0.5 to 1 and the copy from 0 to 0.5,
    // where "step" sits.
    frames(12);
    EXPECT_NEAR(anim->normalized_time(), 1, 1e-4f);
    EXPECT_NEAR(a2->normalized_time(), 0.5f, 1e-4f);
    auto* l2 = copy->get_component<Anim_listener>();
    // Events reach the listener on the animator's own object, so the copy's list holds just its
    // own "step".
    ASSERT_EQ(l2->calls.size(), 1u);
    EXPECT_EQ(l2->calls[0].first, "step");
}

TEST_F(AnimatorTest, PlayingPartWayFiresOnlyTheFramesAfterTheStart) {
    walker();
    mover->walk = true;
    anim->play("walk", 0.5f);  // frame 2, whose "step" is not fired
    frames(6);                 // 0.1 s: frame 3
    EXPECT_TRUE(listener->calls.empty());
    frames(6);  // 0.2 s: the end of the loop
    EXPECT_EQ(event_names(), std::vector<std::string>{"loop_end"});
}

TEST_F(AnimatorTest, FrameRangesExpand) {
    std::string err;
    // Both ends of a range are included, it may count down, and text after the brace is kept. A
    // name without a range comes back as the single entry.
    EXPECT_EQ(expand_frame_pattern("hero/walk_{0..2}", err),
              (std::vector<std::string>{"hero/walk_0", "hero/walk_1", "hero/walk_2"}));
    EXPECT_EQ(expand_frame_pattern("a/b{2..0}c", err), (std::vector<std::string>{"a/b2c", "a/b1c", "a/b0c"}));
    EXPECT_EQ(expand_frame_pattern("hero/idle", err), std::vector<std::string>{"hero/idle"});
    EXPECT_TRUE(err.empty());
    // A bound that is not a number gives an empty list and fills err, so callers can tell it from
    // a good pattern.
    EXPECT_TRUE(expand_frame_pattern("hero/walk_{0..x}", err).empty());
    EXPECT_FALSE(err.empty());
}

// Bad controller files, each with the exact messages it must give.
TEST(AnimatorControllerFile, BadFilesReportWhereAndWhat) {
    struct Case {
        const char* file;
        std::vector<std::string> messages;  // after "<path>: "
    };
    // Cases with two messages show that loading goes on after the first error and reports in file
    // order. In event_frame the state has sprites 0 to 2, so 3 means its end and 4 is the first
    // value refused.
    const Case cases[] = {
        {"no_version", {"version: expected 1"}},
        {"bad_param_type",
         {"parameter 'x': expected the type \"bool\", \"int\", \"float\" or \"trigger\", got \"string\""}},
        {"unknown_param", {"transitions[0]: condition 'isRun': no parameter 'isRun'"}},
        {"unknown_state", {"transitions[0]: 'to': no state 'walk'"}},
        {"event_frame",
         {"states[0] 'a' events[0]: 'frame': expected 0..3 (3 = the end of the state), got 4"}},
        {"compare_bool",
         {"transitions[0]: condition 'isWalk > 1': a bool is tested by name (\"isWalk\" or \"!isWalk\")",
          "transitions[1]: condition 'n': 'n' is int; compare it (\"n > 0\")"}},
        {"no_condition",
         {"transitions[0]: expected \"when\" conditions or an \"exit_time\" (it would fire at once)"}},
        {"bad_frame_name",
         {"states[0] 'a': 'frames': '../secret/a' is not a sprite name (\"sheet/frame\")",
          "states[0] 'a': 'frames': expected sprite names, got 3"}},
        {"no_frames",
         {"states[0] 'a': 'loop': expected true or false",
          "states[0] 'a': expected \"frames\" (or a \"length\" in seconds)"}},
    };
    for (const Case& c : cases) {
        std::string path = fixture_path(std::string("content/bad/anim/") + c.file + ".json");
        // A fresh report for each file, since the whole error list is compared below and leftovers
        // would break the match.
        LoadReport report;
        // Any error means no controller at all, never a partly filled one.
        EXPECT_EQ(load_animator_controller(path, report), nullptr) << c.file;
        std::vector<std::string> want;
        for (const auto& m : c.messages)
            want.push_back(path + ": " + m);
        EXPECT_EQ(report.errors(), want) << c.file;
    }
    LoadReport report;
    std::string path = fixture_path("content/bad/anim/not_json.json");
    EXPECT_EQ(load_animator_controller(path, report), nullptr);
    ASSERT_EQ(report.errors().size(), 1u);
    // Only the path, the position and a key phrase are checked here, unlike the exact texts above.
    EXPECT_THAT(report.errors()[0], ::testing::StartsWith(path + ": line 2, column 1: "));
    EXPECT_THAT(report.errors()[0], ::testing::HasSubstr("not valid JSON"));
}

TEST(AnimatorControllerFile, NamesNeverLeaveTheContentFolder) {
    // The first name points at a file that exists and has its own error, so the message below
    // shows that the name was refused before the file was read. "a/b" shows that a slash is
    // refused even without leaving the folder.
    for (const char* name : {"../bad/anim/no_version", "/etc/passwd", "a/b", ""}) {
        LoadReport report;
        EXPECT_EQ(find_animator_controller(fixture_path("content"), name, report), nullptr) << name;
        ASSERT_EQ(report.errors().size(), 1u) << name;
        EXPECT_THAT(report.errors()[0], ::testing::HasSubstr("not a controller name"));
    }
}

}  // namespace
