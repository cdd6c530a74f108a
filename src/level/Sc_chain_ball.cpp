/*
 * Hands the hero to hit_from_side with a damage of 1 whenever one of its colliders begins to
 * overlap the ball; no state is kept between touches.
 */
#include "level/Sc_chain_ball.h"

#include "frame/vocabulary.h"
#include "level/trap_common.h"
#include "platform/physics/collider.h"
#include "platform/reflection.h"

namespace starhop::level {

using namespace starhop::platform;
namespace vocab = starhop::frame;

namespace {
constexpr int kDamage = 1;
}  // namespace

void Sc_chain_ball::on_overlap_begin(Collider& other) {
    if (other.object().name() == vocab::obj::hero) hit_from_side(*this, other.object(), kDamage);
}

}  // namespace starhop::level

using starhop::level::Sc_chain_ball;

STARHOP_BEHAVIOUR(Sc_chain_ball);
