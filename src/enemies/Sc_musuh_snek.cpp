/*
 * Makes a snake pop up and hide again on a timer. Each update passes the counter to pop_up_tick,
 * and its answer switches the isShow animation and the child snake's capsule together, so that the
 * snake can be touched only while it is up.
 */
#include "enemies/Sc_musuh_snek.h"

#include "enemies/enemy_common.h"
#include "frame/vocabulary.h"
#include "platform/physics/collider.h"
#include "platform/reflection.h"

namespace starhop::enemies {

using namespace starhop::platform;
namespace vocab = starhop::frame;
namespace anim_p = starhop::frame::anim;

void Sc_musuh_snek::on_first_frame() {
    if (!anim) anim = CompRef<Animator>(self());
    // The first wait has its own length, awalMuncul.
    countMuncul = awalMuncul;
    if (GameObject* snake = object().find_child(vocab::obj::snake)) childSnake = snake->ref();
    // Needs childSnake, so it follows the search; the snake starts hidden and must not collide
    // yet.
    snake_collider_on(false);
}

void Sc_musuh_snek::on_update() {
    switch (pop_up_tick(*this, countMuncul, lamaMuncul, randomDelay, delayMuncul)) {
        case PopUp::Show:
            set_anim_bool(anim, anim_p::isShow, true);
            snake_collider_on(true);
            break;
        case PopUp::Hide:
            set_anim_bool(anim, anim_p::isShow, false);
            snake_collider_on(false);
            break;
        case PopUp::Stay:
            break;
    }
}

void Sc_musuh_snek::snake_collider_on(bool on) const {
    GameObject* snake = childSnake.get();
    // A missing child or capsule leaves only the animation to change.
    if (!snake) return;
    if (auto* c = snake->get_component<CapsuleCollider>()) c->set_enabled(on);
}

}  // namespace starhop::enemies

using starhop::enemies::Sc_musuh_snek;

STARHOP_BEHAVIOUR(Sc_musuh_snek,
                  fields(anim, countMuncul, randomDelay, awalMuncul, delayMuncul, lamaMuncul, childSnake));
