/*
 * Counts a small coin once, however the hero touches it. on_first_frame shapes the coin by
 * isFloating: as a trigger it reports through on_overlap_begin, as a solid body through
 * on_contact_begin, and both lead to collect(). There collected_ is set before anything is sent,
 * so a second call in the same frame does nothing.
 */
#include "level/Sc_coins_square.h"

#include "frame/vocabulary.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigid_body.h"
#include "platform/reflection.h"

namespace starhop::level {

using namespace starhop::platform;
namespace vocab = starhop::frame;

namespace {
constexpr float kFxLifetime = 0.5f;
}

void Sc_coins_square::on_first_frame() {
    objSoundManager = find(vocab::obj::sound_manager);
    cvs_ui_ = find(vocab::obj::cvs_ui);
    RigidBody* body = object().get_component<RigidBody>();
    CircleCollider* col = object().get_component<CircleCollider>();
    // Body type and trigger flag are set as a pair: a dynamic body with a trigger collider would
    // fall through the floor, as triggers do not stop anything.
    if (isFloating) {
        if (body) body->set_type(BodyType::Kinematic);
        if (col) col->set_trigger(true);
    } else {
        if (body) body->set_type(BodyType::Dynamic);
        if (col) col->set_trigger(false);
    }
}

void Sc_coins_square::on_overlap_begin(Collider& other) {
    if (other.object().name() == vocab::obj::hero) collect();
}

void Sc_coins_square::on_contact_begin(const Collision& c) {
    if (c.other && c.other->name() == vocab::obj::hero) collect();
}

void Sc_coins_square::collect() {
    if (collected_) return;
    collected_ = true;
    send(objSoundManager, vocab::msg::sfx_coinsGet);
    send(cvs_ui_, vocab::msg::update_coins_square, 1);
    // The effect is an object of its own with a half-second lifetime, so it can play on after the
    // coin is gone.
    destroy(spawn(fxCoins, transform().position(), quat_identity()), kFxLifetime);
    destroy(self());
}

}  // namespace starhop::level

using starhop::level::Sc_coins_square;

STARHOP_BEHAVIOUR(Sc_coins_square, fields(fxCoins, isFloating, objSoundManager));
