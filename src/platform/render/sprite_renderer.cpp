/*
 * Fills in a sprite's size and pivot from its sheet on demand, computes its world box from them,
 * and enrols the renderer with the render services while attached.
 */
#include "platform/render/sprite_renderer.h"

#include <cmath>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/render/render_services.h"

namespace starhop::platform {

void SpriteRenderer::resolve() const {
    if (resolved_ == sprite_.name || !has_object()) return;
    // Noted before the lookup, so a sprite that is not found is asked for once per name change and
    // the previous size and pivot stay.
    resolved_ = sprite_.name;
    if (sprite_.empty() || (own_size_ && own_pivot_)) return;
    const SpriteInfo& info = object().engine().render().assets().sprite(sprite_.name);
    if (!info.found) return;
    if (!own_size_) size_ = info.world_size();
    if (!own_pivot_) pivot_ = info.pivot;
}

Rect SpriteRenderer::bounds() const {
    const Transform& t = object().transform();
    Vec3 s = t.lossy_scale();
    Vec2 sz = size();
    Vec2 pv = pivot();
    Vec2 lo{-pv.x * sz.x, -pv.y * sz.y};
    Vec2 hi{(1 - pv.x) * sz.x, (1 - pv.y) * sz.y};
    // Starts inside out so that the first corner sets both ends.
    Rect r{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    Vec3 pos = t.position();
    Quat rot = t.rotation();
    // Rotation can make any corner the outermost: a centred 2 x 2 sprite turned 45 degrees reaches
    // about 1.41 each way.
    for (Vec2 c : {lo, hi, Vec2(lo.x, hi.y), Vec2(hi.x, lo.y)}) {
        Vec3 w = pos + rot * (Vec3(c.x * s.x, c.y * s.y, 0));
        r.min = glm::min(r.min, Vec2(w));
        r.max = glm::max(r.max, Vec2(w));
    }
    return r;
}

void SpriteRenderer::on_attach() {
    serial_.value = engine().render().next_serial();
    engine().render().sprites().add(this);
}

void SpriteRenderer::on_detach() {
    engine().render().sprites().remove(this);
    visible_ = false;
}

}  // namespace starhop::platform
