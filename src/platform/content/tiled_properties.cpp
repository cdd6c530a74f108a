// Tiled custom properties: reserved names that set the object itself, behaviour fields by name,
// and object references settled once every object of the map exists.
#include "platform/content/tiled_loader.h"

#include <algorithm>

#include "platform/behaviour.h"
#include "platform/content/json_file.h"
#include "platform/game_object.h"
#include "platform/reflection.h"

namespace starhop::platform::tiled {

// Turns a Tiled "properties" list into typed values and writes them onto a game object.
// apply_props offers each property to apply_reserved, which handles the object's own settings, and
// passes the rest to set_field, which finds the behaviour field meant. Parent names and object
// references may point at objects that do not exist yet, so they are queued in parents_ and
// object_props_. resolve_object_props settles the references and needs placed_ to be complete by
// then. A bad entry is reported through error and skipped, and the others still apply.
std::vector<Prop> TiledLoader::props(const json& j, const std::string& where) {
    std::vector<Prop> out;
    if (!j.contains("properties")) return out;
    const json& list = j["properties"];
    if (!list.is_array()) {
        error(where, "'properties': expected a list");
        return out;
    }
    for (const json& p : list) {
        if (!p.is_object() || !p.contains("name") || !p["name"].is_string() || !p.contains("value")) {
            error(where, "a property without a name or value");
            continue;
        }
        Prop pr;
        pr.name = p["name"].get<std::string>();
        // A missing or non-string type counts as "string". The type matters later: "object" makes
        // set_field postpone the value.
        pr.type = p.contains("type") && p["type"].is_string() ? p["type"].get<std::string>() : "string";
        pr.value = p["value"];
        out.push_back(std::move(pr));
    }
    return out;
}

// Reserved properties set the object itself rather than a behaviour field.
bool TiledLoader::apply_reserved(GameObject& obj, const Prop& p, const std::string& where) {
    const std::string& n = p.name;
    if (n == "tag" || n == "layer" || n == "active") {
        // The nested braces build an object with one key, such as {"tag": "Enemy"}, which is the
        // form apply_object_keys is given.
        json keys = {{n, p.value}};
        ctx_.apply_object_keys(keys, obj);
        return true;
    }
    if (n == "parent") {
        // Only the name is noted here, since the parent may not have been created yet. The queue
        // keeps the address of obj, so obj must stay where it is until the queue is worked
        // through.
        if (!p.value.is_string() || p.value.get<std::string>().empty())
            error(where, "'parent': expected the name of an object of the map or its base");
        else
            parents_.push_back({&obj, p.value.get<std::string>(), where});
        return true;
    }
    double v = 0;
    if (n == "z") {
        if (!number_in(p.value, -kMaxPosition, kMaxPosition, v)) {
            error(where, "'z': expected a number in " + format_number(-kMaxPosition) + ".." +
                             format_number(kMaxPosition) + ", got " + clip_json(p.value));
        } else {
            // Only the depth changes, and it is local, so it counts from the parent's position.
            Vec3 lp = obj.transform().local_position();
            obj.transform().set_local_position({lp.x, lp.y, static_cast<float>(v)});
        }
        return true;
    }
    if (n == "mirrored") {
        if (!p.value.is_boolean()) {
            error(where, "'mirrored': expected true or false");
        } else if (p.value.get<bool>()) {
            // Mirroring is a half turn about the y axis, which flips x without a negative scale.
            // It replaces the y angle the object had, while false leaves the rotation as it is.
            Vec3 e = obj.transform().local_euler_angles();
            obj.transform().set_local_euler_angles({e.x, 180, e.z});
        }
        return true;
    }
    if (n == "scale") {
        if (!number_in(p.value, -kMaxScale, kMaxScale, v)) {
            error(where, "'scale': expected a number in " + format_number(-kMaxScale) + ".." +
                             format_number(kMaxScale) + ", got " + clip_json(p.value));
        } else {
            // Replaces the x and y scale rather than multiplying it, and keeps z: a value of 2 on
            // (3, 1, 1) gives (2, 2, 1).
            Vec3 s = obj.transform().local_scale();
            obj.transform().set_local_scale({static_cast<float>(v), static_cast<float>(v), s.z});
        }
        return true;
    }
    // Only a name that is not reserved gets here. The branches above return true even after an
    // error, so that apply_props does not go on to report the same property as an unknown field.
    return false;
}

// Narrows the name down to an object, then a behaviour, then a field, and writes nothing if a
// stage fails. "gun/Turret.rate" gives child "gun", class "Turret" and field "rate". The path is
// cut off at the last slash first, so a dot in a child's name is not taken for the one after the
// class.
void TiledLoader::set_field(GameObject& root, const Prop& p, const std::string& where) {
    // "child/path/Class.field", "Class.field" or "field".
    std::string spec = p.name;
    GameObject* target = &root;
    size_t slash = spec.rfind('/');
    if (slash != std::string::npos) {
        target = root.find_child(spec.substr(0, slash));
        if (!target) {
            error(where, "property '" + p.name + "': no child '" + spec.substr(0, slash) + "'");
            return;
        }
        spec = spec.substr(slash + 1);
    }
    std::string cls, field = spec;
    size_t dot = spec.find('.');
    if (dot != std::string::npos) {
        cls = spec.substr(0, dot);
        field = spec.substr(dot + 1);
    }
    Behaviour* b = nullptr;
    const FieldInfo* f = nullptr;
    int matches = 0;
    for (const auto& c : target->components()) {
        Behaviour* cb = c->as_behaviour();
        if (!cb || (!cls.empty() && cb->type_name() != cls)) continue;
        // Remembers that the class exists even if it lacks the field, so that the two errors below
        // can be told apart.
        if (!cls.empty() && !b) b = cb;
        if (const FieldInfo* fi = cb->class_info().find_field(field)) {
            // The first match is kept and the count goes on. Without a class, a second match is an
            // error; with one, the first behaviour of that class having the field takes the value.
            if (matches++ == 0) {
                b = cb;
                f = fi;
            }
        }
    }
    if (!cls.empty() && !b) {
        error(where, "property '" + p.name + "': '" + target->path() + "' has no behaviour '" + cls + "'");
        return;
    }
    if (!f) {
        error(where, "property '" + p.name + "': " +
                         (cls.empty() ? "no behaviour of '" + target->path() + "' has a field '" + field + "'"
                                      : cls + " has no field '" + field + "'"));
        return;
    }
    if (cls.empty() && matches > 1) {
        error(where, "property '" + p.name + "': several behaviours have a field '" + field +
                         "'; name one (\"Class." + field + "\")");
        return;
    }
    // The target object may not be placed yet, so the value waits for resolve_object_props. The
    // child path is already resolved into target, so the stored name is cut to "Class.field":
    // "gun/Turret.aim" is kept as "Turret.aim" on the object "gun".
    if (p.type == "object") {
        object_props_.push_back({target, p, where});
        object_props_.back().prop.name = std::string(b->type_name()) + "." + field;
        return;
    }
    ctx_.apply_fields(json{{field, field_value_from_property(*f, p.type, p.value)}}, *b);
}

void TiledLoader::apply_props(GameObject& obj, const std::vector<Prop>& ps, const std::string& where,
                              bool is_template) {
    for (const Prop& p : ps) {
        if (apply_reserved(obj, p, where)) continue;
        // On a template the name goes on to set_field, so a behaviour field called "trigger" can
        // be set there.
        if (p.name == "trigger" && !is_template) continue;  // plain colliders: read where they are made
        set_field(obj, p, where);
    }
}

// Looks up each queued id in placed_ and writes the result straight into the field's memory,
// according to the field's kind. It must run after all objects have been placed, or valid ids
// would be reported as not in the map.
void TiledLoader::resolve_object_props() {
    for (const ObjectProp& op : object_props_) {
        const Prop& p = op.prop;
        GameObject* root = op.root;
        size_t dot = p.name.find('.');
        std::string cls = p.name.substr(0, dot), field = p.name.substr(dot + 1);
        Behaviour* b = nullptr;
        for (const auto& c : root->components()) {
            Behaviour* cb = c->as_behaviour();
            // Asks for class and field together, as set_field did, so that the search ends at the
            // same component when an object has several of one class.
            if (cb && cb->type_name() == cls && cb->class_info().find_field(field)) {
                b = cb;
                break;
            }
        }
        if (!b) continue;
        const FieldInfo* f = b->class_info().find_field(field);
        int64_t id = -1;
        integer_in(p.value, 0, INT32_MAX, id);
        std::string where = op.where + " property '" + field + "'";
        // The field keeps the value it already has.
        if (id == 0) continue;  // an empty reference
        auto it = placed_.find(static_cast<int>(id));
        if (it == placed_.end() || !it->second.obj) {
            error(where, "refers to object id " + std::to_string(id) + ", which is not in the map");
            continue;
        }
        const Placed& target = it->second;
        void* addr = f->address(*b);
        // A target with points can fill a whole array: three points give three object references
        // or three positions. Any other target gives an array of one.
        const bool is_path = !target.points.empty();
        switch (f->kind) {
            case FieldKind::Object:
                // A single object field refers to the shape's own object, not to its first point,
                // whereas a single vector field takes the first position of the path.
                if (f->is_array) {
                    std::vector<GameObject*> objs =
                        is_path ? target.points : std::vector<GameObject*>{target.obj};
                    // Resizing comes first because the loop writes into elements that must already
                    // exist.
                    f->array.resize(addr, objs.size());
                    for (size_t i = 0; i < objs.size(); ++i)
                        *static_cast<ObjRef*>(f->array.at(addr, i)) = objs[i]->ref();
                } else {
                    *static_cast<ObjRef*>(addr) = target.obj->ref();
                }
                break;
            case FieldKind::Vec2:
            case FieldKind::Vec3: {
                // A target without points gives its world position. The pts[0] reads below rely on
                // path having an entry whenever points has one.
                std::vector<Vec3> pts =
                    is_path ? target.path : std::vector<Vec3>{target.obj->transform().position()};
                if (f->is_array) {
                    f->array.resize(addr, pts.size());
                    for (size_t i = 0; i < pts.size(); ++i) {
                        void* e = f->array.at(addr, i);
                        if (f->kind == FieldKind::Vec2)
                            *static_cast<Vec2*>(e) = {pts[i].x, pts[i].y};
                        else
                            *static_cast<Vec3*>(e) = pts[i];
                    }
                } else if (f->kind == FieldKind::Vec2) {
                    *static_cast<Vec2*>(addr) = {pts[0].x, pts[0].y};
                } else {
                    *static_cast<Vec3*>(addr) = pts[0];
                }
                break;
            }
            case FieldKind::Component:
                // The reference is to the component at index 0. The test for its presence is made
                // only if the field supplies has_component, and arrays of components are refused.
                if (f->is_array || (f->has_component && !f->has_component(*target.obj, 0))) {
                    error(where, "object '" + target.obj->path() + "' has no such component");
                } else {
                    *static_cast<CompRef<Component>*>(addr) = CompRef<Component>(target.obj->ref(), 0);
                }
                break;
            default:
                error(where, std::string("an object reference cannot set a field of kind ") +
                                 field_kind_name(f->kind));
        }
    }
}

}  // namespace starhop::platform::tiled
