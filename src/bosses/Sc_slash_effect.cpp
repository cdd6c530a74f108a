/*
 * Removes its own object when destroy_slash_effect is called; it keeps no timer itself.
 */
#include "bosses/Sc_slash_effect.h"

#include "platform/reflection.h"

namespace starhop::bosses {

void Sc_slash_effect::destroy_slash_effect() {
    destroy(self());
}

}  // namespace starhop::bosses

using starhop::bosses::Sc_slash_effect;

STARHOP_BEHAVIOUR(Sc_slash_effect, methods(destroy_slash_effect));
