/*
 * Aims once on the first frame, then moves at constant speed until an overlap ends it. The boss's
 * sprite decides the horizontal sign and the fireball's own mirroring; overlaps with anything but
 * the hero or ground are ignored.
 */
#include "level/Sc_bola_api.h"

#include "frame/vocabulary.h"
#include "level/fire_common.h"
#include "platform/physics/collider.h"
#include "platform/random.h"
#include "platform/reflection.h"
#include "platform/render/sprite_renderer.h"

namespace starhop::level {

using namespace starhop::platform;
namespace vocab = starhop::frame;

void Sc_bola_api::on_first_frame() {
    boss_sunGod = find(vocab::obj::boss_sunGod);
    const GameObject* b = boss_sunGod.get();
    const SpriteRenderer* boss = b ? b->get_component_in_children<SpriteRenderer>() : nullptr;
    // With no boss or no sprite found this is false, so the fireball goes left at -5.
    bool facing_right = boss && boss->flip_x();
    speedX = facing_right ? kSpeedX : -kSpeedX;
    if (SpriteRenderer* own = object().get_component<SpriteRenderer>()) own->set_flip_x(facing_right);
    speedY = random().range(kSpeedYMin, kSpeedYMax);
}

void Sc_bola_api::on_update() {
    transform().translate({speedX * dt(), -speedY * dt(), 0});
}

void Sc_bola_api::on_overlap_begin(Collider& other) {
    // Overlapping hero and ground in one step bursts it once; whichever is reported first decides
    // whether the hero is hurt.
    if (burst_) return;
    GameObject& o = other.object();
    if (o.name() == vocab::obj::hero) {
        send(&o, vocab::msg::hero_get_hit, 1);
    } else if (o.tag() != vocab::tag::ground) {
        return;
    }
    burst_ = true;
    burst_and_destroy(*this, preLedak);
}

}  // namespace starhop::level

using starhop::level::Sc_bola_api;

STARHOP_BEHAVIOUR(Sc_bola_api, fields(preLedak, speedX, speedY, boss_sunGod));
