// Builds scenes and templates from content files.
//
// A scene file is JSON: {"version": 1, "objects": [ <object>, ... ]}. An object:
//   {"name": "hero", "tag": "Untagged", "layer": "hero", "active": true,
//    "position": [x, y, z], "rotation": [ex, ey, ez], "scale": [sx, sy, sz],
//    "components": [ {"type": "RigidBody", ...}, {"type": "Sc_hero", "fields": {...}} ],
//    "children": [ <object>, ... ]}
// or an instance of a template: {"template": "mushroom", "name": "m1", "position": [...],
//    "fields": {"Sc_enemy_funggi": {"size": 2}}, "overrides": {"child/path": {"active": false}}}.
// Templates live in content/templates/<name>.json as {"version": 1, "root": <object>}.
//
// Other formats (Tiled maps) and engine components plug in through the registries below, so the
// loader itself never changes when a format or a component kind is added.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/object_ref.h"
#include "platform/result.h"
#include "platform/value.h"

namespace starhop::platform {

class Behaviour;
class Engine;
class GameObject;
class Scene;
struct FieldInfo;

// Collects every problem of one load, each with the file, the object and what was expected.
// A file with thousands of problems keeps the first kMaxErrors and counts the rest.
class LoadReport {
  public:
    static constexpr size_t kMaxErrors = 100;
    void error(const std::string& file, const std::string& where, const std::string& what);
    bool ok() const { return errors_.empty(); }
    const std::vector<std::string>& errors() const { return errors_; }
    std::string text() const;

  private:
    std::vector<std::string> errors_;
    size_t more_ = 0;
};

class SceneLoader;

// What a component loader or a format loader works with while one file loads.
class LoadContext {
  public:
    LoadContext(SceneLoader& loader, Scene& scene, LoadReport& report, std::string file, bool prototypes);

    Scene& scene() const { return scene_; }
    Engine& engine() const;
    SceneLoader& loader() const { return loader_; }
    const std::string& file() const { return file_; }
    bool building_templates() const { return prototypes_; }
    void error(const GameObject* obj, const std::string& what);
    void error(const std::string& where, const std::string& what);
    LoadReport& report() const { return report_; }

    // Runs `fn` once every object of the file exists (object references are resolved then).
    void defer(std::function<void()> fn) { deferred_.push_back(std::move(fn)); }
    void run_deferred();

    // "name": the first object of that name in the scene (inactive ones included);
    // "a/b": a path from a root object; "./a/b" or "../a": relative to `owner`. Empty: no object.
    ObjRef resolve_object(const std::string& ref, const GameObject& owner, std::string& error) const;
    TemplateRef resolve_template(const std::string& name, std::string& error);
    int layer(const std::string& name) const;

    // Builds one object (and its subtree) from JSON. Returns nullptr after reporting.
    GameObject* build_object(const nlohmann::json& j, GameObject* parent);
    // Applies the common keys (name, tag, layer, active, transform) to an existing object.
    void apply_object_keys(const nlohmann::json& j, GameObject& obj);
    // Sets behaviour fields from {"field": value}.
    void apply_fields(const nlohmann::json& fields, Behaviour& b);

  private:
    void build_components(const nlohmann::json& j, GameObject& obj);
    void apply_overrides(const nlohmann::json& j, GameObject& root);

    SceneLoader& loader_;
    Scene& scene_;
    LoadReport& report_;
    std::string file_;
    bool prototypes_;
    std::vector<std::function<void()>> deferred_;
};

// A loader for one engine component type: reads its keys from JSON onto a new component.
using ComponentLoaderFn = std::function<void(const nlohmann::json& j, GameObject& obj, LoadContext& ctx)>;
// A loader for a whole scene file of some format: builds the root objects (not yet running).
using SceneFormatFn = std::function<std::vector<GameObject*>(const std::string& path, LoadContext& ctx)>;

class SceneLoader {
  public:
    explicit SceneLoader(Engine& engine);

    // Registries (filled at static initialisation by the component and format files).
    static void register_component(const std::string& type, ComponentLoaderFn fn);
    static const ComponentLoaderFn* component_loader(const std::string& type);
    static std::vector<std::string> component_types();
    // Scenes are looked up as <content>/<folder>/<name><extension>, in registration order.
    static void register_scene_format(const std::string& folder, const std::string& extension,
                                      SceneFormatFn fn);

    // Finds the file of a scene by name; empty when no format has it.
    std::string scene_path(const std::string& name) const;
    // Replaces the contents of `scene` with the scene in `path`. On failure the scene is left empty.
    Status load_file(const std::string& path, Scene& scene);

    // Templates: loaded on first use into the scene as inert prototypes.
    TemplateRef load_template(const std::string& name, Scene& scene, LoadReport& report);

    Engine& engine() const { return engine_; }

    // Names that may occur only once per scene (behaviours find these objects by name).
    static const std::vector<std::string>& well_known_names();

  private:
    void check_well_known_names(const std::vector<GameObject*>& roots, LoadContext& ctx) const;

    Engine& engine_;
    std::set<std::string> templates_loading_;  // to report cycles
};

// The JSON scene format (and templates) as the built-in format.
std::vector<GameObject*> load_json_scene(const std::string& path, LoadContext& ctx);
// Reads a JSON file; on a parse error reports it with the byte position and returns false.
bool read_json_file(const std::string& path, nlohmann::json& out, LoadReport& report);

// Behaviour field values <-> JSON (used by the loader and the headless dump).
bool set_field_from_json(Behaviour& b, const FieldInfo& f, const nlohmann::json& value, LoadContext& ctx,
                         std::string& error);
nlohmann::json field_to_json(Behaviour& b, const FieldInfo& f);
// A Tiled property (type and value) as the JSON value a field of `f`'s kind takes: Tiled has no
// vectors or lists, so those are written as JSON text ("[1, 2]") or, for layer masks, as
// "ground, musuh"; colours as "#aarrggbb"; vectors also as a class with members x, y (and z).
nlohmann::json field_value_from_property(const FieldInfo& f, const std::string& type,
                                         const nlohmann::json& value);

}  // namespace starhop::platform

#define STARHOP_COMPONENT_LOADER_CONCAT2(a, b) a##b
#define STARHOP_COMPONENT_LOADER_CONCAT(a, b) STARHOP_COMPONENT_LOADER_CONCAT2(a, b)
// Registers `fn` as the loader of component type "Type" at static initialisation.
#define STARHOP_COMPONENT_LOADER(Type, fn)                                                              \
    namespace {                                                                                         \
    [[maybe_unused]] const bool STARHOP_COMPONENT_LOADER_CONCAT(starhop_component_loader_, Type) = [] { \
        ::starhop::platform::SceneLoader::register_component(#Type, fn);                                \
        return true;                                                                                    \
    }();                                                                                                \
    }
