/*
 * Checks that a behaviour's search for the first component of a type walks the scene in hierarchy
 * order, counts switched-off objects, gives null when there is no match, and follows a change of
 * parent, with two empty behaviours as the asker and the target.
 */
#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace starhop::platform {
namespace {

class Sc_find_asker : public Behaviour {};
STARHOP_BEHAVIOUR(Sc_find_asker);
class Sc_find_target : public Behaviour {};
STARHOP_BEHAVIOUR(Sc_find_target);

class BehaviourServices : public test::EngineTest {};

TEST_F(BehaviourServices, FirstComponentInSceneGoesInSceneOrderAndSeesInactiveObjects) {
    GameObject& asker_obj = make("asker", {"Sc_find_asker"});
    Behaviour* asker = behaviour<Sc_find_asker>(asker_obj);
    ASSERT_NE(asker, nullptr);
    EXPECT_EQ(asker->find_first_component<Sc_find_target>(), nullptr);

    make("plain");
    GameObject& off = make("off");
    GameObject& off_child = make("off_child", {"Sc_find_target"}, &off);
    off.set_active(false);
    GameObject& on = make("on", {"Sc_find_target"});

    Sc_find_target* found = asker->find_first_component<Sc_find_target>();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(&found->object(), &off_child);

    off_child.transform().set_parent(&on);  // now a child of "on", which comes first
    // off_child was created before "on", so a search in order of creation would still find it;
    // here the parent wins over its child.
    found = asker->find_first_component<Sc_find_target>();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(&found->object(), &on);
}

}  // namespace
}  // namespace starhop::platform
