/*
 * Moves a child object from one track point to the next and, if asked, draws the track as a line.
 * The line gets its points once, on the first frame, while the goal's position is read on each
 * update, so a point that moves later shifts the path but not the drawing.
 */
#include "level/Sc_spike_circle.h"

#include "frame/vocabulary.h"
#include "level/platform_common.h"
#include "platform/reflection.h"

namespace starhop::level {

using namespace starhop::platform;
namespace vocab = starhop::frame;

void Sc_spike_circle::on_first_frame() {
    GameObject* child = object().find_child(vocab::obj::child_spike_circle);
    childSpikeCircle = child ? child->ref() : ObjRef();
    if (!line) line = CompRef<LineRenderer>(self());
    LineRenderer* l = line.get();
    if (!l) return;
    if (!showLineRender) {
        l->set_enabled(false);
        return;
    }
    std::vector<Vec3> points;
    for (const ObjRef& p : arPoint) {
        if (GameObject* o = p.get()) points.push_back(o->transform().position());
    }
    // The points are world positions; read as local ones they would be drawn shifted by the
    // object's own place.
    l->use_world_space = true;
    l->set_positions(std::move(points));
}

void Sc_spike_circle::on_update() {
    if (!jalanToPoint || arPoint.empty()) return;
    GameObject* ball = childSpikeCircle.get();
    if (!ball) return;
    // An index outside the list starts again at the first point, which keeps the access below in
    // range.
    if (target < 0 || target >= static_cast<int>(arPoint.size())) target = 0;
    GameObject* goal = arPoint[static_cast<size_t>(target)].get();
    if (!goal) return;
    // The index advances only on arrival and wraps: with 4 points, 3 is followed by 0.
    if (move_towards_waypoint(ball->transform(), goal->transform().position(), speedMove * dt()))
        target = (target + 1) % static_cast<int>(arPoint.size());
}

}  // namespace starhop::level

using starhop::level::Sc_spike_circle;

STARHOP_BEHAVIOUR(Sc_spike_circle,
                  fields(jalanToPoint, arPoint, target, speedMove, childSpikeCircle, line, showLineRender));
