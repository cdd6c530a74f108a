// An animation controller on a scene object: parameters, states played from content-defined
// controllers (content/anim/<name>.json, see animator_controller.h), speed, normalized time and events
// that call behaviour methods by name.
//
// Each frame the engine advances every live animator once, between the updates and the late updates:
// the state's time moves on by dt x speed (controller speed x state speed x its speed parameter),
// events of the frames entered fire (a message to every behaviour of this object), then the first
// transition whose conditions hold switches state (any-state transitions first; triggers it tests
// are consumed), and the events of the new state's first frame fire. The SpriteRenderer on this
// object shows the current frame. A controller speed of 0 freezes time, transitions and events.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "platform/component.h"
#include "platform/object_ref.h"

namespace starhop::platform {

struct AnimatorController;  // content: states, transitions, events

class Animator : public Component {
  public:
    STARHOP_COMPONENT(Animator)
    Animator() = default;
    Animator(const Animator& o);
    ~Animator() override;

    // The controller, by name of its content file. Resolved at once when the animator is in a
    // running scene, else when it joins one; a missing or bad file leaves it without states (logged).
    const std::string& controller_name() const { return controller_name_; }
    void set_controller(std::string name);
    // Sets an already loaded controller: parameters take their defaults, the default state starts.
    void set_controller(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }

    // Parameters. Setting or reading one the controller does not have does nothing / reads 0.
    // Numbers convert between int and float; a trigger is a bool that transitions consume.
    void set_bool(std::string_view name, bool v);
    void set_int(std::string_view name, int v);
    void set_float(std::string_view name, float v);
    void set_trigger(std::string_view name);
    void reset_trigger(std::string_view name);
    bool get_bool(std::string_view name) const;
    int get_int(std::string_view name) const;
    float get_float(std::string_view name) const;
    bool has_parameter(std::string_view name) const { return params_.find(name) != params_.end(); }

    // Plays a state by name from `normalized_time` (0 = its start); an unknown state does nothing.
    void play(std::string_view state, float normalized_time = 0);
    const std::string& current_state() const { return state_; }
    bool is_state(std::string_view state) const { return state_ == state; }
    bool has_state(std::string_view state) const;
    // Elapsed time of the current state over its length; not wrapped, so it keeps growing past 1
    // on a looping state and on a non-looping state that holds its last frame.
    float normalized_time() const;
    // Length of the current state in seconds (0 without a state).
    float state_length() const;

    float speed() const { return speed_; }
    void set_speed(float s) { speed_ = s; }

    // Advances by `dt` seconds (times speed), fires events and follows transitions.
    void advance(float dt);

    using Param = std::variant<bool, int, float>;
    // Parameters in name order, for the dump.
    const std::map<std::string, Param, std::less<>>& parameters() const { return params_; }
    // Declares a parameter with its default (the controller loader does this).
    void declare(const std::string& name, Param default_value);

    void on_attach() override;
    void on_detach() override;

    // The sprite frame the current state shows (empty when the state has no frames).
    const std::string& current_frame() const { return frame_; }

  private:
    void enter(int state, float normalized_time);
    void fire_events();
    bool follow_transition();
    void show_frame();
    float param_number(int index) const;
    void resolve_controller();

    std::string controller_name_;
    std::shared_ptr<const AnimatorController> controller_;
    std::map<std::string, Param, std::less<>> params_;
    std::string state_;
    float state_time_ = 0;  // seconds into the current state, unwrapped
    float speed_ = 1;
    std::string frame_;
    int state_index_ = -1;
    int64_t last_frame_ = -1;  // last unwrapped frame index whose events have fired
    uint64_t entries_ = 0;     // counts state entries, so an event that changes state stops the rest
    bool in_scene_ = false;    // attached to a running scene (not copied)
};

// A bool parameter through a handle that may be empty: reads false, and sets nothing, when it is.
inline bool anim_bool(const CompRef<Animator>& a, std::string_view name) {
    const Animator* an = a.get();
    return an && an->get_bool(name);
}
inline void set_anim_bool(const CompRef<Animator>& a, std::string_view name, bool on) {
    if (Animator* an = a.get()) an->set_bool(name, on);
}

}  // namespace starhop::platform
