// An animation controller on a scene object: parameters, states played from content-defined
// controllers, speed, normalized time and events that call behaviour methods by name.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "platform/component.h"

namespace starhop::platform {

struct AnimatorController;  // content: states, transitions, events

class Animator : public Component {
  public:
    STARHOP_COMPONENT(Animator)
    Animator() = default;
    Animator(const Animator& o);
    ~Animator() override;

    // The controller, by name of its content file.
    const std::string& controller_name() const { return controller_name_; }
    void set_controller(std::string name);

    // Parameters. Setting or reading one the controller does not have does nothing / reads 0.
    void set_bool(std::string_view name, bool v);
    void set_int(std::string_view name, int v);
    void set_float(std::string_view name, float v);
    void set_trigger(std::string_view name);
    void reset_trigger(std::string_view name);
    bool get_bool(std::string_view name) const;
    int get_int(std::string_view name) const;
    float get_float(std::string_view name) const;

    // Plays a state by name from `normalized_time` (0 = its start).
    void play(std::string_view state, float normalized_time = 0);
    const std::string& current_state() const { return state_; }
    bool is_state(std::string_view state) const { return state_ == state; }
    // Elapsed time of the current state over its length; not wrapped, so it keeps growing past 1
    // on a looping state and on a non-looping state that holds its last frame.
    float normalized_time() const;

    float speed() const { return speed_; }
    void set_speed(float s) { speed_ = s; }

    // Advances by `dt` seconds (times speed), follows transitions and fires events.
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
    std::string controller_name_;
    std::shared_ptr<const AnimatorController> controller_;
    std::map<std::string, Param, std::less<>> params_;
    std::string state_;
    float state_time_ = 0;
    float speed_ = 1;
    std::string frame_;
};

}  // namespace starhop::platform
