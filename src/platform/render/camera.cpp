/*
 * Converts positions between world, viewport and screen space for one camera, and keeps the
 * engine's main camera current as cameras come and go. The screen conversions go through the
 * viewport ones, and these share one view box, twice the size high and that height times the
 * aspect wide. Attaching registers a camera and may make it the main one, and detaching takes it
 * out and hands the role on.
 */
#include "platform/render/camera.h"

#include "platform/app_services.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/render/render_services.h"

namespace starhop::platform {

float Camera::aspect() const {
    const AppServices& app = engine().app();
    Vec2 vs = viewport_.size();
    float w = static_cast<float>(app.screen_width()) * vs.x;
    float h = static_cast<float>(app.screen_height()) * vs.y;
    return h > 0 ? w / h : 1.0f;
}

Rect Camera::view_rect() const {
    Vec3 p = object().transform().position();
    Vec2 half{size_ * aspect(), size_};
    return {Vec2(p) - half, Vec2(p) + half};
}

Vec3 Camera::world_to_viewport(Vec3 world) const {
    Vec3 p = object().transform().position();
    float h = 2 * size_;
    float w = h * aspect();
    // With size 5 and aspect 2 the view is 20 by 10 units, so a point 5 units right of the camera
    // gets x = 5 / 20 + 0.5 = 0.75.
    return {(world.x - p.x) / w + 0.5f, (world.y - p.y) / h + 0.5f, world.z - p.z};
}

Vec3 Camera::viewport_to_world(Vec3 v) const {
    Vec3 p = object().transform().position();
    float h = 2 * size_;
    float w = h * aspect();
    return {p.x + (v.x - 0.5f) * w, p.y + (v.y - 0.5f) * h, p.z + v.z};
}

Vec3 Camera::world_to_screen(Vec3 world) const {
    const AppServices& app = engine().app();
    Vec3 v = world_to_viewport(world);
    float sw = static_cast<float>(app.screen_width()), sh = static_cast<float>(app.screen_height());
    float px = (viewport_.min.x + v.x * viewport_.size().x) * sw;
    float py = (viewport_.min.y + v.y * viewport_.size().y) * sh;
    return {px, py, v.z};
}

Vec3 Camera::screen_to_world(Vec3 screen) const {
    const AppServices& app = engine().app();
    float sw = static_cast<float>(app.screen_width()), sh = static_cast<float>(app.screen_height());
    Vec2 vs = viewport_.size();
    float vx = (screen.x / sw - viewport_.min.x) / (vs.x > 0 ? vs.x : 1);
    float vy = (screen.y / sh - viewport_.min.y) / (vs.y > 0 ? vs.y : 1);
    return viewport_to_world({vx, vy, screen.z});
}

void Camera::on_attach() {
    engine().render().cameras().add(this);
    if (main_ || !engine().main_camera()) engine().set_main_camera(this);
}

void Camera::on_detach() {
    RenderServices& rs = engine().render();
    // Removed before the search below, so this camera cannot be picked as its own successor.
    rs.cameras().remove(this);
    if (engine().main_camera() != this) return;
    // Another camera takes over: one marked main first.
    Camera* next = nullptr;
    for (Camera* c : rs.cameras().items()) {
        // The first camera marked main wins, otherwise the first in the list; an empty list leaves
        // null.
        if (!next || (c->is_main() && !next->is_main())) next = c;
    }
    engine().set_main_camera(next);
}

}  // namespace starhop::platform
