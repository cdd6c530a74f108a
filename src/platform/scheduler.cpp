/*
 * Keeps timed work in a binary heap: the three queueing calls fill in only the fields their kind
 * needs and pass through push(), which stamps the order, and take_due() hands back one item per
 * call until it returns false.
 */
#include "platform/scheduler.h"

#include <algorithm>

namespace starhop::platform {

namespace {

// Heap order: the root is the earliest due, then the earliest queued.
bool later(const Scheduler::Item& a, const Scheduler::Item& b) {
    // The standard heap functions keep the greatest element in front, so the comparison is
    // reversed: 2.0 counts as later than 1.5, which leaves 1.5 at the front.
    if (a.due != b.due) return a.due > b.due;
    return a.order > b.order;
}

}  // namespace

void Scheduler::push(Item item) {
    item.order = next_order_++;
    heap_.push_back(std::move(item));
    std::push_heap(heap_.begin(), heap_.end(), later);
}

void Scheduler::call(double due, ObjRef object, uint64_t behaviour, Name method) {
    Item it;
    it.due = due;
    it.kind = Kind::Call;
    it.object = object;
    it.behaviour = behaviour;
    it.method = method;
    push(std::move(it));
}

void Scheduler::sequence_step(double due, ObjRef object, uint64_t behaviour, Sequence seq) {
    Item it;
    it.due = due;
    it.kind = Kind::SequenceStep;
    it.object = object;
    it.behaviour = behaviour;
    it.sequence = std::move(seq);
    push(std::move(it));
}

void Scheduler::destroy(double due, ObjRef object) {
    Item it;
    it.due = due;
    it.kind = Kind::Destroy;
    it.object = object;
    push(std::move(it));
}

bool Scheduler::take_due(double now, Item& out) {
    if (heap_.empty() || heap_.front().due > now) return false;
    // Moves the front item to the back, where it can be moved out without disturbing the heap.
    std::pop_heap(heap_.begin(), heap_.end(), later);
    out = std::move(heap_.back());
    heap_.pop_back();
    return true;
}

}  // namespace starhop::platform
