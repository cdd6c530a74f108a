/*
 * Turns the engine's current scene into a PNG file. write_screenshot checks the request, then
 * borrows the cached offscreen renderer of that size, which draws and saves; write_png_bgra is the
 * encoder, fed with raw pixel rows. Failures come back as false with a text in error, and libpng's
 * own errors reach that path through a long jump.
 */
#include "platform/render/screenshot.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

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

namespace {

struct PngWriter {
    png_structp png = nullptr;
    png_infop info = nullptr;
    // Runs on each way out once the write struct exists; info is passed only if it was created.
    ~PngWriter() { png_destroy_write_struct(&png, info ? &info : nullptr); }
};

// libpng does not allow an error handler to return, so the message is copied out first and control
// then jumps to the setjmp point.
void png_failed(png_structp png, png_const_charp message) {
    *static_cast<std::string*>(png_get_error_ptr(png)) = message;
    png_longjmp(png, 1);
}

void png_warned(png_structp, png_const_charp) {}

}  // namespace

bool write_png_bgra(const std::string& path, int width, int height, const uint8_t* pixels, size_t stride,
                    std::string& error) {
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file) {
        error = path + ": cannot write the screenshot";
        return false;
    }
    // The row pointers aim straight into the caller's buffer: with a stride of 5120, row 2 starts
    // at byte 10240.
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    for (size_t y = 0; y < rows.size(); ++y)
        rows[y] = const_cast<png_bytep>(pixels + y * stride);
    std::string why;
    PngWriter w;
    w.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &why, png_failed, png_warned);
    if (w.png) w.info = png_create_info_struct(w.png);
    if (!w.png || !w.info) {
        error = path + ": cannot write the screenshot (out of memory)";
        return false;
    }
    // The file, rows, why and w are all built above this point, so a jump back here skips no
    // destructor of theirs.
    if (setjmp(png_jmpbuf(w.png))) {
        error = path + ": cannot write the screenshot (" + why + ")";
        return false;
    }
    png_init_io(w.png, file.get());
    png_set_IHDR(w.png, w.info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // The fastest level with one cheap filter: a few milliseconds for a 1280x720 frame, where the
    // default level and adaptive filters take tens.
    png_set_compression_level(w.png, 1);
    png_set_filter(w.png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    // libpng swaps blue and red while writing, so the caller's pixels stay as they are.
    png_set_bgr(w.png);
    png_write_info(w.png, w.info);
    png_write_image(w.png, rows.data());
    png_write_end(w.png, nullptr);
    // Buffered data may fail only now, and the result of the closing fclose is dropped.
    if (std::fflush(file.get()) != 0) {
        error = path + ": cannot write the screenshot (disk full?)";
        return false;
    }
    return true;
}

}  // namespace starhop::platform
