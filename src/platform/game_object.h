// A scene object: name, tag, layer, active flag, transform and an ordered list of components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/transform.h"

namespace starhop::platform {

class Engine;
class Scene;

class GameObject {
  public:
    GameObject(Scene& scene, uint32_t index, uint32_t generation);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return name_; }
    void set_name(std::string name);
    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag) { tag_ = std::move(tag); }
    bool compare_tag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void set_layer(int layer);

    // Own flag, and the effective one (own flag and every ancestor's).
    bool active_self() const { return active_self_; }
    bool active() const { return active_in_hierarchy_; }
    void set_active(bool on);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    GameObject* parent() const { return transform_.parent(); }

    ObjRef ref() const;
    Scene& scene() const { return *scene_; }
    Engine& engine() const;

    // Templates are inert: they never run, draw or collide, and are not found by name.
    bool is_prototype() const { return prototype_; }
    bool destroy_pending() const { return destroy_pending_; }

    // Components in the order they were added.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Moves on whenever a component is added or removed (component references cache by it).
    uint32_t components_version() const { return components_version_; }

    template <class T>
    T* get_component() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    // The n-th component of type T on this object.
    template <class T>
    T* get_component(int n) const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                if (n-- == 0) return t;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> get_components() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        return out;
    }
    // This object first, then its descendants depth-first.
    template <class T>
    T* get_component_in_children(bool include_inactive = false) const {
        if (!include_inactive && !active_in_hierarchy_ && !prototype_) return nullptr;
        if (T* t = get_component<T>()) return t;
        for (GameObject* c : transform_.children()) {
            if (T* t = c->get_component_in_children<T>(include_inactive)) return t;
        }
        return nullptr;
    }
    // This object first, then its ancestors.
    template <class T>
    T* get_component_in_parent() const {
        for (const GameObject* o = this; o; o = o->parent()) {
            if (T* t = o->get_component<T>()) return t;
        }
        return nullptr;
    }

    template <class T, class... Args>
    T* add_component(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        attach_component(std::move(c));
        return raw;
    }
    Component* attach_component(std::unique_ptr<Component> c);

    // Direct child by name, or a path of child names separated by '/'. Inactive children included.
    GameObject* find_child(std::string_view name_or_path) const;
    // Path from the scene root, names joined by '/'.
    std::string path() const;

  private:
    friend class Scene;
    void refresh_active(bool parent_active);

    Scene* scene_;
    uint32_t index_;
    uint32_t gen_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_self_ = true;
    bool active_in_hierarchy_ = false;
    bool prototype_ = false;
    bool live_ = false;  // part of the running scene: components are attached
    bool destroy_pending_ = false;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    uint32_t components_version_ = 1;
    // Kept by the scene: position in the list of objects of this name, and a stamp that orders
    // siblings (an object joins the end of its parent's children).
    size_t name_slot_ = 0;
    uint64_t sibling_order_ = 0;
};

template <class T>
T* CompRef<T>::get() const {
    GameObject* o = object_.get();
    if (!o) return nullptr;
    if (cached_version_ != o->components_version()) {
        cached_ = o->get_component<T>(index_);
        cached_version_ = o->components_version();
    }
    return static_cast<T*>(cached_);
}

}  // namespace starhop::platform
