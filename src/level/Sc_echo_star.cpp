/*
 * Takes a flat 0.03 off the x and y scale each frame, not a proportion: from 1, ten frames leave
 * 0.7.
 */
#include "level/Sc_echo_star.h"

#include "platform/reflection.h"

namespace starhop::level {

using namespace starhop::platform;

namespace {
constexpr float kShrinkPerFrame = 0.03f;
}

void Sc_echo_star::on_update() {
    Vec3 s = transform().local_scale();
    transform().set_local_scale({s.x - kShrinkPerFrame, s.y - kShrinkPerFrame, s.z});
}

}  // namespace starhop::level

using starhop::level::Sc_echo_star;

STARHOP_BEHAVIOUR(Sc_echo_star);
