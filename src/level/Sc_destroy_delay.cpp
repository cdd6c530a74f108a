/*
 * Destroys its own object when destroy_delay is called, which the methods registration makes
 * reachable by name.
 */
#include "level/Sc_destroy_delay.h"

#include "platform/reflection.h"

namespace starhop::level {

void Sc_destroy_delay::destroy_delay() {
    destroy(self());
}

}  // namespace starhop::level

using starhop::level::Sc_destroy_delay;

STARHOP_BEHAVIOUR(Sc_destroy_delay, methods(destroy_delay));
