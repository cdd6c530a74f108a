/*
 * Adds the input axis times the frame time to world x, so half input held for two seconds covers
 * one unit.
 */
#include "hero/Sc_move_hor.h"

#include "frame/vocabulary.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/reflection.h"

namespace starhop::hero {

using namespace starhop::platform;

void Sc_move_hor::on_update() {
    transform().translate({input().axis(frame::input::Horizontal) * dt(), 0, 0}, Space::World);
}

STARHOP_BEHAVIOUR(Sc_move_hor);

}  // namespace starhop::hero
