// Levels and world maps drawn in Tiled (.tmj, the editor's JSON map format), in content/levels/ and
// content/maps/. docs/content.md tells designers the conventions; in short:
//  - Tiled's y grows downwards in pixels; ours grows upwards in world units. One tile is one unit
//    (map property "tile_size" changes that) and the map's bottom-left corner sits at the world
//    origin (map properties "origin_x", "origin_y" move it).
//  - The tile layer named "ground", or any tile layer with the property collision = true, becomes an
//    object tagged "ground" on layer "ground" with a TileMap and a TileMapCollider; other tile layers
//    are drawn only.
//  - On object layers, an object's class names its template, its name becomes the object's name and
//    its custom properties set behaviour fields ("field", "Class.field" or "child/path/Class.field").
//    Objects without a class are markers (points), paths (polylines), static colliders (rectangles,
//    ellipses, polygons) or decoration sprites (tile objects); one whose name is an object of the
//    base template moves (and resizes) that object instead.
//  - The map property "base" names a template whose children are built first: the furniture every
//    level shares.
#include "platform/content/tiled_loader.h"

#include <algorithm>

#include "platform/content/json_file.h"
#include "platform/engine.h"
#include "platform/render/tile_map.h"
#include "platform/scene.h"

namespace starhop::platform::tiled {

void TiledLoader::build_base(const std::string& name) {
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos) {
        error("map property 'base'", "expected a template name, got '" + name + "'");
        return;
    }
    fs::path p = fs::path(content_) / "templates" / (name + ".json");
    if (!fs::exists(p)) {
        error("map property 'base'", "no template '" + name + "' (looked for " + p.string() + ")");
        return;
    }
    base_ctx_ = std::make_unique<LoadContext>(ctx_.loader(), ctx_.scene(), ctx_.report(), p.string(), false);
    json j;
    if (!read_json_file(p.string(), j, ctx_.report())) return;
    if (!j.is_object() || !j.contains("root") || !j["root"].is_object()) {
        base_ctx_->error("template", "expected {\"version\": 1, \"root\": {...}}");
        return;
    }
    if (!j.contains("version") || j["version"] != 1) base_ctx_->error("version", "expected 1");
    const json& root = j["root"];
    // The root only holds the furniture; its children become the scene's own roots.
    for (const auto& [k, v] : root.items()) {
        if (k != "name" && k != "children" && k != "comment")
            base_ctx_->error("root", "a base template's root only holds \"children\" (found '" + k + "')");
    }
    if (!root.contains("children")) return;
    if (!root["children"].is_array()) {
        base_ctx_->error("root", "'children': expected a list");
        return;
    }
    for (const json& c : root["children"]) {
        if (GameObject* o = base_ctx_->build_object(c, nullptr)) {
            roots_.push_back(o);
            base_objects_.insert(o);
        }
    }
}

std::string TiledLoader::object_where(const json& o) {
    std::string name = o.contains("name") && o["name"].is_string() ? clip(o["name"].get<std::string>()) : "";
    int64_t id = 0;
    if (o.contains("id")) integer_in(o["id"], INT32_MIN, INT32_MAX, id);
    return "object " + (name.empty() ? std::string() : "'" + name + "' ") + "(id " + std::to_string(id) + ")";
}

std::string TiledLoader::text(const json& o, const char* key, const std::string& where) {
    if (!o.contains(key)) return {};
    if (o[key].is_string()) return o[key].get<std::string>();
    error(where, std::string("'") + key + "': expected text, got " + clip_json(o[key]));
    return {};
}

bool TiledLoader::flag(const json& o, const char* key, const std::string& where, bool def) {
    if (!o.contains(key)) return def;
    if (o[key].is_boolean()) return o[key].get<bool>();
    error(where, std::string("'") + key + "': expected true or false, got " + clip_json(o[key]));
    return def;
}

float TiledLoader::number(const json& o, const char* key, const std::string& where, double lo, double hi,
                          float def) {
    if (!o.contains(key)) return def;
    double v = 0;
    if (number_in(o[key], lo, hi, v)) return static_cast<float>(v);
    error(where, std::string("'") + key + "': expected a number in " + format_number(lo) + ".." +
                     format_number(hi) + ", got " + clip_json(o[key]));
    return def;
}

int64_t TiledLoader::integer(const json& o, const char* key, const std::string& where, int64_t lo, int64_t hi,
                             int64_t def) {
    if (!o.contains(key)) return def;
    int64_t v = 0;
    if (integer_in(o[key], lo, hi, v)) return v;
    error(where, std::string("'") + key + "': expected a whole number in " + std::to_string(lo) + ".." +
                     std::to_string(hi) + ", got " + clip_json(o[key]));
    return def;
}

std::vector<GameObject*> TiledLoader::load() {
    json map;
    if (!read_json_file(path_, map, ctx_.report())) return {};
    if (!map.is_object() || !map.contains("type") || map["type"] != "map") {
        error("map", "expected a Tiled map (JSON, \"type\": \"map\")");
        return {};
    }
    if (!map.contains("version"))
        error("version", "expected Tiled's format \"version\" (saved by Tiled 1.10)");
    std::string orientation = text(map, "orientation", "map");
    if (orientation != "orthogonal")
        error("map", "expected an orthogonal map, got '" + clip(orientation) + "'");
    if (flag(map, "infinite", "map")) {
        error("map", "infinite maps are not used: untick Map > Map Properties > Infinite");
        return {};
    }
    map_w_ = static_cast<int>(integer(map, "width", "map", 0, TileMap::kMaxSide));
    map_h_ = static_cast<int>(integer(map, "height", "map", 0, TileMap::kMaxSide));
    tile_w_ = static_cast<float>(integer(map, "tilewidth", "map", 0, static_cast<int64_t>(kMaxTilePixels)));
    tile_h_ = static_cast<float>(integer(map, "tileheight", "map", 0, static_cast<int64_t>(kMaxTilePixels)));
    if (map_w_ <= 0 || map_h_ <= 0 || tile_w_ <= 0 || tile_h_ <= 0) {
        error("map", "expected a width, height, tilewidth and tileheight above 0");
        return {};
    }
    if (static_cast<int64_t>(map_w_) * map_h_ > kMaxCells) {
        error("map", "expected at most " + std::to_string(kMaxCells) + " cells, got " +
                         std::to_string(map_w_) + " x " + std::to_string(map_h_));
        return {};
    }
    map_h_px_ = static_cast<float>(map_h_) * tile_h_;
    std::string base;
    for (const Prop& p : props(map, "map")) {
        double v = 0;
        const std::string where = "map property '" + p.name + "'";
        if (p.name == "base" && p.value.is_string()) {
            base = p.value.get<std::string>();
        } else if (p.name == "tile_size" && p.value.is_number()) {
            if (number_in(p.value, 1e-3, kMaxTileSize, v))
                tile_size_ = static_cast<float>(v);
            else
                error(where, "expected a number in 0.001.." + format_number(kMaxTileSize) + ", got " +
                                 clip_json(p.value));
        } else if ((p.name == "origin_x" || p.name == "origin_y") && p.value.is_number()) {
            if (number_in(p.value, -kMaxOrigin, kMaxOrigin, v))
                (p.name == "origin_x" ? origin_.x : origin_.y) = static_cast<float>(v);
            else
                error(where, "expected a number in " + format_number(-kMaxOrigin) + ".." +
                                 format_number(kMaxOrigin) + ", got " + clip_json(p.value));
        } else {
            error(where,
                  "unknown or mistyped (maps know base: template, tile_size, origin_x, origin_y: numbers)");
        }
    }
    if (!load_tilesets(map)) return {};
    find_ground_layer(map);
    if (!base.empty()) build_base(base);
    if (map.contains("layers")) layers(map["layers"], {}, 0);
    // The base's own field values first; the map's settings then override them.
    if (base_ctx_) base_ctx_->run_deferred();
    resolve_object_props();
    resolve_parents();
    return roots_;
}

void TiledLoader::resolve_parents() {
    for (const ParentProp& pp : parents_) {
        GameObject* parent = nullptr;
        for (GameObject* r : roots_) {
            if (r != pp.obj && r->name() == pp.parent) {
                parent = r;
                break;
            }
        }
        if (!parent) {
            error(pp.where, "'parent': no object '" + pp.parent + "' among the map's objects and its base's");
            continue;
        }
        // Keeps the world position Tiled gave it; the children keep the order of the map's objects.
        pp.obj->transform().set_parent(parent, true);
        roots_.erase(std::remove(roots_.begin(), roots_.end(), pp.obj), roots_.end());
    }
}

namespace {

std::vector<GameObject*> load_tiled_map(const std::string& path, LoadContext& ctx) {
    TiledLoader loader(path, ctx);
    return loader.load();
}

const bool tiled_registered = [] {
    SceneLoader::register_scene_format("levels", ".tmj", load_tiled_map);
    SceneLoader::register_scene_format("maps", ".tmj", load_tiled_map);
    return true;
}();

}  // namespace

}  // namespace starhop::platform::tiled
