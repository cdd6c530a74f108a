// Small rules the menu screens and world maps share: how a level point's number is read from its
// name, and the helper that finds the UI parts they write to.
#pragma once

#include <string_view>

#include "platform/game_object.h"
#include "platform/object_ref.h"

namespace starhop::menus {

// The number of a level point from its object name: the digits after "levels_point"
// (levels_point7 is 7, levels_point12 is 12). -1 when the name carries no number.
int point_number(std::string_view name);

// The first component of type T on the object, or an empty handle.
template <class T>
platform::CompRef<T> comp_on(platform::GameObject* o) {
    if (!o || !o->get_component<T>()) return {};
    return platform::CompRef<T>(o->ref());
}

}  // namespace starhop::menus
