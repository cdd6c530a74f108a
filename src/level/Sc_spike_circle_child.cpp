/*
 * Turns the ball by a fixed angle on every update, without scaling by frame time. Each new overlap
 * is filtered by object name, and only the hero is sent the hit message, with damage 1.
 */
#include "level/Sc_spike_circle_child.h"

#include "frame/vocabulary.h"
#include "platform/physics/collider.h"
#include "platform/reflection.h"

namespace starhop::level {

using namespace starhop::platform;
namespace vocab = starhop::frame;

namespace {
constexpr int kDamage = 1;
}  // namespace

void Sc_spike_circle_child::on_update() {
    transform().rotate({0, 0, speedRotate});
}

void Sc_spike_circle_child::on_overlap_begin(Collider& other) {
    if (other.object().name() == vocab::obj::hero) send(&other.object(), vocab::msg::hero_get_hit, kDamage);
}

}  // namespace starhop::level

using starhop::level::Sc_spike_circle_child;

STARHOP_BEHAVIOUR(Sc_spike_circle_child, fields(speedRotate));
