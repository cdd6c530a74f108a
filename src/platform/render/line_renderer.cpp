/*
 * Keeps a line's points, at most kMaxPoints however they are set, hands them out in world space on
 * request, and lists the component with the engine's lines from attach to detach.
 */
#include "platform/render/line_renderer.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/render/render_services.h"

namespace starhop::platform {

void LineRenderer::set_position_count(int n) {
    points_.resize(static_cast<size_t>(std::clamp(n, 0, kMaxPoints)), Vec3(0));
}

Vec3 LineRenderer::position(int i) const {
    if (i < 0 || i >= position_count()) return Vec3(0);
    return points_[static_cast<size_t>(i)];
}

void LineRenderer::set_position(int i, Vec3 p) {
    if (i < 0 || i >= position_count()) return;
    points_[static_cast<size_t>(i)] = p;
}

void LineRenderer::set_positions(std::vector<Vec3> points) {
    if (points.size() > static_cast<size_t>(kMaxPoints)) points.resize(kMaxPoints);
    points_ = std::move(points);
}

// With use_world_space on this is a plain copy; otherwise each point goes through the object's
// transform as it stands now, so a result kept from earlier does not follow a moved object.
std::vector<Vec3> LineRenderer::world_points() const {
    if (use_world_space) return points_;
    std::vector<Vec3> out;
    out.reserve(points_.size());
    const Transform& t = object().transform();
    for (Vec3 p : points_)
        out.push_back(t.transform_point(p));
    return out;
}

void LineRenderer::on_attach() {
    serial_.value = engine().render().next_serial();
    engine().render().lines().add(this);
}

void LineRenderer::on_detach() {
    engine().render().lines().remove(this);
}

}  // namespace starhop::platform
