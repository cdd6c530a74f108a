/*
 * Fails every screenshot request with a message, for builds without the offscreen drawing layer.
 */
#include "platform/render/screenshot.h"

namespace starhop::platform {

bool write_screenshot(Engine&, const std::string&, int, int, std::string& error) {
    error = "screenshots are not available in this build (the offscreen drawing layer is missing)";
    return false;
}

}  // namespace starhop::platform
