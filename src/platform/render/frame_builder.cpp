/*
 * Turns the live scene into a draw list for one frame. The world comes first, seen through the
 * main camera: its mapping and the masks are worked out, then sprites, tile maps, lines, particles
 * and world canvases are gathered, sorted and emitted back to front. Screen canvases follow on
 * top. Corners are converted to target pixels, with y down, before they reach the draw list, and
 * they run top left, top right, bottom right, bottom left so that they match the texture
 * coordinates.
 */
#include "platform/render/frame_builder.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_services.h"
#include "platform/render/sprite_mask.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/tile_map.h"
#include "platform/ui/ui_system.h"

namespace starhop::platform {

bool ScreenMapping::inside(Vec2 t) const {
    return area().contains(t);
}

Rect ScreenMapping::area() const {
    return {offset, offset + Vec2(static_cast<float>(screen_w), static_cast<float>(screen_h)) * scale};
}

// Fits the screen into the target at one scale for both axes and centres it. A 320x180 screen in a
// 1000x600 target gets scale min(3.125, 3.33) = 3.125; with whole multiples it becomes 3, and the
// offset is (20, 30).
ScreenMapping map_screen(int screen_w, int screen_h, int target_w, int target_h, bool whole_multiples) {
    ScreenMapping m;
    m.screen_w = std::max(1, screen_w);
    m.screen_h = std::max(1, screen_h);
    m.target_w = std::max(1, target_w);
    m.target_h = std::max(1, target_h);
    float sw = static_cast<float>(m.screen_w), sh = static_cast<float>(m.screen_h);
    float tw = static_cast<float>(m.target_w), th = static_cast<float>(m.target_h);
    m.scale = std::min(tw / sw, th / sh);
    // Below 1 the scale stays fractional, since rounding down would make it zero.
    if (whole_multiples && m.scale >= 1) m.scale = std::floor(m.scale);
    // Whole-pixel bars keep edges crisp.
    m.offset = {std::floor((tw - sw * m.scale) * 0.5f), std::floor((th - sh * m.scale) * 0.5f)};
    return m;
}

namespace {

const Color kMissing{1, 0, 1, 1};
const Color kMissingFill{1, 0, 1, 0.25f};
// Upper limit on texture repeats along one axis of a tiled sprite.
constexpr int kMaxTileRepeats = 256;

// ---------------------------------------------------------------------------------------------
// Convex clipping for sprite masks. Polygons carry their texture coordinates and colours, which
// interpolate linearly along the cut (orthographic drawing keeps them affine).

using Poly = std::vector<DrawVertex>;

DrawVertex mix(const DrawVertex& a, const DrawVertex& b, float t) {
    return {a.pos + (b.pos - a.pos) * t,
            a.uv + (b.uv - a.uv) * t,
            {a.color.r + (b.color.r - a.color.r) * t, a.color.g + (b.color.g - a.color.g) * t,
             a.color.b + (b.color.b - a.color.b) * t, a.color.a + (b.color.a - a.color.a) * t}};
}

float cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Keeps the part of `in` on the side of the line a->b where side(p) * sign >= 0.
Poly clip_half(const Poly& in, Vec2 a, Vec2 b, float sign) {
    Poly out;
    size_t n = in.size();
    if (n == 0) return out;
    auto side = [&](Vec2 p) { return cross(b - a, p - a) * sign; };
    for (size_t i = 0; i < n; ++i) {
        const DrawVertex& cur = in[i];
        const DrawVertex& nxt = in[(i + 1) % n];
        float sc = side(cur.pos), sn = side(nxt.pos);
        if (sc >= 0) out.push_back(cur);
        // The edge crosses the line here. The signed distances at its ends give the cut: 3 and -1
        // put it at 3 / 4 of the way. One end is at or above zero and the other below, so the
        // divisor cannot be zero.
        if ((sc >= 0) != (sn >= 0)) out.push_back(mix(cur, nxt, sc / (sc - sn)));
    }
    // Fewer than three points enclose no area, and an empty result tells the callers that nothing
    // is left.
    return out.size() >= 3 ? out : Poly{};
}

struct MaskPoly {
    Vec2 p[4];
    float orient = 1;  // sign that makes "inside" positive
};

// Cuts by the four mask edges in turn, keeping the inner side each time. This gives the overlap
// only for a convex mask whose `orient` matches its winding.
Poly intersect(const Poly& in, const MaskPoly& m) {
    Poly cur = in;
    for (int i = 0; i < 4 && !cur.empty(); ++i)
        cur = clip_half(cur, m.p[i], m.p[(i + 1) % 4], m.orient);
    return cur;
}

// Appends the parts of `in` outside the mask as separate convex pieces. Each edge splits off what
// lies beyond it and passes the remainder on, so the pieces do not overlap. What is left after the
// fourth edge lies inside the mask and is dropped.
void subtract(const Poly& in, const MaskPoly& m, std::vector<Poly>& out) {
    Poly rest = in;
    for (int i = 0; i < 4 && !rest.empty(); ++i) {
        Poly outside = clip_half(rest, m.p[i], m.p[(i + 1) % 4], -m.orient);
        if (!outside.empty()) out.push_back(std::move(outside));
        rest = clip_half(rest, m.p[i], m.p[(i + 1) % 4], m.orient);
    }
}

// ---------------------------------------------------------------------------------------------

struct WorldView {
    Vec2 a{1, 1}, b{0, 0};  // target = a * world + b
    Rect view;              // world box the camera sees
    float camera_z = -10;
    Vec2 to_target(Vec3 w) const { return {a.x * w.x + b.x, a.y * w.y + b.y}; }
    // One figure for both axes, used where a width or size has no direction; it is the mean of the
    // two scales.
    float pixels_per_unit() const { return 0.5f * (std::fabs(a.x) + std::fabs(a.y)); }
};

// One drawable waiting to be sorted. `kind` says which type `ptr` really has, and `emit` casts on
// the strength of it, so the two have to be set together.
struct Item {
    int order;
    float depth;
    uint64_t serial;
    int kind;
    void* ptr;
};

enum ItemKind { kSprite, kTiles, kLine, kParticles, kWorldCanvas };

// Holds the state of one frame: `world` sets the view mapping and the mask list, and the drawing
// methods below it read them. It keeps references to the mapping and the draw list, so both must
// outlive it.
class Builder {
  public:
    Builder(Engine& e, const ScreenMapping& m, DrawList& out)
        : engine_(e), m_(m), out_(out), assets_(e.render().assets()) {}

    void build();

  private:
    void world(const Camera& cam);
    void emit(const Item& it);
    void sprite(SpriteRenderer& s);
    void tiled(int tex, const SpriteInfo& info, const Vec2 corner[4], const SpriteRenderer& s, Color c);
    void masked(int tex, Poly poly, MaskInteraction mi);
    void tiles(TileMap& tm);
    void line(LineRenderer& l);
    void particles(ParticleSystem& p);
    void world_canvas(Canvas& c);
    void screen_canvas(Canvas& c);
    // A UI element given its corners in target pixels (top left, top right, bottom right, bottom
    // left), the target size of one canvas pixel and the scale of the element within its canvas.
    void element(GameObject& o, const Vec2 corner[4], float px_per_canvas_px, Vec2 ui_scale);
    void focus_highlight(const Rect& canvas_rect, const CanvasFit& fit);
    void image(const SpriteRef& sprite, Color color, FillMethod fill, float amount, const Vec2 corner[4]);
    void missing(const Vec2 corner[4]);
    void frame_uv(const SpriteInfo& info, bool flip_x, bool flip_y, Vec2 uv[4]) const;

    Engine& engine_;
    const ScreenMapping& m_;
    DrawList& out_;
    AssetLibrary& assets_;
    WorldView wv_;
    std::vector<MaskPoly> masks_;
};

void Builder::build() {
    out_.clear();
    // Set after `clear`, which resets this field.
    out_.screen_area = m_.area();
    Camera* cam = engine_.main_camera();
    // With no live main camera the background stays black and only the screen canvases are drawn.
    if (cam && cam->is_live()) {
        out_.background = cam->background();
        world(*cam);
    }
    out_.clip(m_.area());
    for (Canvas* c : engine_.render().ui().screen_canvases())
        screen_canvas(*c);
    out_.no_clip();
}

void Builder::world(const Camera& cam) {
    const AppServices& app = engine_.app();
    float sw = static_cast<float>(app.screen_width()), sh = static_cast<float>(app.screen_height());
    Rect vp = cam.viewport_rect();
    Vec2 vs = vp.size();
    float h = 2 * cam.orthographic_size();
    float w = h * cam.aspect();
    // The negated comparisons also catch NaN. Leaving here keeps the divisions by w and h below
    // away from zero.
    if (!(h > 0) || !(w > 0) || vs.x <= 0 || vs.y <= 0 || !std::isfinite(w) || !std::isfinite(h)) return;
    Vec3 cp = cam.object().transform().position();
    // Screen x = (vp.x + ((wx - cx) / w + 0.5) * vs.x) * sw, likewise y; then into the target.
    float ax = vs.x * sw / w, bx = (vp.min.x + (0.5f - cp.x / w) * vs.x) * sw;
    float ay = vs.y * sh / h, by = (vp.min.y + (0.5f - cp.y / h) * vs.y) * sh;
    // Screen y grows upwards and target y downwards, hence the negative y factor and the
    // subtraction from the screen height. Size 5 on a full 1600x900 screen gives 90 screen pixels
    // per unit; at mapping scale 0.5 that makes a = (45, -45).
    wv_.a = {m_.scale * ax, -m_.scale * ay};
    wv_.b = {m_.offset.x + m_.scale * bx, m_.offset.y + m_.scale * (static_cast<float>(m_.screen_h) - by)};
    wv_.view = cam.view_rect();
    wv_.camera_z = cp.z;

    Rect area = m_.area();
    Vec2 v0 = m_.to_target({vp.min.x * sw, vp.max.y * sh});
    Vec2 v1 = m_.to_target({vp.max.x * sw, vp.min.y * sh});
    // The viewport rectangle may reach past the screen, so it is cut to the screen area to keep
    // the world off the bars.
    Rect clip{glm::max(glm::min(v0, v1), area.min), glm::min(glm::max(v0, v1), area.max)};
    if (clip.max.x <= clip.min.x || clip.max.y <= clip.min.y) return;
    out_.clip(clip);

    // The masks have to be ready before any item is emitted, because `masked` reads this list.
    masks_.clear();
    for (SpriteMask* mk : engine_.render().masks().items()) {
        if (!mk->is_live()) continue;
        Vec3 c[4];
        mk->world_corners(c);
        MaskPoly mp;
        for (int i = 0; i < 4; ++i)
            mp.p[i] = wv_.to_target(c[i]);
        float area2 = 0;
        // The cross products add up to twice the signed area. Its sign gives the winding, which
        // differs for a mirrored mask, and `orient` makes up for it so that inside is positive
        // either way.
        for (int i = 0; i < 4; ++i)
            area2 += cross(mp.p[i], mp.p[(i + 1) % 4]);
        // A mask squashed to a line has no inside and no usable winding.
        if (std::fabs(area2) < 1e-6f) continue;
        mp.orient = area2 > 0 ? 1.0f : -1.0f;
        masks_.push_back(mp);
    }

    RenderServices& rs = engine_.render();
    std::vector<Item> items;
    items.reserve(rs.sprites().items().size() + 16);
    for (SpriteRenderer* s : rs.sprites().items()) {
        if (!s->is_live() || s->sprite().empty()) continue;
        // Depth is measured from the camera along z, so a larger value is farther away.
        items.push_back({s->sorting_order(), s->transform().position().z - cp.z, s->serial(), kSprite, s});
    }
    for (TileMap* t : rs.tile_maps().items()) {
        if (t->is_live())
            items.push_back({t->sorting_order, t->transform().position().z - cp.z, t->serial(), kTiles, t});
    }
    for (LineRenderer* l : rs.lines().items()) {
        if (l->is_live() && l->position_count() >= 2)
            items.push_back({l->sorting_order, l->transform().position().z - cp.z, l->serial(), kLine, l});
    }
    for (ParticleSystem* p : rs.particles().items()) {
        if (p->is_live() && !p->particles().empty())
            items.push_back(
                {p->sorting_order, p->transform().position().z - cp.z, p->serial(), kParticles, p});
    }
    for (Canvas* c : rs.ui().world_canvases())
        items.push_back({c->sort_order, c->transform().position().z - cp.z, c->serial(), kWorldCanvas, c});
    // Farther first, so the nearer one ends up on top; never clipped by depth.
    std::sort(items.begin(), items.end(), [](const Item& x, const Item& y) {
        if (x.order != y.order) return x.order < y.order;
        if (x.depth != y.depth) return x.depth > y.depth;
        // The serial settles ties. std::sort may reorder equal items, and without this overlapping
        // sprites at one depth could swap places between frames.
        return x.serial < y.serial;
    });
    for (const Item& it : items)
        emit(it);
    out_.no_clip();
}

// The pointer must be cast back to exactly the type it was stored as when `world` queued the item.
void Builder::emit(const Item& it) {
    switch (it.kind) {
        case kSprite:
            sprite(*static_cast<SpriteRenderer*>(it.ptr));
            break;
        case kTiles:
            tiles(*static_cast<TileMap*>(it.ptr));
            break;
        case kLine:
            line(*static_cast<LineRenderer*>(it.ptr));
            break;
        case kParticles:
            particles(*static_cast<ParticleSystem*>(it.ptr));
            break;
        case kWorldCanvas:
            world_canvas(*static_cast<Canvas*>(it.ptr));
            break;
    }
}

// Texture coordinates of a frame within its sheet, with v running down the image. A frame at x 32,
// 16 wide, in a 64-pixel image spans u 0.5 to 0.75; a horizontal flip swaps the two ends and
// leaves the corners alone.
void Builder::frame_uv(const SpriteInfo& info, bool flip_x, bool flip_y, Vec2 uv[4]) const {
    float iw = static_cast<float>(std::max(1, info.image_w)),
          ih = static_cast<float>(std::max(1, info.image_h));
    float u0 = static_cast<float>(info.x) / iw, u1 = static_cast<float>(info.x + info.w) / iw;
    float v0 = static_cast<float>(info.y) / ih, v1 = static_cast<float>(info.y + info.h) / ih;
    if (flip_x) std::swap(u0, u1);
    if (flip_y) std::swap(v0, v1);
    uv[0] = {u0, v0};
    uv[1] = {u1, v0};
    uv[2] = {u1, v1};
    uv[3] = {u0, v1};
}

// Marks a sprite that could not be found with a translucent magenta box. The outline is two screen
// pixels thick after scaling, but at least one target pixel.
void Builder::missing(const Vec2 corner[4]) {
    Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    out_.quad(-1, corner, uv, kMissingFill);
    out_.outline(corner, std::max(1.0f, std::round(2 * m_.scale)), kMissing);
}

void Builder::sprite(SpriteRenderer& s) {
    const Transform& t = s.transform();
    Vec3 scale = t.lossy_scale();
    Vec3 pos = t.position();
    Quat rot = t.rotation();
    Vec2 size = s.size(), pv = s.pivot();
    // The pivot sits at the local origin. Size (2, 1) with pivot (0.5, 0) gives corners from (-1,
    // 0) to (1, 1).
    Vec2 lo = -pv * size, hi = (Vec2(1) - pv) * size;
    Vec2 local[4] = {{lo.x, hi.y}, hi, {hi.x, lo.y}, lo};
    Vec2 corner[4];
    // Starts inside out, so the first corner sets both ends.
    Rect box{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (int i = 0; i < 4; ++i) {
        Vec3 w = pos + rot * Vec3(local[i].x * scale.x, local[i].y * scale.y, 0);
        box.min = glm::min(box.min, Vec2(w));
        box.max = glm::max(box.max, Vec2(w));
        corner[i] = wv_.to_target(w);
    }
    // The test uses the box around the rotated corners, so a turned sprite may pass while just out
    // of view, but no visible one is dropped. It comes before the asset lookup, which off-screen
    // sprites thus skip.
    if (!box.overlaps(wv_.view)) return;
    Color c = s.color() * s.material_color();
    if (c.a <= 0) return;
    const SpriteInfo& info = assets_.sprite(s.sprite().name);
    if (!info.found) {
        missing(corner);
        return;
    }
    int tex = out_.texture(info.sheet);
    if (s.tiled()) {
        tiled(tex, info, corner, s, c);
        return;
    }
    Vec2 uv[4];
    frame_uv(info, s.flip_x(), s.flip_y(), uv);
    if (s.mask_interaction() == MaskInteraction::None) {
        out_.quad(tex, corner, uv, c);
        return;
    }
    // Masked sprites become polygons because a cut can leave any number of corners.
    Poly poly;
    for (int i = 0; i < 4; ++i)
        poly.push_back({corner[i], uv[i], c});
    masked(tex, std::move(poly), s.mask_interaction());
}

// Draws the part of `poly` that the masks allow. With no masks, the inside mode draws nothing and
// the other mode draws the polygon whole.
void Builder::masked(int tex, Poly poly, MaskInteraction mi) {
    if (mi == MaskInteraction::VisibleInsideMask) {
        // The union of the masks: each mask's part, less what earlier masks already showed.
        for (size_t k = 0; k < masks_.size(); ++k) {
            std::vector<Poly> pieces{intersect(poly, masks_[k])};
            // Removing the earlier masks means an area under two masks is drawn once; drawn twice,
            // a translucent sprite would look denser there.
            for (size_t j = 0; j < k; ++j) {
                std::vector<Poly> next;
                for (const Poly& p : pieces) {
                    if (!p.empty()) subtract(p, masks_[j], next);
                }
                pieces = std::move(next);
            }
            for (const Poly& p : pieces)
                out_.polygon(tex, p.data(), p.size());
        }
        return;
    }
    std::vector<Poly> pieces{std::move(poly)};
    for (const MaskPoly& mk : masks_) {
        std::vector<Poly> next;
        // Each mask is cut out of the pieces left by the previous ones, so what survives lies
        // outside them all.
        for (const Poly& p : pieces)
            subtract(p, mk, next);
        pieces = std::move(next);
    }
    for (const Poly& p : pieces)
        out_.polygon(tex, p.data(), p.size());
}

// A texture repeated over the quad: texture coordinate = offset + scale * (0..1 across the quad),
// wrapped into the frame. Each whole repeat is its own quad.
void Builder::tiled(int tex, const SpriteInfo& info, const Vec2 corner[4], const SpriteRenderer& s, Color c) {
    // A non-finite offset or scale would spoil the floor and the cast to int below, so nothing is
    // drawn then.
    Vec2 off = s.texture_offset(), sc = s.texture_scale();
    if (!std::isfinite(off.x) || !std::isfinite(off.y) || !std::isfinite(sc.x) || !std::isfinite(sc.y))
        return;
    float iw = static_cast<float>(std::max(1, info.image_w)),
          ih = static_cast<float>(std::max(1, info.image_h));
    // Corner points of the quad: 0 top left, 1 top right, 2 bottom right, 3 bottom left.
    Vec2 bl = corner[3], ex = corner[2] - corner[3], ey = corner[0] - corner[3];
    struct Span {
        float t0, t1;  // along the quad
        float f0, f1;  // within one repeat of the frame
    };
    // Splits one axis of the quad at the repeat borders. Offset 0.25 with scale 2 covers 0.25 to
    // 2.25 and gives three spans: t 0 to 0.375 showing 0.25 to 1, t 0.375 to 0.875 showing 0 to 1,
    // and t 0.875 to 1 showing 0 to 0.25.
    auto spans = [](float o, float k, std::vector<Span>& out) {
        // With a scale near zero the whole quad shows one texture position, and dividing by k is
        // not possible.
        if (std::fabs(k) < 1e-6f) {
            float f = o - std::floor(o);
            out.push_back({0, 1, f, f});
            return;
        }
        float a = o, b = o + k;
        float lo = std::min(a, b), hi = std::max(a, b);
        float first = std::floor(lo);
        // The limit is applied while the count is still a float, so a huge scale cannot overflow
        // the cast. Repeats beyond it are not drawn.
        int n = static_cast<int>(std::min<float>(std::ceil(hi) - first, kMaxTileRepeats));
        for (int i = 0; i < n; ++i) {
            float cell = first + static_cast<float>(i);
            float u0 = std::max(lo, cell), u1 = std::min(hi, cell + 1);
            if (u1 <= u0) continue;
            float t0 = (u0 - o) / k, t1 = (u1 - o) / k;
            float f0 = u0 - cell, f1 = u1 - cell;
            // A negative scale runs backwards along the quad. Swapping both pairs keeps t rising
            // while the image stays mirrored.
            if (t0 > t1) {
                std::swap(t0, t1);
                std::swap(f0, f1);
            }
            out.push_back({t0, t1, f0, f1});
        }
    };
    std::vector<Span> xs, ys;
    spans(off.x, sc.x, xs);
    spans(off.y, sc.y, ys);
    float fx = static_cast<float>(info.x), fy = static_cast<float>(info.y);
    float fw = static_cast<float>(info.w), fh = static_cast<float>(info.h);
    for (const Span& y : ys) {
        for (const Span& x : xs) {
            // The flip mirrors the picture within each repeat, not the order of the repeats.
            float fu0 = s.flip_x() ? 1 - x.f0 : x.f0, fu1 = s.flip_x() ? 1 - x.f1 : x.f1;
            float fv0 = s.flip_y() ? 1 - y.f0 : y.f0, fv1 = s.flip_y() ? 1 - y.f1 : y.f1;
            float u0 = (fx + fu0 * fw) / iw, u1 = (fx + fu1 * fw) / iw;
            // Texture v grows upwards over the quad, image rows downwards.
            float v0 = (fy + (1 - fv0) * fh) / ih, v1 = (fy + (1 - fv1) * fh) / ih;
            Vec2 p[4] = {bl + ex * x.t0 + ey * y.t1, bl + ex * x.t1 + ey * y.t1, bl + ex * x.t1 + ey * y.t0,
                         bl + ex * x.t0 + ey * y.t0};
            Vec2 uv[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
            if (s.mask_interaction() == MaskInteraction::None) {
                out_.quad(tex, p, uv, c);
            } else {
                Poly poly;
                for (int i = 0; i < 4; ++i)
                    poly.push_back({p[i], uv[i], c});
                masked(tex, std::move(poly), s.mask_interaction());
            }
        }
    }
}

// Draws the cells near the camera's view, one quad each. Tile id 0 is an empty cell, and id n uses
// entry n - 1 of the tile list.
void Builder::tiles(TileMap& tm) {
    if (tm.width() <= 0 || tm.height() <= 0 || tm.color.a <= 0) return;
    const Transform& t = tm.transform();
    float cs = tm.cell_size();
    if (!(cs > 0)) return;
    // Only the cells the camera sees.
    Vec2 vc[4] = {
        wv_.view.min, wv_.view.max, {wv_.view.min.x, wv_.view.max.y}, {wv_.view.max.x, wv_.view.min.y}};
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (Vec2 p : vc) {
        // The view is taken into the map's local space, where cells are axis-aligned. For a
        // rotated map the box around the four corners covers more than the view, but misses
        // nothing in it.
        Vec3 l = t.inverse_transform_point({p.x, p.y, t.position().z});
        lo = glm::min(lo, Vec2(l));
        hi = glm::max(hi, Vec2(l));
    }
    // Clamped as floats first: a view far from the map must not overflow the cast.
    auto cell_lo = [&](float v, int n) {
        return static_cast<int>(std::clamp(std::floor(v / cs) - 1, 0.0f, static_cast<float>(n)));
    };
    auto cell_hi = [&](float v, int n) {
        // The end is exclusive. With cell size 1 and a view from 2.3 to 5.7, the loop runs from
        // cell 1 up to but not including 7, which is one spare cell on each side.
        return static_cast<int>(std::clamp(std::floor(v / cs) + 2, 0.0f, static_cast<float>(n)));
    };
    // If the inverse transform gives no finite range, the whole map is drawn instead of being
    // culled.
    if (!std::isfinite(lo.x) || !std::isfinite(lo.y) || !std::isfinite(hi.x) || !std::isfinite(hi.y)) {
        lo = {0, 0};
        hi = {static_cast<float>(tm.width()) * cs, static_cast<float>(tm.height()) * cs};
    }
    int x0 = cell_lo(lo.x, tm.width()), x1 = cell_hi(hi.x, tm.width());
    int y0 = cell_lo(lo.y, tm.height()), y1 = cell_hi(hi.y, tm.height());
    Vec3 scale = t.lossy_scale();
    Quat rot = t.rotation();
    Vec3 origin = t.position();
    Vec3 step_x = rot * Vec3(cs * scale.x, 0, 0), step_y = rot * Vec3(0, cs * scale.y, 0);
    Vec2 o = wv_.to_target(origin);
    // The mapping is affine, so one cell step is the same target vector everywhere. Corners then
    // come from multiples of dx and dy, without a transform per cell.
    Vec2 dx = wv_.to_target(origin + step_x) - o, dy = wv_.to_target(origin + step_y) - o;
    // Each tile type is looked up once per call, at its first drawn cell. The stored pointers need
    // the references from `assets_.sprite` to stay valid through later lookups.
    std::vector<const SpriteInfo*> infos(tm.tiles.size(), nullptr);
    std::vector<int> texs(tm.tiles.size(), -1);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            int id = tm.tile({x, y});
            if (id == 0) continue;
            Vec2 base = o + dx * static_cast<float>(x) + dy * static_cast<float>(y);
            Vec2 corner[4] = {base + dy, base + dx + dy, base + dx, base};
            size_t k = static_cast<size_t>(id - 1);
            // An id outside the tile list shows the missing marker, so a mistake in the map is
            // visible.
            if (id < 0 || k >= tm.tiles.size()) {
                missing(corner);
                continue;
            }
            if (!infos[k]) {
                infos[k] = &assets_.sprite(tm.tiles[k]);
                if (infos[k]->found) texs[k] = out_.texture(infos[k]->sheet);
            }
            if (!infos[k]->found) {
                missing(corner);
                continue;
            }
            Vec2 uv[4];
            frame_uv(*infos[k], false, false, uv);
            out_.quad(texs[k], corner, uv, tm.color);
        }
    }
}

// Draws a polyline as one four-cornered polygon per segment. Neighbouring segments share the
// offset points at their joint, so the strip has no gaps; colour and width follow the distance
// travelled along the line.
void Builder::line(LineRenderer& l) {
    std::vector<Vec3> pts = l.world_points();
    size_t n = pts.size();
    if (n < 2) return;
    // The first point is repeated at the end, so the closing segment needs no special case in the
    // loops below.
    if (l.loop) pts.push_back(pts[0]);
    n = pts.size();
    std::vector<Vec2> p(n);
    std::vector<float> along(n, 0);
    for (size_t i = 0; i < n; ++i) {
        p[i] = wv_.to_target(pts[i]);
        if (i > 0) along[i] = along[i - 1] + glm::length(p[i] - p[i - 1]);
    }
    // When all points coincide the length is zero, and 1 stands in to avoid dividing by it.
    float total = along.back() > 0 ? along.back() : 1;
    float ppu = wv_.pixels_per_unit();
    auto at = [&](size_t i, Color& c, float& half) {
        float f = along[i] / total;
        c = {lerp(l.start_color.r, l.end_color.r, f), lerp(l.start_color.g, l.end_color.g, f),
             lerp(l.start_color.b, l.end_color.b, f), lerp(l.start_color.a, l.end_color.a, f)};
        // Widths are in world units. Half is applied to each side of the centre line, and a
        // negative width counts as zero.
        half = 0.5f * std::max(0.0f, lerp(l.start_width, l.end_width, f)) * ppu;
    };
    // Mitred joints, limited so a sharp turn does not spike.
    std::vector<Vec2> normal(n, Vec2(0));
    auto seg_normal = [&](size_t i) {
        Vec2 d = p[i + 1] - p[i];
        float len = glm::length(d);
        return len > 1e-6f ? Vec2(-d.y / len, d.x / len) : Vec2(0);
    };
    for (size_t i = 0; i < n; ++i) {
        Vec2 a = i > 0 ? seg_normal(i - 1) : Vec2(0);
        Vec2 b = i + 1 < n ? seg_normal(i) : Vec2(0);
        // The first and last points of a loop are the same place. Both take the closing and the
        // opening segment, so they get equal normals and the seam shuts.
        if (l.loop && (i == 0 || i == n - 1)) {
            a = seg_normal(n - 2);
            b = seg_normal(0);
        }
        Vec2 m = a + b;
        float len = glm::length(m);
        // The normals cancel when the line doubles back on itself, or both are zero at repeated
        // points. There is no mitre direction then, so one segment's own normal is used.
        if (len < 1e-6f) {
            normal[i] = glm::length(b) > 0 ? b : a;
            continue;
        }
        m /= len;
        float cosv = glm::dot(m, glm::length(b) > 0 ? b : a);
        // Dividing by the cosine keeps the strip's width through a bend: a right angle gives 1 /
        // 0.707 = 1.41. The floor of 0.5 holds the joint to twice the half width.
        normal[i] = m / std::max(cosv, 0.5f);
    }
    Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (size_t i = 0; i + 1 < n; ++i) {
        Color c0, c1;
        float h0, h1;
        at(i, c0, h0);
        at(i + 1, c1, h1);
        if (h0 <= 0 && h1 <= 0) continue;
        DrawVertex v[4] = {{p[i] + normal[i] * h0, uv[0], c0},
                           {p[i + 1] + normal[i + 1] * h1, uv[1], c1},
                           {p[i + 1] - normal[i + 1] * h1, uv[2], c1},
                           {p[i] - normal[i] * h0, uv[3], c0}};
        out_.polygon(-1, v, 4);
    }
}

// Draws each particle as an upright square around its position. A sprite that is absent or not
// found falls back to a plain coloured square instead of the missing marker.
void Builder::particles(ParticleSystem& ps) {
    const SpriteInfo* info = ps.sprite.empty() ? nullptr : &assets_.sprite(ps.sprite.name);
    int tex = info && info->found ? out_.texture(info->sheet) : -1;
    Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    if (tex >= 0) frame_uv(*info, false, false, uv);
    float ppu = wv_.pixels_per_unit();
    // A negative end size means the particles keep their size.
    float end = ps.end_size < 0 ? ps.size : ps.end_size;
    for (const Particle& p : ps.particles()) {
        // A particle without a positive lifetime counts as finished: it has its end size, and with
        // fading it is invisible.
        float f = p.lifetime > 0 ? clamp01(p.age / p.lifetime) : 1;
        // Size 1 shrinking to 0, halfway through its life at 90 pixels per unit, gives a half side
        // of 0.5 * 0.5 * 90 = 22.5.
        float half = 0.5f * lerp(ps.size, end, f) * ppu;
        if (half <= 0) continue;
        Color c = ps.color;
        if (ps.fade) c.a *= 1 - f;
        if (c.a <= 0) continue;
        Vec2 q = wv_.to_target(p.position);
        Vec2 corner[4] = {q + Vec2(-half, -half), q + Vec2(half, -half), q + Vec2(half, half),
                          q + Vec2(-half, half)};
        out_.quad(tex, corner, uv, c);
    }
}

void Builder::world_canvas(Canvas& c) {
    const Transform& t = c.transform();
    Vec2 root = c.root_size();
    Vec2 pivot{0.5f, 0.5f};
    if (const UiRect* r = c.object().get_component<UiRect>()) pivot = r->pivot;
    float k = c.world_pixel_size;
    auto to_target = [&](Vec2 canvas_px) {
        // Canvas pixels are measured from the pivot and scaled to world units. A 200x100 canvas
        // with a centre pivot and pixel size 0.01 puts its top right corner at local (1, 0.5).
        Vec2 l = (canvas_px - pivot * root) * k;
        return wv_.to_target(t.transform_point({l.x, l.y, 0}));
    };
    // The length of one canvas pixel step in the target, so text size follows the canvas's scale
    // and the camera's zoom.
    float px = glm::length(to_target({0, 1}) - to_target({0, 0}));
    UiSystem::for_each_element(c, [&](GameObject& o, const UiFrame& f) {
        Rect r = f.rect();
        Vec2 corner[4] = {to_target({r.min.x, r.max.y}), to_target(r.max), to_target({r.max.x, r.min.y}),
                          to_target(r.min)};
        element(o, corner, px, f.scale);
    });
}

void Builder::screen_canvas(Canvas& c) {
    UiSystem& ui = engine_.render().ui();
    CanvasFit fit = ui.fit(c);
    // Two scales apply in turn: canvas to screen, then screen to target.
    float px = fit.scale * m_.scale;
    UiSystem::for_each_element(c, [&](GameObject& o, const UiFrame& f) {
        Rect r = f.rect();
        Vec2 tl = m_.to_target(fit.to_screen({r.min.x, r.max.y}));
        Vec2 br = m_.to_target(fit.to_screen({r.max.x, r.min.y}));
        Vec2 corner[4] = {tl, {br.x, tl.y}, br, {tl.x, br.y}};
        element(o, corner, px, f.scale);
    });
    Rect focused;
    // Comes after the elements, because later commands draw on top.
    if (ui.highlight(c, focused)) focus_highlight(focused, fit);
}

// A frame around the focused button, over everything else on its canvas: a bright band with a dark
// edge on both sides, so it reads on light and dark art alike.
void Builder::focus_highlight(const Rect& r, const CanvasFit& fit) {
    constexpr float kGap = 4, kBand = 6, kEdge = 2;  // canvas pixels
    if (r.size().x <= 0 && r.size().y <= 0) return;
    float px = fit.scale * m_.scale;
    auto frame = [&](float out, float width, Color color) {
        Vec2 tl = m_.to_target(fit.to_screen({r.min.x - out, r.max.y + out}));
        Vec2 br = m_.to_target(fit.to_screen({r.max.x + out, r.min.y - out}));
        Vec2 corner[4] = {tl, {br.x, tl.y}, br, {tl.x, br.y}};
        // `outline` grows inwards from the given corners, so `out` is the outer rim of the ring,
        // and the ring ends at `out - width`.
        out_.outline(corner, width * px, color);
    };
    const Color dark{0.1f, 0.08f, 0.05f, 0.9f};
    // The rings touch without overlapping: dark from 12 to 10 pixels outside the button, bright
    // from 10 to 4, and dark from 4 to 2.
    frame(kGap + kBand + kEdge, kEdge, dark);
    frame(kGap + kBand, kBand, {1, 0.84f, 0.2f, 1});
    frame(kGap, kEdge, dark);
}

// Draws one object's image, raw image and text in that order, so a label lies over its own
// background.
void Builder::element(GameObject& o, const Vec2 corner[4], float px_per_canvas_px, Vec2 ui_scale) {
    const Button* button = o.get_component<Button>();
    // Applies the button's state to a colour and may replace the sprite as well. Disabled takes
    // precedence over pressed, and a pressed sprite is shown without the pressed tint. Objects
    // without an enabled button keep their own look.
    auto look = [&](Color c, SpriteRef& sprite) {
        if (!button || !button->enabled()) return c;
        if (!button->interactable) return c * button->disabled_tint;
        if (button->pressed) {
            if (!button->pressed_sprite.empty()) {
                sprite = button->pressed_sprite;
                return c;
            }
            return c * button->pressed_tint;
        }
        return c;
    };
    if (const Image* im = o.get_component<Image>(); im && im->enabled()) {
        SpriteRef sprite = im->sprite;
        Color c = look(im->color, sprite);
        image(sprite, c, im->fill_method, im->fill_amount, corner);
    }
    if (const RawImage* ri = o.get_component<RawImage>(); ri && ri->enabled()) {
        SpriteRef sprite = ri->texture;
        Color c = look(ri->color, sprite);
        image(sprite, c, FillMethod::None, 1, corner);
    }
    if (const Text* tx = o.get_component<Text>();
        tx && tx->enabled() && !tx->text().empty() && tx->color.a > 0) {
        DrawText d;
        d.text = tx->text();
        d.pixel_size = tx->font_size * px_per_canvas_px;
        d.color = tx->color;
        d.align = tx->align;
        // The box is passed as an origin and two edge vectors, which keeps any rotation or
        // mirroring of a world canvas.
        d.origin = corner[0];
        d.across = corner[1] - corner[0];
        d.down = corner[3] - corner[0];
        // The sign is dropped here because a mirrored element already shows it in its edge
        // vectors.
        d.layout_scale = glm::abs(ui_scale);
        // Text under one pixel or from 2048 pixels up is left out, and so is a NaN size, since it
        // fails both comparisons.
        if (d.pixel_size >= 1 && d.pixel_size < 2048) out_.text(std::move(d));
    }
}

void Builder::image(const SpriteRef& sprite, Color color, FillMethod fill, float amount,
                    const Vec2 corner[4]) {
    if (color.a <= 0) return;
    // A fill amount that is not finite counts as full.
    amount = std::isfinite(amount) ? clamp01(amount) : 1.0f;
    if (fill != FillMethod::None && amount <= 0) return;
    int tex = -1;
    Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    if (!sprite.empty()) {
        const SpriteInfo& info = assets_.sprite(sprite.name);
        if (!info.found) {
            missing(corner);
            return;
        }
        tex = out_.texture(info.sheet);
        frame_uv(info, false, false, uv);
    }
    // A point of the element by its fraction across (from the left) and up (from the bottom).
    auto at = [&](float fx, float fy) {
        // Position and texture coordinate are interpolated with the same fractions, so a partial
        // fill uncovers the image without squeezing it.
        Vec2 top = corner[0] + (corner[1] - corner[0]) * fx;
        Vec2 bottom = corner[3] + (corner[2] - corner[3]) * fx;
        Vec2 u_top = uv[0] + (uv[1] - uv[0]) * fx;
        Vec2 u_bottom = uv[3] + (uv[2] - uv[3]) * fx;
        return DrawVertex{bottom + (top - bottom) * fy, u_bottom + (u_top - u_bottom) * fy, color};
    };
    if (fill == FillMethod::None || amount >= 1) {
        out_.quad(tex, corner, uv, color);
    } else if (fill == FillMethod::Horizontal) {
        DrawVertex v[4] = {at(0, 1), at(amount, 1), at(amount, 0), at(0, 0)};
        out_.polygon(tex, v, 4);
    } else if (fill == FillMethod::Vertical) {
        DrawVertex v[4] = {at(0, amount), at(1, amount), at(1, 0), at(0, 0)};
        out_.polygon(tex, v, 4);
    } else {
        // Clockwise from the top: a fan from the centre through points on the border.
        std::vector<DrawVertex> fan{at(0.5f, 0.5f)};
        // Zero degrees is the middle of the top edge. The direction is stretched until its longer
        // component reaches 0.5: 45 degrees lands on the top right corner (1, 1), and 90 on the
        // middle of the right edge (1, 0.5).
        auto border = [&](float deg) {
            float a = (90 - deg) * kDeg2Rad;
            float dx = std::cos(a), dy = std::sin(a);
            float k = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
            return at(0.5f + dx * k, 0.5f + dy * k);
        };
        float end = amount * 360;
        // Stops short of `end`, which is added once below. An amount of 0.25 gives points at 0, 15
        // and so on to 75, then 90: six triangles with the centre.
        for (float d = 0; d < end; d += 15)
            fan.push_back(border(d));
        // Corners sit at 45, 135, 225 and 315 degrees; the 15-degree steps pass through them.
        fan.push_back(border(end));
        // Past half the shape is no longer convex, but its triangles all start at the centre and
        // still do not overlap.
        out_.polygon(tex, fan.data(), fan.size());
    }
}

}  // namespace

// The builder lives for this call only, so no view or mask state carries over from one frame to
// the next.
void build_frame(Engine& engine, const ScreenMapping& mapping, DrawList& out) {
    Builder(engine, mapping, out).build();
}

}  // namespace starhop::platform
