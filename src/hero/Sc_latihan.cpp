/*
 * Moves the object each update by input, speed and frame time, so the pace does not depend on the
 * frame rate.
 */
#include "hero/Sc_latihan.h"

#include "frame/vocabulary.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/reflection.h"

namespace starhop::hero {

using namespace starhop::platform;

namespace {
constexpr float kSpeed = 3;  // units per second at full input
}  // namespace

void Sc_latihan::on_update() {
    // Half input over a 0.02 s frame gives 0.5 * 3 * 0.02 = 0.03 units.
    transform().translate({input().axis(frame::input::Horizontal) * kSpeed * dt(), 0, 0}, Space::World);
}

STARHOP_BEHAVIOUR(Sc_latihan, fields(target));

}  // namespace starhop::hero
