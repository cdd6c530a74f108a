// A background picture that travels with the camera. On auto-scroll levels its texture also
// scrolls at a fraction of the camera's speed, so the scenery seems to pass behind the hero.
#pragma once

#include "platform/behaviour.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"

namespace starhop::level {

class Sc_bground : public platform::Behaviour {
  public:
    template <class T>
    using CompRef = platform::CompRef<T>;

    CompRef<platform::Camera> cam;  // the main camera
    bool camFollowX = true;         // (scene)
    bool camFollowY = false;        // (scene)
    bool statCamMove = false;       // the camera's camMove, copied on the first frame
    float kecCamMove = 2;           // the camera's kecCamMove, copied on the first frame
    CompRef<platform::SpriteRenderer> bgRender;
    bool repeatTilingBg = false;  // (scene) set the texture scale below on the first frame
    float textureScaleX = 15;     // (scene)
    float textureScaleY = 8;      // (scene)
    // (scene) the world's picture (bg_w1 .. bg_w5), set on the first frame; empty keeps the template's
    platform::SpriteRef picture;

    void on_first_frame() override;
    // A per-frame update, so it uses the camera position of the previous frame's late update.
    void on_update() override;
};

}  // namespace starhop::level
