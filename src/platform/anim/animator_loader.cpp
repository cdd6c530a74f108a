// Scene-file loader of the Animator component:
//   {"type": "Animator", "controller": "hero", "speed": 1, "state": "dog_idle",
//    "parameters": {"isWalk": false}, "enabled": true}
#include <nlohmann/json.hpp>

#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/content/scene_loader.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/render/sprite_renderer.h"

namespace starhop::platform {

namespace {

using nlohmann::json;

// Builds an Animator on obj from its JSON entry. Problems go to ctx.error and loading carries on
// where it can, so one pass reports several mistakes. Only a missing or unloadable controller ends
// it early, because parameters and state mean nothing without one.
void load_animator(const json& j, GameObject& obj, LoadContext& ctx) {
    for (const auto& [k, v] : j.items()) {
        // An unknown key is reported but does not stop the load. "type" and "comment" are accepted
        // and not read here.
        if (k != "type" && k != "controller" && k != "speed" && k != "state" && k != "parameters" &&
            k != "enabled" && k != "comment") {
            ctx.error(&obj, "Animator: unknown key '" + k + "'");
        }
    }
    // The component is attached before the rest is checked, so an entry with errors still leaves
    // an Animator on the object. The object owns it; a is only borrowed.
    auto* a = static_cast<Animator*>(obj.attach_component(std::make_unique<Animator>()));
    if (j.contains("enabled")) {
        if (j["enabled"].is_boolean())
            a->set_enabled(j["enabled"].get<bool>());
        else
            ctx.error(&obj, "Animator: 'enabled': expected true or false");
    }
    if (j.contains("speed")) {
        if (j["speed"].is_number())
            a->set_speed(j["speed"].get<float>());
        else
            ctx.error(&obj, "Animator: 'speed': expected a number");
    }
    if (!j.contains("controller") || !j["controller"].is_string()) {
        ctx.error(&obj, "Animator: expected \"controller\": the name of a file in anim/");
        return;
    }
    const std::string name = j["controller"].get<std::string>();
    // The controller's errors are collected in a separate report, so each can be passed on with
    // the object and controller name in front.
    LoadReport sub;
    auto c = find_animator_controller(ctx.engine().content_root(), name, sub);
    if (!c) {
        for (const auto& e : sub.errors())
            ctx.error(&obj, "Animator: controller '" + name + "': " + e);
        return;
    }
    // The controller must be set before the parameters and the start state, which refer to names
    // it defines.
    a->set_controller(c);
    if (j.contains("parameters")) {
        const json& p = j["parameters"];
        if (!p.is_object()) {
            ctx.error(&obj, "Animator: 'parameters': expected {\"name\": value}");
        } else {
            for (const auto& [pname, v] : p.items()) {
                // A negative index means the name is not declared, and is caught before the cast
                // to size_t below.
                int i = c->find_parameter(pname);
                if (i < 0) {
                    ctx.error(&obj, "Animator: controller '" + name + "' has no parameter '" + pname + "'");
                    continue;
                }
                // The type declared in the controller decides which JSON value is accepted, not
                // the value itself: 1 fits an Int or a Float, 1.5 fits only a Float, and a Trigger
                // takes true or false like a Bool.
                switch (c->parameters[static_cast<size_t>(i)].type) {
                    case AnimParamType::Bool:
                    case AnimParamType::Trigger:
                        if (v.is_boolean())
                            a->set_bool(pname, v.get<bool>());
                        else
                            ctx.error(&obj, "Animator: parameter '" + pname + "': expected true or false");
                        break;
                    case AnimParamType::Int:
                        if (v.is_number_integer())
                            a->set_int(pname, v.get<int>());
                        else
                            ctx.error(&obj, "Animator: parameter '" + pname + "': expected an integer");
                        break;
                    case AnimParamType::Float:
                        if (v.is_number())
                            a->set_float(pname, v.get<float>());
                        else
                            ctx.error(&obj, "Animator: parameter '" + pname + "': expected a number");
                        break;
                }
            }
        }
    }
    if (j.contains("state")) {
        // The string test comes first because get<std::string>() throws on any other JSON type;
        // dump() can print whatever was given.
        if (!j["state"].is_string() || !a->has_state(j["state"].get<std::string>()))
            ctx.error(&obj, "Animator: controller '" + name + "' has no state " + j["state"].dump());
        else
            a->play(j["state"].get<std::string>());
    }
    // Templates never run, yet their sprite should show the first frame (bounds, spawned copies).
    ObjRef ref = obj.ref();
    // The deferred step holds a reference instead of pointers and looks both components up again,
    // since the object or either component may be gone by then. An empty frame name leaves the
    // sprite as it was.
    ctx.defer([ref]() {
        GameObject* o = ref.get();
        if (!o) return;
        auto* an = o->get_component<Animator>();
        auto* sr = o->get_component<SpriteRenderer>();
        if (an && sr && !an->current_frame().empty()) sr->set_sprite(SpriteRef{an->current_frame()});
    });
}

}  // namespace

}  // namespace starhop::platform

STARHOP_COMPONENT_LOADER(Animator, starhop::platform::load_animator)
