/*
 * Builds scenes and templates from content files and starts a scene only if nothing was reported
 * on the way. load_file picks a format by extension, lets its function create the objects through
 * a LoadContext, runs the deferred field assignments, checks for duplicate well-known names, and
 * then either starts the scene or clears it. Field values wait until the objects exist because
 * they may refer to objects later in the file. Templates take the same path as prototypes, loaded
 * on first use and kept in the scene. Problems gather in a LoadReport, so one attempt can show
 * many of them.
 */
#include "platform/content/scene_loader.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/behaviour.h"
#include "platform/content/json_file.h"
#include "platform/engine.h"
#include "platform/reflection.h"
#include "platform/scene.h"

namespace starhop::platform {

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// `folder` serves only to find a scene by name; load_file goes by `extension` and then calls `fn`.
struct SceneFormat {
    std::string folder;
    std::string extension;
    SceneFormatFn fn;
};

// A local static is created on first use, so loaders can be registered during static
// initialisation of other source files, whatever order those run in.
std::map<std::string, ComponentLoaderFn>& component_registry() {
    static std::map<std::string, ComponentLoaderFn> r;
    return r;
}

// Created on first use for the same reason. The order of registration counts, as lookups take the
// first entry that fits.
std::vector<SceneFormat>& format_registry() {
    static std::vector<SceneFormat> r;
    return r;
}

// Initialising this constant is what registers the JSON format, before main code asks for a scene.
const bool json_format_registered = [] {
    SceneLoader::register_scene_format("scenes", ".json", load_json_scene);
    return true;
}();

// A null object stands for the top level, so an error about a root description is filed under
// "scene".
std::string object_label(const GameObject* obj) {
    return obj ? "object '" + obj->path() + "'" : "scene";
}

// n numbers of at most `limit` in size.
bool read_vec(const json& j, int n, float* out, double limit) {
    // The length must match exactly, which lets callers try three numbers and then two. After a
    // failure `out` may hold some of the numbers, so it is read only after true.
    if (!j.is_array() || static_cast<int>(j.size()) != n) return false;
    for (int i = 0; i < n; ++i) {
        double v = 0;
        if (!number_in(j[static_cast<size_t>(i)], -limit, limit, v)) return false;
        out[i] = static_cast<float>(v);
    }
    return true;
}

bool read_one(const json& j, float& out, double limit) {
    double v = 0;
    if (!number_in(j, -limit, limit, v)) return false;
    out = static_cast<float>(v);
    return true;
}

// Degrees: a few turns either way is plenty; quaternion parts are normalised after.
constexpr double kMaxAngle = 36000;
constexpr double kMaxQuatPart = 1e6;

// Keys accepted on an object description. Being listed only prevents the "unknown key" report; a
// new key also needs code that reads it, in apply_object_keys or build_object.
const std::set<std::string>& object_keys() {
    static const std::set<std::string> keys = {
        "name",  "tag",        "layer",    "active",   "position", "rotation",  "rotation_quat",
        "scale", "components", "children", "template", "fields",   "overrides", "comment"};
    return keys;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// LoadReport

void LoadReport::error(const std::string& file, const std::string& where, const std::string& what) {
    // Past the limit problems are only counted, and text() adds the count as a last line, so a
    // badly broken file still gives a readable report.
    if (errors_.size() >= kMaxErrors) {
        ++more_;
        return;
    }
    // Long enough for a nested template's report, short enough to read.
    errors_.push_back(file + ": " + clip(where, 200) + ": " + clip(what, 600));
}

std::string LoadReport::text() const {
    std::string s;
    for (const auto& e : errors_) {
        if (!s.empty()) s += "\n";
        s += e;
    }
    if (more_) s += "\n... and " + std::to_string(more_) + " more problems";
    return s;
}

// Reports its own failure, under "file" for a read error or the line and column for a parse error,
// so callers return on false without adding a message.
bool read_json_file(const std::string& path, json& out, LoadReport& report) {
    std::string text, err, where;
    if (!read_capped_file(path, kMaxContentBytes, text, err)) {
        report.error(path, "file", err);
        return false;
    }
    if (!parse_json_text(text, out, where, err)) {
        report.error(path, where, err);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// LoadContext

LoadContext::LoadContext(SceneLoader& loader, Scene& scene, LoadReport& report, std::string file,
                         bool prototypes)
    : loader_(loader), scene_(scene), report_(report), file_(std::move(file)), prototypes_(prototypes) {}

Engine& LoadContext::engine() const {
    return loader_.engine();
}

void LoadContext::error(const GameObject* obj, const std::string& what) {
    report_.error(file_, object_label(obj), what);
}

void LoadContext::error(const std::string& where, const std::string& what) {
    report_.error(file_, where, what);
}

// Runs the queued assignments in the order they were queued, so when one field is set twice the
// later setting stands: an instance's override follows the values from its component list.
void LoadContext::run_deferred() {
    // Deferred work may defer more (templates inside templates); run until none is left.
    while (!deferred_.empty()) {
        // The batch is moved out first because its functions may call defer(), and growing the
        // vector while looping over it would invalidate the loop. What they add runs in the next
        // pass.
        auto work = std::move(deferred_);
        deferred_.clear();
        for (auto& fn : work)
            fn();
    }
}

int LoadContext::layer(const std::string& name) const {
    return engine().project().layer(name);
}

// Finds an object by one of three spellings: a path relative to the owner ("../door"), a path
// starting at a root's name ("room/door"), or a plain name searched everywhere. Empty text gives
// an empty reference and leaves `err` alone; a failed search sets it.
ObjRef LoadContext::resolve_object(const std::string& ref, const GameObject& owner, std::string& err) const {
    if (ref.empty()) return {};
    auto walk = [&](const GameObject* from, std::string_view rest) -> GameObject* {
        const GameObject* cur = from;
        // For a root object "hero", "../gate" first moves to the scene level, where there is no
        // object to stand on, and then looks for "gate" among the roots.
        bool at_scene = false;  // ".." above a root object: the next name is a root of the scene
        while (!rest.empty() && (cur || at_scene)) {
            size_t slash = rest.find('/');
            std::string_view part = rest.substr(0, slash);
            if (part == "..") {
                // Nothing lies above the scene, so a second step up fails.
                if (at_scene) return nullptr;
                cur = cur->parent();
                at_scene = cur == nullptr;
            } else if (part != "." && !part.empty()) {
                if (at_scene) {
                    cur = nullptr;
                    for (GameObject* r : scene_.roots()) {
                        if (r->name() == part) {
                            cur = r;
                            break;
                        }
                    }
                    at_scene = false;
                } else {
                    cur = cur->find_child(part);
                }
            }
            if (slash == std::string_view::npos) break;
            rest.remove_prefix(slash + 1);
        }
        // A path that stops at the scene level, such as ".." from a root, names no object.
        return at_scene ? nullptr : const_cast<GameObject*>(cur);
    };
    GameObject* found = nullptr;
    if (ref.rfind("./", 0) == 0 || ref.rfind("../", 0) == 0 || ref == "." || ref == "..") {
        found = walk(&owner, ref);
    } else if (ref.find('/') != std::string::npos) {
        std::string_view v(ref);
        std::string_view root_name = v.substr(0, v.find('/'));
        // Search the owner's own tree first (templates), then the scene's roots.
        const GameObject* top = &owner;
        while (top->parent())
            top = top->parent();
        // Several roots may share a name, so the search goes on until one of them contains the
        // rest of the path.
        std::vector<const GameObject*> candidates{top};
        for (GameObject* r : scene_.roots())
            candidates.push_back(r);
        for (const GameObject* c : candidates) {
            if (c->name() == root_name) {
                // The root's name and its slash are cut off; "room/door" walks "door" from the
                // candidate.
                found = walk(c, v.substr(root_name.size() + 1));
                if (found) break;
            }
        }
    } else {
        // A plain name: the owner's own tree first (so templates find their own parts), then the
        // whole scene in order, inactive objects included.
        const GameObject* top = &owner;
        while (top->parent())
            top = top->parent();
        std::vector<const GameObject*> todo;  // a stack: the owner's tree is on top
        // Roots are pushed in reverse so that they pop in scene order. The owner's root is left
        // out here and pushed last, which puts it first and avoids searching it twice.
        for (auto it = scene_.roots().rbegin(); it != scene_.roots().rend(); ++it) {
            if (*it != top) todo.push_back(*it);
        }
        todo.push_back(top);
        while (!todo.empty()) {
            const GameObject* o = todo.back();
            todo.pop_back();
            if (o->name() == ref) {
                found = const_cast<GameObject*>(o);
                break;
            }
            // Children are reversed for the same reason: the search goes parent first, then child
            // by child in order, and the first object with the name wins.
            const auto& ch = o->transform().children();
            for (auto it = ch.rbegin(); it != ch.rend(); ++it)
                todo.push_back(*it);
        }
    }
    if (!found) err = "no object '" + ref + "'";
    return found ? found->ref() : ObjRef();
}

// Loads or finds a template and turns the outcome into one message for the caller. An empty name
// gives an empty reference without an error.
TemplateRef LoadContext::resolve_template(const std::string& name, std::string& err) {
    if (name.empty()) return {};
    // A separate report shows whether the template's own file had problems or was simply not
    // found, which decides the wording below.
    LoadReport sub;
    // Problems are copied into this context's report even when a template comes back, so an
    // instance of a faulty template still makes the load fail.
    TemplateRef t = loader_.load_template(name, scene_, sub);
    for (const auto& e : sub.errors())
        report_.error(file_, "template '" + name + "'", e);
    if (!t && !sub.ok())
        err = "template '" + name + "' did not load (its problems are listed above)";
    else if (!t)
        err = "no template '" + name + "' (looked for " + engine().content_root() + "/templates/" + name +
              ".json)";
    return t;
}

// Applies only the keys that are present and leaves the rest as they are. That is why the same
// function serves new objects, template instances, where absent keys keep the template's values,
// and overrides of single children.
void LoadContext::apply_object_keys(const json& j, GameObject& obj) {
    for (const auto& [key, value] : j.items()) {
        if (!object_keys().count(key)) error(&obj, "unknown key '" + key + "'");
    }
    if (j.contains("name")) {
        if (j["name"].is_string())
            obj.set_name(j["name"].get<std::string>());
        else
            error(&obj, "'name': expected text");
    }
    if (j.contains("tag")) {
        if (!j["tag"].is_string()) {
            error(&obj, "'tag': expected text");
        } else {
            std::string tag = j["tag"].get<std::string>();
            if (!engine().project().has_tag(tag))
                error(&obj, "'tag': unknown tag '" + tag + "' (add it to project.json)");
            obj.set_tag(tag);
        }
    }
    if (j.contains("layer")) {
        const json& l = j["layer"];
        if (l.is_string()) {
            int n = layer(l.get<std::string>());
            if (n < 0)
                error(&obj, "'layer': unknown layer '" + l.get<std::string>() + "'");
            else
                obj.set_layer(n);
        } else if (l.is_number_integer() && l.get<int>() >= 0 && l.get<int>() < 32) {
            obj.set_layer(l.get<int>());
        } else {
            error(&obj, "'layer': expected a layer name");
        }
    }
    if (j.contains("active")) {
        if (j["active"].is_boolean())
            obj.set_active(j["active"].get<bool>());
        else
            error(&obj, "'active': expected true or false");
    }
    // Scratch space for the readers below; each branch uses it only after its own read succeeded.
    float v[4];
    Transform& t = obj.transform();
    // Two numbers place the object at z 0: [3, 4] becomes (3, 4, 0).
    if (j.contains("position")) {
        if (read_vec(j["position"], 3, v, kMaxPosition))
            t.set_local_position({v[0], v[1], v[2]});
        else if (read_vec(j["position"], 2, v, kMaxPosition))
            t.set_local_position({v[0], v[1], 0});
        else
            error(&obj, "'position': expected [x, y] or [x, y, z] within -1000000..1000000, got " +
                            clip_json(j["position"]));
    }
    // A single number turns about z, so 90 means the angles (0, 0, 90).
    if (j.contains("rotation")) {
        if (read_vec(j["rotation"], 3, v, kMaxAngle))
            t.set_local_euler_angles({v[0], v[1], v[2]});
        else if (read_one(j["rotation"], v[0], kMaxAngle))
            t.set_local_euler_angles({0, 0, v[0]});
        else
            error(&obj, "'rotation': expected [x, y, z] in degrees or a z angle, within -36000..36000, got " +
                            clip_json(j["rotation"]));
    }
    // Applied after "rotation", so it wins when a description has both.
    if (j.contains("rotation_quat")) {
        if (read_vec(j["rotation_quat"], 4, v, kMaxQuatPart))
            t.set_local_rotation(quat_from_components(v[0], v[1], v[2], v[3]));
        else
            error(&obj, "'rotation_quat': expected [x, y, z, w]");
    }
    // Two numbers leave z at 1, unlike position where the missing z is 0; a zero here would
    // flatten the object along z.
    if (j.contains("scale")) {
        if (read_vec(j["scale"], 3, v, kMaxScale))
            t.set_local_scale({v[0], v[1], v[2]});
        else if (read_vec(j["scale"], 2, v, kMaxScale))
            t.set_local_scale({v[0], v[1], 1});
        else if (read_one(j["scale"], v[0], kMaxScale))
            t.set_local_scale(Vec3(v[0]));
        else
            error(&obj, "'scale': expected [x, y], [x, y, z] or a number, within -1000..1000, got " +
                            clip_json(j["scale"]));
    }
}

// Checks the field names at once but queues the values. The behaviour must already be attached,
// since both the messages and the queued work need its object.
void LoadContext::apply_fields(const json& fields, Behaviour& b) {
    if (!fields.is_object()) {
        error(&b.object(), std::string(b.type_name()) + ": 'fields': expected an object of field values");
        return;
    }
    const ClassInfo& info = b.class_info();
    for (const auto& [key, value] : fields.items()) {
        const FieldInfo* f = info.find_field(key);
        // An unknown name is reported and skipped, so the remaining fields are still checked.
        if (!f) {
            error(&b.object(), std::string(b.type_name()) + ": unknown field '" + key + "'");
            continue;
        }
        // Field values may name objects built later in the file: set them once all exist.
        json copy = value;
        // The queued function holds a copy of the value because the parsed document is local to
        // the loading function and is gone by the time load_file runs the queue. The raw behaviour
        // pointer is guarded by this reference to its object.
        ObjRef owner = b.object().ref();
        Behaviour* bp = &b;
        defer([this, bp, f, copy, owner]() {
            // If the object no longer exists, its behaviour does not either, so `bp` must not be
            // touched.
            if (!owner) return;
            std::string err;
            if (!set_field_from_json(*bp, *f, copy, *this, err)) {
                error(&bp->object(), std::string(bp->type_name()) + ": field '" + f->name + "': " + err);
            }
        });
    }
}

// Adds the listed components in order. A faulty entry is reported and skipped, so the rest of the
// list is still built and checked.
void LoadContext::build_components(const json& j, GameObject& obj) {
    if (!j.is_array()) {
        error(&obj, "'components': expected a list");
        return;
    }
    for (const json& c : j) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
            error(&obj, "component: expected an object with a \"type\"");
            continue;
        }
        std::string type = c["type"].get<std::string>();
        // Registered loaders are asked first, so a type known to both them and the class registry
        // goes to the loader, which reads the entry's keys itself.
        if (const ComponentLoaderFn* fn = SceneLoader::component_loader(type)) {
            (*fn)(c, obj, *this);
            continue;
        }
        std::unique_ptr<Behaviour> b = ClassRegistry::instance().create(type);
        if (!b) {
            error(&obj, "unknown component or behaviour class '" + type + "'");
            continue;
        }
        for (const auto& [key, value] : c.items()) {
            if (key != "type" && key != "fields" && key != "enabled" && key != "comment") {
                error(&obj, type + ": unknown key '" + key + "' (behaviour values go under \"fields\")");
            }
        }
        // Set before attaching, so the behaviour joins its object already in the wanted state.
        if (c.contains("enabled") && c["enabled"].is_boolean()) b->set_enabled(c["enabled"].get<bool>());
        // Ownership passes to the object on the next line; the raw pointer is kept for the fields,
        // which can be applied only once b.object() is valid.
        Behaviour* raw = b.get();
        obj.attach_component(std::move(b));
        if (c.contains("fields")) apply_fields(c["fields"], *raw);
    }
}

// Adjusts a template instance: "fields" changes behaviours on `root` itself, "overrides" changes
// objects below it by path. It also calls itself for a child's fields.
void LoadContext::apply_overrides(const json& j, GameObject& root) {
    if (j.contains("fields")) {
        const json& f = j["fields"];
        if (!f.is_object()) {
            error(&root, "'fields': expected {\"Class\": {field: value}}");
        } else {
            for (const auto& [cls, values] : f.items()) {
                Behaviour* target = nullptr;
                // Takes the first behaviour of that class, so with two of the same class on one
                // object only the first can be changed this way.
                for (const auto& c : root.components()) {
                    auto* b = dynamic_cast<Behaviour*>(c.get());
                    if (b && b->type_name() == cls) {
                        target = b;
                        break;
                    }
                }
                if (!target) {
                    error(&root, "'fields': the template has no behaviour '" + cls + "'");
                    continue;
                }
                apply_fields(values, *target);
            }
        }
    }
    if (j.contains("overrides")) {
        const json& o = j["overrides"];
        if (!o.is_object()) {
            error(&root, "'overrides': expected {\"child/path\": {...}}");
            return;
        }
        for (const auto& [path, values] : o.items()) {
            GameObject* child = root.find_child(path);
            if (!child) {
                error(&root, "'overrides': no child '" + path + "'");
                continue;
            }
            // "fields" is split off because apply_object_keys accepts that key without applying
            // it. For {"door": {"position": [1, 2], "fields": {"Lock": {"open": true}}}} the
            // position is set first, then the Lock values go through the "fields" branch above.
            json keys = values;
            json child_fields;
            if (keys.is_object() && keys.contains("fields")) {
                child_fields = keys["fields"];
                keys.erase("fields");
            }
            apply_object_keys(keys, *child);
            if (!child_fields.is_null()) {
                // Wrapped again so the recursive call finds the values under the key it expects.
                json wrapper = {{"fields", child_fields}};
                apply_overrides(wrapper, *child);
            }
        }
    }
}

// Builds one object with its components and children, as a copy of a template or from nothing, and
// returns null if the description gives nothing to build. Field values are still pending when it
// returns; the context's run_deferred sets them.
GameObject* LoadContext::build_object(const json& j, GameObject* parent) {
    if (!j.is_object()) {
        error(parent, "expected an object description");
        return nullptr;
    }
    GameObject* obj = nullptr;
    if (j.contains("template")) {
        if (!j["template"].is_string()) {
            error(parent, "'template': expected a template name");
            return nullptr;
        }
        std::string name = j["template"].get<std::string>();
        std::string err;
        TemplateRef t = resolve_template(name, err);
        GameObject* proto = t.proto.get();
        // The error already describes the template; what is added here is the path of the instance
        // that wanted it.
        if (!proto) {
            // Name the instance, so the designer finds it.
            std::string who =
                j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : name;
            if (parent) who = parent->path() + "/" + who;
            error("object '" + who + "'", err);
            return nullptr;
        }
        // Inside a template file the copy becomes a prototype too; in a scene file it is a staged
        // object. The instance's own keys, components and overrides follow in that order, so
        // "fields" can also reach a behaviour that "components" has just added.
        obj = prototypes_ ? scene_.clone_prototype(*proto, parent) : scene_.clone_staged(*proto, parent);
        apply_object_keys(j, *obj);
        if (j.contains("components")) build_components(j["components"], *obj);
        apply_overrides(j, *obj);
    } else {
        std::string name = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : "";
        // The object is built even without a name, so problems in its components and children are
        // found in the same run; the report already keeps the scene from starting.
        if (name.empty()) error(parent, "object without a \"name\"");
        obj = prototypes_ ? &scene_.create_prototype(name, parent) : &scene_.create_object(name, parent);
        apply_object_keys(j, *obj);
        if (j.contains("components")) build_components(j["components"], *obj);
        if (j.contains("fields") || j.contains("overrides")) {
            error(obj, "'fields' and 'overrides' belong to template instances; put fields in the component");
        }
    }
    // These children are added under the object, for an instance beside those copied from its
    // template. A null result is ignored, as its cause has been reported.
    if (j.contains("children")) {
        const json& ch = j["children"];
        if (!ch.is_array()) {
            error(obj, "'children': expected a list");
        } else {
            for (const json& c : ch)
                build_object(c, obj);
        }
    }
    return obj;
}

// ---------------------------------------------------------------------------------------------
// SceneLoader

const std::vector<std::string>& SceneLoader::well_known_names() {
    // Objects that behaviours find by name anywhere in the scene, or tell apart by name on contact:
    // a second one would be found instead of the first, or answer for it.
    static const std::vector<std::string> names = {
        "hero",
        "Main Camera",
        "sound_manager",
        "cvs_ui",
        "Cvs_rewardads",
        "panel_transition",
        "bground",
        "batas_kiri",
        "batas_kanan",
        "batas_atas",
        "batas_bawah",
        "batas_special1",
        "batas_atas_special1",
        "die_line",
        "water_group",
        "parent_star_finish",
        "star_finish",
        "boss_door_parent",
        "boss_sunGod",
        "pos_bola_api",
        "lightning_river",
        "musuh_angry_sun",
        "hero_maps",
        "levels_point",
        "cvs_rateus",
        "object_ads",
        "Canvas_popup",
        "popup_box",
        "txtScore",
        "txtLife",
        "txtCoins",
        "txtStarCoins",
        "txtGem",
        "txtWorld",
        "txtInfoAds",
        "txtLoding",
        "icoBigCoins1",
        "icoBigCoins2",
        "icoBigCoins3",
        "coins_circle_1",
        "coins_circle_2",
        "coins_circle_3",
    };
    return names;
}

// Walks the given trees in scene order, inactive objects included, and reports each repeat of a
// listed name. Templates are not visited, only what hangs below `roots`.
void SceneLoader::check_well_known_names(const std::vector<GameObject*>& roots, LoadContext& ctx) const {
    const auto& names = well_known_names();
    std::map<std::string, const GameObject*> first;
    std::vector<const GameObject*> todo(roots.rbegin(), roots.rend());
    while (!todo.empty()) {
        const GameObject* o = todo.back();
        todo.pop_back();
        if (std::find(names.begin(), names.end(), o->name()) != names.end()) {
            // emplace keeps the existing entry, so a third object of the same name is also
            // compared with the first.
            auto [it, fresh] = first.emplace(o->name(), o);
            if (!fresh) {
                ctx.error(o, "a second object named '" + o->name() + "' (the first is '" +
                                 it->second->path() +
                                 "'); this well-known name may occur only once in a scene");
            }
        }
        const auto& ch = o->transform().children();
        for (auto it = ch.rbegin(); it != ch.rend(); ++it)
            todo.push_back(*it);
    }
}

SceneLoader::SceneLoader(Engine& engine) : engine_(engine) {}

// Registering a type again replaces its earlier loader.
void SceneLoader::register_component(const std::string& type, ComponentLoaderFn fn) {
    component_registry()[type] = std::move(fn);
}

// Null means no loader has the type. The pointer stays valid while others are registered, because
// map entries do not move.
const ComponentLoaderFn* SceneLoader::component_loader(const std::string& type) {
    auto& r = component_registry();
    auto it = r.find(type);
    return it == r.end() ? nullptr : &it->second;
}

// The names come out sorted, as the map keeps them.
std::vector<std::string> SceneLoader::component_types() {
    std::vector<std::string> out;
    for (const auto& [k, v] : component_registry())
        out.push_back(k);
    return out;
}

void SceneLoader::register_scene_format(const std::string& folder, const std::string& extension,
                                        SceneFormatFn fn) {
    format_registry().push_back({folder, extension, std::move(fn)});
}

// Finds the file for a scene name: "level1" is tried as scenes/level1.json under the content root,
// and likewise for each registered format. The first existing file wins; an empty string means the
// name was refused or nothing was found.
std::string SceneLoader::scene_path(const std::string& name) const {
    // Scene names are plain words: refuse anything that could leave the content folder.
    if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
        name.find("..") != std::string::npos) {
        return {};
    }
    for (const auto& f : format_registry()) {
        fs::path p = fs::path(engine_.content_root()) / f.folder / (name + f.extension);
        if (fs::exists(p)) return p.string();
    }
    return {};
}

// Replaces the contents of `scene` with the file's. The old objects go first, so after an error
// the scene is empty, neither half loaded nor back to what it was.
Status SceneLoader::load_file(const std::string& path, Scene& scene) {
    scene.clear();
    std::string ext = fs::path(path).extension().string();
    const SceneFormat* format = nullptr;
    for (const auto& f : format_registry()) {
        if (f.extension == ext) {
            format = &f;
            break;
        }
    }
    LoadReport report;
    if (!format) {
        report.error(path, "file", "unknown scene format '" + ext + "'");
        return Status::error(report.text());
    }
    LoadContext ctx(*this, scene, report, path, false);
    std::vector<GameObject*> roots;
    // A value of an unexpected type deep in a file must not take the game down: whatever a loader
    // did not check becomes one more reported problem.
    try {
        // The order matters: the fields need the objects built here, and the roots it returns are
        // what the name check walks and start_running receives.
        roots = format->fn(path, ctx);
        ctx.run_deferred();
        check_well_known_names(roots, ctx);
    } catch (const std::exception& e) {
        report.error(path, "file", std::string("unexpected content: ") + e.what());
    }
    // One problem anywhere is enough to discard everything built, so game code never runs on a
    // partly loaded scene.
    if (!report.ok()) {
        scene.clear();
        return Status::error(report.text());
    }
    scene.set_name(fs::path(path).stem().string());
    // Starting comes last, when fields and references are set, so behaviours do not begin with
    // values still waiting in the queue.
    scene.start_running(roots);
    return Status::ok();
}

// Returns the scene's copy of a template, building it on the first request. An empty result
// without a report means the name was refused or has no file, and resolve_template relies on that
// to word its message.
TemplateRef SceneLoader::load_template(const std::string& name, Scene& scene, LoadReport& report) {
    if (GameObject* t = scene.find_template(name)) return TemplateRef{t->ref()};
    if (name.find('/') != std::string::npos || name.find("..") != std::string::npos) return {};
    fs::path p = fs::path(engine_.content_root()) / "templates" / (name + ".json");
    if (!fs::exists(p)) return {};
    // The name is still in the set when building its objects asks for it again, directly or
    // through another template; without this test the nesting would never end.
    if (templates_loading_.count(name)) {
        report.error(p.string(), "template", "'" + name + "' contains itself");
        return {};
    }
    templates_loading_.insert(name);
    json j;
    GameObject* root = nullptr;
    if (read_json_file(p.string(), j, report)) {
        LoadContext ctx(*this, scene, report, p.string(), true);
        if (!j.is_object() || !j.contains("root")) {
            report.error(p.string(), "template", "expected {\"version\": 1, \"root\": {...}}");
        } else {
            // A wrong version is reported but the root is still built, so its problems appear in
            // the same report.
            if (!j.contains("version") || j["version"] != 1)
                report.error(p.string(), "version", "expected 1");
            for (const auto& [key, value] : j.items()) {
                if (key != "version" && key != "root" && key != "comment")
                    report.error(p.string(), "template", "unknown key '" + key + "'");
            }
            root = ctx.build_object(j["root"], nullptr);
            // Registered before the fields are set, so a field may name its own template, as for
            // an object that spawns copies of itself: the lookup at the top finds it instead of
            // loading the file again.
            if (root) scene.register_template(name, *root);
            // The queue belongs to this context, which ends with the block, so it has to be
            // emptied here.
            ctx.run_deferred();
        }
    }
    templates_loading_.erase(name);
    return root ? TemplateRef{root->ref()} : TemplateRef{};
}

// Builds the objects of a JSON scene and returns the roots. It leaves the field values queued in
// `ctx` for load_file to run, so a field can refer to any root in the list.
std::vector<GameObject*> load_json_scene(const std::string& path, LoadContext& ctx) {
    json j;
    if (!read_json_file(path, j, ctx.report())) return {};
    if (!j.is_object()) {
        ctx.error("scene", "expected a JSON object with \"version\" and \"objects\"");
        return {};
    }
    if (!j.contains("version") || j["version"] != 1) ctx.error("version", "expected 1");
    for (const auto& [key, value] : j.items()) {
        if (key != "version" && key != "objects" && key != "comment")
            ctx.error("scene", "unknown key '" + key + "'");
    }
    std::vector<GameObject*> roots;
    if (!j.contains("objects") || !j["objects"].is_array()) {
        ctx.error("objects", "expected a list of objects");
        return roots;
    }
    for (const json& o : j["objects"]) {
        // Roots that could not be built are left out, so the returned list holds no null pointers.
        if (GameObject* r = ctx.build_object(o, nullptr)) roots.push_back(r);
    }
    return roots;
}

}  // namespace starhop::platform
