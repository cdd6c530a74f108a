/*
 * Places a picture relative to the main camera every frame. The first frame finds the camera,
 * copies its scroll settings and applies the optional sprite and texture scale. Each update then
 * either scrolls the texture and locks x to the camera, or follows the camera on the chosen axes.
 * Without a camera, updates do nothing.
 */
#include "level/Sc_bground.h"

#include "level/Sc_camera.h"
#include "platform/game_object.h"
#include "platform/reflection.h"

namespace starhop::level {

using namespace starhop::platform;

namespace {

// The texture passes at this fraction of the camera's auto-scroll speed (texture units per unit).
constexpr float kAutoScrollTexture = 0.02f;

}  // namespace

void Sc_bground::on_first_frame() {
    if (Camera* c = main_camera()) {
        auto all = c->object().get_components<Camera>();
        int index = 0;
        while (all[static_cast<size_t>(index)] != c)
            ++index;
        cam = CompRef<Camera>(c->object().ref(), index);
        // Copied once, so later changes on the camera are not seen here; a camera without this
        // component leaves the fields as set.
        if (const Sc_camera* sc = c->object().get_component<Sc_camera>()) {
            statCamMove = sc->camMove;
            kecCamMove = sc->kecCamMove;
        }
    }
    bgRender = CompRef<SpriteRenderer>(self());
    if (!picture.empty()) {
        if (SpriteRenderer* r = bgRender.get()) r->set_sprite(picture);
    }
    if (repeatTilingBg) {
        if (SpriteRenderer* r = bgRender.get()) r->set_texture_scale({textureScaleX, textureScaleY});
    }
}

void Sc_bground::on_update() {
    Camera* c = cam.get();
    if (!c) return;
    Vec3 cp = c->object().transform().position();
    Vec3 own = transform().position();
    if (statCamMove) {
        if (SpriteRenderer* r = bgRender.get()) {
            // At speed 2 the offset grows by 2 * 0.02 = 0.04 per second.
            r->set_texture_offset(r->texture_offset() + Vec2(kecCamMove * kAutoScrollTexture * dt(), 0));
        }
        // On this path camFollowX and camFollowY have no effect.
        transform().set_position({cp.x, own.y, own.z});
        return;
    }
    transform().set_position({camFollowX ? cp.x : own.x, camFollowY ? cp.y : own.y, own.z});
}

STARHOP_BEHAVIOUR(Sc_bground, fields(cam, camFollowX, camFollowY, statCamMove, kecCamMove, bgRender,
                                     repeatTilingBg, textureScaleX, textureScaleY, picture));

}  // namespace starhop::level
