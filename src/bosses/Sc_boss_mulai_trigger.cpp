/*
 * Passes the hero's entry into this trigger area on to the boss set in objBoss, recognising him by
 * object name, so objects with other names are ignored.
 */
#include "bosses/Sc_boss_mulai_trigger.h"

#include "frame/vocabulary.h"
#include "platform/physics/collider.h"
#include "platform/reflection.h"

namespace starhop::bosses {

using namespace starhop::platform;
namespace vocab = starhop::frame;

void Sc_boss_mulai_trigger::on_overlap_begin(Collider& other) {
    if (other.object().name() == vocab::obj::hero) send(objBoss, vocab::msg::mulai_fight);
}

}  // namespace starhop::bosses

using starhop::bosses::Sc_boss_mulai_trigger;

STARHOP_BEHAVIOUR(Sc_boss_mulai_trigger, fields(objBoss));
