#include "hero/Movement.h"

#include "platform/game_object.h"
#include "platform/reflection.h"

namespace starhop::hero {

using namespace starhop::platform;

namespace {

// One axis: a step past a side puts the mover on that side, heading back.
void bounce(float& at, float& dir, float lo, float hi) {
    if (at < lo) {
        at = lo;
        dir = -dir;
    } else if (at > hi) {
        at = hi;
        dir = -dir;
    }
}

}  // namespace

void Movement::on_created() {
    Vec3 p = transform().position();
    pos = {p.x, p.y};
    direction = {1, 1};
}

void Movement::on_physics_step() {
    pos += moveSpeed * direction;
    bounce(pos.x, direction.x, minPos.x, maxPos.x);
    bounce(pos.y, direction.y, minPos.y, maxPos.y);
    transform().set_position({pos.x, pos.y, transform().position().z});
}

STARHOP_BEHAVIOUR(Movement, fields(minPos, maxPos, moveSpeed, pos, direction));

}  // namespace starhop::hero
