/*
 * Gathers drawing callbacks under frame names and turns them into an encoded PNG plus a JSON
 * atlas. Adding a frame stores its size and callback; nothing is drawn until render(), which
 * places the frames, runs the callbacks in declaration order on one shared canvas and hands the
 * pixels to encode_png(). enlarge() goes the other way, decoding PNG bytes into a scaled canvas.
 * Library failures come back as false with the message in `error`.
 */
#include "sheet.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <nlohmann/json.hpp>

namespace gen {

Sheet& Sheet::frame(std::string name, int w, int h, Draw draw, V2 pivot) {
    frames_.push_back({std::move(name), w, h, std::move(draw), pivot});
    return *this;
}

// The frame takes the sheet's own name, and render() sizes the canvas from frames_[0], so this has
// to be the first frame added.
Sheet& Sheet::whole(int w, int h, Draw draw) {
    whole_ = true;
    frames_.push_back({name_, w, h, std::move(draw), {0.5f, 0.5f}});
    return *this;
}

std::vector<std::string> Sheet::frame_names() const {
    std::vector<std::string> out;
    for (const auto& f : frames_)
        out.push_back(f.name);
    return out;
}

namespace {

// An SDL stream that appends to a byte vector, so PNGs are encoded in memory.
struct VectorStream {
    static size_t write(SDL_RWops* ctx, const void* p, size_t size, size_t n) {
        auto* v = static_cast<std::vector<uint8_t>*>(ctx->hidden.unknown.data1);
        auto* b = static_cast<const uint8_t*>(p);
        v->insert(v->end(), b, b + size * n);
        return n;
    }
    static Sint64 size(SDL_RWops* ctx) {
        return static_cast<Sint64>(static_cast<std::vector<uint8_t>*>(ctx->hidden.unknown.data1)->size());
    }
    // The offset is ignored and the end reported, because write() can do nothing but append.
    static Sint64 seek(SDL_RWops* ctx, Sint64, int) { return size(ctx); }
    static size_t read(SDL_RWops*, void*, size_t, size_t) { return 0; }
    static int close(SDL_RWops* ctx) {
        // Frees the SDL handle; the vector belongs to the caller of encode_png().
        SDL_FreeRW(ctx);
        return 0;
    }
};

}  // namespace

bool encode_png(const Canvas& cv, std::vector<uint8_t>& out, std::string& error) {
    // The surface borrows the canvas's pixels instead of copying them, so `cv` must stay alive
    // until SDL_FreeSurface.
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(cv.pixels().data()), cv.width(), cv.height(),
                                           32, cv.width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        error = SDL_GetError();
        return false;
    }
    SDL_RWops* rw = SDL_AllocRW();
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &out;
    rw->write = VectorStream::write;
    rw->read = VectorStream::read;
    rw->seek = VectorStream::seek;
    rw->size = VectorStream::size;
    rw->close = VectorStream::close;
    out.clear();
    // The final 1 makes SDL_image close the stream, which runs VectorStream::close and frees `rw`.
    int rc = IMG_SavePNG_RW(s, rw, 1);
    SDL_FreeSurface(s);
    if (rc != 0) {
        error = IMG_GetError();
        return false;
    }
    return true;
}

bool enlarge(const std::vector<uint8_t>& png, int scale, Canvas& out, std::string& error) {
    SDL_RWops* rw = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
    SDL_Surface* raw = IMG_Load_RW(rw, 1);
    if (!raw) {
        error = IMG_GetError();
        return false;
    }
    // Fixes the byte order as R, G, B, A whatever the PNG held; the p[0]..p[3] reads below rely on
    // it.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) {
        error = SDL_GetError();
        return false;
    }
    out = Canvas(s->w * scale, s->h * scale);
    out.set_frame(0, 0, out.width(), out.height());
    for (int y = 0; y < out.height(); ++y) {
        for (int x = 0; x < out.width(); ++x) {
            // Integer division repeats pixels: at scale 4, x = 0..3 read source column 0. Rows
            // step by pitch, which may include padding.
            const uint8_t* p =
                static_cast<const uint8_t*>(s->pixels) + (y / scale) * s->pitch + (x / scale) * 4;
            bool check = ((x / 8) + (y / 8)) % 2;
            out.blend(x, y, check ? hex(0x9cc4e4) : hex(0x8cb4d8), 1);
            out.blend(x, y, Rgba(p[0], p[1], p[2]), p[3] / 255.0f);
        }
    }
    SDL_FreeSurface(s);
    return true;
}

bool Sheet::render(std::vector<uint8_t>& png, std::vector<uint8_t>& json_out, std::string& error) const {
    // Shelf packing in declaration order, rows at most `wrap_` pixels wide, frames 1 pixel apart.
    const int kMaxWidth = wrap_, kGap = 1;
    struct Place {
        int x, y;
    };
    std::vector<Place> at;
    int x = 0, y = 0, row_h = 0, width = 0;
    for (const Frame& f : frames_) {
        // The x > 0 test lets a frame wider than the limit have a row to itself. With a limit of
        // 1024, three 500-pixel frames land at x = 0, x = 501 and then x = 0 on the next row,
        // since 1002 + 500 is too wide.
        if (x > 0 && x + f.w > kMaxWidth) {
            x = 0;
            y += row_h + kGap;
            row_h = 0;
        }
        at.push_back({x, y});
        x += f.w + kGap;
        row_h = std::max(row_h, f.h);
        width = std::max(width, x - kGap);
    }
    int height = y + row_h;
    if (whole_) {
        width = frames_[0].w;
        height = frames_[0].h;
    }
    // A sheet without frames still gets a 1x1 canvas.
    Canvas cv(std::max(1, width), std::max(1, height));
    nlohmann::ordered_json frames = nlohmann::ordered_json::object();
    for (size_t i = 0; i < frames_.size(); ++i) {
        const Frame& f = frames_[i];
        cv.set_frame(at[i].x, at[i].y, f.w, f.h);
        f.draw(cv);
        // A repeated name overwrites the earlier atlas entry, although both frames were drawn.
        frames[f.name] = {
            {"x", at[i].x}, {"y", at[i].y}, {"w", f.w}, {"h", f.h}, {"pivot", {f.pivot.x, f.pivot.y}}};
    }
    if (!encode_png(cv, png, error)) return false;
    json_out.clear();
    if (!whole_) {
        nlohmann::ordered_json j;
        j["version"] = 1;
        j["pixels_per_unit"] = ppu_;
        j["frames"] = frames;
        std::string text = j.dump(1) + "\n";
        json_out.assign(text.begin(), text.end());
    }
    return true;
}

}  // namespace gen
