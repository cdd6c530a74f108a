/*
 * Turns the square by arahPutaran on every update, whatever the frame time; the message handler
 * only logs and leaves the spin alone.
 */
#include "level/Sc_square_platform.h"

#include "platform/reflection.h"

namespace starhop::level {

void Sc_square_platform::on_update() {
    transform().rotate({0, 0, arahPutaran});
}

void Sc_square_platform::platform_zigzag_jalan() {
    log("Do Nothing:Square Platform");
}

}  // namespace starhop::level

using starhop::level::Sc_square_platform;

STARHOP_BEHAVIOUR(Sc_square_platform, fields(arahPutaran), methods(platform_zigzag_jalan));
