// Base class of the game's behaviours (the Sc_ classes) and every call they make into the engine:
// game code sees the engine only through these (it does not include platform/engine.h).
#pragma once

#include <coroutine>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/name.h"
#include "platform/value.h"

namespace starhop::platform {

class Collider;
class ClassInfo;
class Input;
class Store;
class AppServices;
class Random;
class Camera;
class Sequence;
class Tween;
template <class T>
class Registrar;
struct Collision;
struct FrameTime;
struct ProjectSettings;
struct RayHit;
namespace network_a {
class AdNetworkA;
}
namespace network_b {
class AdNetworkB;
}

class Behaviour : public Component {
  public:
    Behaviour() = default;
    // A copy (spawned from a template) starts its life afresh: created and first frame run again.
    Behaviour(const Behaviour& o) : Component(o), class_info_(o.class_info_) {}

    // Lifecycle hooks, in the order the engine calls them (see docs/architecture.md).
    virtual void on_created() {}
    virtual void on_first_frame() {}
    virtual void on_update() {}
    virtual void on_late_update() {}
    virtual void on_physics_step() {}
    virtual void on_contact_begin(const Collision&) {}
    virtual void on_contact_continue(const Collision&) {}
    virtual void on_contact_end(const Collision&) {}
    virtual void on_overlap_begin(Collider& /*other*/) {}
    virtual void on_overlap_continue(Collider& /*other*/) {}
    virtual void on_overlap_end(Collider& /*other*/) {}
    virtual void on_left_view() {}
    virtual void on_destroyed() {}

    const ClassInfo& class_info() const { return *class_info_; }
    std::string_view type_name() const override;
    std::unique_ptr<Component> clone() const override;
    Behaviour* as_behaviour() override { return this; }
    void remap_refs(const RefRemap& remap) override;

    // Finding and talking.
    ObjRef self() const { return object_ref(); }
    ObjRef find(std::string_view name) const;
    // The first component of type T in the running scene, in scene order. It scans the whole
    // scene: for a first-frame lookup, never per frame.
    template <class T>
    T* find_first_component() const {
        GameObject* o =
            first_object_where([](const GameObject& g) { return g.get_component<T>() != nullptr; });
        return o ? o->get_component<T>() : nullptr;
    }
    void send(ObjRef target, Name message, Arg arg = {}) const;
    void send(const GameObject* target, Name message, Arg arg = {}) const;
    // Schedules one of this behaviour's own methods by name after `delay` seconds.
    void invoke(Name method, float delay);
    // Runs a timed sequence owned by this behaviour (see Sequence).
    void start_sequence(Sequence seq);

    // Spawning and destroying.
    ObjRef spawn(const TemplateRef& tmpl, Vec3 position, Quat rotation, GameObject* parent = nullptr) const;
    ObjRef spawn(const TemplateRef& tmpl, Vec3 position) const;
    void destroy(ObjRef object, float delay = 0) const;
    void destroy(Component& component) const;
    void load_scene(const std::string& name) const;

    // Services.
    float dt() const;
    float fixed_dt() const;
    const FrameTime& time() const;
    Input& input() const;
    Store& store() const;
    AppServices& app() const;
    Random& random() const;
    Camera* main_camera() const;
    int layer_of(std::string_view layer_name) const;
    void log(const std::string& line) const;
    // The project's settings (content/project.json): ad ids, the store page, layers and tags.
    const ProjectSettings& project() const;

    // Physics queries and switches (platform/physics/physics_world.h has RayHit; docs/physics.md).
    // Queries first bring the simulation up to date with the transforms written this frame.
    std::optional<RayHit> raycast(Vec2 origin, Vec2 direction, float length, uint32_t mask) const;
    std::vector<RayHit> raycast_all(Vec2 origin, Vec2 direction, float length, uint32_t mask) const;
    std::vector<Collider*> overlap_point(Vec2 point, uint32_t mask) const;
    std::vector<Collider*> overlap_box(const Rect& box, uint32_t mask) const;
    // Scene-wide, until the next scene load.
    void set_layers_collide(int layer_a, int layer_b, bool collide) const;
    bool layers_collide(int layer_a, int layer_b) const;

    // Tweens (platform/tween/tween_system.h builds them). False when an identical one is running.
    bool start_tween(const Tween& tween) const;
    bool is_tweening(ObjRef target) const;

    // The two ad networks (platform/ads/network_a.h, network_b.h; docs/ads.md).
    network_a::AdNetworkA& ad_network_a() const;
    network_b::AdNetworkB& ad_network_b() const;

    // The class table is set once when the behaviour is made from its registration.
    void set_class_info(const ClassInfo* info) { class_info_ = info; }

  private:
    GameObject* first_object_where(bool (*test)(const GameObject&)) const;

    friend class Scene;
    friend class Engine;
    const ClassInfo* class_info_ = nullptr;
    bool created_ = false;
    bool started_ = false;
    uint64_t serial_ = 0;  // unique per behaviour instance, for delayed calls
    // Where the scene keeps it: its phase group's list and the first-frame list (npos: not there).
    size_t phase_group_ = 0;
    size_t phase_slot_ = static_cast<size_t>(-1);
    size_t first_frame_slot_ = static_cast<size_t>(-1);
};

}  // namespace starhop::platform
