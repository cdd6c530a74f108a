/*
 * Turns touches on the child's body into damage for the hero, and stomps and shots into a duck.
 * The Animator it drives is the parent's, so clearing isShow here lowers the snake that the parent
 * raised, while the parent's counter runs on unchanged.
 */
#include "enemies/Sc_snek_hit_hero.h"

#include "enemies/enemy_common.h"
#include "frame/vocabulary.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/reflection.h"
#include "platform/transform.h"

namespace starhop::enemies {

using namespace starhop::platform;
namespace vocab = starhop::frame;
namespace anim_p = starhop::frame::anim;

void Sc_snek_hit_hero::on_first_frame() {
    hero = find(vocab::obj::hero);
    if (!anim) {
        if (GameObject* parent = transform().parent()) anim = CompRef<Animator>(parent->ref());
    }
}

void Sc_snek_hit_hero::on_contact_begin(const Collision& c) {
    if (c.other && c.other->name() == vocab::obj::hero) hit_hero_sideways(*this, *c.other, hitEfc);
}

void Sc_snek_hit_hero::kena_injak() {
    log("Musuh Snek Kena Injak");
    if (anim_bool(anim, anim_p::isShow)) duck();
}

void Sc_snek_hit_hero::mati_mental() {
    duck();
}

void Sc_snek_hit_hero::duck() {
    // Off at once, so a snake that has ducked no longer touches the hero while the animation
    // plays.
    if (auto* capsule = object().get_component<CapsuleCollider>()) capsule->set_enabled(false);
    set_anim_bool(anim, anim_p::isShow, false);
}

}  // namespace starhop::enemies

using starhop::enemies::Sc_snek_hit_hero;

STARHOP_BEHAVIOUR(Sc_snek_hit_hero, fields(hero, hitEfc, anim), methods(kena_injak, mati_mental));
