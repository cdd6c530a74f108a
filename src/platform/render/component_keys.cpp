/*
 * Reads typed values out of one component's JSON object and reports what does not fit. Each read
 * goes through `find`, which records the key as known, then checks the type and range, and writes
 * the caller's variable only once the whole value has passed. That lets callers put a default in
 * the variable first and ignore the result. `finish` compares the document with the recorded keys,
 * so it has to run after the last read.
 */
#include "platform/render/component_keys.h"

#include <cmath>

namespace starhop::platform {

using nlohmann::json;

const json* ComponentKeys::find(const char* key) {
    // Recorded even when the key is absent or its value turns out wrong, so `finish` does not
    // report a mistyped key a second time as unknown.
    seen_.insert(key);
    if (!j_.is_object()) return nullptr;
    auto it = j_.find(key);
    return it == j_.end() ? nullptr : &*it;
}

void ComponentKeys::wrong(const char* key, const char* expected) {
    error("'" + std::string(key) + "': expected " + expected);
}

bool ComponentKeys::get(const char* key, bool& out) {
    const json* v = find(key);
    if (!v) return false;
    if (!v->is_boolean()) {
        wrong(key, "true or false");
        return false;
    }
    out = v->get<bool>();
    return true;
}

bool ComponentKeys::get(const char* key, int& out) {
    const json* v = find(key);
    if (!v) return false;
    // The range is checked in the type the number is stored in, before narrowing: 3000000000 is
    // refused instead of wrapping to a negative int. A value written as 5.0 is a floating-point
    // number in JSON terms and is refused too.
    bool ok = v->is_number_integer() &&
              (v->is_number_unsigned() ? v->get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX)
                                       : v->get<int64_t>() >= INT32_MIN && v->get<int64_t>() <= INT32_MAX);
    if (!ok) {
        wrong(key, "a whole number");
        return false;
    }
    out = v->get<int>();
    return true;
}

bool ComponentKeys::get(const char* key, float& out) {
    const json* v = find(key);
    if (!v) return false;
    // The 1e30 limit lies well inside the range of float, so the narrowing below cannot give
    // infinity.
    if (!v->is_number() || !std::isfinite(v->get<double>()) || std::fabs(v->get<double>()) > 1e30) {
        wrong(key, "a number");
        return false;
    }
    out = v->get<float>();
    return true;
}

bool ComponentKeys::get(const char* key, std::string& out) {
    const json* v = find(key);
    if (!v) return false;
    if (!v->is_string()) {
        wrong(key, "text");
        return false;
    }
    out = v->get<std::string>();
    return true;
}

namespace {

// May fill part of `out` before it fails on a later element, so callers pass a scratch array and
// copy it only on success.
bool numbers(const json& v, size_t n, float* out) {
    if (!v.is_array() || v.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (!v[i].is_number() || !std::isfinite(v[i].get<double>()) || std::fabs(v[i].get<double>()) > 1e30)
            return false;
        out[i] = v[i].get<float>();
    }
    return true;
}

int hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool ComponentKeys::get(const char* key, Vec2& out) {
    const json* v = find(key);
    if (!v) return false;
    float f[2];
    if (!numbers(*v, 2, f)) {
        wrong(key, "[x, y]");
        return false;
    }
    out = {f[0], f[1]};
    return true;
}

bool ComponentKeys::get(const char* key, Vec3& out) {
    const json* v = find(key);
    if (!v) return false;
    float f[3];
    if (numbers(*v, 3, f)) {
        out = {f[0], f[1], f[2]};
        return true;
    }
    if (numbers(*v, 2, f)) {
        out = {f[0], f[1], 0};
        return true;
    }
    wrong(key, "[x, y] or [x, y, z]");
    return false;
}

bool ComponentKeys::get(const char* key, Color& out) {
    const json* v = find(key);
    if (!v) return false;
    float f[4] = {1, 1, 1, 1};
    bool ok = false;
    // A three-part colour fails the first call on its length alone, before anything is written, so
    // f[3] keeps its 1 and the colour is opaque.
    if (numbers(*v, 4, f) || numbers(*v, 3, f)) {
        ok = true;
        for (float x : f)
            ok = ok && x >= 0 && x <= 1;
    } else if (v->is_string()) {
        std::string s = v->get<std::string>();
        if (s.size() == 7 || s.size() == 9) {
            ok = s[0] == '#';
            for (size_t i = 1; ok && i + 1 < s.size(); i += 2) {
                int hi = hex(s[i]), lo = hex(s[i + 1]);
                ok = hi >= 0 && lo >= 0;
                // Pairs at 1, 3, 5 and 7 land in parts 0 to 3: "#ff8000" gives 255/255 = 1,
                // 128/255 = about 0.5, and 0.
                if (ok) f[(i - 1) / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
        }
    }
    if (!ok) {
        wrong(key, "a colour: [r, g, b] or [r, g, b, a] with parts 0..1, or \"#rrggbb\" / \"#rrggbbaa\"");
        return false;
    }
    out = {f[0], f[1], f[2], f[3]};
    return true;
}

bool ComponentKeys::get(const char* key, Name& out) {
    std::string s;
    if (!get(key, s)) return false;
    out = Name(s);
    return true;
}

bool ComponentKeys::get(const char* key, SpriteRef& out) {
    std::string s;
    if (!get(key, s)) return false;
    out.name = s;
    return true;
}

bool ComponentKeys::get(const char* key, AudioClipRef& out) {
    std::string s;
    if (!get(key, s)) return false;
    out.name = s;
    return true;
}

bool ComponentKeys::get_in(const char* key, float& out, float lo, float hi) {
    // Read into a copy, so a number outside the inclusive bounds leaves `out` as it was.
    float v = out;
    if (!get(key, v)) return false;
    if (v < lo || v > hi) {
        error("'" + std::string(key) + "': expected a number from " + std::to_string(lo) + " to " +
              std::to_string(hi));
        return false;
    }
    out = v;
    return true;
}

bool ComponentKeys::get_in(const char* key, int& out, int lo, int hi) {
    int v = out;
    if (!get(key, v)) return false;
    if (v < lo || v > hi) {
        error("'" + std::string(key) + "': expected a whole number from " + std::to_string(lo) + " to " +
              std::to_string(hi));
        return false;
    }
    out = v;
    return true;
}

void ComponentKeys::get_ref(const char* key, ObjRef* out) {
    std::string name;
    // An absent, mistyped or empty name defers nothing and leaves `*out` unchanged.
    if (!get(key, name) || name.empty()) return;
    GameObject* owner = &obj_;
    ObjRef owner_ref = obj_.ref();
    // The callback takes copies and the context pointer instead of `this`, so it does not need
    // this reader to be alive when it runs.
    LoadContext* ctx = &ctx_;
    std::string type = type_;
    std::string k = key;
    // The component lives as long as the object; a failed load drops both before this would run.
    ctx_.defer([ctx, owner, owner_ref, out, name, type, k] {
        // Checked first because `owner` and `out` may only be touched while the object still
        // exists.
        if (!owner_ref) return;
        std::string err;
        ObjRef r = ctx->resolve_object(name, *owner, err);
        if (!r)
            ctx->error(owner, type + ": '" + k + "': " + err);
        else
            *out = r;
    });
}

void ComponentKeys::enabled(Component& c) {
    bool on = true;
    if (get("enabled", on)) c.set_enabled(on);
}

void ComponentKeys::finish() {
    if (!j_.is_object()) return;
    for (const auto& [key, value] : j_.items()) {
        if (!seen_.count(key)) error("unknown key '" + key + "'");
    }
}

}  // namespace starhop::platform
