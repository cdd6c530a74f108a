// The running scene: owns every object (live ones and inert templates), hands out weak handles,
// keeps the behaviours in phase order and defers destruction to the end of the frame.
#pragma once

// Like the engine, the scene's own calls (clear, destroy queues, registration) are engine
// internals: game code finds and destroys through its Behaviour base.
#ifdef STARHOP_GAME_CODE
#error "game code uses the services of platform/behaviour.h, not platform/scene.h"
#endif

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/game_object.h"
#include "platform/math.h"

namespace starhop::platform {

class Behaviour;
class Engine;

class Scene {
  public:
    explicit Scene(Engine& engine);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    Engine& engine() const { return *engine_; }
    const std::string& name() const { return name_; }
    void set_name(std::string n) { name_ = std::move(n); }

    // A new object, not yet running. Loaders build a whole tree, then call start_running() on its
    // roots; code that creates single objects at run time calls it at once.
    GameObject& create_object(std::string name, GameObject* parent = nullptr);
    // A new inert template root (or template child when parent is a template object).
    GameObject& create_prototype(std::string name, GameObject* parent = nullptr);
    // Makes a staged tree part of the running scene: attaches its components and runs the created
    // calls of its active behaviours.
    void start_running(GameObject& root);
    // Starts several trees: every component is attached before any created call runs.
    void start_running(const std::vector<GameObject*>& roots);

    // A copy of `proto` (a template or any object) at a world pose, optionally under a parent. The
    // copy keeps the template's name, is active, and has run its created calls when this returns.
    GameObject* instantiate(const GameObject& proto, Vec3 position, Quat rotation,
                            GameObject* parent = nullptr);
    // A copy kept as another inert template (used to instance templates inside templates).
    GameObject* clone_prototype(const GameObject& proto, GameObject* parent) {
        return clone_unstarted(proto, parent, true);
    }
    // A copy that is not running yet (a loader's template instance; start_running() starts it).
    GameObject* clone_staged(const GameObject& proto, GameObject* parent) {
        return clone_unstarted(proto, parent, false);
    }

    // Deferred: the object (with its subtree) goes at the end of the frame; until then it still
    // receives messages.
    void destroy(GameObject& obj);
    void destroy(Component& comp);
    // Runs the deferred destroys. Called by the engine at the end of each frame.
    void flush_destroyed();
    // Drops every object at once (scene replacement).
    void clear();

    GameObject* resolve(uint32_t index, uint32_t generation) const;
    // First active, running object with this name, searching the whole hierarchy depth-first in
    // scene order.
    GameObject* find(std::string_view name) const;
    // The template with this name registered by the loader (empty when missing).
    GameObject* find_template(std::string_view name) const;
    void register_template(const std::string& name, GameObject& proto);

    const std::vector<GameObject*>& roots() const { return roots_; }
    // Every running object, depth-first in scene order (templates excluded).
    std::vector<GameObject*> all_objects() const;
    size_t object_count() const { return live_count_; }

    // Behaviours of the running scene in phase order (class order, then scene order), written
    // into `out`.
    void behaviours_in_phase_order(std::vector<Behaviour*>& out) const;
    size_t behaviour_count() const { return behaviour_count_; }
    // Takes the behaviours waiting for their first frame that may have it now (enabled, on an
    // active object not pending destruction); the others keep waiting.
    std::vector<Behaviour*> take_first_frames_due();
    bool first_frames_pending() const { return first_frame_count_ > 0; }

    // Internal: used by Transform and GameObject.
    void reparent(GameObject& obj, GameObject* parent);
    void rename(GameObject& obj, std::string name);
    void component_attached(GameObject& obj, Component& c);
    void object_activation_changed(GameObject& obj);

  private:
    static constexpr size_t kNoSlot = static_cast<size_t>(-1);
    // True when `a` comes before `b` depth-first in scene order: an ancestor before what it holds,
    // else as the children of their nearest common ancestor (or the roots) are ordered.
    static bool comes_before(const GameObject* a, const GameObject* b);
    GameObject& allocate(std::string name, GameObject* parent, bool prototype);
    GameObject* clone_unstarted(const GameObject& proto, GameObject* parent, bool prototype);
    void change_activation(GameObject& obj, const std::function<void()>& mutate);
    void attach_tree(GameObject& obj);
    void run_created(GameObject& obj);
    void call_created(Behaviour& b);
    void register_behaviour(Behaviour& b);
    void unregister_behaviour(Behaviour& b);
    void add_first_frame(Behaviour& b);
    void index_name(GameObject& obj);
    void unindex_name(GameObject& obj);
    void append_child(GameObject* parent, GameObject& obj);
    void detach_tree(GameObject& obj);
    void free_tree(GameObject& obj);
    GameObject* clone_tree(const GameObject& src, GameObject* parent, bool prototype,
                           std::vector<std::pair<const GameObject*, GameObject*>>& map);

    struct Slot {
        std::unique_ptr<GameObject> obj;
        uint32_t gen = 1;
    };

    Engine* engine_;
    std::string name_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_slots_;
    std::vector<GameObject*> roots_;
    std::vector<GameObject*> proto_roots_;
    std::unordered_map<std::string, ObjRef> templates_;

    // Behaviours by phase order value (few distinct values), each list in registration order.
    // Unregistering leaves a hole that later registrations never reuse, so order is kept; a list
    // is compacted when half of it is holes. Registering and unregistering cost the same whatever
    // the scene holds.
    struct PhaseGroup {
        int order = 0;
        std::vector<Behaviour*> list;
        size_t holes = 0;
    };
    std::vector<PhaseGroup> phase_groups_;  // by ascending order value
    size_t behaviour_count_ = 0;
    std::vector<Behaviour*> first_frames_;  // with holes, like the phase lists
    size_t first_frame_count_ = 0;

    // Every object of the running scene (templates excluded) by name, in no particular order;
    // find() picks the first in scene order among the few that share a name.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::vector<GameObject*>, NameHash, std::equal_to<>> by_name_;
    uint64_t next_sibling_order_ = 1;
    // Destroys wait by handle: an entry whose object went meanwhile (a destroyed call may free it)
    // is skipped without touching the component.
    struct QueuedComponent {
        ObjRef owner;
        const Component* component;
    };
    std::vector<ObjRef> destroy_queue_;
    std::vector<QueuedComponent> component_destroy_queue_;
    size_t live_count_ = 0;
    uint64_t next_serial_ = 1;
};

}  // namespace starhop::platform
