/*
 * Turns the area's entry and exit events into one message to the parent and keeps no record
 * itself, so the parent must remember the last answer.
 */
#include "enemies/Sc_mata_musuh.h"

#include "frame/vocabulary.h"
#include "platform/physics/collider.h"
#include "platform/reflection.h"

namespace starhop::enemies {

using namespace starhop::platform;
namespace vocab = starhop::frame;

void Sc_mata_musuh::on_first_frame() {
    hero = find(vocab::obj::hero);
}

void Sc_mata_musuh::on_overlap_begin(Collider& other) {
    // Matched by object name, so other colliders send nothing.
    if (other.object().name() == vocab::obj::hero) send(object().parent(), vocab::msg::hero_terlihat, true);
}

void Sc_mata_musuh::on_overlap_end(Collider& other) {
    if (other.object().name() == vocab::obj::hero) send(object().parent(), vocab::msg::hero_terlihat, false);
}

}  // namespace starhop::enemies

using starhop::enemies::Sc_mata_musuh;

STARHOP_BEHAVIOUR(Sc_mata_musuh, fields(hero));
