/*
 * Walks a platform up and down its waypoint list, one step a frame towards the current target.
 * Movement hangs on statJalan, while awalStatusJalan, copied from it on the first frame, records
 * whether this platform is the waiting kind. For a waiting platform the message
 * platform_zigzag_jalan sets it moving, and on_update puts it back at its first waypoint once the
 * hero has gone too far.
 */
#include "level/Sc_move_platform_zigzag.h"

#include <cmath>

#include "frame/vocabulary.h"
#include "level/platform_common.h"
#include "platform/reflection.h"

namespace starhop::level {

using namespace starhop::platform;
namespace vocab = starhop::frame;

namespace {
// A waiting platform the hero has left this far behind (horizontally) goes back to wait.
constexpr float kGiveUpDistance = 15;
}  // namespace

void Sc_move_platform_zigzag::on_first_frame() {
    hero = find(vocab::obj::hero);
    // Taken before any movement. Later changes to statJalan must not reach this copy, or the
    // platform would forget that it is the waiting kind.
    awalStatusJalan = statJalan;
}

bool Sc_move_platform_zigzag::hero_far() const {
    GameObject* h = hero.get();
    // Height is ignored, and a missing hero counts as near, so the platform then keeps running.
    return h && std::fabs(h->transform().position().x - transform().position().x) > kGiveUpDistance;
}

void Sc_move_platform_zigzag::back_to_start() {
    if (!point.empty()) {
        if (GameObject* first = point.front().get()) {
            Vec3 p = first->transform().position();
            transform().set_position({p.x, p.y, 0});
        }
    }
    // The direction flag is left alone: if it still points down, reaching waypoint 0 turns it
    // upwards.
    target = 0;
    statJalan = false;
}

void Sc_move_platform_zigzag::on_update() {
    if (!statJalan) return;
    if (!awalStatusJalan && hero_far()) {
        back_to_start();
        return;
    }
    int count = static_cast<int>(point.size());
    // Also covers an empty list, where count is 0 and no target is valid.
    if (target < 0 || target >= count) return;
    GameObject* goal = point[static_cast<size_t>(target)].get();
    if (!goal) return;
    if (!move_towards_waypoint(transform(), goal->transform().position(), static_cast<float>(speed) * dt()))
        return;
    // At an end the target stays and the direction turns: a frame's pause there.
    if (statTambah) {
        // With three waypoints the targets run 0, 1, 2, 2, 1, 0, 0, 1: the repeat is the frame
        // spent turning.
        if (target + 1 < count) {
            target += 1;
        } else {
            statTambah = false;
        }
    } else {
        if (target - 1 >= 0) {
            target -= 1;
        } else {
            statTambah = true;
        }
    }
}

void Sc_move_platform_zigzag::platform_zigzag_jalan() {
    if (!awalStatusJalan) statJalan = true;
}

}  // namespace starhop::level

using starhop::level::Sc_move_platform_zigzag;

STARHOP_BEHAVIOUR(Sc_move_platform_zigzag,
                  fields(point, speed, target, statTambah, statJalan, awalStatusJalan, hero),
                  methods(platform_zigzag_jalan));
