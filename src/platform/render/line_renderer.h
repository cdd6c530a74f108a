// A line drawn through a list of points (paths of moving platforms, spike tracks).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"

namespace starhop::platform {

class LineRenderer : public Component {
  public:
    STARHOP_COMPONENT(LineRenderer)

    int position_count() const { return static_cast<int>(points_.size()); }
    // New points start at the origin; extra ones are dropped.
    void set_position_count(int n);
    // Out-of-range indices read as the origin and write nothing.
    Vec3 position(int i) const;
    void set_position(int i, Vec3 p);
    void set_positions(std::vector<Vec3> points);
    const std::vector<Vec3>& positions() const { return points_; }

    // Points are world positions, or local to the object when this is off.
    bool use_world_space = true;
    bool loop = false;  // joins the last point back to the first
    float start_width = 0.1f;
    float end_width = 0.1f;
    void set_width(float w) { start_width = end_width = w; }
    Color start_color = Color::white();
    Color end_color = Color::white();
    void set_color(Color c) { start_color = end_color = c; }
    int sorting_order = 0;

    // The points in world space.
    std::vector<Vec3> world_points() const;

    static constexpr int kMaxPoints = 100000;

    uint64_t serial() const { return serial_.value; }
    void on_attach() override;
    void on_detach() override;

  private:
    std::vector<Vec3> points_;
    NotCopied<uint64_t> serial_;
};

}  // namespace starhop::platform
