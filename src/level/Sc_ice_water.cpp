/*
 * Holds a block still while it is chained, then steers it each frame towards a floating height
 * measured from the water object. Contacts with the hero lower that height and allow the block to
 * sink; rantai_hancur switches from the first state to the second.
 */
#include "level/Sc_ice_water.h"

#include "frame/vocabulary.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/reflection.h"
#include "platform/render/sprite_renderer.h"

namespace starhop::level {

using namespace starhop::platform;
namespace vocab = starhop::frame;

namespace {
constexpr float kRiseSpeed = 1;  // units per second, up and down
constexpr float kPressedDown = 1;

bool is_hero(const Collision& c) {
    return c.other && c.other->name() == vocab::obj::hero;
}
}  // namespace

void Sc_ice_water::on_first_frame() {
    if (!watergroup) watergroup = find(vocab::obj::water_group);
    if (auto* s = object().get_component<SpriteRenderer>()) IceSize = s->bounds().size();
    if (!hasChain) {
        if (GameObject* chain = object().find_child(vocab::obj::chain_group)) destroy(chain->ref());
    }
    // Comes after the chain has been dealt with: a block that starts without one is solid from its
    // first frame.
    set_solid(!hasChain);
}

void Sc_ice_water::set_solid(bool on) {
    if (auto* box = object().get_component<BoxCollider>()) box->set_enabled(on);
}

void Sc_ice_water::on_update() {
    if (hasChain) {
        set_solid(false);
        return;
    }
    GameObject* water = watergroup.get();
    if (!water) return;
    Vec3 p = transform().position();
    // With the water at y 2 and a block 1.5 high, the target is 3.5, or 2.5 while the hero presses
    // it down.
    const float floating = water->transform().position().y + IceSize.y - drownLittle;
    const float step = kRiseSpeed * dt();
    if (p.y < floating) {
        transform().set_position({p.x, p.y + step, 0});
    } else if (heroInjakIce) {
        transform().set_position({p.x, p.y - step, 0});
    } else {
        transform().set_position({p.x, p.y, 0});
    }
}

void Sc_ice_water::on_contact_begin(const Collision& c) {
    if (!is_hero(c)) return;
    drownLittle = kPressedDown;
    heroInjakIce = true;
}

void Sc_ice_water::on_contact_end(const Collision& c) {
    if (!is_hero(c)) return;
    drownLittle = 0;
    heroInjakIce = false;
}

void Sc_ice_water::rantai_hancur() {
    // Cleared along with enabling the box, since on_update would switch the box off again while
    // hasChain is set.
    hasChain = false;
    set_solid(true);
}

}  // namespace starhop::level

using starhop::level::Sc_ice_water;

STARHOP_BEHAVIOUR(Sc_ice_water, fields(watergroup, IceSize, hasChain, drownLittle, heroInjakIce),
                  methods(rantai_hancur));
