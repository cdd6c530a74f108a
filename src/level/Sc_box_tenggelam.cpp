/*
 * Eases a crate's height towards targetPosY, which the updates and the contact callbacks share.
 * While statDiinjak is clear, each update takes the target from the water. A hero contact lowers
 * the target once and raises the rate; the end of that contact recomputes the target and sets the
 * slower rate.
 */
#include "level/Sc_box_tenggelam.h"

#include <cmath>

#include "frame/vocabulary.h"
#include "platform/math.h"
#include "platform/physics/collision.h"
#include "platform/reflection.h"
#include "platform/render/sprite_renderer.h"

namespace starhop::level {

using namespace starhop::platform;
namespace vocab = starhop::frame;

namespace {

// Beyond this gap the crate no longer eases (it was carried away, or the tide left it).
constexpr float kFollowRange = 3;
constexpr float kDip = 0.3f;
constexpr float kDipRate = 10;
constexpr float kRiseRate = 4;

}  // namespace

float Sc_box_tenggelam::floating_y() const {
    GameObject* water = objWaterGroup.get();
    float base = water ? water->transform().position().y : transform().position().y;
    const auto* sprite = object().get_component<SpriteRenderer>();
    float half = sprite ? sprite->bounds().size().y / 2 : 0;
    // With the water at y 2 and a sprite 1 high, the result is 2.5.
    return base + half;
}

void Sc_box_tenggelam::on_first_frame() {
    objWaterGroup = find(vocab::obj::water_group);
    targetPosY = floating_y();
    on_update();
}

void Sc_box_tenggelam::on_update() {
    // While the hero stands on it the target stays put; recomputing it here would wipe out the
    // dip.
    if (!statDiinjak) targetPosY = floating_y();
    Vec3 p = transform().position();
    if (std::fabs(p.y - targetPosY) < kFollowRange) {
        // Moves a fraction of the remaining gap, so it slows as it nears: in a 0.02 s frame, 8% at
        // rate 4 and 20% at rate 10.
        float y = lerp(p.y, targetPosY, dt() * speedDrownOrRise);
        transform().set_position({p.x, y, 0});
    }
}

void Sc_box_tenggelam::on_contact_begin(const Collision& c) {
    if (!c.other || c.other->name() != vocab::obj::hero) return;
    speedDrownOrRise = kDipRate;
    targetPosY -= kDip;
    statDiinjak = true;
}

void Sc_box_tenggelam::on_contact_end(const Collision& c) {
    if (!c.other || c.other->name() != vocab::obj::hero) return;
    statDiinjak = false;
    speedDrownOrRise = kRiseRate;
    targetPosY = floating_y();
}

}  // namespace starhop::level

using starhop::level::Sc_box_tenggelam;

STARHOP_BEHAVIOUR(Sc_box_tenggelam, fields(speedDrownOrRise, objWaterGroup, targetPosY, statDiinjak));
