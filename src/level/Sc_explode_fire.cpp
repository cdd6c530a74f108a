/*
 * Destroys its own object when hapus_explode_fire is called, which the methods registration makes
 * reachable by name.
 */
#include "level/Sc_explode_fire.h"

#include "platform/reflection.h"

namespace starhop::level {

void Sc_explode_fire::hapus_explode_fire() {
    destroy(self());
}

}  // namespace starhop::level

using starhop::level::Sc_explode_fire;

STARHOP_BEHAVIOUR(Sc_explode_fire, methods(hapus_explode_fire));
