#include "platform/render/sprite_renderer.h"

#include <cmath>

#include "platform/game_object.h"

namespace starhop::platform {

Rect SpriteRenderer::bounds() const {
    const Transform& t = object().transform();
    Vec3 s = t.lossy_scale();
    Vec2 lo{-pivot_.x * size_.x, -pivot_.y * size_.y};
    Vec2 hi{(1 - pivot_.x) * size_.x, (1 - pivot_.y) * size_.y};
    Rect r{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (Vec2 c : {lo, hi, Vec2(lo.x, hi.y), Vec2(hi.x, lo.y)}) {
        Vec3 w = t.position() + t.rotation() * (Vec3(c.x * s.x, c.y * s.y, 0));
        r.min = glm::min(r.min, Vec2(w));
        r.max = glm::max(r.max, Vec2(w));
    }
    return r;
}

}  // namespace starhop::platform
