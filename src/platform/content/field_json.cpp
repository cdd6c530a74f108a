// Behaviour field values to and from JSON.
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/behaviour.h"
#include "platform/content/json_file.h"
#include "platform/content/scene_loader.h"
#include "platform/engine.h"
#include "platform/reflection.h"

namespace starhop::platform {

using nlohmann::json;

namespace {

// Behaviour numbers: far beyond any the game uses, small enough that no product of two overflows.
constexpr double kMaxFieldNumber = 1e6;

// Accepts a list of exactly n numbers and refuses any other length, so a caller can try one length
// after another. A failure part way may leave the first floats written, so `out` counts only after
// true.
bool read_floats(const json& j, size_t n, float* out) {
    if (!j.is_array() || j.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        double v = 0;
        // The range is tested on the double, so the narrowing cast below never meets a value too
        // large for a float.
        if (!number_in(j[i], -kMaxFieldNumber, kMaxFieldNumber, v)) return false;
        out[i] = static_cast<float>(v);
    }
    return true;
}

// Tail of a type error: the JSON type, then the value cut short. A 5 where text was expected gives
// ", got number 5".
std::string got(const json& j) {
    return std::string(", got ") + j.type_name() + " " + clip_json(j);
}

// Largest index a component reference may carry, in both its "#n" and its {"object", "index"}
// spelling.
constexpr int kMaxComponentIndex = 255;

// kMaxFieldNumber spelled out for messages; the two have to change together.
const std::string kInRange = " within -1000000..1000000";

// Converts one value, a whole field or one list item, and writes it through `p`. The casts check
// nothing, so `p` must point at the C++ type that goes with f.kind. Each case writes only after
// its own checks pass, so a refused value leaves the target as it was.
bool set_one(Behaviour& b, const FieldInfo& f, void* p, const json& j, LoadContext& ctx, std::string& err) {
    float v[4];
    switch (f.kind) {
        case FieldKind::Int: {
            int64_t i = 0;
            // Whole numbers in float form pass too: 3.0 is stored as 3, while 3.5 and 2147483648
            // are refused. The bounds are those of a 32-bit int, so the cast below cannot wrap.
            if (!integer_in(j, INT32_MIN, INT32_MAX, i)) {
                err = "expected an integer" + got(j);
                return false;
            }
            *static_cast<int*>(p) = static_cast<int>(i);
            return true;
        }
        case FieldKind::Float: {
            double d = 0;
            if (!number_in(j, -kMaxFieldNumber, kMaxFieldNumber, d)) {
                err = "expected a number" + kInRange + got(j);
                return false;
            }
            *static_cast<float*>(p) = static_cast<float>(d);
            return true;
        }
        case FieldKind::Bool:
            if (!j.is_boolean()) {
                err = "expected true or false" + got(j);
                return false;
            }
            *static_cast<bool*>(p) = j.get<bool>();
            return true;
        case FieldKind::String:
            if (!j.is_string()) {
                err = "expected text" + got(j);
                return false;
            }
            *static_cast<std::string*>(p) = j.get<std::string>();
            return true;
        case FieldKind::Vec2:
            if (!read_floats(j, 2, v)) {
                err = "expected [x, y]" + kInRange + got(j);
                return false;
            }
            *static_cast<Vec2*>(p) = {v[0], v[1]};
            return true;
        case FieldKind::Vec3:
            // Three numbers are tried first, then two with z set to 0, so [4, 7] becomes (4, 7,
            // 0). A three-item list with a bad entry fails both tries.
            if (read_floats(j, 3, v)) {
                *static_cast<Vec3*>(p) = {v[0], v[1], v[2]};
            } else if (read_floats(j, 2, v)) {
                *static_cast<Vec3*>(p) = {v[0], v[1], 0};
            } else {
                err = "expected [x, y, z]" + kInRange + got(j);
                return false;
            }
            return true;
        case FieldKind::Color:
            // Alpha may be left out: [1, 0, 0] is stored with alpha 1.
            if (read_floats(j, 4, v)) {
                *static_cast<Color*>(p) = {v[0], v[1], v[2], v[3]};
            } else if (read_floats(j, 3, v)) {
                *static_cast<Color*>(p) = {v[0], v[1], v[2], 1};
            } else {
                err = "expected [r, g, b, a] with values 0..1" + got(j);
                return false;
            }
            return true;
        case FieldKind::Object: {
            if (j.is_null()) {
                *static_cast<ObjRef*>(p) = {};
                return true;
            }
            if (!j.is_string()) {
                err = "expected an object name or path" + got(j);
                return false;
            }
            // The lookup starts from the behaviour's own object, which is where a relative path
            // such as "../door" begins. The named object has to exist by now, hence the deferred
            // call in LoadContext::apply_fields.
            ObjRef r = ctx.resolve_object(j.get<std::string>(), b.object(), err);
            // Empty text finds nothing without being an error and clears the reference, as null
            // does. A name that finds no object fails, with `err` already set by the lookup.
            if (!r && !j.get<std::string>().empty()) return false;
            *static_cast<ObjRef*>(p) = r;
            return true;
        }
        case FieldKind::Component: {
            auto* ref = static_cast<CompRef<Component>*>(p);
            if (j.is_null()) {
                *ref = {};
                return true;
            }
            // Two spellings are read into the same pair: "door#2" and {"object": "door", "index":
            // 2}. Without an index the reference means component 0.
            std::string text;
            int index = 0;
            if (j.is_string()) {
                text = j.get<std::string>();
                // The last '#' splits the text, so an earlier one stays in the object's name:
                // "box#1#2" is index 2 on "box#1".
                size_t hash = text.rfind('#');
                if (hash != std::string::npos) {
                    const char* first = text.data() + hash + 1;
                    const char* last = text.data() + text.size();
                    auto r = std::from_chars(first, last, index);
                    // The whole tail has to be the number: "#2x" stops before `last`, a bare "#"
                    // yields an error code, and "#-1" parses but falls to the range test.
                    if (r.ec != std::errc() || r.ptr != last || index < 0 || index > kMaxComponentIndex) {
                        err = "bad component index in '" + clip(text) + "' (expected #0.." +
                              std::to_string(kMaxComponentIndex) + ")";
                        return false;
                    }
                    text = text.substr(0, hash);
                }
            } else if (j.is_object() && j.contains("object") && j["object"].is_string()) {
                text = j["object"].get<std::string>();
                int64_t i = 0;
                if (j.contains("index")) {
                    if (!integer_in(j["index"], 0, kMaxComponentIndex, i)) {
                        err = "'index': expected 0.." + std::to_string(kMaxComponentIndex) + got(j["index"]);
                        return false;
                    }
                    index = static_cast<int>(i);
                }
            } else {
                err = std::string("expected ") + field_kind_name(f.kind) + got(j);
                return false;
            }
            // "." is the behaviour's own object and needs no lookup.
            ObjRef r = text == "." ? b.object().ref() : ctx.resolve_object(text, b.object(), err);
            if (!r) return false;
            // Where the field supplies this check, a wrong index is reported here together with
            // the object's path, before the reference is stored.
            if (f.has_component && !f.has_component(*r.get(), index)) {
                err = "object '" + r->path() + "' has no such component (#" + std::to_string(index) + ")";
                return false;
            }
            *ref = CompRef<Component>(r, index);
            return true;
        }
        case FieldKind::Template: {
            if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
                *static_cast<TemplateRef*>(p) = {};
                return true;
            }
            if (!j.is_string()) {
                err = "expected a template name" + got(j);
                return false;
            }
            // The first use of a name may load the template's file, so this step can fail for
            // reasons inside that file; `err` then says which case it was.
            TemplateRef t = ctx.resolve_template(j.get<std::string>(), err);
            if (!t) return false;
            *static_cast<TemplateRef*>(p) = t;
            return true;
        }
        case FieldKind::Mask: {
            LayerMask m;
            int64_t bits = 0;
            // A number is taken as the raw bits, the form one_to_json writes. A list sets one bit
            // per layer: layers 3 and 5 give 8 + 32 = 40.
            if (integer_in(j, 0, UINT32_MAX, bits)) {
                m.bits = static_cast<uint32_t>(bits);
            } else if (j.is_array()) {
                // The bits gather in the local `m`, so an unknown name half way does not leave a
                // partial mask in the field.
                for (const json& l : j) {
                    if (!l.is_string()) {
                        err = "expected layer names" + got(l);
                        return false;
                    }
                    int n = ctx.layer(l.get<std::string>());
                    if (n < 0) {
                        err = "unknown layer '" + l.get<std::string>() + "'";
                        return false;
                    }
                    m.bits |= 1u << n;
                }
            } else {
                err = "expected a list of layer names" + got(j);
                return false;
            }
            *static_cast<LayerMask*>(p) = m;
            return true;
        }
        case FieldKind::Clip:
            // Only the name is stored, with null as the empty name; whether such a clip exists is
            // not checked here.
            if (!j.is_string() && !j.is_null()) {
                err = "expected a sound clip name" + got(j);
                return false;
            }
            static_cast<AudioClipRef*>(p)->name = j.is_null() ? "" : j.get<std::string>();
            return true;
        case FieldKind::Sprite:
            if (!j.is_string() && !j.is_null()) {
                err = "expected a sprite name" + got(j);
                return false;
            }
            static_cast<SpriteRef*>(p)->name = j.is_null() ? "" : j.get<std::string>();
            return true;
    }
    return false;
}

// The reverse of set_one, with the same rule for `p`. References are written as text or null, in
// forms that set_one reads.
json one_to_json(const FieldInfo& f, void* p) {
    switch (f.kind) {
        case FieldKind::Int:
            return *static_cast<int*>(p);
        case FieldKind::Float:
            return *static_cast<float*>(p);
        case FieldKind::Bool:
            return *static_cast<bool*>(p);
        case FieldKind::String:
            return *static_cast<std::string*>(p);
        case FieldKind::Vec2: {
            Vec2 v = *static_cast<Vec2*>(p);
            return json::array({v.x, v.y});
        }
        case FieldKind::Vec3: {
            Vec3 v = *static_cast<Vec3*>(p);
            return json::array({v.x, v.y, v.z});
        }
        case FieldKind::Color: {
            Color c = *static_cast<Color*>(p);
            return json::array({c.r, c.g, c.b, c.a});
        }
        case FieldKind::Object: {
            GameObject* o = static_cast<ObjRef*>(p)->get();
            return o ? json(o->path()) : json(nullptr);
        }
        case FieldKind::Component: {
            auto* r = static_cast<CompRef<Component>*>(p);
            GameObject* o = r->object().get();
            if (!o) return nullptr;
            // Index 0 is left off, since set_one assumes it: "a/b" for the first component,
            // "a/b#2" for index 2.
            return r->index() ? json(o->path() + "#" + std::to_string(r->index())) : json(o->path());
        }
        case FieldKind::Template: {
            GameObject* o = static_cast<TemplateRef*>(p)->proto.get();
            return o ? json(o->name()) : json(nullptr);
        }
        case FieldKind::Mask:
            return static_cast<LayerMask*>(p)->bits;
        case FieldKind::Clip:
            return static_cast<AudioClipRef*>(p)->name;
        case FieldKind::Sprite:
            return static_cast<SpriteRef*>(p)->name;
    }
    return nullptr;
}

}  // namespace

// Sets a whole field, going item by item for list fields. The behaviour must already be attached
// to an object, because references are resolved from b.object(), which dereferences the owner.
bool set_field_from_json(Behaviour& b, const FieldInfo& f, const json& value, LoadContext& ctx,
                         std::string& err) {
    void* addr = f.address(b);
    if (!f.is_array) return set_one(b, f, addr, value, ctx, err);
    if (!value.is_array()) {
        err = std::string("expected a list of ") + field_kind_name(f.kind) + got(value);
        return false;
    }
    // The list takes its new length first, so each index below exists; an empty JSON list empties
    // the field. If an item fails, the ones before it stay written.
    f.array.resize(addr, value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        std::string e;
        if (!set_one(b, f, f.array.at(addr, i), value[i], ctx, e)) {
            err = "item " + std::to_string(i) + ": " + e;
            return false;
        }
    }
    return true;
}

// Reshapes a property value, often plain text with a type beside it, into what set_field_from_json
// expects for the field. It reports nothing: a value it cannot convert comes back unchanged, and
// the setter words the error.
json field_value_from_property(const FieldInfo& f, const std::string& type, const json& value) {
    if (type == "color" && value.is_string()) {
        const std::string& s = value.get_ref<const std::string&>();
        unsigned argb[4];
        // The colour is '#' and eight hex digits with alpha first. "#80ff0000" reads as 128, 255,
        // 0, 0 and becomes [1, 0, 0, 0.502], with alpha moved to the end.
        bool ok = s.size() == 9 && s[0] == '#';
        for (size_t i = 0; ok && i < 4; ++i) {
            auto r = std::from_chars(s.data() + 1 + 2 * i, s.data() + 3 + 2 * i, argb[i], 16);
            // Both digits of a pair must be consumed; "8g" stops after one and fails.
            ok = r.ec == std::errc() && r.ptr == s.data() + 3 + 2 * i;
        }
        if (!ok) return value;  // reported as the field's kind expects
        return json::array({argb[1] / 255.0f, argb[2] / 255.0f, argb[3] / 255.0f, argb[0] / 255.0f});
    }
    // Named members become a list: {"x": 1, "y": 2} turns into [1, 2], and a z is kept as the
    // third number.
    if (type == "class" && value.is_object() && value.contains("x") && value.contains("y")) {
        return value.contains("z") ? json::array({value["x"], value["y"], value["z"]})
                                   : json::array({value["x"], value["y"]});
    }
    // These kinds keep their text unparsed; otherwise a String field holding "12" would arrive as
    // a number and be refused. List fields are left out because their text, such as "[1, 2]", has
    // to be parsed.
    const bool takes_text = !f.is_array && (f.kind == FieldKind::String || f.kind == FieldKind::Clip ||
                                            f.kind == FieldKind::Sprite || f.kind == FieldKind::Object ||
                                            f.kind == FieldKind::Template || f.kind == FieldKind::Component);
    if (!value.is_string() || takes_text) return value;
    const std::string& s = value.get_ref<const std::string&>();
    json parsed;
    std::string where, what;
    // Text that is valid JSON becomes that value: "3.5" a number, "true" a boolean. A mask given
    // as "40" therefore arrives as raw bits and skips the name splitting below.
    if (parse_json_text(s, parsed, where, what)) return parsed;
    if (f.kind != FieldKind::Mask) return value;
    // "ground, musuh": layer names separated by commas.
    json names = json::array();
    size_t start = 0;
    // Spaces around a name are trimmed and blank parts dropped, so "ground,, musuh" gives two
    // names. Empty text gives an empty list, which the setter turns into a mask with no bits.
    while (start <= s.size()) {
        size_t comma = s.find(',', start);
        std::string part = s.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        size_t a = part.find_first_not_of(' '), e = part.find_last_not_of(' ');
        if (a != std::string::npos) names.push_back(part.substr(a, e - a + 1));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return names;
}

// Lists go through the same accessors as the setter, so item order and length are kept.
json field_to_json(Behaviour& b, const FieldInfo& f) {
    void* addr = f.address(b);
    if (!f.is_array) return one_to_json(f, addr);
    json arr = json::array();
    size_t n = f.array.size(addr);
    for (size_t i = 0; i < n; ++i)
        arr.push_back(one_to_json(f, f.array.at(addr, i)));
    return arr;
}

}  // namespace starhop::platform
