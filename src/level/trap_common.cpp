/*
 * Chooses a hit message by comparing world x positions, sends it with its damage, and starts a
 * clip on the caller's channel.
 */
#include "level/trap_common.h"

#include "frame/vocabulary.h"

namespace starhop::level {

using namespace starhop::platform;
namespace vocab = starhop::frame;

Name side_hit(float hero_x, float hazard_x) {
    if (hero_x < hazard_x) return vocab::msg::hero_get_hit_left;
    if (hero_x > hazard_x) return vocab::msg::hero_get_hit_right;
    // Reached only when neither comparison holds; a hero at 2 and a hazard at 5 has already
    // returned the left hit.
    return vocab::msg::hero_get_hit;
}

void hit_from_side(const Behaviour& hazard, GameObject& hero, int damage) {
    hazard.send(&hero, side_hit(hero.transform().position().x, hazard.transform().position().x), damage);
}

void play_on(AudioSource* channel, const AudioClipRef& clip, float volume) {
    if (!channel) return;
    channel->set_clip(clip);
    channel->set_volume(volume);
    channel->play();
}

}  // namespace starhop::level
