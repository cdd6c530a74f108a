// Who hears contact, overlap and left-the-view events: the enabled behaviours of an active receiver
// (an object switched off still hears that an overlap ended), each in component order.
#include <functional>
#include <string>
#include <vector>

#include "platform/physics/physics_fixture.h"
#include "platform/reflection.h"

namespace starhop::test {

// Counts every event it hears, by kind.
class Sc_test_listener : public platform::Behaviour {
  public:
    std::vector<std::string> heard;
    void on_contact_begin(const platform::Collision&) override { heard.push_back("contact begin"); }
    void on_contact_continue(const platform::Collision&) override { heard.push_back("contact continue"); }
    void on_contact_end(const platform::Collision&) override { heard.push_back("contact end"); }
    void on_overlap_begin(platform::Collider&) override { heard.push_back("overlap begin"); }
    void on_overlap_continue(platform::Collider&) override { heard.push_back("overlap continue"); }
    void on_overlap_end(platform::Collider&) override { heard.push_back("overlap end"); }
    void on_left_view() override { heard.push_back("left view"); }
};

STARHOP_REGISTER(Sc_test_listener) {}

namespace {

using namespace platform;

class EngineEventsTest : public PhysicsTest {};

TEST_F(EngineEventsTest, OnlyEnabledBehavioursOfAnActiveReceiverHear) {
    struct Event {
        const char* name;
        std::function<void(Engine&, GameObject&, Collider&)> deliver;
        bool heard_while_inactive;
    };
    const Event events[] = {
        {"contact begin",
         [](Engine& e, GameObject& o, Collider&) { e.deliver_contact(o, ContactPhase::Begin, {}); }, false},
        {"contact continue",
         [](Engine& e, GameObject& o, Collider&) { e.deliver_contact(o, ContactPhase::Continue, {}); },
         false},
        {"contact end",
         [](Engine& e, GameObject& o, Collider&) { e.deliver_contact(o, ContactPhase::End, {}); }, false},
        {"overlap begin",
         [](Engine& e, GameObject& o, Collider& c) { e.deliver_overlap(o, ContactPhase::Begin, c); }, false},
        {"overlap continue",
         [](Engine& e, GameObject& o, Collider& c) { e.deliver_overlap(o, ContactPhase::Continue, c); },
         false},
        // Counts of what is inside stay right when the receiver is switched off.
        {"overlap end",
         [](Engine& e, GameObject& o, Collider& c) { e.deliver_overlap(o, ContactPhase::End, c); }, true},
        {"left view", [](Engine& e, GameObject& o, Collider&) { e.deliver_left_view(o); }, false},
    };
    GameObject& other = run(object("other", {5, 0}));
    Collider& other_collider = box(other);
    for (const Event& ev : events) {
        for (bool active : {true, false}) {
            SCOPED_TRACE(std::string(ev.name) + (active ? ", active" : ", inactive"));
            GameObject& o = object("receiver", {0, 0});
            auto* off = static_cast<Sc_test_listener*>(
                o.attach_component(ClassRegistry::instance().create("Sc_test_listener")));
            auto* on = static_cast<Sc_test_listener*>(
                o.attach_component(ClassRegistry::instance().create("Sc_test_listener")));
            run(o);
            off->set_enabled(false);
            o.set_active(active);
            ev.deliver(*engine, o, other_collider);
            bool heard = active || ev.heard_while_inactive;
            EXPECT_EQ(on->heard, heard ? std::vector<std::string>{ev.name} : std::vector<std::string>{});
            EXPECT_TRUE(off->heard.empty()) << "a disabled behaviour hears nothing";
            scene().destroy(o);
            scene().flush_destroyed();
        }
    }
}

// The physics world delivers through the same rule: a disabled listener on a trigger hears nothing
// of a body passing through, an enabled one beside it hears it all; enabled again, it hears what
// follows.
TEST_F(EngineEventsTest, PhysicsEventsFollowTheRule) {
    GameObject& zone = object("zone", {0, 0});
    box(zone, {2, 2}, true);
    auto* off = &probe(zone);
    auto* on = static_cast<Sc_test_physics_probe*>(
        zone.attach_component(ClassRegistry::instance().create("Sc_test_physics_probe")));
    run(zone);
    off->set_enabled(false);
    GameObject& ball = object("ball", {0, 0});
    body(ball).set_gravity_scale(0);
    box(ball, {0.5f, 0.5f});
    run(ball);
    steps(3);
    EXPECT_EQ(on->overlap_begin, 1);
    EXPECT_EQ(on->overlap_continue, 2);
    EXPECT_EQ(off->overlap_begin + off->overlap_continue, 0);
    off->set_enabled(true);
    steps(1);
    EXPECT_EQ(off->overlap_continue, 1) << "no begin is repeated for a behaviour enabled again";
    EXPECT_EQ(off->overlap_begin, 0);
}

}  // namespace
}  // namespace starhop::test
