/*
 * Hurts the hero by message, at first contact and again on a countdown that both contact handlers
 * share.
 */
#include "level/Sc_spike.h"

#include <limits>

#include "frame/vocabulary.h"
#include "platform/physics/collision.h"
#include "platform/reflection.h"

namespace starhop::level {

using namespace starhop::platform;
namespace vocab = starhop::frame;

namespace {
constexpr int kRepeatUpdates = 100;
constexpr int kDamage = 1;

bool is_hero(const Collision& c) {
    return c.other && c.other->name() == vocab::obj::hero;
}
}  // namespace

void Sc_spike::on_contact_begin(const Collision& c) {
    if (!is_hero(c)) return;
    send(c.other, vocab::msg::hero_get_hit, kDamage);
    delay = kRepeatUpdates;
}

void Sc_spike::on_contact_continue(const Collision& c) {
    const int before = delay;
    // The count may run on below zero, so it halts at the smallest int; one step further would be
    // undefined overflow.
    if (delay > std::numeric_limits<int>::min()) delay -= 1;
    // Tests the value before the decrement: from 100, the 100th update sees 1 and hurts.
    if (before == 1 && is_hero(c)) {
        send(c.other, vocab::msg::hero_get_hit, kDamage);
        delay = kRepeatUpdates;
    }
}

}  // namespace starhop::level

using starhop::level::Sc_spike;

STARHOP_BEHAVIOUR(Sc_spike, fields(delay));
