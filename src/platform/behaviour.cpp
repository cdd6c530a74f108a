/*
 * Connects game behaviours to the engine, mostly by forwarding a call to the engine, the scene or
 * one of their services. Copying is driven by the registered class table: clone() makes the copy
 * through it, and remap_refs() walks its fields to redirect references. Objects are handed out as
 * ObjRef, and an empty one stands for not found or not spawned. Those calls reach the engine or
 * scene through the behaviour's object, so they need one that is attached.
 */
#include "platform/behaviour.h"

#include "platform/ads/ad_services.h"
#include "platform/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/reflection.h"
#include "platform/scene.h"
#include "platform/tween/tween_system.h"

namespace starhop::platform {

std::string_view Behaviour::type_name() const {
    return class_info_ ? std::string_view(class_info_->name) : "Behaviour";
}

std::unique_ptr<Component> Behaviour::clone() const {
    // Unlike type_name(), this and remap_refs() use the class table without a test, so
    // set_class_info must have been called first.
    return class_info_->clone(*this);
}

void Behaviour::remap_refs(const RefRemap& remap) {
    // Registered object references into the template subtree follow the copy.
    for (const FieldInfo& f : class_info_->fields) {
        // Plain values need no remapping; only object and component references can point into the
        // template.
        if (f.kind != FieldKind::Object && f.kind != FieldKind::Component) continue;
        void* addr = f.address(*this);
        auto remap_one = [&](void* p) {
            if (f.kind == FieldKind::Object) {
                auto* r = static_cast<ObjRef*>(p);
                *r = remap.map(*r);
            } else {
                // Every CompRef<T> has the layout of CompRef<Component>.
                auto* r = static_cast<CompRef<Component>*>(p);
                *r = CompRef<Component>(remap.map(r->object()), r->index());
            }
        };
        if (f.is_array) {
            // For an array field, addr is the container itself; size and at come from the field's
            // table because the element type is not known here.
            size_t n = f.array.size(addr);
            for (size_t i = 0; i < n; ++i)
                remap_one(f.array.at(addr, i));
        } else {
            remap_one(addr);
        }
    }
}

ObjRef Behaviour::find(std::string_view name) const {
    GameObject* o = object().scene().find(name);
    return o ? o->ref() : ObjRef();
}

// Takes a plain function pointer so that the find_first_component template in the header can use
// it without seeing the Scene type. Returns null when no object passes.
GameObject* Behaviour::first_object_where(bool (*test)(const GameObject&)) const {
    for (GameObject* o : object().scene().all_objects()) {
        if (test(*o)) return o;
    }
    return nullptr;
}

void Behaviour::send(ObjRef target, Name message, Arg arg) const {
    engine().send(target.get(), message, arg);
}

void Behaviour::send(const GameObject* target, Name message, Arg arg) const {
    // Lets callers holding a const pointer send messages too; delivery needs a mutable object.
    engine().send(const_cast<GameObject*>(target), message, arg);
}

void Behaviour::invoke(Name method, float delay) {
    // Passes this behaviour along with the method name, so the delayed call is tied to this
    // instance and not to its object as a whole.
    engine().invoke(*this, method, delay);
}

void Behaviour::start_sequence(Sequence seq) {
    // The sequence is moved on, which leaves the engine as its holder after this call.
    engine().start_sequence(*this, std::move(seq));
}

ObjRef Behaviour::spawn(const TemplateRef& tmpl, Vec3 position, Quat rotation, GameObject* parent) const {
    GameObject* proto = tmpl.proto.get();
    // An unset or dead template spawns nothing and gives an empty reference.
    if (!proto) return {};
    GameObject* copy = object().scene().instantiate(*proto, position, rotation, parent);
    return copy ? copy->ref() : ObjRef();
}

ObjRef Behaviour::spawn(const TemplateRef& tmpl, Vec3 position) const {
    GameObject* proto = tmpl.proto.get();
    if (!proto) return {};
    // Uses the template's own rotation, which is why the template is checked here before the other
    // overload checks it again.
    return spawn(tmpl, position, proto->transform().rotation());
}

void Behaviour::destroy(ObjRef object, float delay) const {
    // A reference whose object is already gone is ignored, so destroying twice through one is
    // harmless.
    if (GameObject* o = object.get()) engine().destroy(*o, delay);
}

void Behaviour::destroy(Component& component) const {
    // Removes a single component through the scene, with no delay option, and leaves the object in
    // place.
    object().scene().destroy(component);
}

void Behaviour::load_scene(const std::string& name) const {
    // Only places a request with the engine; code after the call should not count on the new scene
    // being there.
    engine().request_scene(name);
}

float Behaviour::dt() const {
    return engine().time().dt;
}
float Behaviour::fixed_dt() const {
    return engine().time().fixed_dt;
}
// Gives access to the engine's own time record, whereas dt() and fixed_dt() return copies of
// single values.
const FrameTime& Behaviour::time() const {
    return engine().time();
}
Input& Behaviour::input() const {
    return engine().input();
}
Store& Behaviour::store() const {
    return engine().store();
}
AppServices& Behaviour::app() const {
    return engine().app();
}
Random& Behaviour::random() const {
    return engine().random();
}
Camera* Behaviour::main_camera() const {
    return engine().main_camera();
}
int Behaviour::layer_of(std::string_view layer_name) const {
    // The settings lookup takes a std::string, so each call builds one from the view.
    return engine().project().layer(std::string(layer_name));
}
void Behaviour::log(const std::string& line) const {
    engine().debug(line);
}
const ProjectSettings& Behaviour::project() const {
    return engine().project();
}

// Empty when nothing is hit; raycast_all below returns a list for the same arguments.
std::optional<RayHit> Behaviour::raycast(Vec2 origin, Vec2 direction, float length, uint32_t mask) const {
    return engine().physics().raycast(origin, direction, length, mask);
}
std::vector<RayHit> Behaviour::raycast_all(Vec2 origin, Vec2 direction, float length, uint32_t mask) const {
    return engine().physics().raycast_all(origin, direction, length, mask);
}
std::vector<Collider*> Behaviour::overlap_point(Vec2 point, uint32_t mask) const {
    return engine().physics().overlap_point(point, mask);
}
std::vector<Collider*> Behaviour::overlap_box(const Rect& box, uint32_t mask) const {
    return engine().physics().overlap_box(box, mask);
}
void Behaviour::set_layers_collide(int layer_a, int layer_b, bool collide) const {
    // The method is const because it changes the shared physics world, not this behaviour; the
    // setting affects other objects on those layers too.
    engine().physics().set_layers_collide(layer_a, layer_b, collide);
}
bool Behaviour::layers_collide(int layer_a, int layer_b) const {
    return engine().physics().layers_collide(layer_a, layer_b);
}

bool Behaviour::start_tween(const Tween& tween) const {
    // The result tells whether the tween was accepted, so callers can see when a start had no
    // effect.
    return engine().tweens().start(tween);
}
bool Behaviour::is_tweening(ObjRef target) const {
    return engine().tweens().is_tweening(target);
}

network_a::AdNetworkA& Behaviour::ad_network_a() const {
    return engine().ads().network_a();
}
network_b::AdNetworkB& Behaviour::ad_network_b() const {
    return engine().ads().network_b();
}

}  // namespace starhop::platform
