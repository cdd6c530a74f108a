// A platform that travels its waypoints in order and starts over (or stops for good at the last
// one), or circles a centre. A waiting platform starts 0.6 s after the hero first lands on it. The
// path can be shown: a marker on every waypoint and a line through them, or the circle.
//
// It carries the hero through its "detect_hero" child (Sc_platform_detect).
#pragma once

#include <vector>

#include "platform/behaviour.h"
#include "platform/render/line_renderer.h"
#include "platform/value.h"

namespace starhop::level {

class Sc_move_platform : public platform::Behaviour {
  public:
    using ObjRef = platform::ObjRef;

    // --- Fields, in the game's order. (scene) marks values a scene may set.
    std::vector<ObjRef> point;     // (scene) the waypoints (a Tiled path's markers)
    int speed = 2;                 // (scene) along the waypoints, units per second
    int target = 0;                // the waypoint being approached
    bool mulaiGerak = true;        // (scene) false: waits for the hero
    bool stopAtLastPoint = false;  // (scene) stop at the last waypoint instead of starting over
    bool gerakPutar = false;       // (scene) circle instead of waypoints
    float posX = 0;                // last circle position
    float posY = 0;
    float angle = 0;                                 // circle angle, radians, kept within one turn
    float rotationRadius = 2;                        // (scene)
    float angularSpeed = 2;                          // (scene) radians per second
    ObjRef rotationCenter;                           // (scene) the circle's centre, else the start position
    platform::CompRef<platform::LineRenderer> line;  // own: the path
    int segments = 50;                               // (scene) points of the drawn circle, minus one
    bool showLineRender = false;                     // (scene) show the path line
    bool showKotakPutar = true;                      // (scene) show the path (markers and line)
    platform::TemplateRef preKotakPutar;             // (scene) marker put on each waypoint

    void on_first_frame() override;
    void on_update() override;
    void on_contact_begin(const platform::Collision& c) override;

    // Messages and delayed calls.
    void platform_zigzag_jalan();  // accepted; the waypoint platform does not wait for the area
    void change_gerak_stat();

  private:
    void show_path();
    void circle_step();
    void waypoint_step();
    platform::Vec3 centre() const;

    platform::Vec3 start_{0, 0, 0};
};

}  // namespace starhop::level
