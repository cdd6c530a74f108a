/*
 * Does the drawing work that falls at the end of a frame: it steps the live particle systems, lets
 * the UI update its knobs, then marks each sprite as inside or outside the main camera's view and
 * notifies objects that have just left it. The constructor hooks this object to the engine and
 * passes pointer presses and releases to the UI as pointer 0.
 */
#include "platform/render/render_services.h"

#include "platform/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/offscreen.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/ui_system.h"

namespace starhop::platform {

RenderServices::RenderServices(Engine& engine)
    : engine_(engine), assets_(engine.content_root()), ui_(std::make_unique<UiSystem>(engine)) {
    assets_.set_reporter([this](const std::string& text) { engine_.log().line(text); });
    engine_.add_hook(this);
    engine_.set_pointer_handler([this](Vec2 screen, bool down) {
        if (down)
            ui_->pointer_down(0, screen);
        else
            ui_->pointer_up(0, screen);
    });
}

// The engine drops its hooks with itself; this lives exactly as long as the engine.
RenderServices::~RenderServices() = default;

OffscreenRenderer& RenderServices::offscreen(int width, int height) {
    // A change of size destroys the previous target, so a reference from an earlier call must not
    // be kept.
    if (!offscreen_ || offscreen_->width() != width || offscreen_->height() != height)
        offscreen_ = std::make_unique<OffscreenRenderer>(width, height);
    return *offscreen_;
}

void RenderServices::update_visibility() {
    Camera* cam = engine_.main_camera();
    // Without a live camera nothing counts as in view, so sprites that were visible are reported
    // as leaving.
    bool have_view = cam && cam->is_live();
    Rect view = have_view ? cam->view_rect() : Rect{};
    std::vector<ObjRef> left;
    for (SpriteRenderer* s : sprites_.items()) {
        bool now = have_view && s->is_live() && s->bounds().overlaps(view);
        if (s->visible() && !now) left.push_back(s->object().ref());
        s->set_visible(now);
    }
    // Behaviours may create or destroy renderers when told, so they hear it after the pass.
    for (const ObjRef& r : left) {
        // An earlier delivery may have destroyed this object, so the ref is resolved only now.
        if (GameObject* o = r.get()) engine_.deliver_left_view(*o);
    }
}

void RenderServices::on_frame_end() {
    float dt = engine_.time().dt;
    for (ParticleSystem* p : particles_.items()) {
        if (p->is_live()) p->simulate(dt);
    }
    ui_->update_knobs();
    update_visibility();
}

void RenderServices::on_scene_cleared() {
    ui_->clear();
}

}  // namespace starhop::platform
