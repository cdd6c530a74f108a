/*
 * Ties objects and components to the scene that holds them. Handles carry an index and a
 * generation and are resolved through the scene on every use, so they hold no object pointer.
 * Activation, renaming and new components are passed on to the scene, while layer and enabled
 * changes reach components through on_live_changed().
 */
#include "platform/game_object.h"

#include "platform/engine.h"
#include "platform/scene.h"

namespace starhop::platform {

// Generation 0 marks an empty handle, for which the scene is not asked.
GameObject* ObjRef::get() const {
    if (!scene_ || gen_ == 0) return nullptr;
    return scene_->resolve(index_, gen_);
}

// Compares what the handles resolve to now, so two that both yield null are equal even if they
// once named different objects.
bool ObjRef::operator==(const ObjRef& o) const {
    GameObject* a = get();
    GameObject* b = o.get();
    if (!a || !b) return a == b;
    return a == b;
}

Transform& Component::transform() const {
    return owner_->transform();
}
Engine& Component::engine() const {
    return owner_->engine();
}
ObjRef Component::object_ref() const {
    return owner_->ref();
}

void Component::set_enabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (attached_) on_live_changed();
}

bool Component::is_live() const {
    return attached_ && enabled_ && owner_ && owner_->active() && !owner_->is_prototype();
}

GameObject::GameObject(Scene& scene, uint32_t index, uint32_t generation)
    : scene_(&scene), index_(index), gen_(generation), transform_(*this) {}

GameObject::~GameObject() = default;

Engine& GameObject::engine() const {
    return scene_->engine();
}

ObjRef GameObject::ref() const {
    return ObjRef(scene_, index_, gen_);
}

void GameObject::set_layer(int layer) {
    if (layer < 0 || layer > 31 || layer == layer_) return;
    layer_ = layer;
    // Colliders re-filter their contacts with the new layer.
    if (live_) {
        for (auto& c : components_)
            c->on_live_changed();
    }
}

void GameObject::set_active(bool on) {
    if (active_self_ == on) return;
    active_self_ = on;
    scene_->object_activation_changed(*this);
}

// Stores the result down the whole subtree, which keeps active() a plain read. A child switched on
// below an inactive parent gets false.
void GameObject::refresh_active(bool parent_active) {
    active_in_hierarchy_ = active_self_ && parent_active;
    for (GameObject* c : transform_.children())
        c->refresh_active(active_in_hierarchy_);
}

void GameObject::set_name(std::string name) {
    scene_->rename(*this, std::move(name));
}

// The owner is set and the version moved on before the scene is told, so code run from there can
// already use transform() and CompRef looks its component up afresh.
Component* GameObject::attach_component(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->owner_ = this;
    components_.push_back(std::move(c));
    ++components_version_;
    scene_->component_attached(*this, *raw);
    return raw;
}

// For "a/b" this takes the first child named "a", then that one's first "b"; a second "a" is not
// tried. An empty path gives null, and "a/" finds the same as "a".
GameObject* GameObject::find_child(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (GameObject* c : cur->transform_.children()) {
            if (c->name_ == part) {
                next = c;
                break;
            }
        }
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<GameObject*>(cur == this ? nullptr : cur);
}

std::string GameObject::path() const {
    std::string p = name_;
    for (const GameObject* o = parent(); o; o = o->parent())
        p = o->name_ + "/" + p;
    return p;
}

}  // namespace starhop::platform
