// Vector, rotation and scalar helpers shared by the engine and the behaviours.
//
// Axes: x right, y up, z into the screen (the camera sits at z = -10 looking along +z).
// Positive rotation about z is counter-clockwise on screen. Euler angles are in degrees and use
// R = Ry * Rx * Rz (z applied first), read back with x in [-90, 90] and every angle in [0, 360).
#pragma once

#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace starhop::platform {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Quat = glm::quat;

inline constexpr float kRad2Deg = 57.29578f;
inline constexpr float kDeg2Rad = 1.0f / 57.29578f;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
    static Color white() { return {1, 1, 1, 1}; }
    static Color black() { return {0, 0, 0, 1}; }
    static Color red() { return {1, 0, 0, 1}; }
    static Color clear() { return {0, 0, 0, 0}; }
};

inline Color operator*(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Axis-aligned box in world units.
struct Rect {
    Vec2 min{0, 0};
    Vec2 max{0, 0};
    Vec2 center() const { return (min + max) * 0.5f; }
    Vec2 size() const { return max - min; }
    Vec2 extents() const { return (max - min) * 0.5f; }
    bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    bool overlaps(const Rect& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
};

inline float clamp(float v, float lo, float hi) {
    return std::min(std::max(v, lo), hi);
}
inline int clamp(int v, int lo, int hi) {
    return std::min(std::max(v, lo), hi);
}
inline float clamp01(float v) {
    return clamp(v, 0.0f, 1.0f);
}
inline float lerp(float a, float b, float t) {
    return a + (b - a) * clamp01(t);
}
inline Vec2 lerp(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * clamp01(t);
}
inline Vec3 lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * clamp01(t);
}

// Moves `current` towards `target` by at most `max_delta`, never overshooting.
inline float approach(float current, float target, float max_delta) {
    if (std::fabs(target - current) <= max_delta) return target;
    return current + (target > current ? max_delta : -max_delta);
}
Vec3 approach(Vec3 current, Vec3 target, float max_delta);
Vec2 approach(Vec2 current, Vec2 target, float max_delta);

// Distance in the x-y plane (z ignored).
inline float distance2d(Vec3 a, Vec3 b) {
    return glm::length(Vec2(a.x - b.x, a.y - b.y));
}
inline float distance(Vec2 a, Vec2 b) {
    return glm::length(a - b);
}
inline float distance(Vec3 a, Vec3 b) {
    return glm::length(a - b);
}

// Normalises, leaving a zero vector zero.
Vec3 safe_normalize(Vec3 v);
Vec2 safe_normalize(Vec2 v);

// Euler degrees <-> quaternion in the engine's convention.
Quat quat_from_euler(Vec3 euler_deg);
Vec3 euler_from_quat(const Quat& q);
inline Quat quat_identity() {
    return Quat(1, 0, 0, 0);
}
// Rotation of `deg` degrees about the axis.
Quat quat_angle_axis(float deg, Vec3 axis);
// A quaternion from raw components (x, y, z, w), normalised; all-zero input gives identity.
Quat quat_from_components(float x, float y, float z, float w);
Quat quat_slerp(const Quat& a, const Quat& b, float t);
Quat quat_nlerp(const Quat& a, const Quat& b, float t);
float quat_dot(const Quat& a, const Quat& b);

// Wraps any angle into [0, 360).
float wrap_degrees(float deg);
// Signed smallest difference b - a in (-180, 180].
float delta_angle(float a_deg, float b_deg);

}  // namespace starhop::platform
