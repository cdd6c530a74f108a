// Placeholder until the controller runtime lands: parameters and state names only.
#include "platform/anim/animator.h"

#include "platform/engine.h"

namespace starhop::platform {

Animator::Animator(const Animator& o)
    : Component(o),
      controller_name_(o.controller_name_),
      controller_(o.controller_),
      params_(o.params_),
      state_(o.state_),
      speed_(o.speed_) {}

Animator::~Animator() = default;

void Animator::set_controller(std::string name) {
    controller_name_ = std::move(name);
}

void Animator::declare(const std::string& name, Param default_value) {
    params_[name] = default_value;
}

void Animator::set_bool(std::string_view name, bool v) {
    auto it = params_.find(name);
    if (it != params_.end() && std::holds_alternative<bool>(it->second)) it->second = v;
}

void Animator::set_int(std::string_view name, int v) {
    auto it = params_.find(name);
    if (it != params_.end() && std::holds_alternative<int>(it->second)) it->second = v;
}

void Animator::set_float(std::string_view name, float v) {
    auto it = params_.find(name);
    if (it != params_.end() && std::holds_alternative<float>(it->second)) it->second = v;
}

void Animator::set_trigger(std::string_view name) {
    set_bool(name, true);
}
void Animator::reset_trigger(std::string_view name) {
    set_bool(name, false);
}

bool Animator::get_bool(std::string_view name) const {
    auto it = params_.find(name);
    return it != params_.end() && std::holds_alternative<bool>(it->second) && std::get<bool>(it->second);
}

int Animator::get_int(std::string_view name) const {
    auto it = params_.find(name);
    return it != params_.end() && std::holds_alternative<int>(it->second) ? std::get<int>(it->second) : 0;
}

float Animator::get_float(std::string_view name) const {
    auto it = params_.find(name);
    return it != params_.end() && std::holds_alternative<float>(it->second) ? std::get<float>(it->second)
                                                                            : 0.0f;
}

void Animator::play(std::string_view state, float normalized_time) {
    state_ = std::string(state);
    state_time_ = normalized_time;
}

float Animator::normalized_time() const {
    return state_time_;
}

void Animator::advance(float dt) {
    state_time_ += dt * speed_;
}

void Animator::on_attach() {
    engine().register_animator(this);
}
void Animator::on_detach() {
    engine().unregister_animator(this);
}

}  // namespace starhop::platform
