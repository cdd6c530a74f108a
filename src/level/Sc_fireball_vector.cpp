/*
 * Moves the shot along its path each frame and ends it at its first overlap with the hero or with
 * ground. Overlaps with other objects return early and leave it flying.
 */
#include "level/Sc_fireball_vector.h"

#include "frame/vocabulary.h"
#include "level/fire_common.h"
#include "platform/physics/collider.h"
#include "platform/reflection.h"

namespace starhop::level {

using namespace starhop::platform;
namespace vocab = starhop::frame;

void Sc_fireball_vector::on_update() {
    fly_against_right(transform(), speed, dt());
}

void Sc_fireball_vector::on_overlap_begin(Collider& other) {
    if (burst_) return;
    GameObject& o = other.object();
    // The hero is matched by name and ground by tag; both reach the burst below.
    if (o.name() == vocab::obj::hero) {
        send(&o, vocab::msg::hero_get_hit, 1);
    } else if (o.tag() != vocab::tag::ground) {
        return;
    }
    burst_ = true;
    burst_and_destroy(*this, preLedak);
}

}  // namespace starhop::level

using starhop::level::Sc_fireball_vector;

STARHOP_BEHAVIOUR(Sc_fireball_vector, fields(speed, preLedak));
