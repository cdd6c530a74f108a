// A marker that scenes may put on item objects; it does nothing.
#pragma once

#include "platform/behaviour.h"

namespace starhop::level {

class Sc_items : public platform::Behaviour {};

}  // namespace starhop::level
