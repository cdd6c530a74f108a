// A spike ball on a track: its child "child_spike_circle" (Sc_spike_circle_child, which spins and
// hurts) travels the track points in order at speedMove and starts over from the first after the
// last. The track can be drawn as a line through the points.
#pragma once

#include <vector>

#include "platform/behaviour.h"
#include "platform/render/line_renderer.h"
#include "platform/value.h"

namespace starhop::level {

class Sc_spike_circle : public platform::Behaviour {
  public:
    using ObjRef = platform::ObjRef;

    // --- Fields, in the game's order. (scene) marks values a scene may set.
    bool jalanToPoint = false;                       // (scene) travel along the track
    std::vector<ObjRef> arPoint;                     // (scene) the track points (a Tiled path's markers)
    int target = 0;                                  // the track point being approached
    float speedMove = 1;                             // (scene) units per second
    ObjRef childSpikeCircle;                         // child "child_spike_circle"
    platform::CompRef<platform::LineRenderer> line;  // own: the track
    bool showLineRender = false;                     // (scene) draw the track

    void on_first_frame() override;
    void on_update() override;
};

}  // namespace starhop::level
