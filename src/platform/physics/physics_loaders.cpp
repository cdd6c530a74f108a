// Scene-file loaders for the physics components. Keys are listed in docs/physics.md; every unknown
// key and every value of the wrong kind is reported with the object it belongs to.
#include <nlohmann/json.hpp>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>

#include "platform/content/scene_loader.h"
#include "platform/game_object.h"
#include "platform/physics/buoyancy_area.h"
#include "platform/physics/collider.h"
#include "platform/physics/platform_effector.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/tile_map_collider.h"

namespace starhop::platform {

namespace {

using nlohmann::json;

// Turns the JSON object of one physics component into a configured component on a game object.
// Each loader wraps the JSON in a `Keys`, has the key names checked, builds the component, applies
// the keys that were read and hands ownership to the object as its last step. The readers of
// `Keys` return true only when the key is present and valid, and write their output only then, so
// a missing or rejected key leaves the component's own default in place. Errors go to the load
// context and do not by themselves stop the loader, so one pass can report several mistakes and
// the component is still attached.
class Keys {
  public:
    Keys(const json& j, GameObject& obj, LoadContext& ctx, const char* type)
        : j_(j), obj_(obj), ctx_(ctx), type_(type) {}

    // Compares names only; the values are checked later by the readers. "type", "enabled" and
    // "comment" are accepted for every component, so callers list just their own keys.
    void allow(std::initializer_list<const char*> keys) {
        for (const auto& [key, value] : j_.items()) {
            bool known = key == "type" || key == "enabled" || key == "comment";
            for (const char* k : keys)
                known = known || key == k;
            if (!known) error("unknown key '" + key + "'");
        }
        // `enabled()` has no way to report a bad value, so the check is made here, once per
        // component.
        if (j_.contains("enabled") && !j_["enabled"].is_boolean()) error("'enabled': expected true or false");
    }

    // Falls back to true when the key is absent or not a boolean, so a mistyped value leaves the
    // component switched on.
    bool enabled() const {
        return !j_.contains("enabled") || !j_["enabled"].is_boolean() || j_["enabled"].get<bool>();
    }

    // `positive` / `non_negative` restrict the value; `rule` words the expectation.
    bool number(const char* key, float& out, const char* rule = nullptr, bool positive = false,
                bool non_negative = false) {
        // `operator[]` on a const json must not be given a missing key, so each reader tests
        // `contains` first. Absence is not an error: the reader returns false without a report.
        if (!j_.contains(key)) return false;
        const json& v = j_[key];
        if (!v.is_number()) {
            error(std::string("'") + key + "': expected a number");
            return false;
        }
        float f = v.get<float>();
        // The finite test comes after the narrowing to float, because a number that fits a double,
        // such as 1e39, can become infinite as a float. With `positive`, 0 is refused; with
        // `non_negative`, 0 passes and -0.5 is refused.
        if (!std::isfinite(f) || (positive && !(f > 0)) || (non_negative && f < 0)) {
            error(std::string("'") + key + "': expected " + (rule ? rule : "a finite number"));
            return false;
        }
        out = f;
        return true;
    }

    bool boolean(const char* key, bool& out) {
        if (!j_.contains(key)) return false;
        if (!j_[key].is_boolean()) {
            error(std::string("'") + key + "': expected true or false");
            return false;
        }
        out = j_[key].get<bool>();
        return true;
    }

    // `positive` needs both parts above 0, so [2, 0] is refused as a whole rather than applied in
    // part.
    bool vec2(const char* key, Vec2& out, bool positive = false) {
        if (!j_.contains(key)) return false;
        Vec2 v;
        if (!read_point(j_[key], v) || (positive && !(v.x > 0 && v.y > 0))) {
            error(std::string("'") + key + "': expected [x, y]" + (positive ? " with both above 0" : ""));
            return false;
        }
        out = v;
        return true;
    }

    // All or nothing: one bad entry rejects the whole list, and `out` keeps what it held. Too few
    // points, a value that is not a list and a malformed point share the same message.
    bool points(const char* key, std::vector<Vec2>& out, size_t min_count) {
        if (!j_.contains(key)) return false;
        const json& v = j_[key];
        std::vector<Vec2> pts;
        // The size is tested before any point is read, so a list that is too short costs no
        // parsing.
        bool ok = v.is_array() && v.size() >= min_count;
        if (ok) {
            for (const json& p : v) {
                Vec2 q;
                if (!read_point(p, q)) {
                    ok = false;
                    break;
                }
                pts.push_back(q);
            }
        }
        if (!ok) {
            error(std::string("'") + key + "': expected a list of at least " + std::to_string(min_count) +
                  " [x, y] points");
            return false;
        }
        out = std::move(pts);
        return true;
    }

    // The match is exact and case-sensitive, so "Static" is refused when "static" is offered. On
    // success `out` is one of `options`, which lets callers treat the last option as the plain
    // else branch.
    bool choice(const char* key, std::initializer_list<const char*> options, std::string& out) {
        if (!j_.contains(key)) return false;
        const json& v = j_[key];
        std::string list;
        for (const char* o : options)
            list += std::string(list.empty() ? "" : ", ") + "\"" + o + "\"";
        if (v.is_string()) {
            std::string s = v.get<std::string>();
            for (const char* o : options) {
                if (s == o) {
                    out = s;
                    return true;
                }
            }
        }
        error(std::string("'") + key + "': expected one of " + list);
        return false;
    }

    // Puts the component's name in front, giving for instance "RigidBody: 'mass': expected a
    // number above 0".
    void error(const std::string& what) { ctx_.error(&obj_, std::string(type_) + ": " + what); }

  private:
    // Accepts exactly two finite numbers. `out` is already written when the finite test fails, so
    // callers pass a local and copy it on only after success.
    static bool read_point(const json& p, Vec2& out) {
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) return false;
        out = {p[0].get<float>(), p[1].get<float>()};
        return std::isfinite(out.x) && std::isfinite(out.y);
    }

    // Borrowed, as are the other members: the JSON, the object, the context and the type string
    // must outlive this reader. The loaders keep it on their stack and pass string literals for
    // the type.
    const json& j_;
    GameObject& obj_;
    LoadContext& ctx_;
    const char* type_;
};

void load_rigid_body(const json& j, GameObject& obj, LoadContext& ctx) {
    Keys k(j, obj, ctx, "RigidBody");
    k.allow({"body_type", "mass", "gravity_scale", "linear_drag", "angular_drag", "freeze_rotation",
             "freeze_position_x", "freeze_position_y", "bullet", "velocity", "angular_velocity"});
    auto rb = std::make_unique<RigidBody>();
    std::string type;
    // Without a valid "body_type" `set_type` is not called. The final branch can only mean
    // "dynamic", since `choice` lets no other word through.
    if (k.choice("body_type", {"dynamic", "kinematic", "static"}, type)) {
        rb->set_type(type == "kinematic" ? BodyType::Kinematic
                     : type == "static"  ? BodyType::Static
                                         : BodyType::Dynamic);
    }
    float f;
    if (k.number("mass", f, "a number above 0", true)) rb->set_mass(f);
    if (k.number("gravity_scale", f)) rb->set_gravity_scale(f);
    if (k.number("linear_drag", f, "a number of 0 or more", false, true)) rb->set_linear_drag(f);
    if (k.number("angular_drag", f, "a number of 0 or more", false, true)) rb->set_angular_drag(f);
    uint32_t constraints = kFreezeNone;
    bool b = false;
    // The reader's result must be tested before `b`, because `b` keeps its value from the previous
    // key. With "freeze_position_x" true and "freeze_position_y" absent, `b` is still true at the
    // third test, and only the false result keeps Y free.
    if (k.boolean("freeze_rotation", b) && b) constraints |= kFreezeRotation;
    if (k.boolean("freeze_position_x", b) && b) constraints |= kFreezePositionX;
    if (k.boolean("freeze_position_y", b) && b) constraints |= kFreezePositionY;
    // Set even when no freeze key was given, in which case it passes `kFreezeNone`.
    rb->set_constraints(constraints);
    if (k.boolean("bullet", b)) rb->set_bullet(b);
    Vec2 v;
    if (k.vec2("velocity", v)) rb->set_velocity(v);
    if (k.number("angular_velocity", f)) rb->set_angular_velocity(f);
    rb->set_enabled(k.enabled());
    // Ownership moves to the object here and `rb` is null afterwards, so every setter has to come
    // before this line.
    obj.attach_component(std::move(rb));
}

// The keys every collider shares.
constexpr std::initializer_list<const char*> kColliderKeys = {"offset", "trigger", "friction", "bounciness",
                                                              "used_by_effector"};

// Applies the shared keys through the base class, so each collider loader calls it before reading
// its own. A new shared key must be added both here and to `kColliderKeys`: only in the list, it
// is accepted and silently ignored; only here, it takes effect but is also reported as unknown.
void collider_keys(Keys& k, Collider& c) {
    Vec2 v;
    if (k.vec2("offset", v)) c.set_offset(v);
    bool b;
    if (k.boolean("trigger", b)) c.set_trigger(b);
    if (k.boolean("used_by_effector", b)) c.set_used_by_effector(b);
    float f;
    if (k.number("friction", f, "a number of 0 or more", false, true)) c.set_friction(f);
    if (k.number("bounciness", f, "a number of 0 or more", false, true)) c.set_bounciness(f);
    c.set_enabled(k.enabled());
}

// The collider counterpart of `Keys::allow`: it tests against two lists, the shared keys and the
// collider's own, because initializer lists cannot be joined. The always-accepted names and the
// check of "enabled" repeat those in `allow`, so a change to either belongs in both.
void check_keys(const json& j, Keys& k, std::initializer_list<const char*> own) {
    for (const auto& [key, value] : j.items()) {
        bool known = key == "type" || key == "enabled" || key == "comment";
        for (const char* c : kColliderKeys)
            known = known || key == c;
        for (const char* c : own)
            known = known || key == c;
        if (!known) k.error("unknown key '" + key + "'");
    }
    if (j.contains("enabled") && !j["enabled"].is_boolean()) k.error("'enabled': expected true or false");
}

void load_box(const json& j, GameObject& obj, LoadContext& ctx) {
    Keys k(j, obj, ctx, "BoxCollider");
    check_keys(j, k, {"size"});
    auto c = std::make_unique<BoxCollider>();
    collider_keys(k, *c);
    Vec2 s;
    // A size with a zero or negative side is reported and the default size stays.
    if (k.vec2("size", s, true)) c->set_size(s);
    obj.attach_component(std::move(c));
}

void load_circle(const json& j, GameObject& obj, LoadContext& ctx) {
    Keys k(j, obj, ctx, "CircleCollider");
    check_keys(j, k, {"radius"});
    auto c = std::make_unique<CircleCollider>();
    collider_keys(k, *c);
    float r;
    if (k.number("radius", r, "a number above 0", true)) c->set_radius(r);
    obj.attach_component(std::move(c));
}

void load_capsule(const json& j, GameObject& obj, LoadContext& ctx) {
    Keys k(j, obj, ctx, "CapsuleCollider");
    check_keys(j, k, {"size", "direction"});
    auto c = std::make_unique<CapsuleCollider>();
    collider_keys(k, *c);
    Vec2 s;
    if (k.vec2("size", s, true)) c->set_size(s);
    std::string d;
    // "size" and "direction" are read independently, so a mistake in one does not keep the other
    // from being applied.
    if (k.choice("direction", {"vertical", "horizontal"}, d)) {
        c->set_direction(d == "horizontal" ? CapsuleDirection::Horizontal : CapsuleDirection::Vertical);
    }
    obj.attach_component(std::move(c));
}

// A collider shaped by a list of points: a polygon needs at least three, an edge two.
template <class C, size_t MinPoints>
void load_point_collider(const json& j, GameObject& obj, LoadContext& ctx, const char* type) {
    // `type` is a parameter because the name used in error messages cannot be derived from `C`.
    Keys k(j, obj, ctx, type);
    check_keys(j, k, {"points"});
    auto c = std::make_unique<C>();
    collider_keys(k, *c);
    std::vector<Vec2> pts;
    // `MinPoints` is both the limit and the number in the message: a polygon with two points is
    // reported as needing at least 3 and keeps its default points.
    if (k.points("points", pts, MinPoints)) c->set_points(std::move(pts));
    obj.attach_component(std::move(c));
}

void load_polygon(const json& j, GameObject& obj, LoadContext& ctx) {
    load_point_collider<PolygonCollider, 3>(j, obj, ctx, "PolygonCollider");
}

void load_edge(const json& j, GameObject& obj, LoadContext& ctx) {
    load_point_collider<EdgeCollider, 2>(j, obj, ctx, "EdgeCollider");
}

void load_tile_map_collider(const json& j, GameObject& obj, LoadContext& ctx) {
    Keys k(j, obj, ctx, "TileMapCollider");
    // No keys of its own, so "size" or "points" on a tile map collider is reported as unknown.
    check_keys(j, k, {});
    auto c = std::make_unique<TileMapCollider>();
    collider_keys(k, *c);
    obj.attach_component(std::move(c));
}

void load_buoyancy(const json& j, GameObject& obj, LoadContext& ctx) {
    Keys k(j, obj, ctx, "BuoyancyArea");
    // Uses `allow`, not `check_keys`, so collider keys such as "trigger" or "offset" are unknown
    // on this component.
    k.allow(
        {"surface_level", "density", "linear_damping", "angular_damping", "flow_angle", "flow_magnitude"});
    auto a = std::make_unique<BuoyancyArea>();
    float f;
    if (k.number("surface_level", f)) a->set_surface_level(f);
    if (k.number("density", f, "a number of 0 or more", false, true)) a->set_density(f);
    if (k.number("linear_damping", f, "a number of 0 or more", false, true)) a->set_linear_damping(f);
    if (k.number("angular_damping", f, "a number of 0 or more", false, true)) a->set_angular_damping(f);
    // The flow values need only be finite; negative ones are passed on, unlike density and
    // damping.
    if (k.number("flow_angle", f)) a->set_flow_angle(f);
    if (k.number("flow_magnitude", f)) a->set_flow_magnitude(f);
    a->set_enabled(k.enabled());
    obj.attach_component(std::move(a));
}

void load_platform_effector(const json& j, GameObject& obj, LoadContext& ctx) {
    Keys k(j, obj, ctx, "PlatformEffector");
    // The empty list leaves just the three common names, of which only "enabled" has an effect
    // here.
    k.allow({});
    auto e = std::make_unique<PlatformEffector>();
    e->set_enabled(k.enabled());
    obj.attach_component(std::move(e));
}

}  // namespace

}  // namespace starhop::platform

// These stand outside the namespace, hence the full qualification. The loaders sit in an unnamed
// namespace and are visible only in this source file, so a new loader needs its line here. The
// component name matches the one its loader uses in error messages.
STARHOP_COMPONENT_LOADER(RigidBody, ::starhop::platform::load_rigid_body)
STARHOP_COMPONENT_LOADER(BoxCollider, ::starhop::platform::load_box)
STARHOP_COMPONENT_LOADER(CircleCollider, ::starhop::platform::load_circle)
STARHOP_COMPONENT_LOADER(CapsuleCollider, ::starhop::platform::load_capsule)
STARHOP_COMPONENT_LOADER(PolygonCollider, ::starhop::platform::load_polygon)
STARHOP_COMPONENT_LOADER(EdgeCollider, ::starhop::platform::load_edge)
STARHOP_COMPONENT_LOADER(TileMapCollider, ::starhop::platform::load_tile_map_collider)
STARHOP_COMPONENT_LOADER(BuoyancyArea, ::starhop::platform::load_buoyancy)
STARHOP_COMPONENT_LOADER(PlatformEffector, ::starhop::platform::load_platform_effector)
