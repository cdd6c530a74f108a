#include "level/Sc_point_meteor.h"

#include "platform/random.h"
#include "platform/reflection.h"
#include "platform/render/camera.h"

namespace starhop::level {

using namespace starhop::platform;

namespace {
constexpr float kAboveView = 1.2f;  // viewport height of the rain
}

Vec3 Sc_point_meteor::above_view(float u) const {
    const Camera* cam = main_camera();
    if (!cam) return transform().position();
    Vec3 p = cam->viewport_to_world({u, kAboveView, 0});
    return {p.x, p.y, 0};
}

void Sc_point_meteor::on_first_frame() {
    transform().set_position(above_view(0.5f));
}

void Sc_point_meteor::on_update() {
    // Counted like every frame counter: the meteor comes on the frame the count was 1.
    if (delay-- > 1) return;
    spawn(meteor, above_view(random().range(0.0f, 1.0f)), quat_identity());
    delay = random().range(delayFrom, delayTo);
}

}  // namespace starhop::level

using starhop::level::Sc_point_meteor;

STARHOP_BEHAVIOUR(Sc_point_meteor, fields(meteor, delay, delayFrom, delayTo));
