// The engine's one queue of timed work: delayed calls, the next steps of timed sequences and destroy
// timers. Items come out by due time, ties in the order they were queued, whatever their kind; a
// binary heap keeps queueing and taking the next item logarithmic in what is pending.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/name.h"
#include "platform/object_ref.h"
#include "platform/sequence.h"

namespace starhop::platform {

class Scheduler {
  public:
    enum class Kind { Call, SequenceStep, Destroy };

    struct Item {
        double due = 0;
        uint64_t order = 0;  // queueing order, for ties
        Kind kind = Kind::Call;
        ObjRef object;
        uint64_t behaviour = 0;  // calls and sequences: the behaviour's serial on `object`
        Name method;             // calls
        Sequence sequence;       // sequence steps
    };

    void call(double due, ObjRef object, uint64_t behaviour, Name method);
    void sequence_step(double due, ObjRef object, uint64_t behaviour, Sequence seq);
    void destroy(double due, ObjRef object);

    // Takes the earliest item due at or before `now` into `out`; false when none is.
    bool take_due(double now, Item& out);

    size_t size() const { return heap_.size(); }
    void clear() { heap_.clear(); }

  private:
    void push(Item item);

    std::vector<Item> heap_;
    uint64_t next_order_ = 1;
};

}  // namespace starhop::platform
