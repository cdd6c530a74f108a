/*
 * Raises and lowers a snake by driving one Animator flag and one box collider together. Each
 * update hands the counter to pop_up_tick(), whose answer leads to show(), duck() or nothing.
 * Stomps and shots arrive as messages and can call duck() too, without touching the counter, so
 * the rhythm stays as the scene set it. The first frame must come before any duck(), which
 * restores the box measured there.
 */
#include "enemies/Sc_musuh_snek2.h"

#include "enemies/enemy_common.h"
#include "frame/vocabulary.h"
#include "platform/physics/collision.h"
#include "platform/reflection.h"

namespace starhop::enemies {

using namespace starhop::platform;
namespace vocab = starhop::frame;
namespace anim_p = starhop::frame::anim;

namespace {

// The box of a snake that is up, from its foot: 0.72 tall, its centre 0.35 up.
constexpr float kUpOffsetY = 0.35f;
// Half of 0.72 around a centre of 0.35 spans -0.01 to 0.71, so the foot stays put.
constexpr float kUpSizeY = 0.72f;

}  // namespace

void Sc_musuh_snek2::on_first_frame() {
    if (!anim) anim = CompRef<Animator>(self());
    if (!boxCol) boxCol = CompRef<BoxCollider>(self());
    // With the default of 1 the very first update shows the snake.
    countMuncul = awalMuncul;
    if (BoxCollider* box = boxCol.get()) {
        colOffsetDef = box->offset();
        colSizeDef = box->size();
    }
}

void Sc_musuh_snek2::on_update() {
    switch (pop_up_tick(*this, countMuncul, lamaMuncul, randomDelay, delayMuncul)) {
        case PopUp::Show:
            show();
            break;
        case PopUp::Hide:
            duck();
            break;
        case PopUp::Stay:
            break;
    }
}

void Sc_musuh_snek2::show() {
    set_anim_bool(anim, anim_p::isShow, true);
    if (BoxCollider* box = boxCol.get()) {
        box->set_offset({colOffsetDef.x, kUpOffsetY});
        box->set_size({colSizeDef.x, kUpSizeY});
    }
}

void Sc_musuh_snek2::duck() {
    set_anim_bool(anim, anim_p::isShow, false);
    if (BoxCollider* box = boxCol.get()) {
        // Running this twice changes nothing: the timer's Hide after an early duck sets the same
        // values again.
        box->set_offset(colOffsetDef);
        box->set_size(colSizeDef);
    }
}

void Sc_musuh_snek2::on_contact_begin(const Collision& c) {
    if (c.other && c.other->name() == vocab::obj::hero) hit_hero_sideways(*this, *c.other, hitEfc);
}

void Sc_musuh_snek2::kena_injak() {
    if (anim_bool(anim, anim_p::isShow)) duck();
}

void Sc_musuh_snek2::mati_mental() {
    duck();
}

}  // namespace starhop::enemies

using starhop::enemies::Sc_musuh_snek2;

STARHOP_BEHAVIOUR(Sc_musuh_snek2,
                  fields(anim, countMuncul, randomDelay, awalMuncul, delayMuncul, lamaMuncul, hitEfc, boxCol,
                         colOffsetDef, colSizeDef),
                  methods(kena_injak, mati_mental));
