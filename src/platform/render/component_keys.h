// Reading an engine component's keys from a scene file: every key is type-checked, every problem
// is reported with the object and the component, and keys nobody asked for are reported as unknown.
#pragma once

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <utility>

#include "platform/content/scene_loader.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/name.h"
#include "platform/value.h"

namespace starhop::platform {

class ComponentKeys {
  public:
    ComponentKeys(const nlohmann::json& j, GameObject& obj, LoadContext& ctx, std::string type)
        : j_(j), obj_(obj), ctx_(ctx), type_(std::move(type)) {
        seen_ = {"type", "comment"};
    }

    // Each reads the key when present: true when it was there and had the right type (the value is
    // then in `out`); a wrong type is reported and leaves `out` alone.
    bool get(const char* key, bool& out);
    bool get(const char* key, int& out);
    bool get(const char* key, float& out);
    bool get(const char* key, std::string& out);
    bool get(const char* key, Vec2& out);
    bool get(const char* key, Vec3& out);
    // [r, g, b] or [r, g, b, a] with parts 0..1, or "#rrggbb" / "#rrggbbaa".
    bool get(const char* key, Color& out);
    bool get(const char* key, Name& out);
    bool get(const char* key, SpriteRef& out);
    bool get(const char* key, AudioClipRef& out);
    // A number that must lie in [lo, hi].
    bool get_in(const char* key, float& out, float lo, float hi);
    bool get_in(const char* key, int& out, int lo, int hi);
    template <class E>
    bool get_enum(const char* key, E& out, std::initializer_list<std::pair<const char*, E>> names);
    // A reference to another object of the file, set once every object exists.
    void get_ref(const char* key, ObjRef* out);
    // Marks a key the loader reads by hand as known.
    void seen(const char* key) { seen_.insert(key); }
    // "enabled": the component's own switch.
    void enabled(Component& c);

    void error(const std::string& what) { ctx_.error(&obj_, type_ + ": " + what); }
    // Reports the keys that were never read. Call last.
    void finish();

    const nlohmann::json& doc() const { return j_; }
    GameObject& object() const { return obj_; }
    LoadContext& context() const { return ctx_; }

  private:
    const nlohmann::json* find(const char* key);
    void wrong(const char* key, const char* expected);

    const nlohmann::json& j_;
    GameObject& obj_;
    LoadContext& ctx_;
    std::string type_;
    std::set<std::string> seen_;
};

template <class E>
bool ComponentKeys::get_enum(const char* key, E& out,
                             std::initializer_list<std::pair<const char*, E>> names) {
    const nlohmann::json* v = find(key);
    if (!v) return false;
    std::string list;
    if (v->is_string()) {
        for (const auto& [n, e] : names) {
            if (v->get<std::string>() == n) {
                out = e;
                return true;
            }
        }
    }
    for (const auto& [n, e] : names)
        list += std::string(list.empty() ? "" : ", ") + "\"" + n + "\"";
    error("'" + std::string(key) + "': expected one of " + list);
    return false;
}

}  // namespace starhop::platform
