/*
 * Carries out the rotation, normalising and stepping helpers. Euler angles become quaternions
 * through quat_angle_axis and come back through rotation matrix entries, and each angle read back
 * passes snap_angle, which wraps it first. Callers deal in degrees; radians appear only inside the
 * conversions.
 */
#include "platform/math.h"

namespace starhop::platform {

namespace {

// Snaps read-back angles that are within float noise of a multiple of 90, so that a facing set to
// (0, 180, 0) reads back exactly 180 and an unrotated object exactly 0.
float snap_angle(float deg) {
    float w = wrap_degrees(deg);
    float nearest = std::round(w / 90.0f) * 90.0f;
    if (std::fabs(w - nearest) < 1e-3f) w = nearest;
    // 359.9995 snaps to 360 and then becomes 0, which is why this test comes after the snap.
    if (w >= 360.0f) w -= 360.0f;
    return w;
}

}  // namespace

Vec3 approach(Vec3 current, Vec3 target, float max_delta) {
    Vec3 d = target - current;
    float len = glm::length(d);
    if (len <= max_delta || len == 0.0f) return target;
    return current + d / len * max_delta;
}

Vec2 approach(Vec2 current, Vec2 target, float max_delta) {
    Vec2 d = target - current;
    float len = glm::length(d);
    if (len <= max_delta || len == 0.0f) return target;
    return current + d / len * max_delta;
}

Vec3 safe_normalize(Vec3 v) {
    float len = glm::length(v);
    return len > 1e-12f ? v / len : Vec3(0);
}

Vec2 safe_normalize(Vec2 v) {
    float len = glm::length(v);
    return len > 1e-12f ? v / len : Vec2(0);
}

float wrap_degrees(float deg) {
    float w = std::fmod(deg, 360.0f);
    if (w < 0) w += 360.0f;
    // Adding 360 to a tiny negative remainder can round to exactly 360, so the upper bound is
    // tested again.
    if (w >= 360.0f) w -= 360.0f;
    return w;
}

// From 350 to 10 the raw -340 wraps to 20; from 10 to 350 the 340 becomes -20.
float delta_angle(float a_deg, float b_deg) {
    float d = wrap_degrees(b_deg - a_deg);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

Quat quat_angle_axis(float deg, Vec3 axis) {
    return glm::angleAxis(deg * kDeg2Rad, safe_normalize(axis));
}

Quat quat_from_euler(Vec3 e) {
    Quat qx = quat_angle_axis(e.x, {1, 0, 0});
    Quat qy = quat_angle_axis(e.y, {0, 1, 0});
    Quat qz = quat_angle_axis(e.z, {0, 0, 1});
    return glm::normalize(qy * qx * qz);
}

Vec3 euler_from_quat(const Quat& qin) {
    Quat q = glm::normalize(qin);
    // Rotation matrix entries of R = Ry * Rx * Rz.
    float x = q.x, y = q.y, z = q.z, w = q.w;
    float m12 = 2 * (y * z - w * x);  // row 1, column 2 = -sin(ex)
    float sx = clamp(-m12, -1.0f, 1.0f);
    float ex, ey, ez;
    if (std::fabs(sx) < 0.99999f) {
        ex = std::asin(sx);
        float m02 = 2 * (x * z + w * y);
        float m22 = 1 - 2 * (x * x + y * y);
        float m10 = 2 * (x * y + w * z);
        float m11 = 1 - 2 * (x * x + z * z);
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Gimbal lock: fold the z turn into y.
        ex = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        // With x at 90 degrees, m00 and m01 are the cosine and sine of y - z. At -90 they are the
        // cosine and the negated sine of y + z, hence the sign switch below.
        float m00 = 1 - 2 * (y * y + z * z);
        float m01 = 2 * (x * y - w * z);
        ey = std::atan2(-m01 * (sx > 0 ? -1.0f : 1.0f), m00);
        ez = 0;
    }
    return {snap_angle(ex * kRad2Deg), snap_angle(ey * kRad2Deg), snap_angle(ez * kRad2Deg)};
}

Quat quat_from_components(float x, float y, float z, float w) {
    Quat q(w, x, y, z);
    float len = glm::length(q);
    if (len < 1e-12f) return quat_identity();
    return q / len;
}

Quat quat_slerp(const Quat& a, const Quat& b, float t) {
    return glm::normalize(glm::slerp(a, b, clamp01(t)));
}

Quat quat_nlerp(const Quat& a, const Quat& b, float t) {
    t = clamp01(t);
    // q and -q are the same rotation; flipping b keeps the blend on the shorter arc.
    Quat bb = glm::dot(a, b) < 0 ? -b : b;
    return glm::normalize(
        Quat(a.w + (bb.w - a.w) * t, a.x + (bb.x - a.x) * t, a.y + (bb.y - a.y) * t, a.z + (bb.z - a.z) * t));
}

float quat_dot(const Quat& a, const Quat& b) {
    return glm::dot(a, b);
}

}  // namespace starhop::platform
