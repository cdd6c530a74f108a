/*
 * Switches the platform's own box collider on or off each frame from the hero's height, using
 * references looked up once on the first frame.
 */
#include "level/Sc_oneway_platform.h"

#include "frame/vocabulary.h"
#include "platform/reflection.h"

namespace starhop::level {

using namespace starhop::platform;
namespace vocab = starhop::frame;

void Sc_oneway_platform::on_first_frame() {
    hero = find(vocab::obj::hero);
    col = CompRef<BoxCollider>(self());
}

void Sc_oneway_platform::on_update() {
    GameObject* h = hero.get();
    BoxCollider* c = col.get();
    if (!h || !c) return;
    // Compares the two origins, not their edges; at equal heights the collider is off.
    c->set_enabled(h->transform().position().y > transform().position().y);
}

}  // namespace starhop::level

using starhop::level::Sc_oneway_platform;

STARHOP_BEHAVIOUR(Sc_oneway_platform, fields(hero, col));
