/*
 * Steps the engine frame by frame and checks life cycle calls, messages, name lookup, timed work
 * and scene changes. Small registered behaviours write down what happens to them, either in their
 * own list or in a journal owned by the test, which can still be read once the object is gone. A
 * test sets the journal pointer before the events it wants recorded, acts, then runs frames.
 * Destruction requested during a frame is carried out in a flush at its end, so handles are
 * compared before and after that point. Sixty frames make one second.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "platform/sequence.h"
#include "support/engine_fixture.h"

namespace starhop::platform {
namespace {

using test::EngineTest;

// Records what happened to it, for the tests below.
class Sc_test_recorder : public Behaviour {
  public:
    // Life cycle calls and messages share this one list, so a test can compare their order.
    std::vector<std::string> calls;
    int number = 0;
    float real = 0;
    std::string text;
    ObjRef other;
    Vec2 point{0, 0};

    void on_created() override { calls.push_back("created"); }
    void on_first_frame() override { calls.push_back("first"); }
    void on_update() override { calls.push_back("update"); }
    void on_late_update() override { calls.push_back("late"); }
    void ping() { calls.push_back("ping"); }
    void take_int(int v) {
        number = v;
        calls.push_back("int");
    }
    // This and the next three handlers store the value without logging it, so they are checked by
    // value and leave the call list alone.
    void take_float(float v) { real = v; }
    void take_text(std::string v) { text = v; }
    void take_obj(ObjRef o) { other = o; }
    void take_point(Vec2 p) { point = p; }
    // The entry is written after the destroy request on purpose. It works because the request is
    // only queued; if the object were freed on the spot, this would write to freed memory.
    void self_destroy() {
        destroy(self());
        calls.push_back("after-destroy");
    }
    // Asks for another zero-delay call from inside a timed call, to show whether work added while
    // timers are running still gets its turn in that frame.
    void again() {
        calls.push_back("again");
        invoke("ping", 0);
    }

    // Logs, then waits, so the last wait comes before the closing entry. With n = 3 the steps fall
    // at 0, 0.5 and 1 s, and "steps-done" at 1.5 s.
    Sequence steps(int n) {
        for (int i = 0; i < n; ++i) {
            calls.push_back("step" + std::to_string(i));
            co_await wait_seconds(0.5f);
        }
        calls.push_back("steps-done");
    }
};

// Messages and delayed calls find methods by these names. The two fields are the values the
// template test expects to find in a copy.
STARHOP_REGISTER(Sc_test_recorder) {
    r.field("number", &Sc_test_recorder::number);
    r.field("other", &Sc_test_recorder::other);
    r.method("ping", &Sc_test_recorder::ping);
    r.method("take_int", &Sc_test_recorder::take_int);
    r.method("take_float", &Sc_test_recorder::take_float);
    r.method("take_text", &Sc_test_recorder::take_text);
    r.method("take_obj", &Sc_test_recorder::take_obj);
    r.method("take_point", &Sc_test_recorder::take_point);
    r.method("self_destroy", &Sc_test_recorder::self_destroy);
    r.method("again", &Sc_test_recorder::again);
}

// A second class with one method of the same name.
class Sc_test_other : public Behaviour {
  public:
    int pings = 0;
    void ping() { ++pings; }
};

STARHOP_REGISTER(Sc_test_other) {
    r.method("ping", &Sc_test_other::ping);
}

// Writes its object's name to a shared journal when it goes; with `takes_child_part`, its destroyed
// call also destroys the first behaviour of its first child (a turret taking its barrel's part).
class Sc_test_journal : public Behaviour {
  public:
    // Owned by the test and must outlive the object, because it is written to from the destroyed
    // call. Null means nothing is recorded.
    std::vector<std::string>* journal = nullptr;
    bool takes_child_part = false;
    // The own name is written before the child's part is destroyed, so the journal shows whose
    // destroyed call ran first.
    void on_destroyed() override {
        if (journal) journal->push_back(object().name());
        // The child count is tested first because child(0) needs a child to exist.
        if (!takes_child_part || object().transform().child_count() == 0) return;
        GameObject* child = object().transform().child(0);
        // Destroys the one behaviour and not the child object, so the child itself can live on.
        if (auto* part = child->get_component<Sc_test_journal>()) destroy(*part);
    }
};

STARHOP_REGISTER(Sc_test_journal) {}

// Notes what it runs in a journal outside the scene ("name:what"), so a test sees whether anything
// ran after its object or the scene went.
class Sc_test_timed : public Behaviour {
  public:
    std::vector<std::string>* journal = nullptr;
    // Puts the object's name in front, as in "x:step0", so entries from several objects can share
    // one journal.
    void note(const std::string& what) {
        if (journal) journal->push_back(object().name() + ":" + what);
    }
    void a() { note("a"); }
    void b() { note("b"); }
    // Like the recorder's sequence but with a chosen wait: steps(2, 0.25f) notes step0 at once,
    // step1 at 0.25 s and done at 0.5 s.
    Sequence steps(int n, float wait) {
        for (int i = 0; i < n; ++i) {
            note("step" + std::to_string(i));
            co_await wait_seconds(wait);
        }
        note("done");
    }
};

STARHOP_REGISTER(Sc_test_timed) {
    r.method("a", &Sc_test_timed::a);
    r.method("b", &Sc_test_timed::b);
}

// Notes its object's name in a shared journal at each update; three classes with different phase
// order values.
class Sc_test_order_mid : public Behaviour {
  public:
    std::vector<std::string>* journal = nullptr;
    void on_update() override {
        if (journal) journal->push_back(object().name());
    }
};
STARHOP_REGISTER(Sc_test_order_mid) {}

// Derived from the mid class so that get_component<Sc_test_order_mid>() finds any of the three,
// which lets the test set the journal the same way for each.
class Sc_test_order_early : public Sc_test_order_mid {};
STARHOP_REGISTER(Sc_test_order_early) {
    // Lower values update first: -100 comes before the 0 of the mid class, and 5 after it.
    r.order(-100);
}

class Sc_test_order_late : public Sc_test_order_mid {};
STARHOP_REGISTER(Sc_test_order_late) {
    r.order(5);
}

class SceneTest : public EngineTest {
  protected:
    // Gives the first recorder on the object, or null if there is none; the callers here use it on
    // objects that were given one.
    Sc_test_recorder* rec(GameObject& o) { return o.get_component<Sc_test_recorder>(); }
};

TEST_F(SceneTest, HandleReadsEmptyAfterDestroyAtEndOfFrame) {
    GameObject& o = make("coin", {"Sc_test_recorder"});
    ObjRef ref = o.ref();
    ASSERT_TRUE(ref);
    // A delay of 0 still means the end of the current frame, so the reference o stays usable until
    // frames(1).
    engine->destroy(o, 0);
    EXPECT_TRUE(ref) << "destruction waits for the end of the frame";
    engine->send(ref, "ping", {});
    EXPECT_EQ(rec(o)->calls.back(), "ping") << "messages still reach an object pending destruction";
    frames(1);
    EXPECT_FALSE(ref);
    engine->send(ref, "ping", {});  // sending to an empty handle does nothing
    // A new object reusing the slot is not reached through the old handle.
    GameObject& n = make("new");
    EXPECT_FALSE(ref);
    EXPECT_TRUE(n.ref());
}

// A destroyed call that destroys a child's component: when the parent object goes, the child goes
// with it and the queued component must not be touched again (it was freed with the child); when
// only the parent's behaviour goes, the child's part follows in the same flush.
TEST_F(SceneTest, DestroyedCallDestroyingAChildsComponent) {
    // Both cases run the same setup and differ only in what is destroyed: the turret object or
    // just its behaviour.
    struct Case {
        const char* what;
        bool whole_object;
        std::vector<std::string> journal;  // destroyed calls, in order
        bool child_lives;
    };
    // With the whole object the child's destroyed call comes before the parent's. With the
    // behaviour alone, it is the turret's destroyed call that asks for the barrel's part to go, so
    // the barrel comes second.
    const Case cases[] = {
        {"the parent object", true, {"barrel", "turret"}, false},
        {"the parent's behaviour", false, {"turret", "barrel"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> journal;
        GameObject& turret = make("turret", {"Sc_test_journal"});
        GameObject& barrel = make("barrel", {"Sc_test_journal", "Sc_test_other"}, &turret);
        auto* owner = turret.get_component<Sc_test_journal>();
        owner->journal = &journal;
        owner->takes_child_part = true;
        barrel.get_component<Sc_test_journal>()->journal = &journal;
        // Handles are taken before anything is destroyed, because afterwards the references turret
        // and barrel may point to freed objects.
        ObjRef turret_ref = turret.ref(), barrel_ref = barrel.ref();
        if (c.whole_object)
            engine->destroy(turret, 0);
        else
            scene().destroy(*owner);
        frames(1);
        EXPECT_EQ(journal, c.journal);
        EXPECT_EQ(bool(turret_ref), !c.whole_object);
        ASSERT_EQ(bool(barrel_ref), c.child_lives);
        // Here both objects outlive their journal behaviours. They are removed by hand so that
        // this case, too, ends with an empty scene.
        if (c.child_lives) {
            EXPECT_EQ(barrel_ref->get_component<Sc_test_journal>(), nullptr);
            EXPECT_NE(barrel_ref->get_component<Sc_test_other>(), nullptr) << "only the one part goes";
            EXPECT_EQ(turret_ref->get_component<Sc_test_journal>(), nullptr);
            engine->destroy(*turret_ref.get(), 0);
            frames(1);
        }
        EXPECT_EQ(scene().object_count(), 0u);
    }
}

TEST_F(SceneTest, DestroyInsideAHandlerLetsTheRestRun) {
    GameObject& o = make("x", {"Sc_test_recorder"});
    // The message is delivered inside send(), so the handler has already run to its end when the
    // next line reads the list.
    engine->send(o.ref(), "self_destroy", {});
    EXPECT_EQ(rec(o)->calls.back(), "after-destroy");
}

TEST_F(SceneTest, MessageDispatchRules) {
    // Two recorders with another class between them show that a message goes to each component
    // that has the method, and not just to the first match.
    GameObject& o = make("target", {"Sc_test_recorder", "Sc_test_other", "Sc_test_recorder"});
    auto recs = o.get_components<Sc_test_recorder>();
    engine->send(o.ref(), "ping", 5);  // argument ignored by a handler without a parameter
    EXPECT_EQ(recs[0]->calls.back(), "ping");
    EXPECT_EQ(recs[1]->calls.back(), "ping");
    EXPECT_EQ(o.get_component<Sc_test_other>()->pings, 1);

    const size_t heard = recs[0]->calls.size() + recs[1]->calls.size();
    engine->send(o.ref(), "no_such_method", {});
    EXPECT_EQ(recs[0]->calls.size() + recs[1]->calls.size(), heard) << "no receiver: nothing happens";
    // A float sent to an int handler loses its fraction: 2.9 arrives as 2, where rounding would
    // give 3. The next check goes the other way, from 3 to 3.0.
    engine->send(o.ref(), "take_int", 2.9f);
    EXPECT_EQ(recs[0]->number, 2);
    engine->send(o.ref(), "take_float", 3);
    EXPECT_EQ(recs[0]->real, 3.0f);
    engine->send(o.ref(), "take_text", std::string("kiri"));
    EXPECT_EQ(recs[0]->text, "kiri");
    engine->send(o.ref(), "take_point", Vec2(1, 2));
    EXPECT_EQ(recs[0]->point, Vec2(1, 2));
    engine->send(o.ref(), "take_obj", o.ref());
    EXPECT_EQ(recs[0]->other, o.ref());

    o.set_active(false);
    size_t before = recs[0]->calls.size();
    engine->send(o.ref(), "ping", {});
    EXPECT_EQ(recs[0]->calls.size(), before) << "inactive objects receive nothing";
}

TEST_F(SceneTest, FrameOrderCreatedFirstFrameUpdateLate) {
    GameObject& o = make("o", {"Sc_test_recorder"});
    frames(2);
    // Only the first frame has a "first" entry, and the update and late update follow within that
    // same frame.
    std::vector<std::string> expected = {"created", "first", "update", "late", "update", "late"};
    EXPECT_EQ(rec(o)->calls, expected);
}

TEST_F(SceneTest, InactiveObjectWaitsForActivation) {
    GameObject& o = scene().create_object("later");
    // The behaviour is attached by hand and the object switched off before it starts running, so
    // that the start happens while it is inactive.
    o.attach_component(ClassRegistry::instance().create("Sc_test_recorder"));
    o.set_active(false);
    scene().start_running(o);
    frames(1);
    EXPECT_TRUE(rec(o)->calls.empty());
    o.set_active(true);
    // The created call runs inside set_active(true), before any frame. The first-frame call still
    // waits for the next frame.
    EXPECT_EQ(rec(o)->calls, std::vector<std::string>{"created"});
    frames(1);
    EXPECT_EQ(rec(o)->calls[1], "first");
}

TEST_F(SceneTest, FindSkipsInactiveAndSearchesNested) {
    GameObject& root = make("cvs_ui");
    GameObject& panel = make("Panel", {}, &root);
    make("txtScore", {}, &panel);
    EXPECT_NE(scene().find("txtScore"), nullptr);
    // The label itself stays switched on; it is hidden from the search by its inactive parent.
    panel.set_active(false);
    EXPECT_EQ(scene().find("txtScore"), nullptr);
    EXPECT_NE(root.find_child("Panel/txtScore"), nullptr) << "child lookup includes inactive children";
}

TEST_F(SceneTest, UpdatesRunByClassOrderThenSceneOrderAcrossRemovals) {
    std::vector<std::string> journal;
    const char* classes[] = {"Sc_test_order_mid", "Sc_test_order_late", "Sc_test_order_early"};
    std::vector<GameObject*> objs;
    // The class follows from i % 3: remainder 0 gives mid, 1 gives late and 2 gives early.
    // Creation order therefore differs from the expected update order.
    auto add = [&](int i) {
        GameObject& o = make("o" + std::to_string(i), {classes[i % 3]});
        o.get_component<Sc_test_order_mid>()->journal = &journal;
        objs.push_back(&o);
    };
    for (int i = 0; i < 96; ++i)
        add(i);
    for (int i = 0; i < 96; ++i) {
        // Keeps the multiples of 4. Since 3 and 4 share no factor, the 24 survivors are spread
        // evenly: 0 is mid, 4 is late, 8 is early, and so on, eight in each class.
        if (i % 4) engine->destroy(*objs[i], 0);  // three in four go, from every class
    }
    frames(1);
    // Drops what was noted during the frame that carried out the removals, so the comparison
    // covers a single later frame.
    journal.clear();
    // Adds one object of each class after the removals: 96 is mid, 97 late and 98 early. Each has
    // to come last within its own class.
    for (int i = 96; i < 99; ++i)
        add(i);
    frames(1);  // the new ones have their first frame, then their update
    const std::vector<std::string> expected = {
        "o8", "o20", "o32", "o44", "o56", "o68", "o80", "o92", "o98",  // order -100
        "o0", "o12", "o24", "o36", "o48", "o60", "o72", "o84", "o96",  // order 0
        "o4", "o16", "o28", "o40", "o52", "o64", "o76", "o88", "o97",  // order 5
    };
    EXPECT_EQ(journal, expected);
}

TEST_F(SceneTest, FindByNameKeepsSceneOrderThroughMovesAndRenames) {
    GameObject& first = make("first");
    GameObject& deep = make("x", {}, &first);  // first/x
    GameObject& second = make("x");            // a root after first
    EXPECT_EQ(scene().find("x"), &deep) << "depth-first: first's child comes before the next root";
    deep.transform().set_parent(&second);  // second/x: after what holds it
    EXPECT_EQ(scene().find("x"), &second);
    // The renamed object no longer answers to "x", but its child still does, so the index must
    // drop one entry without losing those below it.
    second.set_name("y");
    EXPECT_EQ(scene().find("x"), &deep);
    EXPECT_EQ(scene().find("y"), &second);
    second.set_active(false);
    EXPECT_EQ(scene().find("x"), nullptr) << "inside an inactive object";
    second.set_active(true);
    GameObject& late = make("x", {}, &first);  // first/x again, before second's subtree
    EXPECT_EQ(scene().find("x"), &late);
    engine->destroy(late, 0);
    EXPECT_EQ(scene().find("x"), &late) << "found until the end of the frame";
    frames(1);
    EXPECT_EQ(scene().find("x"), &deep);
    // Templates are not found; their copies are, under the template's name.
    GameObject& proto = scene().create_prototype("spark");
    EXPECT_EQ(scene().find("spark"), nullptr);
    GameObject* copy = scene().instantiate(proto, {0, 0, 0}, quat_identity());
    EXPECT_EQ(scene().find("spark"), copy);
    // Renaming could slip the template into the name index, so the lookup is repeated with a name
    // that a live object also has.
    proto.set_name("x");
    EXPECT_EQ(scene().find("x"), &deep) << "a renamed template stays out of reach";
    EXPECT_EQ(scene().find("nobody"), nullptr);
}

// The name index answers as a walk of the whole hierarchy would, through random creations,
// moves, renames, switches and destroys.
TEST_F(SceneTest, FindAgreesWithAWalkOfTheScene) {
    const std::vector<std::string> names = {"a", "b", "c", "d"};
    // Plain depth-first search used as the reference answer. An inactive object is skipped before
    // its children are pushed, which hides its whole subtree.
    auto walk = [&](const std::string& name) -> GameObject* {
        // Roots are pushed in reverse, as are the children below, because the stack hands back the
        // last one first. The first in scene order is then visited first.
        std::vector<GameObject*> stack(scene().roots().rbegin(), scene().roots().rend());
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            if (!o->active()) continue;
            if (o->name() == name) return o;
            const auto& ch = o->transform().children();
            stack.insert(stack.end(), ch.rbegin(), ch.rend());
        }
        return nullptr;
    };
    // The fixed seed makes a failing step repeatable. The engine's sequence is set by the C++
    // standard, and the plain remainder avoids the library's distributions, whose results may
    // differ between implementations.
    std::mt19937 rng(7);
    auto pick = [&](size_t n) { return static_cast<size_t>(rng() % n); };
    std::vector<ObjRef> refs;
    for (int step = 0; step < 500; ++step) {
        // Rebuilt from handles at each step, because a flush may have freed objects. Objects still
        // waiting for destruction stay in the list and can be moved or renamed too.
        std::vector<GameObject*> live;
        for (const ObjRef& r : refs)
            if (GameObject* o = r.get()) live.push_back(o);
        GameObject* some = live.empty() ? nullptr : live[pick(live.size())];
        GameObject* other = live.empty() ? nullptr : live[pick(live.size())];
        // With fewer than four live objects the step always creates one, so the other cases never
        // meet a null pointer.
        switch (live.size() < 4 ? 0 : pick(6)) {
            case 0:
                // Two times in three the new object gets a parent, provided one exists; otherwise
                // it becomes a root.
                refs.push_back(make(names[pick(names.size())], {}, pick(3) ? other : nullptr).ref());
                break;
            case 1:
                some->set_name(names[pick(names.size())]);
                break;
            case 2:
                some->set_active(!some->active_self());
                break;
            case 3:
                // One move in four makes the object a root. In the others the new parent may be
                // the object itself or one of its descendants.
                some->transform().set_parent(pick(4) ? other : nullptr);
                break;  // cycles are refused
            case 4:
                engine->destroy(*some, 0);
                break;
            case 5:
                // This test runs no frames, so queued destructions wait for this case, and lookups
                // are compared in the meantime while they are pending.
                scene().flush_destroyed();
                break;
        }
        for (const std::string& n : names)
            ASSERT_EQ(scene().find(n), walk(n)) << "step " << step << ", name " << n;
    }
}

TEST_F(SceneTest, ComponentReferenceFollowsTheComponentList) {
    GameObject& o = make("o", {"Sc_test_other", "Sc_test_recorder", "Sc_test_other"});
    auto others = o.get_components<Sc_test_other>();
    // The index counts components of this class alone: 1 means the second Sc_test_other, and the
    // recorder between the two is not counted.
    CompRef<Sc_test_other> second(o.ref(), 1);
    EXPECT_EQ(second.get(), others[1]);
    EXPECT_EQ(second.get(), others[1]) << "asked again";
    scene().destroy(*others[0]);
    frames(1);
    EXPECT_EQ(second.get(), nullptr) << "one left: there is no second any more";
    auto* added =
        static_cast<Sc_test_other*>(o.attach_component(ClassRegistry::instance().create("Sc_test_other")));
    // The reference holds a position and not a particular component, so a newly attached second
    // one fills it again.
    EXPECT_EQ(second.get(), added);
    CompRef<Sc_test_other> copy = second;
    EXPECT_EQ(copy.get(), added);
    engine->destroy(o, 0);
    frames(1);
    EXPECT_EQ(second.get(), nullptr);
    EXPECT_EQ(copy.get(), nullptr);
    // The new object has two components of the class, so the position would be filled. Null shows
    // that the reference still checks which object it was made for.
    make("reuses the slot", {"Sc_test_other", "Sc_test_other"});
    EXPECT_EQ(second.get(), nullptr) << "a new object in the old slot is not reached";
}

TEST_F(SceneTest, SpawnedCopyKeepsNameAndPointsIntoItself) {
    GameObject& proto = scene().create_prototype("coin_square");
    GameObject& part = scene().create_prototype("shine", &proto);
    auto* b = static_cast<Sc_test_recorder*>(
        proto.attach_component(ClassRegistry::instance().create("Sc_test_recorder")));
    // Points from the template to its own child. In a copy it must lead to the copy's child, or
    // all copies would share the template's part.
    b->other = part.ref();
    b->number = 7;
    EXPECT_EQ(scene().find("coin_square"), nullptr) << "templates are not found by name";
    GameObject* copy = scene().instantiate(proto, {1, 2, 0}, quat_identity());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "coin_square");
    auto* cb = rec(*copy);
    EXPECT_EQ(cb->number, 7);
    EXPECT_EQ(cb->other.get(), copy->find_child("shine"));
    EXPECT_EQ(cb->calls, std::vector<std::string>{"created"}) << "created runs inside the spawn";
    EXPECT_TRUE(b->calls.empty()) << "the template never runs";
    // Later changes to the template reach later copies.
    b->number = 20;
    // The new value shows that instantiate reads the template at the time of the call, not a
    // snapshot from the first spawn.
    EXPECT_EQ(rec(*scene().instantiate(proto, {0, 0, 0}, quat_identity()))->number, 20);
}

TEST_F(SceneTest, DelayedCallsRunOnTimeAndAreNeverCancelled) {
    GameObject& o = make("o", {"Sc_test_recorder"});
    Sc_test_recorder* r = rec(o);
    r->invoke("ping", 1.0f);
    r->invoke("ping", 1.0f);  // several of one name all run
    // A delay of 1 s is 60 frames, so 59 must run nothing and the next one must run both calls.
    frames(59);
    EXPECT_EQ(std::count(r->calls.begin(), r->calls.end(), "ping"), 0);
    frames(1);
    EXPECT_EQ(std::count(r->calls.begin(), r->calls.end(), "ping"), 2);
}

TEST_F(SceneTest, DelayZeroRunsLaterInTheSameFrame) {
    GameObject& o = make("o", {"Sc_test_recorder"});
    Sc_test_recorder* r = rec(o);
    r->invoke("again", 0);
    EXPECT_EQ(std::count(r->calls.begin(), r->calls.end(), "again"), 0) << "not inside the scheduling call";
    frames(1);
    EXPECT_EQ(std::count(r->calls.begin(), r->calls.end(), "again"), 1);
    // The ping was asked for by "again" while it ran, yet both appear in one frame, so zero-delay
    // work added by timed work is picked up before the frame ends.
    EXPECT_EQ(std::count(r->calls.begin(), r->calls.end(), "ping"), 1);
}

TEST_F(SceneTest, TimedWorkRunsByDueTimeThenRequestOrder) {
    std::vector<std::string> journal;
    GameObject& x = make("x", {"Sc_test_timed"});
    auto* t = x.get_component<Sc_test_timed>();
    t->journal = &journal;
    // Asked for first but due last together with "done", so it tests both rules. At 0.25 s, step1
    // was requested before "a"; at 0.5 s, "b" was requested at the start and "done" only at 0.25
    // s, so "b" goes first.
    t->invoke("b", 0.5f);
    t->start_sequence(t->steps(2, 0.25f));  // step1 at 0.25 s, done at 0.5 s (asked for at 0.25 s)
    t->invoke("a", 0.25f);
    EXPECT_EQ(journal, std::vector<std::string>{"x:step0"});
    frames(15);
    EXPECT_EQ(journal, (std::vector<std::string>{"x:step0", "x:step1", "x:a"}));
    frames(15);
    EXPECT_EQ(journal, (std::vector<std::string>{"x:step0", "x:step1", "x:a", "x:b", "x:done"}));
}

// A destroy timer and a delayed call due in the same frame keep their request order: the call
// asked for first still runs, the one asked for after is dropped with the pending destruction.
TEST_F(SceneTest, DestroyTimerAndCallDueTogetherKeepRequestOrder) {
    // Runs the same two requests in both orders, with equal delays, so that the request order is
    // the one thing that can change the journal.
    for (bool timer_first : {true, false}) {
        SCOPED_TRACE(timer_first ? "timer first" : "call first");
        std::vector<std::string> journal;
        GameObject& y = make("y", {"Sc_test_timed"});
        auto* t = y.get_component<Sc_test_timed>();
        t->journal = &journal;
        if (timer_first) engine->destroy(y, 0.25f);
        t->invoke("a", 0.25f);
        if (!timer_first) engine->destroy(y, 0.25f);
        ObjRef ref = y.ref();
        // 0.25 s is 15 frames, so both requests come due in the last of them.
        frames(15);
        EXPECT_FALSE(ref);
        EXPECT_EQ(journal, timer_first ? std::vector<std::string>{} : std::vector<std::string>{"y:a"});
    }
}

TEST_F(SceneTest, TimedWorkIsDroppedWithItsObjectOrTheScene) {
    struct Case {
        const char* what;
        // A plain function pointer, which the lambdas below can become because they capture
        // nothing. They return void, as the ASSERT macros require of the function they stand in.
        void (*drop)(Engine&, GameObject&);
    };
    const Case cases[] = {
        {"gone before due",
         [](Engine& e, GameObject& o) {
             e.destroy(o, 0);
             // Flushes at once, without a frame, so the object is gone before any of its timed
             // work comes due.
             e.scene().flush_destroyed();
         }},
        // Destroyed at the end of the frame: the calls and the step come due before that.
        {"destroy pending when due", [](Engine& e, GameObject& o) { e.destroy(o, 0); }},
        {"the scene replaced",
         [](Engine& e, GameObject&) { ASSERT_TRUE(e.load_scene_now("empty").is_ok()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> journal;
        GameObject& o = make("o", {"Sc_test_timed"});
        auto* t = o.get_component<Sc_test_timed>();
        t->journal = &journal;
        // step0 runs inside this call, before the case drops anything, which is why it is the one
        // entry the journal may hold.
        t->start_sequence(t->steps(3, 0.0f));  // the next step is due in this frame
        t->invoke("a", 0);
        t->invoke("b", 0.1f);
        c.drop(*engine, o);
        // 12 frames are 0.2 s, well past the 0.1 s of the later call, so work that had wrongly
        // survived would show up.
        frames(12);
        EXPECT_EQ(journal, std::vector<std::string>{"o:step0"}) << "only the step run at the start";
        // Clears away what a case left behind, so the next one starts from an empty scene.
        ASSERT_TRUE(engine->load_scene_now("empty").is_ok());
    }
}

TEST_F(SceneTest, SequencesRunAtOnceThenWait) {
    GameObject& o = make("chest", {"Sc_test_recorder"});
    Sc_test_recorder* r = rec(o);
    r->start_sequence(r->steps(3));
    EXPECT_EQ(r->calls.back(), "step0") << "runs at once up to the first wait";
    frames(30);
    EXPECT_EQ(std::count(r->calls.begin(), r->calls.end(), "step1"), 1);
    // Another second brings step2 at 1 s and the end of the last wait at 1.5 s.
    frames(60);
    EXPECT_EQ(r->calls.back(), "steps-done");
    // Several run side by side.
    std::vector<std::string> journal;
    GameObject& two = make("two", {"Sc_test_timed"});
    auto* t = two.get_component<Sc_test_timed>();
    t->journal = &journal;
    t->start_sequence(t->steps(2, 0.5f));
    t->start_sequence(t->steps(1, 0.25f));
    frames(30);
    // Both first steps run as the sequences start. The shorter one ends at 0.25 s, ahead of the
    // longer one's second step at 0.5 s, though it was started later.
    EXPECT_EQ(journal, (std::vector<std::string>{"two:step0", "two:step0", "two:done", "two:step1"}));
    frames(30);
    EXPECT_EQ(journal.back(), "two:done");
}

TEST_F(SceneTest, DestroyAfterDelay) {
    GameObject& o = make("label");
    ObjRef ref = o.ref();
    engine->destroy(o, 0.5f);
    frames(29);
    EXPECT_TRUE(ref);
    frames(1);
    EXPECT_FALSE(ref);
}

TEST_F(SceneTest, SceneRequestIsDeferredAndLastWins) {
    ASSERT_TRUE(engine->load_scene_now("empty").is_ok());
    // This request is replaced before the frame handles it, so the missing scene is never tried.
    engine->request_scene("missing_scene");
    engine->request_scene("empty");
    frames(1);
    // The first entry comes from the direct load at the top, the second from the one request that
    // was carried out.
    EXPECT_EQ(engine->scene_loads(), (std::vector<std::string>{"empty", "empty"}));
}

TEST_F(SceneTest, MissingSceneDuringPlayGoesToTheFallback) {
    engine->set_fallback_scene("empty");
    engine->request_scene("w7_select_levels");
    frames(1);
    EXPECT_EQ(engine->scene_loads().back(), "empty");
    // Going to the fallback does not hide the failure: one error is kept, and it names the scene
    // that was asked for, not the fallback.
    ASSERT_EQ(engine->load_errors().size(), 1u);
    EXPECT_NE(engine->load_errors()[0].find("w7_select_levels"), std::string::npos);
}

}  // namespace
}  // namespace starhop::platform
