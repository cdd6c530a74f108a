/*
 * Parses level point names strictly and plays one-shot sounds subject to the player's sound
 * setting.
 */
#include "menus/menu_rules.h"

#include <charconv>

#include "frame/keys.h"
#include "frame/vocabulary.h"

namespace starhop::menus {

int point_number(std::string_view name) {
    const std::string_view prefix = frame::obj::levels_point;
    if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return -1;
    std::string_view digits = name.substr(prefix.size());
    int n = -1;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // The whole rest must be digits: "7b" stops early, "-3" parses but is negative, and a number
    // too large for int sets ec.
    if (ec != std::errc() || end != digits.data() + digits.size() || n < 0) return -1;
    return n;
}

void play_sfx(const platform::Behaviour& b, const platform::CompRef<platform::AudioSource>& channel,
              const platform::AudioClipRef& clip) {
    platform::AudioSource* sfx = channel.get();
    if (!sfx) return;
    sfx->set_clip(clip);
    // The clip is loaded even with the sound off.
    if (frame::sound_on(b.store())) sfx->play();
}

}  // namespace starhop::menus
