// Base of everything attached to a scene object: engine components and behaviours alike.
#pragma once

#include <memory>
#include <string_view>

#include "platform/object_ref.h"

namespace starhop::platform {

class Engine;
class GameObject;
class Transform;

// Maps objects of a template subtree to their copies while spawning, so that references inside the
// copied subtree point into the copy.
class RefRemap {
  public:
    virtual ~RefRemap() = default;
    virtual ObjRef map(ObjRef original) const = 0;
};

class Component {
  public:
    Component() = default;
    Component(const Component& o) : enabled_(o.enabled_) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject& object() const { return *owner_; }
    // False until the component is added to an object.
    bool has_object() const { return owner_ != nullptr; }
    Transform& transform() const;
    Engine& engine() const;
    ObjRef object_ref() const;

    bool enabled() const { return enabled_; }
    void set_enabled(bool on);
    // Enabled, on an object that is active in the hierarchy of the running scene.
    bool is_live() const;

    virtual std::unique_ptr<Component> clone() const = 0;
    // Behaviours answer themselves; engine components nullptr (cheaper than a dynamic_cast in the
    // message path).
    virtual class Behaviour* as_behaviour() { return nullptr; }
    virtual std::string_view type_name() const = 0;

    // Called by the scene. Attach: the object joined the running scene (templates never attach).
    // Live changed: the result of is_live() may have changed (activation, enable, attach, detach).
    virtual void on_attach() {}
    virtual void on_detach() {}
    virtual void on_live_changed() {}
    // After spawning: turn references into the template subtree into references into the copy.
    virtual void remap_refs(const RefRemap&) {}

  private:
    friend class GameObject;
    friend class Scene;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool attached_ = false;
    bool destroy_queued_ = false;  // in the scene's destroy queue (queued once)
};

// Boilerplate for engine component classes: the copy used when spawning and the type name used in
// content files and dumps.
#define STARHOP_COMPONENT(Class)                                             \
    std::unique_ptr<::starhop::platform::Component> clone() const override { \
        return std::make_unique<Class>(*this);                               \
    }                                                                        \
    std::string_view type_name() const override {                            \
        return #Class;                                                       \
    }

// A member that is not copied when its component is cloned (backend handles, caches).
template <class T>
struct NotCopied {
    T value{};
    NotCopied() = default;
    NotCopied(const NotCopied&) {}
    NotCopied& operator=(const NotCopied&) { return *this; }
};

}  // namespace starhop::platform
