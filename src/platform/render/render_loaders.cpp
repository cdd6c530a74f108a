// Scene-file loaders of the drawing components (keys in docs/rendering.md).
#include <nlohmann/json.hpp>

#include "platform/render/camera.h"
#include "platform/render/component_keys.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_mask.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/tile_map.h"

namespace starhop::platform {

namespace {

using nlohmann::json;

// Each setter runs only when its get() returns true, so a key left out of the file keeps the
// component's default. That is also why c, b and v can be reused from one key to the next.
void load_sprite_renderer(const json& j, GameObject& obj, LoadContext& ctx) {
    auto* s = obj.add_component<SpriteRenderer>();
    ComponentKeys k(j, obj, ctx, "SpriteRenderer");
    k.enabled(*s);
    SpriteRef sprite;
    if (k.get("sprite", sprite)) s->set_sprite(sprite);
    Color c;
    if (k.get("color", c)) s->set_color(c);
    if (k.get("material_color", c)) s->set_material_color(c);
    bool b = false;
    if (k.get("flip_x", b)) s->set_flip_x(b);
    if (k.get("flip_y", b)) s->set_flip_y(b);
    int order = 0;
    if (k.get("sorting_order", order)) s->set_sorting_order(order);
    Vec2 v;
    if (k.get("size", v)) s->set_size(v);
    if (k.get("pivot", v)) s->set_pivot(v);
    if (k.get("tiled", b)) s->set_tiled(b);
    if (k.get("texture_offset", v)) s->set_texture_offset(v);
    if (k.get("texture_scale", v)) s->set_texture_scale(v);
    MaskInteraction mi = MaskInteraction::None;
    if (k.get_enum("mask_interaction", mi,
                   {{"none", MaskInteraction::None},
                    {"visible_inside", MaskInteraction::VisibleInsideMask},
                    {"visible_outside", MaskInteraction::VisibleOutsideMask}}))
        s->set_mask_interaction(mi);
    k.finish();
}

void load_camera(const json& j, GameObject& obj, LoadContext& ctx) {
    auto* c = obj.add_component<Camera>();
    ComponentKeys k(j, obj, ctx, "Camera");
    k.enabled(*c);
    // Starts from the camera's current size; a value of 0 or below is reported and not applied, so
    // the camera keeps the size it had.
    float size = c->orthographic_size();
    if (k.get("orthographic_size", size)) {
        if (size > 0)
            c->set_orthographic_size(size);
        else
            k.error("'orthographic_size': expected a number above 0");
    }
    if (const json* v = j.is_object() && j.contains("viewport") ? &j["viewport"] : nullptr) {
        Vec2 xy, wh;
        json a = *v;
        // All four entries are checked before any is read, because get<float>() throws on a value
        // of the wrong type. The file gives a corner and a size while the camera takes two
        // corners: [0.5, 0, 0.5, 1] becomes (0.5, 0) to (1, 1).
        if (a.is_array() && a.size() == 4 && a[0].is_number() && a[1].is_number() && a[2].is_number() &&
            a[3].is_number()) {
            xy = {a[0].get<float>(), a[1].get<float>()};
            wh = {a[2].get<float>(), a[3].get<float>()};
            if (wh.x > 0 && wh.y > 0)
                c->set_viewport_rect({xy, xy + wh});
            else
                k.error("'viewport': width and height must be above 0");
        } else {
            k.error("'viewport': expected [x, y, width, height] as fractions of the screen");
        }
    }
    // This key was read from j directly rather than through k, so it is named to k by hand before
    // finish().
    k.seen("viewport");
    Color bg;
    if (k.get("background", bg)) c->set_background(bg);
    bool main = false;
    if (k.get("main", main)) c->set_main(main);
    k.finish();
}

// The order of the keys matters: the tile names come first because the ids in cells are checked
// against their number, and width and height come before cells because the size of the rows is
// compared with them.
void load_tile_map(const json& j, GameObject& obj, LoadContext& ctx) {
    auto* t = obj.add_component<TileMap>();
    ComponentKeys k(j, obj, ctx, "TileMap");
    k.enabled(*t);
    float cs = 1;
    if (k.get("cell_size", cs)) {
        if (cs > 0)
            t->set_cell_size(cs);
        else
            k.error("'cell_size': expected a number above 0");
    }
    if (j.contains("tiles")) {
        const json& tl = j["tiles"];
        // The list is taken whole or not at all: one entry that is not a string stops the scan,
        // and no name is added.
        bool ok = tl.is_array();
        for (size_t i = 0; ok && i < tl.size(); ++i)
            ok = tl[i].is_string();
        if (ok) {
            for (const auto& s : tl)
                t->tiles.push_back(s.get<std::string>());
        } else {
            k.error("'tiles': expected a list of sprite names (tile id 1 is the first)");
        }
    }
    int w = 0, h = 0;
    bool has_w = k.get_in("width", w, 0, TileMap::kMaxSide);
    bool has_h = k.get_in("height", h, 0, TileMap::kMaxSide);
    if (j.contains("cells")) {
        // Rows as they read in the file: the first row is the top one.
        const json& rows = j["cells"];
        // Everything is checked before the map is touched, and the first bad row or cell ends both
        // loops through ok. An empty list passes and gives a 0x0 map.
        bool ok = rows.is_array() && rows.size() <= static_cast<size_t>(TileMap::kMaxSide);
        // The first row sets the width that all the others must match. If it is not an array the
        // width is 0, and the loop below then rejects that row.
        size_t width = ok && !rows.empty() && rows[0].is_array() ? rows[0].size() : 0;
        for (size_t r = 0; ok && r < rows.size(); ++r) {
            ok = rows[r].is_array() && rows[r].size() == width;
            // The integer test comes first so that get() is not called on text or a fraction. With
            // 3 tile names the ids 0 to 3 pass; reading as long long keeps large ids from wrapping
            // into that range.
            for (size_t c = 0; ok && c < width; ++c)
                ok = rows[r][c].is_number_integer() && rows[r][c].get<long long>() >= 0 &&
                     rows[r][c].get<long long>() <= static_cast<long long>(t->tiles.size());
        }
        if (!ok || width > static_cast<size_t>(TileMap::kMaxSide)) {
            k.error("'cells': expected rows (top first) of equal length, each a tile id from 0 (none) to " +
                    std::to_string(t->tiles.size()));
        } else {
            int rh = static_cast<int>(rows.size()), rw = static_cast<int>(width);
            // A mismatch is reported, but the cells are still loaded and their own size wins over
            // width and height.
            if ((has_w && w != rw) || (has_h && h != rh))
                k.error("'cells': " + std::to_string(rw) + "x" + std::to_string(rh) +
                        " does not match width and height");
            t->resize(rw, rh);
            for (int r = 0; r < rh; ++r) {
                // Tile rows count upwards while the file reads downwards, so the row is flipped:
                // with 3 rows, file row 0 goes to y = 2 and file row 2 to y = 0.
                for (int c = 0; c < rw; ++c)
                    t->set_tile({c, rh - 1 - r},
                                rows[static_cast<size_t>(r)][static_cast<size_t>(c)].get<int>());
            }
        }
    } else if (has_w || has_h) {
        // Without cells, width and height only size the map; no tile is set here.
        t->resize(w, h);
    }
    k.get("sorting_order", t->sorting_order);
    k.get("color", t->color);
    k.seen("tiles");
    k.seen("cells");
    k.finish();
}

// These keys write straight into the public fields, and get_in() is given the limits for the
// values that need them. A lifetime of 0 is within its limits, as emit_one() raises each
// particle's life to at least 0.01 seconds. end_size has no limits because a negative value means
// the same as size.
void load_particles(const json& j, GameObject& obj, LoadContext& ctx) {
    auto* p = obj.add_component<ParticleSystem>();
    ComponentKeys k(j, obj, ctx, "ParticleSystem");
    k.enabled(*p);
    k.get("play_on_awake", p->play_on_awake);
    k.get("loop", p->loop);
    k.get_in("duration", p->duration, 0, 3600);
    k.get_in("rate", p->rate, 0, 10000);
    k.get_in("burst", p->burst, 0, 10000);
    k.get_in("lifetime", p->lifetime, 0, 3600);
    k.get("speed", p->speed);
    k.get("direction", p->direction);
    k.get_in("spread", p->spread, 0, 360);
    k.get("gravity", p->gravity);
    k.get_in("size", p->size, 0, 1000);
    k.get("end_size", p->end_size);
    k.get("fade", p->fade);
    k.get_in("max_particles", p->max_particles, 0, 10000);
    k.get("color", p->color);
    k.get("sprite", p->sprite);
    k.get("sorting_order", p->sorting_order);
    k.finish();
}

void load_line(const json& j, GameObject& obj, LoadContext& ctx) {
    auto* l = obj.add_component<LineRenderer>();
    ComponentKeys k(j, obj, ctx, "LineRenderer");
    k.enabled(*l);
    if (j.contains("positions")) {
        const json& ps = j["positions"];
        // Points are gathered here first, so one bad point rejects the whole list and leaves the
        // line's own points as they were.
        std::vector<Vec3> pts;
        bool ok = ps.is_array() && ps.size() <= static_cast<size_t>(LineRenderer::kMaxPoints);
        for (size_t i = 0; ok && i < ps.size(); ++i) {
            const json& p = ps[i];
            // Two or three numbers are accepted; a point without z gets 0, so [2, 5] becomes (2,
            // 5, 0).
            ok = p.is_array() && (p.size() == 2 || p.size() == 3);
            for (size_t c = 0; ok && c < p.size(); ++c)
                ok = p[c].is_number();
            if (ok)
                pts.push_back(
                    {p[0].get<float>(), p[1].get<float>(), p.size() == 3 ? p[2].get<float>() : 0.0f});
        }
        if (ok)
            l->set_positions(std::move(pts));
        else
            k.error("'positions': expected a list of [x, y] or [x, y, z] points");
    }
    k.seen("positions");
    k.get("use_world_space", l->use_world_space);
    k.get("loop", l->loop);
    // width sets both ends and is read before start_width and end_width, so those can override one
    // end: width 0.2 with end_width 0 tapers from 0.2 to nothing. color and its start and end keys
    // work the same way below.
    float w = 0;
    if (k.get_in("width", w, 0, 1e6f)) l->set_width(w);
    k.get_in("start_width", l->start_width, 0, 1e6f);
    k.get_in("end_width", l->end_width, 0, 1e6f);
    Color c;
    if (k.get("color", c)) l->set_color(c);
    k.get("start_color", l->start_color);
    k.get("end_color", l->end_color);
    k.get("sorting_order", l->sorting_order);
    k.finish();
}

void load_mask(const json& j, GameObject& obj, LoadContext& ctx) {
    auto* m = obj.add_component<SpriteMask>();
    ComponentKeys k(j, obj, ctx, "SpriteMask");
    k.enabled(*m);
    k.get("sprite", m->sprite);
    k.get("size", m->size);
    k.get("pivot", m->pivot);
    k.finish();
}

}  // namespace

}  // namespace starhop::platform

// The loaders sit in an unnamed namespace, but within this source file their qualified names still
// reach them, so they can be registered from outside starhop::platform. A new loader needs its own
// line here.
STARHOP_COMPONENT_LOADER(SpriteRenderer, starhop::platform::load_sprite_renderer)
STARHOP_COMPONENT_LOADER(Camera, starhop::platform::load_camera)
STARHOP_COMPONENT_LOADER(TileMap, starhop::platform::load_tile_map)
STARHOP_COMPONENT_LOADER(ParticleSystem, starhop::platform::load_particles)
STARHOP_COMPONENT_LOADER(LineRenderer, starhop::platform::load_line)
STARHOP_COMPONENT_LOADER(SpriteMask, starhop::platform::load_mask)
