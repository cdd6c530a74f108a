/*
 * Turns the engine's current state into one JSON text and writes it to a file. write_dump opens
 * the file and streams the result of dump_state into it; dump_state gathers the scene's objects,
 * the store, the played sounds and the log, and has dump_object describe an object at a time. The
 * JSON type used keeps keys in the order they are set, so the order of the assignments below is
 * the order of the output.
 */
#include "app/dump.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/anim/animator.h"
#include "platform/audio/audio_system.h"
#include "platform/behaviour.h"
#include "platform/content/scene_loader.h"
#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/reflection.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/ui.h"

namespace starhop::app {

using nlohmann::ordered_json;
using namespace starhop::platform;

namespace {

// Rounded to 1e-5 so float noise does not show, and -0 printed as 0.
double num(float v) {
    // The scaling is done in double: 0.1f widens to about 0.1000000015, becomes 10000.00015,
    // rounds to 10000 and comes out as 0.1.
    double r = std::round(static_cast<double>(v) * 100000.0) / 100000.0;
    // A tiny negative such as -0.000001 rounds to -0, which compares equal to 0 and so leaves as
    // plain 0.
    return r == 0 ? 0.0 : r;
}

ordered_json vec(Vec3 v) {
    return ordered_json::array({num(v.x), num(v.y), num(v.z)});
}
ordered_json vec(Vec2 v) {
    return ordered_json::array({num(v.x), num(v.y)});
}
ordered_json color(Color c) {
    return ordered_json::array({num(c.r), num(c.g), num(c.b), num(c.a)});
}

// Rounds the floats inside a field value the same way.
ordered_json tidy(const nlohmann::json& j) {
    // Whole numbers do not count as floats here, so they fall through to the last line and keep
    // their exact digits.
    if (j.is_number_float()) return num(j.get<float>());
    if (j.is_array()) {
        ordered_json a = ordered_json::array();
        for (const auto& x : j)
            a.push_back(tidy(x));
        return a;
    }
    // The source and the result are different JSON types, so what is left, such as strings,
    // booleans and objects, crosses over as text that is parsed again.
    return ordered_json::parse(j.dump());
}

// Component sections are added only when the object has that component, so a reader must test for
// a key before using it.
ordered_json dump_object(GameObject& o, const ProjectSettings& project) {
    ordered_json j;
    j["path"] = o.path();
    j["name"] = o.name();
    j["tag"] = o.tag();
    // The layer number indexes the project's table directly and must lie inside it. A layer
    // without a name is written as its number, so this value can be text or a number.
    const std::string& lname = project.layers[static_cast<size_t>(o.layer())];
    j["layer"] = lname.empty() ? ordered_json(o.layer()) : ordered_json(lname);
    j["active"] = o.active();
    const Transform& t = o.transform();
    j["position"] = vec(t.position());
    j["euler"] = vec(t.euler_angles());
    j["scale"] = vec(t.local_scale());
    if (auto* s = o.get_component<SpriteRenderer>()) {
        ordered_json sj;
        // An enabled renderer on an inactive object still reads as not visible.
        sj["visible"] = s->enabled() && o.active();
        sj["alpha"] = num(s->material_color().a);
        // This is the material's alpha alone, while color combines the sprite's and the material's
        // colours, so its fourth value can differ.
        sj["color"] = color(s->color() * s->material_color());
        sj["flip_x"] = s->flip_x();
        j["sprite"] = sj;
    }
    if (auto* b = o.get_component<RigidBody>()) {
        ordered_json bj;
        bj["type"] = body_type_name(b->type());
        bj["velocity"] = vec(b->velocity());
        bj["mass"] = num(b->mass());
        bj["gravity_scale"] = num(b->gravity_scale());
        j["body"] = bj;
    }
    auto colliders = o.get_components<Collider>();
    if (!colliders.empty()) {
        ordered_json cs = ordered_json::array();
        for (Collider* c : colliders) {
            cs.push_back({{"kind", collider_kind_name(c->kind())},
                          {"enabled", c->enabled()},
                          {"trigger", c->is_trigger()}});
        }
        j["colliders"] = cs;
    }
    if (auto* a = o.get_component<Animator>()) {
        ordered_json aj;
        for (const auto& [name, value] : a->parameters()) {
            // The lambda takes the value by copy, so decltype gives the plain type and the float
            // test works. Floats get rounded; other types are stored as they are.
            std::visit(
                [&](auto v) {
                    if constexpr (std::is_same_v<decltype(v), float>)
                        aj[name] = num(v);
                    else
                        aj[name] = v;
                },
                value);
        }
        aj["state"] = a->current_state();
        j["anim"] = aj;
    }
    if (auto* tx = o.get_component<Text>()) j["text"] = tx->text();
    if (auto* im = o.get_component<Image>())
        j["image"] = {{"sprite", im->sprite.name}, {"fill", num(im->fill_amount)}};
    // This starts as JSON null, which counts as empty and contains no key, so an object without
    // behaviours gets no "behaviours" entry.
    ordered_json bs;
    for (const auto& c : o.components()) {
        Behaviour* b = c->as_behaviour();
        if (!b) continue;
        ordered_json fields = ordered_json::object();
        for (const FieldInfo& f : b->class_info().fields)
            fields[f.name] = tidy(field_to_json(*b, f));
        std::string key(b->type_name());
        // Two behaviours of one class on one object: the second is "Class#2".
        for (int n = 2; bs.contains(key); ++n)
            key = std::string(b->type_name()) + "#" + std::to_string(n);
        bs[key] = fields;
    }
    if (!bs.empty()) j["behaviours"] = bs;
    return j;
}

}  // namespace

std::string dump_state(Engine& engine) {
    ordered_json d;
    d["frame"] = engine.time().frame;
    d["scene"] = engine.scene().name();
    d["scene_loads"] = engine.scene_loads();
    ordered_json objs = ordered_json::array();
    for (GameObject* o : engine.scene().all_objects())
        objs.push_back(dump_object(*o, engine.project()));
    d["objects"] = objs;
    ordered_json store = ordered_json::object();
    for (const auto& [k, v] : engine.store().values()) {
        std::visit([&](const auto& x) { store[k] = x; }, v);
    }
    d["store"] = store;
    ordered_json sounds = ordered_json::array();
    for (const auto& s : engine.audio().played()) {
        sounds.push_back(
            {{"frame", s.frame}, {"object", s.object}, {"channel", s.channel}, {"clip", s.clip}});
    }
    d["sounds"] = sounds;
    d["log"] = engine.log().lines();
    // Indents by one space per level and ends the text with a line break.
    return d.dump(1) + "\n";
}

// Returns false with the path and reason in error. An existing file is emptied on opening, before
// the state is gathered.
bool write_dump(Engine& engine, const std::string& path, std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = path + ": cannot write the dump";
        return false;
    }
    out << dump_state(engine);
    // Closing flushes what is still buffered, so a full disk may show only now. The stream must
    // therefore be tested after this call.
    out.close();
    if (!out) {
        error = path + ": writing the dump failed";
        return false;
    }
    return true;
}

}  // namespace starhop::app
