#include "level/Sc_batas_kiri.h"

#include "platform/reflection.h"

namespace starhop::level {

STARHOP_REGISTER(Sc_batas_kiri) {}

}  // namespace starhop::level
