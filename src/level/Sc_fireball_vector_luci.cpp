/*
 * Flies the shot each frame and ends it on the hero. A timer started on the first frame removes a
 * shot that never meets him.
 */
#include "level/Sc_fireball_vector_luci.h"

#include "frame/vocabulary.h"
#include "level/fire_common.h"
#include "platform/physics/collider.h"
#include "platform/reflection.h"

namespace starhop::level {

using namespace starhop::platform;
namespace vocab = starhop::frame;

void Sc_fireball_vector_luci::on_first_frame() {
    destroy(self(), kLifetime);
}

void Sc_fireball_vector_luci::on_update() {
    fly_against_right(transform(), speed, dt());
}

void Sc_fireball_vector_luci::on_overlap_begin(Collider& other) {
    // Other objects, ground included, return here with burst_ still false, so the hero can be hit
    // afterwards.
    if (burst_ || other.object().name() != vocab::obj::hero) return;
    burst_ = true;
    send(&other.object(), vocab::msg::hero_get_hit, 1);
    burst_and_destroy(*this, preLedak);
}

}  // namespace starhop::level

using starhop::level::Sc_fireball_vector_luci;

STARHOP_BEHAVIOUR(Sc_fireball_vector_luci, fields(speed, preLedak));
