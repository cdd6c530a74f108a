// The hand-over from an ad network to the game: a network reports its events from its own thread;
// they wait here and run on the main thread, at the start of the next frame, in the order they were
// posted. Handlers load scenes and send messages, which only the main thread may do.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace starhop::platform {

class AdEventQueue {
  public:
    using Event = std::function<void()>;

    // Any thread.
    void post(Event e);
    // Main thread: runs what was posted before the call. Events that handlers post meanwhile wait
    // for the next delivery, so a handler never runs inside another's call.
    void deliver();
    size_t pending() const;

  private:
    mutable std::mutex mutex_;
    std::vector<Event> events_;
};

}  // namespace starhop::platform
