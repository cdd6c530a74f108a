// Plays a draw list back on an SDL renderer: a window's, or the software renderer of an offscreen
// surface. Only the window and the offscreen target include this; behaviours never see SDL.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/math.h"
#include "platform/render/draw_list.h"

namespace starhop::platform {

class AssetLibrary;

class SdlDrawer {
  public:
    SdlDrawer(SDL_Renderer* renderer, AssetLibrary& assets);
    ~SdlDrawer();
    SdlDrawer(const SdlDrawer&) = delete;
    SdlDrawer& operator=(const SdlDrawer&) = delete;

    // Clears the target with the list's colours (unless `clear` is off: an overlay) and draws it.
    // Does not present.
    void render(const DrawList& list, bool clear = true);
    // Nearest or linear sampling of sprite sheets (texts are always smooth).
    void set_smooth(bool smooth);
    // The size a text takes at a pixel size (0 x 0 without a font).
    Vec2 measure(const std::string& text, float pixel_size);
    // Draws a text of its own at a target position (window overlays).
    void draw_text(const std::string& text, float pixel_size, Vec2 top_left, Color color);
    // True when the font could be opened (texts are skipped otherwise).
    bool has_font();
    // The sprite assets changed on disk: drop every texture.
    void forget_textures();

  private:
    struct TextTexture {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        uint64_t used = 0;
    };
    SDL_Texture* sheet(const std::string& name);
    TTF_Font* font(int pixel_size);
    TextTexture* text_texture(const std::string& text, int pixel_size, int wrap);
    void draw_triangles(SDL_Texture* tex, const DrawVertex* v, uint32_t n, bool missing);
    void draw_quads(SDL_Texture* tex, const DrawVertex* v, uint32_t n, bool missing);
    bool clip_to_output(SDL_Rect& src, SDL_FRect& dst, int flip) const;
    void draw_text_cmd(const DrawText& t);
    void trim_text_cache();
    void fill_background(const DrawList& list);

    SDL_Renderer* renderer_;
    AssetLibrary& assets_;
    bool smooth_ = false;
    std::unordered_map<std::string, SDL_Texture*> sheets_;  // null: could not be loaded
    // Which frames of a sheet have no transparent pixel: those are copied without blending, which
    // the software renderer does several times faster.
    struct Alpha {
        int w = 0, h = 0;
        std::vector<uint8_t> solid;  // per pixel: alpha 255
    };
    bool opaque(SDL_Texture* tex, const SDL_Rect& src);
    std::unordered_map<SDL_Texture*, Alpha> alpha_;
    std::map<std::tuple<SDL_Texture*, int, int, int, int>, bool> opaque_frames_;
    std::map<int, TTF_Font*> fonts_;
    std::string font_path_;
    bool font_checked_ = false;
    bool ttf_ready_ = false;
    std::map<std::tuple<std::string, int, int>, TextTexture> texts_;
    uint64_t frame_ = 0;
    std::vector<SDL_Vertex> scratch_;
};

}  // namespace starhop::platform
