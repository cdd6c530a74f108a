/*
 * Looks up the hero and the sound manager once, then on the hero's touch plays the sound, spawns
 * the effect, sends the healing and removes itself.
 */
#include "level/Sc_item_heart.h"

#include "frame/vocabulary.h"
#include "platform/physics/collision.h"
#include "platform/reflection.h"

namespace starhop::level {

using namespace starhop::platform;
namespace vocab = starhop::frame;

namespace {
constexpr float kFxLifetime = 3;
}

void Sc_item_heart::on_first_frame() {
    hero = find(vocab::obj::hero);
    objSoundManager = find(vocab::obj::sound_manager);
}

void Sc_item_heart::on_contact_begin(const Collision& c) {
    if (c.other && c.other->name() == vocab::obj::hero) collect();
}

void Sc_item_heart::collect() {
    if (collected_) return;
    collected_ = true;
    send(objSoundManager, vocab::msg::sfx_heartGet);
    // The effect is an object of its own with a 3 second timer, so it outlasts the heart destroyed
    // below.
    destroy(spawn(objParticle, transform().position(), quat_identity()), kFxLifetime);
    send(hero, vocab::msg::tambah_darah, 1);
    destroy(self());
}

}  // namespace starhop::level

using starhop::level::Sc_item_heart;

STARHOP_BEHAVIOUR(Sc_item_heart, fields(hero, objParticle, objSoundManager));
