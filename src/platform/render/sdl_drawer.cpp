/*
 * Plays a DrawList back through an SDL renderer. render() walks the commands in order and sends
 * triangles, quads, texts and clip changes to the matching helper; quads become rectangle copies
 * where that is exact and triangles elsewhere. Image sheets, fonts and rendered texts are cached
 * on first use, failures included, and the frame counter that render() advances decides when texts
 * are dropped. Textures belong to the renderer given to the constructor, so the drawer must be
 * destroyed before that renderer.
 */
#include "platform/render/sdl_drawer.h"

#include <SDL_image.h>

#include <cmath>

#include "platform/render/asset_library.h"

namespace starhop::platform {

namespace {

constexpr size_t kMaxTextCache = 512;
constexpr uint64_t kTextCacheFrames = 300;
constexpr int kMaxFontPixels = 400;

// Maps 0..1 to 0..255 with rounding, so 0.5 becomes 127.5 and then 128. The negated test also
// sends NaN to 0.
Uint8 byte(float v) {
    if (!(v > 0)) return 0;
    if (v >= 1) return 255;
    return static_cast<Uint8>(std::lround(v * 255.0f));
}

SDL_Color sdl_color(Color c) {
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

}  // namespace

SdlDrawer::SdlDrawer(SDL_Renderer* renderer, AssetLibrary& assets) : renderer_(renderer), assets_(assets) {
    // If SDL_ttf cannot start, font() returns null and texts are skipped while everything else
    // still draws.
    ttf_ready_ = TTF_WasInit() > 0 || TTF_Init() == 0;
}

SdlDrawer::~SdlDrawer() {
    forget_textures();
    for (auto& [k, t] : texts_)
        SDL_DestroyTexture(t.texture);
    // A size that failed to open is stored as null, hence the check.
    for (auto& [k, f] : fonts_) {
        if (f) TTF_CloseFont(f);
    }
}

// The opacity caches are keyed by texture pointer and must go together with the textures: a new
// texture may get an old address and would inherit its answers. Null entries go too, so images
// that failed to load are tried again. Text textures stay.
void SdlDrawer::forget_textures() {
    for (auto& [k, t] : sheets_) {
        if (t) SDL_DestroyTexture(t);
    }
    sheets_.clear();
    alpha_.clear();
    opaque_frames_.clear();
}

// Tells whether each texel of src has alpha 255, from the map that sheet() made, scanning a
// rectangle once and remembering the answer. A texture without a map, or a rectangle reaching
// outside the image, counts as not opaque; the copy is then blended as usual.
bool SdlDrawer::opaque(SDL_Texture* tex, const SDL_Rect& src) {
    auto key = std::make_tuple(tex, src.x, src.y, src.w, src.h);
    auto it = opaque_frames_.find(key);
    if (it != opaque_frames_.end()) return it->second;
    bool solid = false;
    auto a = alpha_.find(tex);
    if (a != alpha_.end() && src.x >= 0 && src.y >= 0 && src.x + src.w <= a->second.w &&
        src.y + src.h <= a->second.h) {
        solid = true;
        for (int y = src.y; solid && y < src.y + src.h; ++y) {
            for (int x = src.x; solid && x < src.x + src.w; ++x)
                solid = a->second.solid[static_cast<size_t>(y) * static_cast<size_t>(a->second.w) +
                                        static_cast<size_t>(x)] != 0;
        }
    }
    opaque_frames_.emplace(key, solid);
    return solid;
}

void SdlDrawer::set_smooth(bool smooth) {
    if (smooth == smooth_) return;
    smooth_ = smooth;
    // Sheets loaded later pick up smooth_ in sheet(). Text textures are not touched and keep
    // linear scaling.
    for (auto& [k, t] : sheets_) {
        if (t) SDL_SetTextureScaleMode(t, smooth_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    }
}

SDL_Texture* SdlDrawer::sheet(const std::string& name) {
    auto it = sheets_.find(name);
    if (it != sheets_.end()) return it->second;
    SDL_Texture* tex = nullptr;
    std::string path = assets_.image_path(name);
    if (!path.empty()) {
        if (SDL_Surface* s = IMG_Load(path.c_str())) {
            // In the layout of the offscreen surface, so the software renderer copies and stretches
            // rows as they are instead of converting every pixel (the background alone took most
            // of a level frame).
            SDL_Surface* same = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
            // If the conversion fails, the surface is used in the layout it was loaded in.
            tex = SDL_CreateTextureFromSurface(renderer_, same ? same : s);
            if (same) SDL_FreeSurface(same);
            if (tex) {
                SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(tex, smooth_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
                Alpha a;
                // RGBA32 means bytes in R, G, B, A order on either endianness, so alpha is at x *
                // 4 + 3. Rows are stepped by pitch, which may be larger than 4 * w.
                if (SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0)) {
                    a.w = c->w;
                    a.h = c->h;
                    a.solid.resize(static_cast<size_t>(a.w) * static_cast<size_t>(a.h));
                    for (int y = 0; y < a.h; ++y) {
                        const auto* row =
                            static_cast<const uint8_t*>(c->pixels) + static_cast<ptrdiff_t>(y) * c->pitch;
                        for (int x = 0; x < a.w; ++x)
                            a.solid[static_cast<size_t>(y) * static_cast<size_t>(a.w) +
                                    static_cast<size_t>(x)] = row[x * 4 + 3] == 255;
                    }
                    SDL_FreeSurface(c);
                }
                alpha_[tex] = std::move(a);
            }
            SDL_FreeSurface(s);
        }
    }
    // A failed load is stored as null, so a bad image is not read from disk again on each frame.
    sheets_.emplace(name, tex);
    return tex;
}

// Opens the font once per size and keeps it. The size is clamped before the lookup, so requests
// for 450 and 500 share the entry for 400.
TTF_Font* SdlDrawer::font(int px) {
    if (!ttf_ready_) return nullptr;
    if (!font_checked_) {
        // Set before the lookup, so an empty path is also asked for only once.
        font_checked_ = true;
        font_path_ = assets_.font_path();
    }
    if (font_path_.empty()) return nullptr;
    px = std::clamp(px, 1, kMaxFontPixels);
    auto it = fonts_.find(px);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(font_path_.c_str(), px);
    fonts_.emplace(px, f);
    return f;
}

bool SdlDrawer::has_font() {
    return font(16) != nullptr;
}

// Returns the cached texture for this text, size and wrap width, rendering it on a miss. Glyphs
// are drawn white and tinted later by the vertex colour, so one texture serves all colours. The
// pointer leads into texts_ and must not be kept past trim_text_cache().
SdlDrawer::TextTexture* SdlDrawer::text_texture(const std::string& text, int px, int wrap) {
    auto key = std::make_tuple(text, px, wrap);
    auto it = texts_.find(key);
    if (it != texts_.end()) {
        it->second.used = frame_;
        return it->second.texture ? &it->second : nullptr;
    }
    TextTexture t;
    t.used = frame_;
    if (TTF_Font* f = font(px)) {
        // A wrap of 0 breaks lines only at newlines.
        SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                        static_cast<Uint32>(std::max(0, wrap)));
        if (s) {
            t.texture = SDL_CreateTextureFromSurface(renderer_, s);
            t.w = s->w;
            t.h = s->h;
            SDL_FreeSurface(s);
            if (t.texture) {
                SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
            }
        }
    }
    // Failures are stored with a null texture, so the text is not rendered again until its entry
    // is trimmed.
    auto [ins, ok] = texts_.emplace(key, t);
    return ins->second.texture ? &ins->second : nullptr;
}

// Drops texts unused for more than 300 frames. While more than 512 remain, it also drops texts not
// used in this frame, in map order, and stops at 512. Texts used in this frame stay, even if they
// alone exceed the limit.
void SdlDrawer::trim_text_cache() {
    for (auto it = texts_.begin(); it != texts_.end();) {
        bool old = frame_ - it->second.used > kTextCacheFrames;
        if (old || (texts_.size() > kMaxTextCache && it->second.used != frame_)) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

// Measuring really renders the text on one unwrapped layout and leaves the texture in the cache.
// Without a usable font the size is 0 by 0.
Vec2 SdlDrawer::measure(const std::string& text, float pixel_size) {
    if (text.empty()) return {0, 0};
    TextTexture* t = text_texture(text, static_cast<int>(std::lround(pixel_size)), 0);
    return t ? Vec2(static_cast<float>(t->w), static_cast<float>(t->h)) : Vec2(0, 0);
}

void SdlDrawer::draw_triangles(SDL_Texture* tex, const DrawVertex* v, uint32_t n, bool missing) {
    scratch_.resize(n);
    for (uint32_t i = 0; i < n; ++i) {
        SDL_Vertex& o = scratch_[i];
        o.position = {v[i].pos.x, v[i].pos.y};
        o.tex_coord = {v[i].uv.x, v[i].uv.y};
        // A sheet that failed to load shows as translucent magenta instead of its own colours.
        o.color = missing ? SDL_Color{255, 0, 255, 160} : sdl_color(v[i].color);
    }
    SDL_RenderGeometry(renderer_, tex, scratch_.data(), static_cast<int>(n), nullptr, 0);
}

// The software renderer stretches a copy that reaches past the target into a scratch surface of
// the whole stretched size first (a level's background: 2880x1440 pixels for a 1280x720 frame), so a
// copy keeps only the texels that show, with their own edges. False when nothing shows.
bool SdlDrawer::clip_to_output(SDL_Rect& src, SDL_FRect& dst, int flip) const {
    int w = 0, h = 0;
    // Clipping only saves work, so with an unknown output size the quad is drawn whole.
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return true;
    // Trims one axis to whole texels. With d0 = -10, dn = 400 and sn = 100, a texel covers 4
    // pixels; on a wide enough target k0 = floor(10 / 4) = 2 and k1 = 100, so 98 texels remain,
    // drawn from -2 to 390. The cut falls on a texel edge, so the scale is kept and a part of one
    // texel may still overhang.
    auto axis = [](int& s0, int& sn, float& d0, float& dn, float limit, bool mirrored) {
        if (d0 >= 0 && d0 + dn <= limit) return true;
        const float from = std::max(d0, 0.0f), to = std::min(d0 + dn, limit);
        if (from >= to) return false;
        const float per = dn / static_cast<float>(sn);  // pixels per texel
        int k0 = std::max(0, static_cast<int>(std::floor((from - d0) / per)));
        int k1 = std::min(sn, static_cast<int>(std::ceil((to - d0) / per)));
        if (k0 >= k1) return false;
        // Texels k0 .. k1 in drawing order; mirrored, they are counted from the other end.
        s0 += mirrored ? sn - k1 : k0;
        float x0 = std::round(d0 + per * static_cast<float>(k0)),
              x1 = std::round(d0 + per * static_cast<float>(k1));
        sn = k1 - k0;
        d0 = x0;
        dn = x1 - x0;
        // When shrinking, the remaining texels can round to no pixels at all.
        return dn > 0;
    };
    // If the second axis fails, src and dst may already be changed, so the caller must drop the
    // quad on false.
    return axis(src.x, src.w, dst.x, dst.w, static_cast<float>(w), (flip & SDL_FLIP_HORIZONTAL) != 0) &&
           axis(src.y, src.h, dst.y, dst.h, static_cast<float>(h), (flip & SDL_FLIP_VERTICAL) != 0);
}

// Upright quads go as rectangle copies: exact texel edges (mirrored ones too) and the fast path of
// the software renderer. Anything else goes as triangles, in order.
void SdlDrawer::draw_quads(SDL_Texture* tex, const DrawVertex* v, uint32_t n, bool missing) {
    int tw = 1, th = 1;
    if (tex) SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    // Vertices from here up to the current quad are waiting to go out as triangles. They are
    // flushed before each rectangle copy, because overlapping quads depend on their order.
    uint32_t pending_from = 0;
    auto flush = [&](uint32_t upto) {
        if (upto > pending_from) draw_triangles(tex, v + pending_from, upto - pending_from, missing);
    };
    constexpr float kEps = 1e-3f;
    auto near = [](float a, float b) { return std::fabs(a - b) < kEps; };
    auto whole = [](float a) { return std::fabs(a - std::round(a)) < 0.01f; };
    // Six vertices per quad, in the order draw_text_cmd builds: tl, tr, br, tl, br, bl. Only 0, 1,
    // 2 and 5 are read, as 3 and 4 are expected to repeat corners.
    for (uint32_t q = 0; q + 6 <= n; q += 6) {
        const DrawVertex& tl = v[q];
        const DrawVertex& tr = v[q + 1];
        const DrawVertex& br = v[q + 2];
        const DrawVertex& bl = v[q + 5];
        bool upright = near(tl.pos.y, tr.pos.y) && near(bl.pos.y, br.pos.y) && near(tl.pos.x, bl.pos.x) &&
                       near(tr.pos.x, br.pos.x) && near(tl.uv.y, tr.uv.y) && near(bl.uv.y, br.uv.y) &&
                       near(tl.uv.x, bl.uv.x) && near(tr.uv.x, br.uv.x);
        bool one_colour = tl.color == tr.color && tl.color == br.color && tl.color == bl.color;
        float u0 = tl.uv.x * static_cast<float>(tw), u1 = tr.uv.x * static_cast<float>(tw);
        float v0 = tl.uv.y * static_cast<float>(th), v1 = bl.uv.y * static_cast<float>(th);
        // SDL takes the source rectangle in integers, so texture edges must lie within 0.01 of a
        // whole texel and must not coincide.
        bool texels =
            !tex || (whole(u0) && whole(u1) && whole(v0) && whole(v1) && !near(u0, u1) && !near(v0, v1));
        // The quad stays pending; with a missing image that leads to draw_triangles, which paints
        // the magenta.
        if (!upright || !one_colour || !texels || missing) continue;
        flush(q);
        // Moved on before the checks below, so a quad dropped as empty or off the target does not
        // come back as triangles.
        pending_from = q + 6;
        // Whole-pixel edges, rounded the same way for every quad: neighbouring tiles meet exactly.
        float x0 = std::round(std::min(tl.pos.x, tr.pos.x)), x1 = std::round(std::max(tl.pos.x, tr.pos.x));
        float y0 = std::round(std::min(tl.pos.y, bl.pos.y)), y1 = std::round(std::max(tl.pos.y, bl.pos.y));
        SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
        if (dst.w <= 0 || dst.h <= 0) continue;
        SDL_Color c = sdl_color(tl.color);
        if (!tex) {
            SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
            SDL_RenderFillRectF(renderer_, &dst);
            continue;
        }
        int flip = SDL_FLIP_NONE;
        // Mirrored positions or mirrored texture coordinates flip the copy, and both together
        // cancel out. For example, x running from 100 to 40 with u from 0 to 32 is a flip.
        if ((tl.pos.x > tr.pos.x) != (u0 > u1)) flip |= SDL_FLIP_HORIZONTAL;
        if ((tl.pos.y > bl.pos.y) != (v0 > v1)) flip |= SDL_FLIP_VERTICAL;
        SDL_Rect src{static_cast<int>(std::lround(std::min(u0, u1))),
                     static_cast<int>(std::lround(std::min(v0, v1))),
                     static_cast<int>(std::lround(std::fabs(u1 - u0))),
                     static_cast<int>(std::lround(std::fabs(v1 - v0)))};
        if (!clip_to_output(src, dst, flip)) continue;
        SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(tex, c.a);
        // With full alpha and a solid source, blending would give the source colour anyway, so a
        // plain copy does the same for less.
        bool copy = c.a == 255 && opaque(tex, src);
        if (copy) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
        SDL_RenderCopyExF(renderer_, tex, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
        // Other frames of the same sheet may have transparent texels, so blending is switched back
        // on.
        if (copy) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    }
    flush(n);
    // Sheets are shared between commands, so the last quad's tint must not stay on the texture.
    if (tex) {
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
    }
}

// Renders the text at its laid-out size and then scales it onto the target, so line breaks do not
// change with the scale. If across is 100 long and the scale is 0.5, the box is 200 wide; a
// centred text of 120 starts at 40, which lands 20 along the edge and covers 60.
void SdlDrawer::draw_text_cmd(const DrawText& d) {
    const float sx = std::fabs(d.layout_scale.x), sy = std::fabs(d.layout_scale.y);
    if (sx < 1e-3f || sy < 1e-3f) return;
    // The box as laid out (full size), and its direction vectors on the target.
    float dw = glm::length(d.across), dh = glm::length(d.down);
    float bw = dw / sx, bh = dh / sy;
    int px = static_cast<int>(std::lround(d.pixel_size));
    if (px < 1) return;
    int wrap = bw >= 1 ? static_cast<int>(std::ceil(bw)) : 0;
    TextTexture* t = text_texture(d.text, px, wrap);
    if (!t) return;
    // An edge too short to give a direction falls back to the upright axis, avoiding a division by
    // zero.
    Vec2 ax = dw > 1e-3f ? d.across / dw : Vec2(1, 0);
    Vec2 ay = dh > 1e-3f ? d.down / dh : Vec2(0, 1);
    float tw = static_cast<float>(t->w), th = static_cast<float>(t->h);
    // A text larger than its box gives a negative offset here: centred text spills over both sides
    // equally, right-aligned text over the left.
    float x0 = d.align == TextAlign::Left ? 0 : d.align == TextAlign::Right ? bw - tw : (bw - tw) * 0.5f;
    float y0 = (bh - th) * 0.5f;
    Vec2 tl = d.origin + ax * (x0 * sx) + ay * (y0 * sy);
    tw *= sx;
    th *= sy;
    // Whole pixels for an upright text at its own size keep the glyphs sharp.
    if (ax == Vec2(1, 0) && ay == Vec2(0, 1) && sx == 1 && sy == 1) tl = glm::round(tl);
    Vec2 p[4] = {tl, tl + ax * tw, tl + ax * tw + ay * th, tl + ay * th};
    Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    static const int order[6] = {0, 1, 2, 0, 2, 3};
    DrawVertex v[6];
    for (int i = 0; i < 6; ++i)
        v[i] = {p[order[i]], uv[order[i]], d.color};
    draw_triangles(t->texture, v, 6, false);
}

void SdlDrawer::draw_text(const std::string& text, float pixel_size, Vec2 top_left, Color color) {
    DrawText d;
    d.text = text;
    d.pixel_size = pixel_size;
    d.color = color;
    d.align = TextAlign::Left;
    d.origin = top_left;
    Vec2 size = measure(text, pixel_size);
    d.across = {size.x, 0};
    d.down = {0, size.y};
    // Empty text, or text that could not be rendered, measures zero wide and is skipped.
    if (size.x > 0) draw_text_cmd(d);
}

void SdlDrawer::fill_background(const DrawList& list) {
    // Blending is off so both fills replace what was there. The whole target gets the bar colour
    // first, then the screen area is painted over it, leaving the bars around it.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_Color bars = sdl_color(list.bars);
    SDL_SetRenderDrawColor(renderer_, bars.r, bars.g, bars.b, 255);
    SDL_RenderClear(renderer_);
    SDL_Color bg = sdl_color(list.background);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    const Rect& a = list.screen_area;
    SDL_FRect area{a.min.x, a.min.y, a.max.x - a.min.x, a.max.y - a.min.y};
    SDL_RenderFillRectF(renderer_, &area);
}

void SdlDrawer::render(const DrawList& list, bool clear) {
    // Advanced before drawing, so texts used now carry the current number and survive the trim at
    // the end.
    ++frame_;
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (clear) fill_background(list);
    // fill_background() turned blending off, and untextured quads with alpha need it.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

    // Commands refer to textures by index; each name is resolved through sheet() at most once per
    // call, when first needed.
    std::vector<SDL_Texture*> textures(list.textures().size(), nullptr);
    std::vector<bool> loaded(list.textures().size(), false);
    const auto& verts = list.vertices();
    for (const DrawCmd& c : list.commands()) {
        switch (c.kind) {
            case DrawCmd::Kind::Triangles: {
                SDL_Texture* tex = nullptr;
                bool missing = false;
                if (c.texture >= 0) {
                    size_t i = static_cast<size_t>(c.texture);
                    if (!loaded[i]) {
                        textures[i] = sheet(list.textures()[i]);
                        loaded[i] = true;
                    }
                    tex = textures[i];
                    // The header said "PNG" but the image would not load: show where it goes.
                    missing = tex == nullptr;
                }
                if (c.count == 0) break;
                if (c.quads)
                    draw_quads(tex, verts.data() + c.first, c.count, missing);
                else
                    draw_triangles(tex, verts.data() + c.first, c.count, missing);
                break;
            }
            case DrawCmd::Kind::Text:
                draw_text_cmd(list.texts()[static_cast<size_t>(c.text)]);
                break;
            case DrawCmd::Kind::Clip: {
                // Rounds outwards so partly covered pixels are kept: x from 10.4 to 20.2 gives a
                // start of 10 and a width of ceil(10.2) = 11.
                SDL_Rect r{static_cast<int>(std::floor(c.clip.min.x)),
                           static_cast<int>(std::floor(c.clip.min.y)),
                           static_cast<int>(std::ceil(c.clip.max.x - std::floor(c.clip.min.x))),
                           static_cast<int>(std::ceil(c.clip.max.y - std::floor(c.clip.min.y)))};
                SDL_RenderSetClipRect(renderer_, &r);
                break;
            }
            case DrawCmd::Kind::NoClip:
                SDL_RenderSetClipRect(renderer_, nullptr);
                break;
        }
    }
    // The clip is renderer state and would otherwise cut whatever is drawn after this list.
    SDL_RenderSetClipRect(renderer_, nullptr);
    trim_text_cache();
}

}  // namespace starhop::platform
