/*
 * When the object named as the angry sun enters the trigger, sends it both flags, true or false
 * alike. Other objects are ignored, and leaving the trigger undoes nothing.
 */
#include "bosses/Sc_sensor_angry_sun.h"

#include "frame/vocabulary.h"
#include "platform/physics/collider.h"
#include "platform/reflection.h"

namespace starhop::bosses {

using namespace starhop::platform;
namespace vocab = starhop::frame;

void Sc_sensor_angry_sun::on_overlap_begin(Collider& other) {
    GameObject& sun = other.object();
    if (sun.name() != vocab::obj::musuh_angry_sun) return;
    send(&sun, vocab::msg::attackActive, attackActive);
    send(&sun, vocab::msg::followActive, followActive);
}

}  // namespace starhop::bosses

using starhop::bosses::Sc_sensor_angry_sun;

STARHOP_BEHAVIOUR(Sc_sensor_angry_sun, fields(attackActive, followActive));
