#include "platform/render/screenshot.h"

#include "platform/engine.h"
#include "platform/render/offscreen.h"
#include "platform/render/render_services.h"

namespace starhop::platform {

bool write_screenshot(Engine& engine, const std::string& path, int width, int height, std::string& error) {
    if (path.empty()) {
        error = "no file name for the screenshot";
        return false;
    }
    if (width < 1 || height < 1 || width > 8192 || height > 8192) {
        error =
            "screenshot size " + std::to_string(width) + "x" + std::to_string(height) + " is out of range";
        return false;
    }
    OffscreenRenderer& r = engine.render().offscreen(width, height);
    if (!r.ok()) {
        error = r.error();
        return false;
    }
    r.draw(engine);
    return r.save_png(path, error);
}

}  // namespace starhop::platform
