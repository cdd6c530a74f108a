#include "platform/engine.h"

#include <algorithm>
#include <filesystem>

#include "platform/ads/ad_services.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_system.h"
#include "platform/behaviour.h"
#include "platform/content/scene_loader.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_world.h"
#include "platform/reflection.h"
#include "platform/render/render_services.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_system.h"

namespace starhop::platform {

namespace {

// Due times are compared with a little slack so that 60 frames of 1/60 s reach a 1 s delay.
constexpr double kTimeSlack = 1e-6;
constexpr int kMaxPhysicsStepsPerFrame = 8;

bool accepts_input(const GameObject& obj) {
    for (const GameObject* o = &obj; o; o = o->parent()) {
        if (auto* c = o->get_component<Canvas>(); c && !c->enabled()) return false;
    }
    return true;
}

}  // namespace

Engine::Engine(EngineConfig config) : config_(std::move(config)), random_(config_.seed) {
    time_.unscaled_dt = config_.frame_time;
    time_.dt = config_.frame_time;
    log_.set_keep_lines(config_.keep_log_lines);
    render_ = std::make_unique<RenderServices>(*this);
    scene_ = std::make_unique<Scene>(*this);
    physics_ = std::make_unique<PhysicsWorld>(*this);
    audio_ = std::make_unique<AudioSystem>(*this);
    tweens_ = std::make_unique<TweenSystem>(*this);
    loader_ = std::make_unique<SceneLoader>(*this);
    ads_ = std::make_unique<AdServices>(*this);
    apply_project(project_);
}

Engine::~Engine() {
    // Objects detach from the services while those still exist. The physics world lets go of its
    // bodies first, so tearing down reports no contact ends to behaviours that are going too.
    physics_->reset();
    scene_->clear();
}

Status Engine::load_project() {
    std::string path = (std::filesystem::path(config_.content_root) / "project.json").string();
    if (!std::filesystem::exists(path)) return Status::ok();
    ProjectSettings s;
    Status st = load_project_settings(path, s);
    if (!st) return st;
    apply_project(s);
    return Status::ok();
}

void Engine::apply_project(const ProjectSettings& s) {
    project_ = s;
    if (!s.axes.empty() || !s.buttons.empty()) input_.set_bindings(s.axes, s.buttons);
    time_.fixed_dt = 1.0f / s.physics_rate;
    PhysicsSettings ps;
    ps.gravity = s.gravity;
    ps.velocity_iterations = s.velocity_iterations;
    ps.position_iterations = s.position_iterations;
    ps.layer_matrix = s.layer_matrix;
    physics_->configure(ps);
    app_.set_product_name(s.product_name);
    app_.set_package_identifier(s.package_identifier);
    Platform p;
    if (parse_platform(s.platform, p)) app_.set_platform(p);
}

// ---------------------------------------------------------------------------------------------
// Scenes

void Engine::request_scene(const std::string& name) {
    if (!pending_scene_.empty() && pending_scene_ != name) {
        log_.line("scene request '" + pending_scene_ + "' replaced by '" + name + "'");
    }
    pending_scene_ = name;
}

void Engine::clear_scene() {
    for (FrameHook* h : hooks_)
        h->on_scene_cleared();
    physics_->reset();  // before the objects go: no contact ends into a scene being dropped
    scene_->clear();
    scheduler_.clear();
    tweens_->clear();
    physics_->reset();
    animators_.clear();
    main_camera_ = nullptr;
}

Status Engine::load_scene_now(const std::string& name) {
    std::string path = loader_->scene_path(name);
    if (path.empty()) {
        clear_scene();
        return Status::error("no scene named '" + name + "' (looked for " + config_.content_root +
                             "/scenes/" + name + ".json and the other scene folders)");
    }
    clear_scene();
    Status s = loader_->load_file(path, *scene_);
    if (!s) return s;
    scene_->set_name(name);
    finish_load(name);
    return Status::ok();
}

Status Engine::load_scene_file_now(const std::string& path) {
    clear_scene();
    Status s = loader_->load_file(path, *scene_);
    if (!s) return s;
    finish_load(scene_->name());
    return Status::ok();
}

void Engine::finish_load(const std::string& name) {
    scene_loads_.push_back(name);
    log_.line("scene loaded: " + name);
}

// ---------------------------------------------------------------------------------------------
// The frame

void Engine::run_frame() {
    // 0. A scene load requested last frame.
    if (!pending_scene_.empty()) {
        std::string name = std::move(pending_scene_);
        pending_scene_.clear();
        Status s = load_scene_now(name);
        if (!s) {
            load_errors_.push_back(s.message());
            log_.line(s.message());
            if (name != fallback_scene_) {
                log_.line("going to '" + fallback_scene_ + "' instead");
                Status f = load_scene_now(fallback_scene_);
                if (!f) load_errors_.push_back(f.message());
            }
        }
    }
    tweens_->begin_frame();
    time_.dt = time_.unscaled_dt * time_.time_scale;
    time_.time += time_.dt;

    // 1. Input and platform events.
    if (input_feeder_) input_feeder_(*this, time_.frame);
    input_.begin_frame(time_.unscaled_dt);
    dispatch_mirrored_buttons();
    for (FrameHook* h : hooks_)
        h->on_frame_start();

    // 2. First frames.
    run_pending_first_frames();

    // 3. Physics.
    physics_accumulator_ += time_.dt;
    int steps = 0;
    while (physics_accumulator_ + kTimeSlack >= time_.fixed_dt) {
        if (steps == kMaxPhysicsStepsPerFrame) {
            physics_accumulator_ = 0;  // far behind: drop the backlog rather than spiral
            break;
        }
        run_pending_first_frames();
        run_phase(kHookPhysicsStep, &Behaviour::on_physics_step);
        physics_->step(time_.fixed_dt);
        physics_accumulator_ -= time_.fixed_dt;
        ++steps;
    }

    // 4. Updates.
    run_phase(kHookUpdate, &Behaviour::on_update);

    // 5. Animation. An animator registered by an event during the pass starts next frame; one
    // unregistered during it is only nulled (a search per animator would make the pass quadratic).
    animating_ = true;
    for (size_t i = 0, n = animators_.size(); i < n && i < animators_.size(); ++i) {
        if (Animator* a = animators_[i]; a && a->is_live()) a->advance(time_.dt);
    }
    animating_ = false;
    animators_.erase(std::remove(animators_.begin(), animators_.end(), nullptr), animators_.end());

    // 6. Late updates.
    run_phase(kHookLateUpdate, &Behaviour::on_late_update);

    // 7. Tweens.
    tweens_->advance(time_.dt);

    // 8. Delayed calls, sequences, destroy timers.
    run_due_calls();

    // 9. Deferred destroys.
    scene_->flush_destroyed();

    // 10. Visibility and other end-of-frame services.
    for (FrameHook* h : hooks_)
        h->on_frame_end();
    ++time_.frame;
}

void Engine::run_pending_first_frames() {
    // First frames may spawn objects whose behaviours join the list: go until it settles.
    for (int round = 0; round < 64 && scene_->first_frames_pending(); ++round) {
        std::vector<Behaviour*> due = scene_->take_first_frames_due();
        if (due.empty()) return;
        for (Behaviour* b : due) {
            if (b->started_) continue;
            b->started_ = true;
            if (b->class_info().hooks & kHookFirstFrame) b->on_first_frame();
        }
    }
}

void Engine::run_phase(uint32_t hook, void (Behaviour::*fn)()) {
    scene_->behaviours_in_phase_order(phase_snapshot_);
    for (Behaviour* b : phase_snapshot_) {
        if (!(b->class_info().hooks & hook)) continue;
        if (!b->started_ || !b->enabled() || !b->object().active()) continue;
        (b->*fn)();
    }
}

// ---------------------------------------------------------------------------------------------
// Talking

void Engine::send(GameObject* target, Name message, const Arg& arg) {
    if (!target || !target->active() || target->is_prototype()) return;
    const auto& comps = target->components();
    for (size_t i = 0; i < comps.size(); ++i) {
        Behaviour* b = comps[i]->as_behaviour();
        if (!b) continue;
        if (const MethodInfo* m = b->class_info().find_method(message)) m->call(*b, arg);
    }
}

bool Engine::call_method(Behaviour& b, Name method, const Arg& arg) {
    const MethodInfo* m = b.class_info().find_method(method);
    if (!m) return false;
    m->call(b, arg);
    return true;
}

Behaviour* Engine::find_behaviour(GameObject& obj, uint64_t serial) const {
    for (const auto& c : obj.components()) {
        Behaviour* b = c->as_behaviour();
        if (b && b->serial_ == serial) return b;
    }
    return nullptr;
}

void Engine::invoke(Behaviour& b, Name method, float delay) {
    scheduler_.call(time_.time + std::max(0.0f, delay), b.object().ref(), b.serial_, method);
}

void Engine::start_sequence(Behaviour& b, Sequence seq) {
    if (seq.done()) return;
    // Runs at once up to its first wait.
    float wait = seq.resume();
    if (seq.done()) return;
    scheduler_.sequence_step(time_.time + wait, b.object().ref(), b.serial_, std::move(seq));
}

void Engine::destroy(GameObject& obj, float delay) {
    if (delay <= 0) {
        scene_->destroy(obj);
        return;
    }
    scheduler_.destroy(time_.time + delay, obj.ref());
}

void Engine::run_due_calls() {
    const double now = time_.time + kTimeSlack;
    // Calls scheduled by due calls with no delay run in the same pass; the guard stops a method that
    // schedules itself with no delay from looping for ever.
    for (int guard = 0; guard < 10000; ++guard) {
        Scheduler::Item item;
        if (!scheduler_.take_due(now, item)) return;
        GameObject* o = item.object.get();
        switch (item.kind) {
            case Scheduler::Kind::Call:
                if (!o || o->destroy_pending()) break;
                if (Behaviour* b = find_behaviour(*o, item.behaviour)) call_method(*b, item.method, {});
                break;
            case Scheduler::Kind::SequenceStep: {
                if (!o || o->destroy_pending() || !find_behaviour(*o, item.behaviour)) break;
                float wait = item.sequence.resume();
                if (!item.sequence.done())
                    scheduler_.sequence_step(time_.time + wait, item.object, item.behaviour,
                                             std::move(item.sequence));
                break;
            }
            case Scheduler::Kind::Destroy:
                if (o) scene_->destroy(*o);
                break;
        }
    }
}

namespace {

// The one rule for contact, overlap and left-the-view events: they go, in component order, to the
// behaviours of the receiver that are enabled and whose class overrides the hook, while the receiver
// is active. A disabled behaviour hears nothing, as it runs no update.
template <class Call>
void deliver_event(GameObject& receiver, uint32_t hook, bool heard_while_inactive, Call call) {
    if (!receiver.active() && !heard_while_inactive) return;
    const auto& comps = receiver.components();
    // Handlers may add components: index, don't iterate.
    for (size_t i = 0; i < comps.size(); ++i) {
        Behaviour* b = comps[i]->as_behaviour();
        if (b && b->enabled() && (b->class_info().hooks & hook)) call(*b);
    }
}

}  // namespace

void Engine::deliver_contact(GameObject& receiver, ContactPhase phase, const Collision& c) {
    static constexpr void (Behaviour::*hooks[])(const Collision&) = {
        &Behaviour::on_contact_begin, &Behaviour::on_contact_continue, &Behaviour::on_contact_end};
    static constexpr uint32_t bits[] = {kHookContactBegin, kHookContactContinue, kHookContactEnd};
    int p = static_cast<int>(phase);
    deliver_event(receiver, bits[p], false, [&](Behaviour& b) { (b.*hooks[p])(c); });
}

void Engine::deliver_overlap(GameObject& receiver, ContactPhase phase, Collider& other) {
    static constexpr void (Behaviour::*hooks[])(Collider&) = {
        &Behaviour::on_overlap_begin, &Behaviour::on_overlap_continue, &Behaviour::on_overlap_end};
    static constexpr uint32_t bits[] = {kHookOverlapBegin, kHookOverlapContinue, kHookOverlapEnd};
    int p = static_cast<int>(phase);
    // An object switched off still hears that an overlap ended, so counts of what is inside stay
    // right.
    deliver_event(receiver, bits[p], phase == ContactPhase::End, [&](Behaviour& b) { (b.*hooks[p])(other); });
}

void Engine::deliver_left_view(GameObject& obj) {
    deliver_event(obj, kHookLeftView, false, [](Behaviour& b) { b.on_left_view(); });
}

void Engine::unregister_animator(Animator* a) {
    auto it = std::find(animators_.begin(), animators_.end(), a);
    if (it == animators_.end()) return;
    if (animating_)
        *it = nullptr;
    else
        animators_.erase(it);
}

void Engine::remove_hook(FrameHook* hook) {
    auto it = std::find(hooks_.begin(), hooks_.end(), hook);
    if (it != hooks_.end()) hooks_.erase(it);
}

// ---------------------------------------------------------------------------------------------
// UI events

namespace {

Button* named_button(Scene& scene, const std::string& name) {
    GameObject* o = scene.find(name);
    if (!o || !accepts_input(*o)) return nullptr;
    return o->get_component<Button>();
}

}  // namespace

bool Engine::ui_down(const std::string& name) {
    Button* b = named_button(*scene_, name);
    if (b) b->pointer_down();
    return b != nullptr;
}

bool Engine::ui_up(const std::string& name) {
    Button* b = named_button(*scene_, name);
    if (b) b->pointer_up();
    return b != nullptr;
}

bool Engine::ui_click(const std::string& name) {
    Button* b = named_button(*scene_, name);
    if (b) b->click();
    return b != nullptr;
}

void Engine::pointer_event(Vec2 screen, bool down) {
    if (down) input_.press_pointer(screen);
    if (pointer_handler_) pointer_handler_(screen, down);
}

void Engine::dispatch_mirrored_buttons() {
    std::vector<std::string> down = input_.buttons_pressed_by_keys();
    std::vector<std::string> up = input_.buttons_released_by_keys();
    if (down.empty() && up.empty()) return;
    // Only the live buttons, not the whole scene: a key press costs what the UI holds. A copy,
    // since a press may add or remove buttons (their objects go only at the end of the frame).
    std::vector<Button*> buttons = render_->ui().buttons().items();
    for (Button* b : buttons) {
        if (b->mirror_button.empty() || !b->is_live() || !accepts_input(b->object())) continue;
        if (std::find(down.begin(), down.end(), b->mirror_button) != down.end()) b->pointer_down();
        if (std::find(up.begin(), up.end(), b->mirror_button) != up.end()) b->pointer_up();
    }
}

}  // namespace starhop::platform
