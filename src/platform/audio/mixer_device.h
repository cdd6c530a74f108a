// Sound through SDL2_mixer: every audio channel of the scene gets a mixing channel of its own
// while it plays, as many as are needed at once.
#pragma once

#include <memory>
#include <string>

#include "platform/audio/audio_system.h"

namespace starhop::platform {

class Engine;

// Opens the default sound device. Null with a message when there is none (the game then plays
// silently; the audio system keeps recording what played).
std::unique_ptr<AudioDevice> open_mixer_device(Engine& engine, std::string& error);

}  // namespace starhop::platform
