/*
 * Renders frames into memory. The constructor makes a surface and a software renderer that draws
 * into it; draw() has build_frame fill the DrawList kept in Impl, then plays it back through an
 * SdlDrawer, and pixel() and save_png() read the surface's memory. If setup fails, Impl keeps the
 * message, ok() is false and draw() does nothing.
 */
#include "platform/render/offscreen.h"

#include <SDL.h>

#include <cstring>

#include "platform/engine.h"
#include "platform/render/draw_list.h"
#include "platform/render/frame_builder.h"
#include "platform/render/render_services.h"
#include "platform/render/screenshot.h"
#include "platform/render/sdl_drawer.h"

namespace starhop::platform {

struct OffscreenRenderer::Impl {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlDrawer> drawer;
    AssetLibrary* assets = nullptr;
    DrawList list;
    std::string error;

    // The order follows the dependencies: the drawer was built on the renderer, and the renderer
    // draws into the surface, so each goes before what it uses.
    ~Impl() {
        drawer.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    // The drawer is made on first use and kept between frames. It is bound to one asset library,
    // so drawing an engine with a different library replaces it.
    SdlDrawer* drawer_for(Engine& e) {
        if (!renderer) return nullptr;
        AssetLibrary& a = e.render().assets();
        if (!drawer || assets != &a) {
            drawer = std::make_unique<SdlDrawer>(renderer, a);
            assets = &a;
        }
        return drawer.get();
    }
};

OffscreenRenderer::OffscreenRenderer(int width, int height)
    : impl_(std::make_unique<Impl>()), width_(std::max(1, width)), height_(std::max(1, height)) {
    impl_->surface = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!impl_->surface) {
        impl_->error = std::string("cannot make a ") + std::to_string(width_) + "x" +
                       std::to_string(height_) + " drawing surface: " + SDL_GetError();
        return;
    }
    impl_->renderer = SDL_CreateSoftwareRenderer(impl_->surface);
    if (!impl_->renderer) impl_->error = std::string("cannot make the software renderer: ") + SDL_GetError();
}

OffscreenRenderer::~OffscreenRenderer() = default;

bool OffscreenRenderer::ok() const {
    return impl_->renderer != nullptr;
}

const std::string& OffscreenRenderer::error() const {
    return impl_->error;
}

void OffscreenRenderer::draw(Engine& engine) {
    const AppServices& app = engine.app();
    ScreenMapping m = map_screen(app.screen_width(), app.screen_height(), width_, height_);
    build_frame(engine, m, impl_->list);
    draw(engine, impl_->list);
}

void OffscreenRenderer::draw(Engine& engine, const DrawList& list) {
    SdlDrawer* d = impl_->drawer_for(engine);
    if (!d) return;
    d->render(list);
    // SDL may batch draw commands; without the flush, pixel() and save_png() could read the
    // surface before the last ones have reached it.
    SDL_RenderFlush(impl_->renderer);
}

Pixel OffscreenRenderer::pixel(int x, int y) const {
    SDL_Surface* s = impl_->surface;
    if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return {};
    // Rows are pitch bytes apart, which can be more than 4 * width because of padding. The byte
    // offset is computed as ptrdiff_t so that a large surface does not overflow int.
    const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
    uint32_t v;
    std::memcpy(&v, row + static_cast<ptrdiff_t>(x) * 4, 4);
    Pixel p;
    SDL_GetRGBA(v, s->format, &p.r, &p.g, &p.b, &p.a);
    return p;
}

bool OffscreenRenderer::save_png(const std::string& path, std::string& error) const {
    if (!impl_->surface) {
        error = impl_->error;
        return false;
    }
    // ARGB8888 lies in memory as B, G, R, A on the little-endian machines the game runs on.
    SDL_Surface* s = impl_->surface;
    return write_png_bgra(path, s->w, s->h, static_cast<const uint8_t*>(s->pixels),
                          static_cast<size_t>(s->pitch), error);
}

}  // namespace starhop::platform
