#include "platform/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/animator_controller.h"
#include "platform/content/scene_loader.h"
#include "platform/engine.h"
#include "platform/render/sprite_renderer.h"

namespace starhop::platform {

namespace {

// Frame index of a time, floored; a hair of slack so 1/60 s steps land on frame boundaries.
int64_t frame_at(float time, float frame_rate) {
    return static_cast<int64_t>(std::floor(static_cast<double>(time) * frame_rate + 1e-4));
}

}  // namespace

Animator::Animator(const Animator& o)
    : Component(o),
      controller_name_(o.controller_name_),
      controller_(o.controller_),
      params_(o.params_),
      state_(o.state_),
      speed_(o.speed_),
      frame_(o.frame_),
      state_index_(o.state_index_) {
    // A copy starts its state afresh, first-frame events included.
    if (state_index_ >= 0) last_frame_ = -1;
}

Animator::~Animator() = default;

void Animator::set_controller(std::string name) {
    controller_name_ = std::move(name);
    controller_.reset();
    if (in_scene_) resolve_controller();
}

void Animator::resolve_controller() {
    if (controller_ || controller_name_.empty()) return;
    LoadReport report;
    auto c = find_animator_controller(engine().content_root(), controller_name_, report);
    if (!c) {
        engine().debug("animator on '" + object().path() + "': " + report.text());
        return;
    }
    std::string keep = controller_name_;
    set_controller(std::move(c));
    controller_name_ = keep;
}

void Animator::set_controller(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    params_.clear();
    state_.clear();
    frame_.clear();
    state_index_ = -1;
    if (!controller_) return;
    controller_name_ = controller_->name;
    for (const AnimParam& p : controller_->parameters) {
        switch (p.type) {
            case AnimParamType::Bool:
            case AnimParamType::Trigger:
                params_[p.name] = p.default_value != 0;
                break;
            case AnimParamType::Int:
                params_[p.name] = static_cast<int>(p.default_value);
                break;
            case AnimParamType::Float:
                params_[p.name] = p.default_value;
                break;
        }
    }
    if (!controller_->states.empty()) enter(controller_->default_state, 0);
}

void Animator::declare(const std::string& name, Param default_value) {
    params_[name] = default_value;
}

void Animator::set_bool(std::string_view name, bool v) {
    auto it = params_.find(name);
    if (it == params_.end()) return;
    if (std::holds_alternative<bool>(it->second)) it->second = v;
}

void Animator::set_int(std::string_view name, int v) {
    auto it = params_.find(name);
    if (it == params_.end()) return;
    if (std::holds_alternative<int>(it->second))
        it->second = v;
    else if (std::holds_alternative<float>(it->second))
        it->second = static_cast<float>(v);
}

void Animator::set_float(std::string_view name, float v) {
    auto it = params_.find(name);
    if (it == params_.end()) return;
    if (std::holds_alternative<float>(it->second))
        it->second = v;
    else if (std::holds_alternative<int>(it->second))
        it->second = static_cast<int>(v);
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
    if (it == params_.end()) return 0;
    if (auto* i = std::get_if<int>(&it->second)) return *i;
    if (auto* f = std::get_if<float>(&it->second)) return static_cast<int>(*f);
    return 0;
}

float Animator::get_float(std::string_view name) const {
    auto it = params_.find(name);
    if (it == params_.end()) return 0;
    if (auto* f = std::get_if<float>(&it->second)) return *f;
    if (auto* i = std::get_if<int>(&it->second)) return static_cast<float>(*i);
    return 0;
}

bool Animator::has_state(std::string_view state) const {
    return controller_ && controller_->find_state(state) >= 0;
}

void Animator::play(std::string_view state, float normalized_time) {
    if (!controller_) return;
    int s = controller_->find_state(state);
    if (s < 0) return;
    enter(s, normalized_time);
}

float Animator::state_length() const {
    if (!controller_ || state_index_ < 0) return 0;
    return controller_->states[static_cast<size_t>(state_index_)].length;
}

float Animator::normalized_time() const {
    float len = state_length();
    return len > 0 ? state_time_ / len : 0;
}

void Animator::enter(int s, float normalized_time) {
    const AnimState& st = controller_->states[static_cast<size_t>(s)];
    state_index_ = s;
    state_ = st.name;
    state_time_ = normalized_time * st.length;
    // Started from its beginning, the first frame's events fire at the next evaluation; started part
    // way, only the frames after the starting point fire.
    last_frame_ = normalized_time == 0 ? -1 : frame_at(state_time_, st.frame_rate);
    ++entries_;
    show_frame();
}

float Animator::param_number(int index) const {
    const AnimParam& p = controller_->parameters[static_cast<size_t>(index)];
    switch (p.type) {
        case AnimParamType::Bool:
        case AnimParamType::Trigger:
            return get_bool(p.name) ? 1.0f : 0.0f;
        case AnimParamType::Int:
            return static_cast<float>(get_int(p.name));
        case AnimParamType::Float:
            return get_float(p.name);
    }
    return 0;
}

void Animator::show_frame() {
    const AnimState& st = controller_->states[static_cast<size_t>(state_index_)];
    if (st.frames.empty()) return;
    const auto n = static_cast<int64_t>(st.frames.size());
    int64_t i = frame_at(state_time_, st.frame_rate);
    i = st.loop ? ((i % n) + n) % n : std::clamp<int64_t>(i, 0, n - 1);
    const std::string& f = st.frames[static_cast<size_t>(i)];
    if (f == frame_) return;
    frame_ = f;
    if (in_scene_) {
        if (auto* sr = object().get_component<SpriteRenderer>()) sr->set_sprite(SpriteRef{frame_});
    }
}

void Animator::fire_events() {
    const AnimState& st = controller_->states[static_cast<size_t>(state_index_)];
    const int64_t n = st.frame_count();
    int64_t now = frame_at(state_time_, st.frame_rate);
    if (!st.loop) now = std::min(now, n);
    if (now < last_frame_) {
        // Played backwards: events fire only going forwards, from wherever it is now.
        last_frame_ = now;
        return;
    }
    // A huge step (a very high speed) fires at most one loop's worth.
    if (now - last_frame_ > 2 * n + 2) last_frame_ = now - n - 1;
    if (st.events.empty()) {
        last_frame_ = now;
        return;
    }
    const uint64_t entry = entries_;
    GameObject& obj = object();
    Engine& eng = engine();
    for (int64_t u = last_frame_ + 1; u <= now; ++u) {
        last_frame_ = u;
        if (u < 0) continue;
        for (const AnimEvent& e : st.events) {
            bool hit = st.loop ? (e.frame < n ? u % n == e.frame : (u > 0 && u % n == 0)) : u == e.frame;
            if (!hit) continue;
            eng.send(&obj, e.method, e.arg);
            // A handler may have changed state, speed or the object: the rest belongs to the old state.
            if (entries_ != entry || !is_live()) return;
        }
    }
}

bool Animator::follow_transition() {
    const float nt = normalized_time();
    for (const AnimTransition& t : controller_->transitions) {
        if (t.from.empty()) {
            if (t.to == state_index_ && !t.to_self) continue;
        } else if (std::find(t.from.begin(), t.from.end(), state_index_) == t.from.end()) {
            continue;
        }
        if (t.exit_time && nt + 1e-5f < *t.exit_time) continue;
        bool ok = true;
        for (const AnimCondition& c : t.when) {
            float v = param_number(c.param);
            switch (c.op) {
                case CompareOp::IsTrue:
                    ok = v != 0;
                    break;
                case CompareOp::IsFalse:
                    ok = v == 0;
                    break;
                case CompareOp::Equal:
                    ok = v == c.value;
                    break;
                case CompareOp::NotEqual:
                    ok = v != c.value;
                    break;
                case CompareOp::Less:
                    ok = v < c.value;
                    break;
                case CompareOp::Greater:
                    ok = v > c.value;
                    break;
                case CompareOp::LessEqual:
                    ok = v <= c.value;
                    break;
                case CompareOp::GreaterEqual:
                    ok = v >= c.value;
                    break;
            }
            if (!ok) break;
        }
        if (!ok) continue;
        for (const AnimCondition& c : t.when) {
            const AnimParam& p = controller_->parameters[static_cast<size_t>(c.param)];
            if (p.type == AnimParamType::Trigger) reset_trigger(p.name);
        }
        enter(t.to, 0);
        return true;
    }
    return false;
}

void Animator::advance(float dt) {
    if (!controller_ || state_index_ < 0 || speed_ == 0 || !in_scene_) return;
    {
        const AnimState& st = controller_->states[static_cast<size_t>(state_index_)];
        float rate = speed_ * st.speed;
        if (!st.speed_parameter.empty()) rate *= get_float(st.speed_parameter);
        state_time_ += dt * rate;
    }
    const uint64_t entry = entries_;
    fire_events();
    if (!is_live() || !controller_) return;
    if (entries_ == entry && follow_transition()) fire_events();
    if (!is_live() || !controller_ || state_index_ < 0) return;
    show_frame();
}

void Animator::on_attach() {
    in_scene_ = true;
    engine().register_animator(this);
    resolve_controller();
    // The sprite shows the state's frame from the first drawn frame on.
    if (controller_ && state_index_ >= 0 && !frame_.empty()) {
        if (auto* sr = object().get_component<SpriteRenderer>()) sr->set_sprite(SpriteRef{frame_});
    }
}

void Animator::on_detach() {
    in_scene_ = false;
    engine().unregister_animator(this);
}

}  // namespace starhop::platform
