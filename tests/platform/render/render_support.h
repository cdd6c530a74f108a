// Helpers for the drawing tests: objects with engine components built in code, and frames drawn
// offscreen so tests can look at pixels.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/render/camera.h"
#include "platform/render/offscreen.h"
#include "platform/render/render_services.h"
#include "platform/render/sprite_renderer.h"
#include "support/engine_fixture.h"

namespace starhop::test {

inline bool near_colour(platform::Pixel p, int r, int g, int b, int tolerance = 8) {
    return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance;
}

inline std::string describe(platform::Pixel p) {
    return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ", " +
           std::to_string(p.a) + ")";
}

// An engine with a 1280x720 screen and a camera of size 5 at (0, 0, -10): one unit is 72 pixels
// and the world origin is at pixel (640, 360) from the top left.
class DrawTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine->app().set_screen_size(1280, 720);
        platform::GameObject& cam = scene().create_object("Main Camera");
        cam.transform().set_position({0, 0, -10});
        camera = cam.add_component<platform::Camera>();
        camera->set_background({0, 0, 0, 1});
        scene().start_running(cam);
    }

    // A running object with a sprite renderer.
    platform::SpriteRenderer* sprite(const std::string& name, const std::string& frame, platform::Vec3 pos,
                                     platform::Vec3 scale = {1, 1, 1}) {
        platform::GameObject& o = scene().create_object(name);
        o.transform().set_position(pos);
        o.transform().set_local_scale(scale);
        auto* s = o.add_component<platform::SpriteRenderer>();
        s->set_sprite({frame});
        scene().start_running(o);
        return s;
    }

    // Pixel from the top left of the last frame drawn.
    platform::Pixel at(int x, int y) const { return target->pixel(x, y); }
    void draw(int w = 1280, int h = 720) {
        if (!target || target->width() != w || target->height() != h)
            target = std::make_unique<platform::OffscreenRenderer>(w, h);
        ASSERT_TRUE(target->ok()) << target->error();
        target->draw(*engine);
    }

    platform::Camera* camera = nullptr;
    std::unique_ptr<platform::OffscreenRenderer> target;
};

}  // namespace starhop::test
