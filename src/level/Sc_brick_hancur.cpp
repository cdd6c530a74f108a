/*
 * Hides a brick when an object tagged as a meteor touches it, by solid contact or overlap, and
 * shows it again by distance. Only the sprite and box collider are switched, so the object stays
 * alive and its late update can keep measuring how far the hero is.
 */
#include "level/Sc_brick_hancur.h"

#include "frame/vocabulary.h"
#include "level/fire_common.h"
#include "platform/physics/collision.h"
#include "platform/reflection.h"

namespace starhop::level {

using namespace starhop::platform;
namespace vocab = starhop::frame;

void Sc_brick_hancur::on_first_frame() {
    hero = find(vocab::obj::hero);
    if (!spr) spr = CompRef<SpriteRenderer>(self());
    if (!colider) colider = CompRef<BoxCollider>(self());
}

void Sc_brick_hancur::on_contact_begin(const Collision& c) {
    if (c.other) touched(*c.other);
}

void Sc_brick_hancur::on_overlap_begin(Collider& other) {
    touched(other.object());
}

void Sc_brick_hancur::touched(const GameObject& other) {
    // A meteor that reports both a contact and an overlap makes debris once.
    if (smashed_ || other.tag() != vocab::tag::meteor) return;
    destroy(spawn(fxStoneDestroy, transform().position(), quat_identity()), kDebrisLifetime);
    show(false);
}

void Sc_brick_hancur::on_late_update() {
    if (smashed_ && hero_distance_x(transform(), hero) > kReturnDistance) show(true);
}

// The flag, the picture and the collider change together here, so change the brick's state through
// this method.
void Sc_brick_hancur::show(bool whole) {
    smashed_ = !whole;
    if (SpriteRenderer* s = spr.get()) s->set_enabled(whole);
    if (BoxCollider* c = colider.get()) c->set_enabled(whole);
}

}  // namespace starhop::level

using starhop::level::Sc_brick_hancur;

STARHOP_BEHAVIOUR(Sc_brick_hancur, fields(fxStoneDestroy, spr, colider, hero));
