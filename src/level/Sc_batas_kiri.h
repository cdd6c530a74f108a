// A marker on the left bound object: scenes may tag "batas_kiri" with it. It does nothing itself.
#pragma once

#include "platform/behaviour.h"

namespace starhop::level {

class Sc_batas_kiri : public platform::Behaviour {};

}  // namespace starhop::level
