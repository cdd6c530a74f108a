/*
 * Holds posted calls in a list behind a mutex and runs them in batches.
 */
#include "platform/ads/ad_event_queue.h"

namespace starhop::platform {

void AdEventQueue::post(Event e) {
    std::lock_guard<std::mutex> lock(mutex_);
    events_.push_back(std::move(e));
}

void AdEventQueue::deliver() {
    std::vector<Event> due;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Handlers run unlocked: one that posts would otherwise lock mutex_ twice.
        due.swap(events_);
    }
    for (Event& e : due) {
        if (e) e();
    }
}

size_t AdEventQueue::pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return events_.size();
}

}  // namespace starhop::platform
