// Reading the game's PNG screenshots pixel by pixel in tests.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <filesystem>
#include <ostream>

namespace starhop::test {

struct Rgb {
    int r = -1, g = -1, b = -1;  // -1: no such picture or pixel
    bool operator==(const Rgb&) const = default;
};

inline void PrintTo(const Rgb& c, std::ostream* os) {
    *os << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// A loaded PNG; `ok()` is false when the file is missing or not a picture.
class Png {
  public:
    explicit Png(const std::filesystem::path& p) {
        SDL_Surface* raw = IMG_Load(p.string().c_str());
        if (raw) {
            s_ = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(raw);
        }
    }
    ~Png() {
        if (s_) SDL_FreeSurface(s_);
    }
    Png(const Png&) = delete;
    Png& operator=(const Png&) = delete;

    bool ok() const { return s_ != nullptr; }
    int w() const { return s_ ? s_->w : 0; }
    int h() const { return s_ ? s_->h : 0; }
    // The colour of a pixel from the top left.
    Rgb at(int x, int y) const {
        if (!s_ || x < 0 || y < 0 || x >= s_->w || y >= s_->h) return {};
        const auto* p = static_cast<const uint8_t*>(s_->pixels) + y * s_->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }

  private:
    SDL_Surface* s_ = nullptr;
};

inline Rgb pixel(const std::filesystem::path& png, int x, int y) {
    return Png(png).at(x, y);
}

}  // namespace starhop::test
