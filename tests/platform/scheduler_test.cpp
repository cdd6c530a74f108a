#include "platform/scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace starhop::platform {
namespace {

// Items come out by due time, ties in queueing order whatever their kind, and only once due.
TEST(SchedulerTest, TakesByDueTimeThenQueueingOrder) {
    Scheduler s;
    s.call(0.5, {}, 1, "b");          // 1st queued
    s.destroy(0.25, {});              // 2nd
    s.call(0.25, {}, 1, "a");         // 3rd
    s.sequence_step(0.5, {}, 1, {});  // 4th
    s.call(1.0, {}, 1, "late");       // 5th
    s.call(0.1, {}, 1, "first");      // 6th
    auto label = [](const Scheduler::Item& it) -> std::string {
        switch (it.kind) {
            case Scheduler::Kind::Call:
                return it.method.str();
            case Scheduler::Kind::SequenceStep:
                return "step";
            case Scheduler::Kind::Destroy:
                return "destroy";
        }
        return "?";
    };
    std::vector<std::string> taken;
    Scheduler::Item it;
    while (s.take_due(0.5, it))
        taken.push_back(label(it));
    EXPECT_EQ(taken, (std::vector<std::string>{"first", "destroy", "a", "b", "step"}));
    EXPECT_EQ(s.size(), 1u) << "the call due at 1 s waits";
    EXPECT_FALSE(s.take_due(0.99, it));
    s.call(1.0, {}, 1, "also");  // queued after "late", same due time
    ASSERT_TRUE(s.take_due(1.0, it));
    EXPECT_EQ(label(it), "late");
    ASSERT_TRUE(s.take_due(1.0, it));
    EXPECT_EQ(label(it), "also");
    s.call(2.0, {}, 1, "gone");
    s.clear();
    EXPECT_FALSE(s.take_due(5.0, it));
}

}  // namespace
}  // namespace starhop::platform
