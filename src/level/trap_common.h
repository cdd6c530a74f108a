// What the traps share: the side rule of the hazards that push the hero away, and the one-line
// sound of a trap that plays on its own channel.
#pragma once

#include "platform/audio/audio_source.h"
#include "platform/behaviour.h"
#include "platform/name.h"

namespace starhop::level {

// The hit a hazard at `hazard_x` gives a hero at `hero_x`: "hero_get_hit_left" (pushed left) for a
// hero left of it, "hero_get_hit_right" for one right of it, and the plain "hero_get_hit" for one
// exactly above or below it.
platform::Name side_hit(float hero_x, float hazard_x);

// Sends that hit, with `damage`, from `hazard` to `hero`.
void hit_from_side(const platform::Behaviour& hazard, platform::GameObject& hero, int damage);

// Puts `clip` on the channel and plays it at `volume` (nothing without a channel).
void play_on(platform::AudioSource* channel, const platform::AudioClipRef& clip, float volume);

}  // namespace starhop::level
