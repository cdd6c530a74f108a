/*
 * Checks that the registration macros describe a behaviour class by name, with its fields and
 * methods in the order their clauses are written, and that this description reaches the members of
 * a live object. The registrations stand at namespace scope, so the tests register nothing
 * themselves and start by looking their class up in the ClassRegistry. Where an object is needed
 * the registry creates it, the test writes fields or calls methods through the ClassInfo, and then
 * compares the object's own members. The behaviours keep a log of the handlers called, which shows
 * both that a call arrived and in what order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/reflection.h"

namespace starhop::platform {
namespace {

// Every clause of the one-line registration, with the fields split over two lists around a renamed
// one, so the registered order shows whether the clauses run in the order written.
class Sc_reflect_probe : public Behaviour {
  public:
    int count = 0;
    float speed = 0;
    std::vector<ObjRef> targets;
    CompRef<Behaviour> partner;
    std::string label;
    bool flag = false;
    // Log of the handlers called. It is not registered, so it must not turn up in the field list.
    std::vector<std::string> heard;

    void ping() { heard.push_back("ping"); }
    void take(int n) { heard.push_back("take " + std::to_string(n)); }
    void on_signal() { heard.push_back("signal"); }
};

// The label is declared after partner in the class but registered before it, so the expected list
// tells the order of the clauses from the order of declaration.
STARHOP_BEHAVIOUR(Sc_reflect_probe, order(7), fields(count, speed, targets), field_as("Label", label),
                  fields(partner, flag), methods(ping, take), method_as(Name{"signal"}, on_signal));

// No clauses at all.
class Sc_reflect_bare : public Behaviour {};
STARHOP_BEHAVIOUR(Sc_reflect_bare);

TEST(Reflection, OneLineRegistrationListsFieldsInWrittenOrderWithTheirKinds) {
    const ClassInfo* info = ClassRegistry::instance().find("Sc_reflect_probe");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->order, 7);

    struct Expected {
        const char* name;
        FieldKind kind;
        bool array;
    };
    // A vector is described by the kind of its elements plus the array flag, so targets is an
    // Object with array set.
    const std::vector<Expected> expected = {
        {"count", FieldKind::Int, false},         {"speed", FieldKind::Float, false},
        {"targets", FieldKind::Object, true},     {"Label", FieldKind::String, false},
        {"partner", FieldKind::Component, false}, {"flag", FieldKind::Bool, false},
    };
    // Must stop the test on a mismatch, since the loop indexes both lists with the same i.
    ASSERT_EQ(info->fields.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(info->fields[i].name, expected[i].name);
        EXPECT_EQ(info->fields[i].kind, expected[i].kind);
        EXPECT_EQ(info->fields[i].is_array, expected[i].array);
    }
    EXPECT_EQ(info->find_field("label"), nullptr);  // only under its given name
}

TEST(Reflection, OneLineRegistrationReachesTheMembers) {
    const ClassInfo* info = ClassRegistry::instance().find("Sc_reflect_probe");
    ASSERT_NE(info, nullptr);
    // This pointer keeps the object alive; the reference taken from it below is valid only as long
    // as it is.
    auto made = ClassRegistry::instance().create("Sc_reflect_probe");
    ASSERT_NE(made, nullptr);
    auto& probe = static_cast<Sc_reflect_probe&>(*made);

    *static_cast<int*>(info->find_field("count")->address(probe)) = 5;
    *static_cast<std::string*>(info->find_field("Label")->address(probe)) = "north";
    EXPECT_EQ(probe.count, 5);
    EXPECT_EQ(probe.label, "north");

    for (const char* m : {"ping", "take", "signal"})
        ASSERT_NE(info->find_method(Name{m}), nullptr) << m;
    EXPECT_EQ(info->find_method(Name{"on_signal"}), nullptr);  // only under its given name
    // Whether a method takes an argument comes from the signature of the registered member: ping()
    // has none, take(int) has one.
    EXPECT_FALSE(info->find_method(Name{"ping"})->takes_arg);
    EXPECT_TRUE(info->find_method(Name{"take"})->takes_arg);

    info->find_method(Name{"ping"})->call(probe, Arg{});
    // The 3 in the Arg arrives as n, which the log shows as "take 3".
    info->find_method(Name{"take"})->call(probe, Arg{3});
    info->find_method(Name{"signal"})->call(probe, Arg{});
    EXPECT_EQ(probe.heard, (std::vector<std::string>{"ping", "take 3", "signal"}));
}

// A behaviour in pieces: a part registered in "another file" (a function) and a piece with its own
// state whose handlers take the behaviour first.
class Sc_reflect_pieced;
// A plain struct, not a Behaviour: it keeps its own numbers and gets its owner passed in to reach
// the rest. The owner's class is still incomplete here, so the handlers that use its members are
// defined after that class.
struct ReflectCounter {
    int hits = 0;
    float rate = 1;
    void bump(Sc_reflect_pieced& owner);
    void add(Sc_reflect_pieced& owner, int n);
};
class Sc_reflect_pieced : public Behaviour {
  public:
    int first = 0;
    int later = 0;
    std::vector<std::string> heard;
    ReflectCounter counter;
    void own() { heard.push_back("own"); }
};
void ReflectCounter::bump(Sc_reflect_pieced& owner) {
    ++hits;
    owner.heard.push_back("bump");
}
void ReflectCounter::add(Sc_reflect_pieced& owner, int n) {
    hits += n;
    owner.heard.push_back("add " + std::to_string(n));
}

// Declared ahead because the class registration names it before the part below defines it.
void register_reflect_part(Registrar<Sc_reflect_pieced>& r);
STARHOP_BEHAVIOUR(Sc_reflect_pieced, fields(first), part(register_reflect_part), methods(own));
// Handlers and fields of the piece are registered under their bare names, without the member name
// counter, as the lookups in the test show.
STARHOP_PART(Sc_reflect_pieced, register_reflect_part, fields(later), piece(counter, bump, add),
             piece_fields(counter, hits, rate));

TEST(Reflection, PartsAndPiecesRegisterWhereTheClassListsThem) {
    const ClassInfo* info = ClassRegistry::instance().find("Sc_reflect_pieced");
    ASSERT_NE(info, nullptr);
    // The part's fields land where part() stands in the class's list, so first comes before later,
    // hits and rate.
    ASSERT_EQ(info->fields.size(), 4u);
    EXPECT_EQ(info->fields[0].name, "first");
    EXPECT_EQ(info->fields[1].name, "later");
    EXPECT_EQ(info->fields[2].name, "hits");
    EXPECT_EQ(info->fields[2].kind, FieldKind::Int);
    EXPECT_EQ(info->fields[3].name, "rate");
    EXPECT_EQ(info->fields[3].kind, FieldKind::Float);

    auto made = ClassRegistry::instance().create("Sc_reflect_pieced");
    ASSERT_NE(made, nullptr);
    auto& b = static_cast<Sc_reflect_pieced&>(*made);
    for (const char* m : {"own", "bump", "add"})
        ASSERT_NE(info->find_method(Name{m}), nullptr) << m;
    EXPECT_FALSE(info->find_method(Name{"bump"})->takes_arg);
    EXPECT_TRUE(info->find_method(Name{"add"})->takes_arg);

    // The caller passes just the behaviour; the registration finds the counter inside it and hands
    // the behaviour on as owner.
    info->find_method(Name{"bump"})->call(b, Arg{});
    info->find_method(Name{"add"})->call(b, Arg{2.0f});  // a float converts to the int parameter
    info->find_method(Name{"own"})->call(b, Arg{});
    // One from bump plus two from add.
    EXPECT_EQ(b.counter.hits, 3);
    EXPECT_EQ(b.heard, (std::vector<std::string>{"bump", "add 2", "own"}));
    // The piece's fields are reached through the behaviour, as scene files and the dump reach them.
    EXPECT_EQ(info->fields[2].address(b), &b.counter.hits);
    *static_cast<float*>(info->fields[3].address(b)) = 2.5f;
    EXPECT_EQ(b.counter.rate, 2.5f);
}

TEST(Reflection, RegistrationWithoutClausesStillMakesTheClass) {
    const ClassInfo* info = ClassRegistry::instance().find("Sc_reflect_bare");
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->fields.empty());
    EXPECT_TRUE(info->methods.empty());
    // Without an order clause the order is 0.
    EXPECT_EQ(info->order, 0);
    auto made = ClassRegistry::instance().create("Sc_reflect_bare");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->type_name(), "Sc_reflect_bare");
}

}  // namespace
}  // namespace starhop::platform
