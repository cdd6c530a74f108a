// Events of the ad networks and the way behaviours listen to them.
//
// An ad reports to every handler subscribed on it, also after the game has replaced its handle
// with a new ad (the old ad's "closed" still arrives). Handlers are usually a behaviour's methods,
// bound with `ad_callback`, which does nothing once the behaviour is gone: a network may answer
// after the scene that asked has been replaced.
#pragma once

#include <functional>
#include <vector>

#include "platform/behaviour.h"
#include "platform/game_object.h"

namespace starhop::platform {

template <class... A>
class AdEvent {
  public:
    using Handler = std::function<void(A...)>;
    void subscribe(Handler h) {
        if (h) handlers_.push_back(std::move(h));
    }
    size_t handler_count() const { return handlers_.size(); }
    // Handlers subscribed while it fires wait for the next time.
    void fire(const A&... args) const {
        std::vector<Handler> now = handlers_;
        for (const Handler& h : now)
            h(args...);
    }

  private:
    std::vector<Handler> handlers_;
};

// True while `b` is still a component of a live object.
inline bool behaviour_alive(const ObjRef& owner, const Behaviour* b) {
    GameObject* o = owner.get();
    if (!o) return false;
    for (const auto& c : o->components()) {
        if (c.get() == b) return true;
    }
    return false;
}

// A behaviour's method as a network handler that is safe to call after the behaviour is gone.
template <class B, class... P>
std::function<void(P...)> ad_callback(B& b, void (B::*method)(P...)) {
    ObjRef owner = b.self();
    B* target = &b;
    return [owner, target, method](P... args) {
        if (behaviour_alive(owner, target)) (target->*method)(args...);
    };
}

}  // namespace starhop::platform
