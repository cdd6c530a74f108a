/*
 * Works out where a mask's rectangle lies in the world, and keeps the mask in the render services'
 * list from attach to detach.
 */
#include "platform/render/sprite_mask.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/render/render_services.h"

namespace starhop::platform {

void SpriteMask::world_corners(Vec3 out[4]) const {
    Vec2 sz = size, pv = pivot;
    if (!sprite.empty()) {
        const SpriteInfo& info = engine().render().assets().sprite(sprite.name);
        if (info.found) {
            sz = info.world_size();
            pv = info.pivot;
        }
    }
    const Transform& t = object().transform();
    Vec3 s = t.lossy_scale();
    Vec3 pos = t.position();
    Quat rot = t.rotation();
    // The pivot is a fraction of the size: a 2 x 4 mask with pivot (0.5, 0) spans (-1, 0) to (1,
    // 4) before scale and rotation.
    Vec2 lo = -pv * sz, hi = (Vec2(1) - pv) * sz;
    Vec2 c[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
    for (int i = 0; i < 4; ++i)
        out[i] = pos + rot * Vec3(c[i].x * s.x, c[i].y * s.y, 0);
}

void SpriteMask::on_attach() {
    engine().render().masks().add(this);
}

void SpriteMask::on_detach() {
    engine().render().masks().remove(this);
}

}  // namespace starhop::platform
