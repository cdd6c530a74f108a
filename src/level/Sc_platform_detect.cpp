/*
 * Turns the events of one trigger into calls on other objects: an entry messages the parent, each
 * continued overlap carries the hero and rights it, and an exit releases it.
 */
#include "level/Sc_platform_detect.h"

#include "frame/vocabulary.h"
#include "level/platform_common.h"
#include "platform/physics/collider.h"
#include "platform/reflection.h"

namespace starhop::level {

using namespace starhop::platform;
namespace vocab = starhop::frame;

namespace {

bool is_hero(const Collider& c) {
    return c.object().name() == vocab::obj::hero;
}

}  // namespace

void Sc_platform_detect::on_overlap_begin(Collider& /*other*/) {
    // Whoever enters: a waiting platform starts for an enemy or a thrown item as well.
    send(object().parent(), vocab::msg::platform_zigzag_jalan);
}

void Sc_platform_detect::on_overlap_continue(Collider& other) {
    // Carrying is asked for on each overlap update, not once on entry, so the upright correction
    // keeps up with a platform that turns under the hero.
    if (!is_hero(other)) return;
    carry_hero(other.object(), object());
    keep_hero_upright(other.object());
}

void Sc_platform_detect::on_overlap_end(Collider& other) {
    if (is_hero(other)) release_hero(other.object(), object());
}

void Sc_platform_detect::ForceRemoveHero() {
    log("CAlled Force Remove Hero");
    // Needs no overlap: the hero is looked up by name, and with none found nothing is dropped.
    if (GameObject* hero = find(vocab::obj::hero).get()) drop_hero(*hero);
}

}  // namespace starhop::level

using starhop::level::Sc_platform_detect;

STARHOP_BEHAVIOUR(Sc_platform_detect, methods(ForceRemoveHero));
