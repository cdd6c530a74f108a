/*
 * Carries a platform round a circle or along a list of waypoints, as gerakPutar chooses, and can
 * draw that path. Nothing moves until mulaiGerak is set; the hero's contact does this through a
 * delayed call to change_gerak_stat. The first frame records the start position and draws the
 * path, and on_update then makes one step of the chosen kind per frame.
 */
#include "level/Sc_move_platform.h"

#include <cmath>

#include "frame/vocabulary.h"
#include "level/platform_common.h"
#include "platform/physics/collision.h"
#include "platform/reflection.h"

namespace starhop::level {

using namespace starhop::platform;
namespace vocab = starhop::frame;

namespace {
constexpr float kStartDelay = 0.6f;  // seconds from the first landing to the start
constexpr float kTurn = 6.2831853f;
}  // namespace

void Sc_move_platform::on_first_frame() {
    // Must precede show_path(), which may use it as the circle's centre.
    start_ = transform().position();
    line = CompRef<LineRenderer>(self());
    if (showKotakPutar) {
        // Markers are spawned for waypoints only, but the line is switched on for both kinds of
        // path.
        if (!gerakPutar) {
            for (const ObjRef& p : point) {
                if (GameObject* o = p.get()) spawn(preKotakPutar, o->transform().position(), quat_identity());
            }
        }
        showLineRender = true;
    }
    show_path();
}

Vec3 Sc_move_platform::centre() const {
    if (GameObject* c = rotationCenter.get()) return c->transform().position();
    // The recorded start is used rather than the current position, which would make the centre
    // move along with the platform.
    return start_;
}

// The drawn path is the one travelled: the circle around the centre the platform circles, or the
// line through the waypoints.
void Sc_move_platform::show_path() {
    LineRenderer* l = line.get();
    if (!l) return;
    l->use_world_space = true;
    if (gerakPutar) {
        l->set_enabled(showLineRender);
        // At least one segment, so the division below is never by zero.
        int n = std::max(segments, 1);
        Vec3 c = centre();
        std::vector<Vec3> pts;
        pts.reserve(static_cast<size_t>(n) + 1);
        // Runs to n inclusive to close the circle: four segments give five points, the last back
        // at the first.
        for (int j = 0; j <= n; ++j) {
            float phi = kTurn * static_cast<float>(j) / static_cast<float>(n);
            pts.push_back({c.x + rotationRadius * std::cos(phi), c.y + rotationRadius * std::sin(phi), c.z});
        }
        l->set_positions(std::move(pts));
        return;
    }
    l->set_enabled(showLineRender);
    if (!showLineRender) return;
    std::vector<Vec3> pts;
    for (const ObjRef& p : point) {
        if (GameObject* o = p.get()) pts.push_back(o->transform().position());
    }
    l->set_positions(std::move(pts));
}

void Sc_move_platform::on_update() {
    if (!mulaiGerak) return;
    if (gerakPutar) {
        circle_step();
    } else {
        waypoint_step();
    }
}

void Sc_move_platform::circle_step() {
    // Read anew each frame, so the platform follows a centre object that moves.
    Vec3 c = centre();
    posX = c.x + rotationRadius * std::cos(angle);
    posY = c.y + rotationRadius * std::sin(angle);
    transform().set_position({posX, posY, 0});
    angle += angularSpeed * dt();
    // One turn is as good as none; a bounded angle keeps its precision in a long level.
    angle = std::fmod(angle, kTurn);
    // fmod keeps the sign of its first argument, so turning backwards can leave a negative angle:
    // -0.1 becomes about 6.18.
    if (angle < 0) angle += kTurn;
}

void Sc_move_platform::waypoint_step() {
    int count = static_cast<int>(point.size());
    // Covers an empty list, and also the resting state after the last waypoint, where target
    // equals count.
    if (target < 0 || target >= count) return;
    GameObject* goal = point[static_cast<size_t>(target)].get();
    // An unresolved waypoint is not skipped: the platform waits with target unchanged.
    if (!goal) return;
    if (!move_towards_waypoint(transform(), goal->transform().position(), static_cast<float>(speed) * dt()))
        return;
    target += 1;
    // Past the last waypoint: straight back to the first, or stop there for good.
    if (target >= count && !stopAtLastPoint) target = 0;
}

void Sc_move_platform::on_contact_begin(const Collision& c) {
    // Later landings schedule the call again, which merely sets a flag already set.
    if (c.other && c.other->name() == vocab::obj::hero) invoke(vocab::msg::change_gerak_stat, kStartDelay);
}

// Registered below, so the name can be called, but it changes nothing.
void Sc_move_platform::platform_zigzag_jalan() {}

// Must stay in the methods list below, as the landing invokes it by message name.
void Sc_move_platform::change_gerak_stat() {
    mulaiGerak = true;
}

}  // namespace starhop::level

using starhop::level::Sc_move_platform;

STARHOP_BEHAVIOUR(Sc_move_platform,
                  fields(point, speed, target, mulaiGerak, stopAtLastPoint, gerakPutar, posX, posY, angle,
                         rotationRadius, angularSpeed, rotationCenter, line, segments, showLineRender,
                         showKotakPutar, preKotakPutar),
                  methods(platform_zigzag_jalan, change_gerak_stat));
