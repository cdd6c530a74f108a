// The engine: owns the scene and every service, and runs the fixed, deterministic frame loop.
//
// One frame, in order:
//   0. a scene load requested last frame replaces the scene (everything but the store is dropped)
//   1. input is sampled; scripted and device UI events (button clicks, on-screen jump and fire
//      down/up, joystick) and queued ad-network events are dispatched
//   2. first-frame calls of behaviours that have not started
//   3. zero or more fixed physics steps: pending first frames, physics-step calls, simulation,
//      contact and overlap callbacks
//   4. per-frame updates
//   5. animation (with its events)
//   6. late updates
//   7. tweens (with their completion calls)
//   8. delayed calls, timed sequences and destroy timers that are due
//   9. deferred destroys
//  10. visibility ("left the camera's view")
// Drawing happens after the frame, in the window or for a headless screenshot.
#pragma once

// The game's behaviours reach the engine through their Behaviour base (platform/behaviour.h); the
// game library is built with STARHOP_GAME_CODE so that this header stays out of it.
#ifdef STARHOP_GAME_CODE
#error "game code uses the services of platform/behaviour.h, not platform/engine.h"
#endif

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/app_services.h"
#include "platform/frame_time.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/name.h"
#include "platform/project_settings.h"
#include "platform/random.h"
#include "platform/result.h"
#include "platform/scene.h"
#include "platform/scheduler.h"
#include "platform/sequence.h"
#include "platform/store.h"
#include "platform/value.h"

namespace starhop::platform {

class AdServices;
class AudioSystem;
class Behaviour;
class Camera;
class PhysicsWorld;
class RenderServices;
class SceneLoader;
class TweenSystem;
class Animator;
class Collider;
struct Collision;

// A frame-loop extension: services outside the core (ads, visibility, drawing caches) hook in here.
class FrameHook {
  public:
    virtual ~FrameHook() = default;
    virtual void on_frame_start() {}    // phase 1, after input
    virtual void on_frame_end() {}      // after phase 10
    virtual void on_scene_cleared() {}  // phase 0, before the new scene is built
};

struct EngineConfig {
    std::string content_root = "content";
    float frame_time = 1.0f / 60.0f;
    uint64_t seed = 1;
    bool keep_log_lines = false;
};

enum class ContactPhase { Begin, Continue, End };

class Engine {
  public:
    explicit Engine(EngineConfig config = {});
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    // Reads content/project.json (when present) and applies it to every service.
    Status load_project();
    const ProjectSettings& project() const { return project_; }
    void apply_project(const ProjectSettings& settings);
    const std::string& content_root() const { return config_.content_root; }

    Scene& scene() { return *scene_; }
    FrameTime& time() { return time_; }
    const FrameTime& time() const { return time_; }
    Input& input() { return input_; }
    Store& store() { return store_; }
    AppServices& app() { return app_; }
    const AppServices& app() const { return app_; }
    Random& random() { return random_; }
    Log& log() { return log_; }
    PhysicsWorld& physics() { return *physics_; }
    AudioSystem& audio() { return *audio_; }
    TweenSystem& tweens() { return *tweens_; }
    SceneLoader& loader() { return *loader_; }
    // Drawing-side services: sprite assets, renderer registries, visibility, UI pointer input.
    RenderServices& render() { return *render_; }
    // The two ad networks (simulated; see platform/ads/ad_services.h).
    AdServices& ads() { return *ads_; }

    Camera* main_camera() const { return main_camera_; }
    void set_main_camera(Camera* c) { main_camera_ = c; }

    // --- Scenes.
    // Deferred to the start of the next frame; the last request of a frame wins.
    void request_scene(const std::string& name);
    // Loads at once (used for the first scene). On failure the old scene is gone and the status
    // carries the loader's messages.
    Status load_scene_now(const std::string& name);
    Status load_scene_file_now(const std::string& path);
    const std::vector<std::string>& scene_loads() const { return scene_loads_; }
    // Where a failed load during play goes instead ("menu_main").
    void set_fallback_scene(std::string name) { fallback_scene_ = std::move(name); }
    // Messages of loads that failed during play (the runner prints them).
    const std::vector<std::string>& load_errors() const { return load_errors_; }

    // --- The frame.
    void run_frame();
    // Runs the first-frame calls that are due (also called before each physics step).
    void run_pending_first_frames();

    // --- Talking.
    // Calls `message` on every behaviour of `target` that has it, at once. Inactive objects and
    // empty handles receive nothing.
    void send(GameObject* target, Name message, const Arg& arg);
    void send(ObjRef target, Name message, const Arg& arg) { send(target.get(), message, arg); }
    // Calls a method on one behaviour (delayed calls, animation events).
    static bool call_method(Behaviour& b, Name method, const Arg& arg);

    void invoke(Behaviour& b, Name method, float delay);
    void start_sequence(Behaviour& b, Sequence seq);
    void destroy(GameObject& obj, float delay);

    // Contact and overlap delivery (called by the physics world after each step) and left-the-view
    // (by the drawing side): to the enabled behaviours of an active receiver that override the hook.
    void deliver_contact(GameObject& receiver, ContactPhase phase, const Collision& c);
    void deliver_overlap(GameObject& receiver, ContactPhase phase, Collider& other);
    void deliver_left_view(GameObject& obj);

    // UI events by object name (headless scripts): the Button on the named object.
    bool ui_down(const std::string& name);
    bool ui_up(const std::string& name);
    bool ui_click(const std::string& name);
    // Pointer hit test at screen pixels (bottom-left origin); set by the drawing layer.
    using PointerHandler = std::function<void(Vec2 screen, bool down)>;
    void set_pointer_handler(PointerHandler h) { pointer_handler_ = std::move(h); }
    void pointer_event(Vec2 screen, bool down);

    // Animators advance in phase 5; they register themselves when they attach.
    void register_animator(Animator* a) { animators_.push_back(a); }
    void unregister_animator(Animator* a);

    void add_hook(FrameHook* hook) { hooks_.push_back(hook); }
    void remove_hook(FrameHook* hook);

    // Scripted input for a frame is applied by this callback at the start of phase 1.
    using InputFeeder = std::function<void(Engine&, uint64_t frame)>;
    void set_input_feeder(InputFeeder f) { input_feeder_ = std::move(f); }

    void debug(const std::string& line) { log_.line(line); }

  private:
    void clear_scene();
    void finish_load(const std::string& name);
    void dispatch_mirrored_buttons();
    void run_phase(uint32_t hook, void (Behaviour::*fn)());
    void run_due_calls();
    Behaviour* find_behaviour(GameObject& obj, uint64_t serial) const;

    EngineConfig config_;
    ProjectSettings project_;
    FrameTime time_;
    Input input_;
    Store store_;
    AppServices app_;
    Random random_;
    Log log_;
    std::unique_ptr<RenderServices> render_;  // before scene_: outlives the scene's components
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<AudioSystem> audio_;
    std::unique_ptr<TweenSystem> tweens_;
    std::unique_ptr<SceneLoader> loader_;
    Camera* main_camera_ = nullptr;

    Scheduler scheduler_;  // delayed calls, sequence steps, destroy timers

    double physics_accumulator_ = 0;
    std::string pending_scene_;
    std::string fallback_scene_ = "menu_main";
    std::vector<std::string> scene_loads_;
    std::vector<std::string> load_errors_;
    std::vector<FrameHook*> hooks_;
    InputFeeder input_feeder_;
    PointerHandler pointer_handler_;
    std::vector<Behaviour*> phase_snapshot_;
    std::vector<Animator*> animators_;
    bool animating_ = false;           // phase 5 is running
    std::unique_ptr<AdServices> ads_;  // last: a frame hook that leaves the hook list as it goes
};

}  // namespace starhop::platform
