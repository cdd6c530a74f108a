#include "level/Sc_item_gems.h"

#include "frame/keys.h"
#include "frame/vocabulary.h"
#include "platform/physics/collision.h"
#include "platform/reflection.h"
#include "platform/store.h"

namespace starhop::level {

using namespace starhop::platform;
namespace vocab = starhop::frame;

namespace {
constexpr float kFxLifetime = 3;
constexpr size_t kWorthIndex = 10;
}  // namespace

int Sc_item_gems::worth_of(std::string_view object_name) {
    // A name too short to carry the digit is worth what every digit but "1" is worth.
    return object_name.size() > kWorthIndex && object_name[kWorthIndex] == '1' ? 1 : 2;
}

void Sc_item_gems::on_first_frame() {
    hero = find(vocab::obj::hero);
    objSoundManager = find(vocab::obj::sound_manager);
    vocab::first_run_gem_item(store());
    totalGems = store().get_int(vocab::key::total_gems);
}

void Sc_item_gems::on_contact_begin(const Collision& c) {
    if (c.other && c.other->name() == vocab::obj::hero) collect();
}

void Sc_item_gems::collect() {
    if (collected_) return;
    collected_ = true;
    send(objSoundManager, vocab::msg::sfx_diamondGet);
    // Read again: other gems of the level have changed the total since this one's first frame.
    totalGems = vocab::add_saturating(store().get_int(vocab::key::total_gems), worth_of(object().name()));
    store().set_int(vocab::key::total_gems, totalGems);
    destroy(spawn(objParticle, transform().position(), quat_identity()), kFxLifetime);
    destroy(self());
}

}  // namespace starhop::level

using starhop::level::Sc_item_gems;

STARHOP_BEHAVIOUR(Sc_item_gems, fields(hero, objParticle, totalGems, objSoundManager));
