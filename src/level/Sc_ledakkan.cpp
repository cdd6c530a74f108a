/*
 * Arms and clears away an enemy's blast on calls from outside, and turns an overlap with the hero
 * into a hit to one side. The collider is off from the first frame until oni_meledak enables it.
 */
#include "level/Sc_ledakkan.h"

#include "frame/vocabulary.h"
#include "platform/physics/collider.h"
#include "platform/reflection.h"

namespace starhop::level {

using namespace starhop::platform;
namespace vocab = starhop::frame;

void Sc_ledakkan::on_first_frame() {
    hero = find(vocab::obj::hero);
    set_collider(false);
}

void Sc_ledakkan::set_collider(bool on) {
    if (CircleCollider* c = object().get_component<CircleCollider>()) c->set_enabled(on);
}

void Sc_ledakkan::oni_meledak() {
    if (GameObject* parent = object().parent()) send(parent, vocab::msg::oni_explode);
    set_collider(true);
}

void Sc_ledakkan::destroyme() {
    destroy(self());
    // Without a parent, just the blast itself is removed.
    if (GameObject* parent = object().parent()) destroy(parent->ref());
}

void Sc_ledakkan::on_overlap_begin(Collider& other) {
    GameObject& o = other.object();
    if (o.name() != vocab::obj::hero) return;
    // Knocked away from the enemy: the blast's own place when it has no parent.
    const GameObject* parent = object().parent();
    float from_x = (parent ? parent->transform() : transform()).position().x;
    // An enemy at x 5 and a hero at x 3 give the left hit; a hero at x 7 gets the right one. Equal
    // positions count as right.
    if (from_x > o.transform().position().x) {
        send(&o, vocab::msg::hero_get_hit_left, kDamage);
    } else {
        send(&o, vocab::msg::hero_get_hit_right, kDamage);
    }
}

}  // namespace starhop::level

using starhop::level::Sc_ledakkan;

STARHOP_BEHAVIOUR(Sc_ledakkan, fields(hero), methods(oni_meledak, destroyme));
