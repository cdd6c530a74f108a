// Timed sequences: a behaviour's coroutine that waits in seconds between steps.
//
//   Sequence Sc_chest::throw_items(int count) {
//       for (int i = 0; i < count; ++i) {
//           ...
//           co_await wait_seconds(0.2f);
//       }
//   }
//   ... start_sequence(throw_items(n));
//
// Write sequences as member functions (parameters by value): the coroutine frame keeps copies of
// them. A capturing lambda would leave its captures dangling. The sequence runs at once up to its
// first wait; the engine resumes it between frames and drops it with its owner or the scene.
#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace starhop::platform {

class Sequence {
  public:
    struct promise_type {
        float wait = 0;  // seconds until the next step
        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };

    Sequence() = default;
    explicit Sequence(std::coroutine_handle<promise_type> h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { reset(); }

    bool done() const { return !handle_ || handle_.done(); }
    // Runs the next step; returns the wait before the following one.
    float resume() {
        handle_.promise().wait = 0;
        handle_.resume();
        return handle_.promise().wait;
    }

  private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    std::coroutine_handle<promise_type> handle_;
};

struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Sequence::promise_type> h) const noexcept {
        h.promise().wait = seconds;
    }
    void await_resume() const noexcept {}
};

inline WaitSeconds wait_seconds(float s) {
    return WaitSeconds{s};
}

}  // namespace starhop::platform
