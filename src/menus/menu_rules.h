// Small rules the menu screens and world maps share: how a level point's number is read from its
// name, the helper that finds the UI parts they write to, and their button and step sounds.
#pragma once

#include <string_view>

#include "platform/audio/audio_source.h"
#include "platform/behaviour.h"
#include "platform/game_object.h"
#include "platform/object_ref.h"
#include "platform/value.h"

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

// Loads `clip` into the sound channel and plays it when the player has the sound on ("sound").
void play_sfx(const platform::Behaviour& b, const platform::CompRef<platform::AudioSource>& channel,
              const platform::AudioClipRef& clip);

}  // namespace starhop::menus
