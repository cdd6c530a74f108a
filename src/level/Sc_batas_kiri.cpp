/*
 * Registers an empty behaviour so that scenes can attach it.
 */
#include "level/Sc_batas_kiri.h"

#include "platform/reflection.h"

namespace starhop::level {

STARHOP_BEHAVIOUR(Sc_batas_kiri);

}  // namespace starhop::level
