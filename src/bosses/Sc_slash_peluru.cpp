/*
 * Moves the flying slash each frame through the shared fly_against_right, with its own speed.
 */
#include "bosses/Sc_slash_peluru.h"

#include "level/fire_common.h"
#include "platform/reflection.h"

namespace starhop::bosses {

void Sc_slash_peluru::on_update() {
    level::fly_against_right(transform(), speed, dt());
}

}  // namespace starhop::bosses

using starhop::bosses::Sc_slash_peluru;

STARHOP_BEHAVIOUR(Sc_slash_peluru, fields(speed));
