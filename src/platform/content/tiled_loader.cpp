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
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/behaviour.h"
#include "platform/content/scene_loader.h"
#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/reflection.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/tile_map.h"
#include "platform/scene.h"

namespace starhop::platform {

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

constexpr uint32_t kGidMask = 0x0fffffffu;
constexpr uint32_t kFlipH = 0x80000000u;

// ---------------------------------------------------------------------------------------------
// Small helpers

bool inside(const fs::path& root, const fs::path& p) {
    std::error_code ec;
    fs::path r = fs::weakly_canonical(root, ec);
    fs::path q = fs::weakly_canonical(p, ec);
    auto [a, b] = std::mismatch(r.begin(), r.end(), q.begin(), q.end());
    return a == r.end();
}

bool decode_base64(const std::string& in, std::vector<uint8_t>& out) {
    auto val = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    uint32_t acc = 0;
    int bits = 0;
    for (char c : in) {
        if (c == '=' || c == '\n' || c == '\r' || c == ' ') continue;
        int v = val(c);
        if (v < 0) return false;
        acc = (acc << 6) | static_cast<uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<uint8_t>((acc >> bits) & 0xffu));
        }
    }
    return true;
}

// A Tiled custom property: name, type and value.
struct Prop {
    std::string name;
    std::string type;  // string, int, float, bool, color, file, object, class
    json value;
};

// ---------------------------------------------------------------------------------------------
// Tile sets

struct TileInfo {
    std::string sprite;
    std::string cls;  // the tile's class: tile objects without a class of their own take it
    std::vector<Prop> props;
};

struct Tileset {
    uint32_t firstgid = 0;
    uint32_t count = 0;
    std::string name;
    std::vector<TileInfo> tiles;  // by local id
};

// A tile object's class and properties, with its own ones first.
const TileInfo* tile_of(const std::vector<Tileset>& sets, uint32_t gid) {
    gid &= kGidMask;
    for (auto it = sets.rbegin(); it != sets.rend(); ++it) {
        if (gid >= it->firstgid && gid < it->firstgid + it->count) return &it->tiles[gid - it->firstgid];
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// The map loader

class TiledLoader {
  public:
    TiledLoader(const std::string& path, LoadContext& ctx)
        : path_(path), ctx_(ctx), content_(ctx.engine().content_root()) {}

    std::vector<GameObject*> load();

  private:
    struct Placed {
        int id = 0;
        std::string name;
        GameObject* obj = nullptr;
        std::vector<GameObject*> points;  // paths: their point markers
        std::vector<Vec3> path;           // paths: world points
    };
    struct Offset {
        float x = 0, y = 0;
    };

    void error(const std::string& where, const std::string& what) { ctx_.error(where, what); }
    static std::string object_where(const json& o) {
        std::string name = o.contains("name") && o["name"].is_string() ? o["name"].get<std::string>() : "";
        int id = o.contains("id") && o["id"].is_number_integer() ? o["id"].get<int>() : 0;
        return "object " + (name.empty() ? std::string() : "'" + name + "' ") + "(id " + std::to_string(id) +
               ")";
    }

    std::vector<Prop> props(const json& j, const std::string& where);
    bool load_tilesets(const json& map);
    bool read_tileset(const json& ts, const fs::path& dir, const std::string& where, Tileset& out);
    std::string sheet_of_image(const fs::path& image, const std::string& where);

    Vec3 world(float px, float py) const {
        return {origin_.x + px / tile_w_ * tile_size_, origin_.y + (map_h_px_ - py) / tile_h_ * tile_size_,
                0};
    }
    Vec2 world_size(float w, float h) const { return {w / tile_w_ * tile_size_, h / tile_h_ * tile_size_}; }

    void build_base(const std::string& name);
    void layers(const json& list, Offset off);
    void tile_layer(const json& layer, Offset off, int index);
    void object_layer(const json& layer, Offset off);
    void place(const json& o, Offset off, const std::string& layer_name);
    void apply_props(GameObject& obj, const std::vector<Prop>& ps, const std::string& where,
                     bool is_template);
    bool apply_reserved(GameObject& obj, const Prop& p, const std::string& where);
    void set_field(GameObject& root, const Prop& p, const std::string& where);
    void apply_size(GameObject& obj, Vec2 size, bool ellipse);
    void resolve_object_props();
    void resolve_parents();

    const std::string& path_;
    LoadContext& ctx_;
    std::string content_;
    std::vector<Tileset> tilesets_;
    float tile_w_ = 32, tile_h_ = 32, map_h_px_ = 0;
    int map_w_ = 0, map_h_ = 0;
    float tile_size_ = 1;
    Vec2 origin_{0, 0};
    int ground_index_ = -1;  // index among tile layers of the first collision layer
    int tile_layer_count_ = 0;
    std::vector<GameObject*> roots_;
    std::map<int, Placed> placed_;
    std::set<int> ids_;
    struct ObjectProp {
        GameObject* root;
        Prop prop;
        std::string where;
    };
    std::vector<ObjectProp> object_props_;
    // Objects placed under another one by their "parent" property, settled once all exist.
    struct ParentProp {
        GameObject* obj;
        std::string parent;
        std::string where;
    };
    std::vector<ParentProp> parents_;
    std::unique_ptr<LoadContext> base_ctx_;
    std::set<const GameObject*> base_objects_;
};

std::vector<Prop> TiledLoader::props(const json& j, const std::string& where) {
    std::vector<Prop> out;
    if (!j.contains("properties")) return out;
    const json& list = j["properties"];
    if (!list.is_array()) {
        error(where, "'properties': expected a list");
        return out;
    }
    for (const json& p : list) {
        if (!p.is_object() || !p.contains("name") || !p["name"].is_string() || !p.contains("value")) {
            error(where, "a property without a name or value");
            continue;
        }
        Prop pr;
        pr.name = p["name"].get<std::string>();
        pr.type = p.contains("type") && p["type"].is_string() ? p["type"].get<std::string>() : "string";
        pr.value = p["value"];
        out.push_back(std::move(pr));
    }
    return out;
}

std::string TiledLoader::sheet_of_image(const fs::path& image, const std::string& where) {
    fs::path art = fs::path(content_) / "art";
    if (!inside(art, image) || image.extension() != ".png") {
        error(where, "image '" + image.string() + "': expected a PNG sprite sheet in " + art.string());
        return {};
    }
    std::error_code ec;
    fs::path rel = fs::relative(fs::weakly_canonical(image, ec), fs::weakly_canonical(art, ec), ec);
    rel.replace_extension();
    return rel.generic_string();
}

bool TiledLoader::read_tileset(const json& ts, const fs::path& dir, const std::string& where, Tileset& out) {
    if (!ts.is_object()) {
        error(where, "expected a tile set");
        return false;
    }
    out.name = ts.contains("name") && ts["name"].is_string() ? ts["name"].get<std::string>() : "";
    if (!ts.contains("tilecount") || !ts["tilecount"].is_number_unsigned()) {
        error(where, "expected \"tilecount\"");
        return false;
    }
    out.count = ts["tilecount"].get<uint32_t>();
    if (out.count > 65536) {
        error(where, "more than 65536 tiles");
        return false;
    }
    out.tiles.resize(out.count);
    std::string sheet;
    if (ts.contains("image")) {
        if (!ts["image"].is_string()) {
            error(where, "'image': expected a file name");
            return false;
        }
        sheet = sheet_of_image(dir / ts["image"].get<std::string>(), where);
        if (sheet.empty()) return false;
    }
    // Tiles are named "<sheet>/<id>" unless a tile's "sprite" property names its frame.
    for (uint32_t i = 0; i < out.count; ++i)
        out.tiles[i].sprite = sheet.empty() ? "" : sheet + "/" + std::to_string(i);
    if (ts.contains("tiles")) {
        if (!ts["tiles"].is_array()) {
            error(where, "'tiles': expected a list");
            return false;
        }
        for (const json& t : ts["tiles"]) {
            if (!t.is_object() || !t.contains("id") || !t["id"].is_number_unsigned() ||
                t["id"].get<uint32_t>() >= out.count) {
                error(where, "a tile without a valid \"id\"");
                continue;
            }
            TileInfo& info = out.tiles[t["id"].get<uint32_t>()];
            std::string tw = where + " tile " + std::to_string(t["id"].get<uint32_t>());
            if (t.contains("image") && t["image"].is_string()) {
                // An image-collection tile set: each tile is a whole image.
                info.sprite = sheet_of_image(dir / t["image"].get<std::string>(), tw);
            }
            for (const char* k : {"type", "class"}) {
                if (t.contains(k) && t[k].is_string()) info.cls = t[k].get<std::string>();
            }
            for (Prop& p : props(t, tw)) {
                if (p.name == "sprite") {
                    if (p.value.is_string())
                        info.sprite = p.value.get<std::string>();
                    else
                        error(tw, "'sprite': expected a sprite name");
                } else {
                    info.props.push_back(std::move(p));
                }
            }
        }
    }
    return true;
}

bool TiledLoader::load_tilesets(const json& map) {
    if (!map.contains("tilesets")) return true;
    if (!map["tilesets"].is_array()) {
        error("tilesets", "expected a list");
        return false;
    }
    fs::path dir = fs::path(path_).parent_path();
    bool ok = true;
    for (size_t i = 0; i < map["tilesets"].size(); ++i) {
        const json& ref = map["tilesets"][i];
        std::string where = "tilesets[" + std::to_string(i) + "]";
        if (!ref.is_object() || !ref.contains("firstgid") || !ref["firstgid"].is_number_unsigned()) {
            error(where, "expected {\"firstgid\": n, ...}");
            ok = false;
            continue;
        }
        Tileset ts;
        ts.firstgid = ref["firstgid"].get<uint32_t>();
        if (ref.contains("source")) {
            if (!ref["source"].is_string()) {
                error(where, "'source': expected a file name");
                ok = false;
                continue;
            }
            fs::path src = dir / ref["source"].get<std::string>();
            if (!inside(content_, src) || src.extension() != ".tsj") {
                error(where, "'source': '" + ref["source"].get<std::string>() +
                                 "': expected a .tsj tile set inside the content folder (a .tsx one can be "
                                 "exported as JSON from Tiled)");
                ok = false;
                continue;
            }
            json j;
            LoadReport sub;
            if (!read_json_file(src.string(), j, sub)) {
                for (const auto& e : sub.errors())
                    error(where, e);
                ok = false;
                continue;
            }
            if (!j.contains("version")) error(where, src.string() + ": expected Tiled's \"version\"");
            ok = read_tileset(j, src.parent_path(), where + " (" + src.filename().string() + ")", ts) && ok;
        } else {
            ok = read_tileset(ref, dir, where, ts) && ok;
        }
        tilesets_.push_back(std::move(ts));
    }
    std::sort(tilesets_.begin(), tilesets_.end(),
              [](const Tileset& a, const Tileset& b) { return a.firstgid < b.firstgid; });
    return ok;
}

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

void TiledLoader::layers(const json& list, Offset off) {
    if (!list.is_array()) {
        error("layers", "expected a list");
        return;
    }
    for (const json& layer : list) {
        if (!layer.is_object() || !layer.contains("type") || !layer["type"].is_string()) {
            error("layers", "a layer without a \"type\"");
            continue;
        }
        Offset o = off;
        if (layer.contains("offsetx") && layer["offsetx"].is_number()) o.x += layer["offsetx"].get<float>();
        if (layer.contains("offsety") && layer["offsety"].is_number()) o.y += layer["offsety"].get<float>();
        std::string type = layer["type"].get<std::string>();
        if (type == "tilelayer") {
            try {
                tile_layer(layer, o, tile_layer_count_++);
            } catch (const std::exception& e) {
                error("layer '" + layer.value("name", std::string()) + "'",
                      std::string("unexpected content: ") + e.what());
            }
        } else if (type == "objectgroup") {
            object_layer(layer, o);
        } else if (type == "group") {
            if (layer.contains("layers")) layers(layer["layers"], o);
        } else if (type != "imagelayer") {
            // Image layers are tracing references for the designer; nothing else is known.
            error("layer '" + layer.value("name", std::string()) + "'", "unknown layer type '" + type + "'");
        }
    }
}

void TiledLoader::tile_layer(const json& layer, Offset off, int index) {
    std::string name = layer.value("name", std::string());
    std::string where = "layer '" + name + "'";
    std::vector<Prop> ps = props(layer, where);
    bool collision = name == "ground";
    int order = index - (ground_index_ < 0 ? 0 : ground_index_);
    float z = 0;
    json keys = json::object();
    for (const Prop& p : ps) {
        if (p.name == "collision" && p.value.is_boolean()) {
            collision = p.value.get<bool>();
        } else if (p.name == "order" && p.value.is_number_integer()) {
            order = p.value.get<int>();
        } else if (p.name == "z" && p.value.is_number()) {
            z = p.value.get<float>();
        } else if ((p.name == "tag" || p.name == "layer") && p.value.is_string()) {
            keys[p.name] = p.value;
        } else {
            error(where, "unknown or mistyped property '" + p.name +
                             "' (tile layers know collision: bool, order: int, z: float, tag, layer)");
        }
    }
    int w = layer.value("width", 0), h = layer.value("height", 0);
    if (w != map_w_ || h != map_h_) {
        error(where, "expected the map's size " + std::to_string(map_w_) + " x " + std::to_string(map_h_));
        return;
    }
    std::vector<uint32_t> gids;
    if (!layer.contains("data")) {
        error(where, "expected \"data\"");
        return;
    }
    const json& data = layer["data"];
    if (data.is_array()) {
        for (const json& g : data)
            gids.push_back(g.is_number_unsigned() ? g.get<uint32_t>() : 0);
    } else if (data.is_string() && layer.value("encoding", std::string()) == "base64") {
        if (!layer.value("compression", std::string()).empty()) {
            error(where,
                  "compressed tile data: set Map Properties > Tile Layer Format to CSV or Base64 "
                  "(uncompressed)");
            return;
        }
        std::vector<uint8_t> bytes;
        if (!decode_base64(data.get<std::string>(), bytes) || bytes.size() % 4) {
            error(where, "bad base64 tile data");
            return;
        }
        for (size_t i = 0; i + 3 < bytes.size(); i += 4)
            gids.push_back(uint32_t(bytes[i]) | uint32_t(bytes[i + 1]) << 8 | uint32_t(bytes[i + 2]) << 16 |
                           uint32_t(bytes[i + 3]) << 24);
    } else {
        error(where, "expected \"data\" as a list of tile numbers");
        return;
    }
    if (gids.size() != static_cast<size_t>(w) * static_cast<size_t>(h)) {
        error(where, "expected " + std::to_string(w * h) + " tiles, found " + std::to_string(gids.size()));
        return;
    }
    if (collision) {
        keys["tag"] = keys.value("tag", "ground");
        keys["layer"] = keys.value("layer", "ground");
    }
    GameObject& obj = ctx_.scene().create_object(name);
    ctx_.apply_object_keys(keys, obj);
    Vec3 pos = world(off.x, off.y + map_h_px_);  // the layer's bottom-left corner
    obj.transform().set_local_position({pos.x, pos.y, z});
    auto* tm = obj.add_component<TileMap>();
    tm->resize(w, h);
    tm->set_cell_size(tile_size_);
    tm->sorting_order = order;
    uint32_t max_gid = 0;
    for (const Tileset& ts : tilesets_)
        max_gid = std::max(max_gid, ts.firstgid + ts.count - 1);
    tm->tiles.assign(max_gid, std::string());
    for (const Tileset& ts : tilesets_) {
        for (uint32_t i = 0; i < ts.count; ++i)
            tm->tiles[ts.firstgid + i - 1] = ts.tiles[i].sprite;
    }
    std::set<uint32_t> unknown;
    for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) {
            uint32_t gid =
                gids[static_cast<size_t>(row) * static_cast<size_t>(w) + static_cast<size_t>(col)] & kGidMask;
            if (gid == 0) continue;
            if (gid > max_gid || !tile_of(tilesets_, gid)) {
                unknown.insert(gid);
                continue;
            }
            tm->set_tile({col, h - 1 - row}, static_cast<int>(gid));
        }
    }
    for (uint32_t g : unknown)
        error(where, "tile number " + std::to_string(g) + " is in no tile set");
    if (layer.contains("visible") && layer["visible"].is_boolean() && !layer["visible"].get<bool>() &&
        !collision)
        tm->set_enabled(false);
    if (collision) {
        // The physics layer provides the collider; without it the ground is drawn only.
        if (const ComponentLoaderFn* fn = SceneLoader::component_loader("TileMapCollider")) {
            (*fn)(json{{"type", "TileMapCollider"}}, obj, ctx_);
        } else {
            ctx_.engine().debug(path_ + ": " + where +
                                ": no TileMapCollider loader, the ground is drawn only");
        }
    }
    roots_.push_back(&obj);
}

void TiledLoader::object_layer(const json& layer, Offset off) {
    std::string name = layer.value("name", std::string());
    std::string where = "layer '" + name + "'";
    for (const Prop& p : props(layer, where))
        error(where, "unknown property '" + p.name + "' (object layers take none; set them on the objects)");
    if (!layer.contains("objects")) return;
    if (!layer["objects"].is_array()) {
        error(where, "'objects': expected a list");
        return;
    }
    for (const json& o : layer["objects"]) {
        if (!o.is_object()) {
            error(where, "expected objects");
            continue;
        }
        // A value of the wrong type (a name that is a number ...) is reported with the object.
        try {
            place(o, off, name);
        } catch (const std::exception& e) {
            error(object_where(o) + " in layer '" + name + "'",
                  std::string("unexpected content: ") + e.what());
        }
    }
}

// Reserved properties set the object itself rather than a behaviour field.
bool TiledLoader::apply_reserved(GameObject& obj, const Prop& p, const std::string& where) {
    const std::string& n = p.name;
    if (n == "tag" || n == "layer" || n == "active") {
        json keys = {{n, p.value}};
        ctx_.apply_object_keys(keys, obj);
        return true;
    }
    if (n == "parent") {
        if (!p.value.is_string() || p.value.get<std::string>().empty())
            error(where, "'parent': expected the name of an object of the map or its base");
        else
            parents_.push_back({&obj, p.value.get<std::string>(), where});
        return true;
    }
    if (n == "z") {
        if (!p.value.is_number()) {
            error(where, "'z': expected a number");
        } else {
            Vec3 lp = obj.transform().local_position();
            obj.transform().set_local_position({lp.x, lp.y, p.value.get<float>()});
        }
        return true;
    }
    if (n == "mirrored") {
        if (!p.value.is_boolean()) {
            error(where, "'mirrored': expected true or false");
        } else if (p.value.get<bool>()) {
            Vec3 e = obj.transform().local_euler_angles();
            obj.transform().set_local_euler_angles({e.x, 180, e.z});
        }
        return true;
    }
    if (n == "scale") {
        if (!p.value.is_number()) {
            error(where, "'scale': expected a number");
        } else {
            Vec3 s = obj.transform().local_scale();
            float v = p.value.get<float>();
            obj.transform().set_local_scale({v, v, s.z});
        }
        return true;
    }
    return false;
}

void TiledLoader::set_field(GameObject& root, const Prop& p, const std::string& where) {
    // "child/path/Class.field", "Class.field" or "field".
    std::string spec = p.name;
    GameObject* target = &root;
    size_t slash = spec.rfind('/');
    if (slash != std::string::npos) {
        target = root.find_child(spec.substr(0, slash));
        if (!target) {
            error(where, "property '" + p.name + "': no child '" + spec.substr(0, slash) + "'");
            return;
        }
        spec = spec.substr(slash + 1);
    }
    std::string cls, field = spec;
    size_t dot = spec.find('.');
    if (dot != std::string::npos) {
        cls = spec.substr(0, dot);
        field = spec.substr(dot + 1);
    }
    Behaviour* b = nullptr;
    const FieldInfo* f = nullptr;
    int matches = 0;
    for (const auto& c : target->components()) {
        Behaviour* cb = c->as_behaviour();
        if (!cb || (!cls.empty() && cb->type_name() != cls)) continue;
        if (!cls.empty() && !b) b = cb;
        if (const FieldInfo* fi = cb->class_info().find_field(field)) {
            if (matches++ == 0) {
                b = cb;
                f = fi;
            }
        }
    }
    if (!cls.empty() && !b) {
        error(where, "property '" + p.name + "': '" + target->path() + "' has no behaviour '" + cls + "'");
        return;
    }
    if (!f) {
        error(where, "property '" + p.name + "': " +
                         (cls.empty() ? "no behaviour of '" + target->path() + "' has a field '" + field + "'"
                                      : cls + " has no field '" + field + "'"));
        return;
    }
    if (cls.empty() && matches > 1) {
        error(where, "property '" + p.name + "': several behaviours have a field '" + field +
                         "'; name one (\"Class." + field + "\")");
        return;
    }
    if (p.type == "object") {
        object_props_.push_back({target, p, where});
        object_props_.back().prop.name = std::string(b->type_name()) + "." + field;
        return;
    }
    // Tiled has no vectors or lists: those are written as JSON text ("[1, 2]"); colours as #aarrggbb.
    json v = p.value;
    if (p.type == "color" && v.is_string()) {
        std::string s = v.get<std::string>();
        if (s.size() == 9 && s[0] == '#') {
            auto byte = [&](size_t i) { return std::stoi(s.substr(i, 2), nullptr, 16) / 255.0f; };
            try {
                v = json::array({byte(3), byte(5), byte(7), byte(1)});
            } catch (...) {
            }
        }
    } else if (p.type == "class" && v.is_object() && v.contains("x") && v.contains("y")) {
        v = v.contains("z") ? json::array({v["x"], v["y"], v["z"]}) : json::array({v["x"], v["y"]});
    } else if (v.is_string() &&
               (f->is_array || !(f->kind == FieldKind::String || f->kind == FieldKind::Clip ||
                                 f->kind == FieldKind::Sprite || f->kind == FieldKind::Object ||
                                 f->kind == FieldKind::Template || f->kind == FieldKind::Component))) {
        json parsed = json::parse(v.get<std::string>(), nullptr, false);
        if (!parsed.is_discarded()) {
            v = parsed;
        } else if (f->kind == FieldKind::Mask) {
            // "ground, musuh": layer names separated by commas.
            json names = json::array();
            std::string s = v.get<std::string>();
            size_t start = 0;
            while (start <= s.size()) {
                size_t comma = s.find(',', start);
                std::string part =
                    s.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
                size_t a = part.find_first_not_of(' '), e = part.find_last_not_of(' ');
                if (a != std::string::npos) names.push_back(part.substr(a, e - a + 1));
                if (comma == std::string::npos) break;
                start = comma + 1;
            }
            v = names;
        }
    }
    ctx_.apply_fields(json{{field, v}}, *b);
}

void TiledLoader::apply_props(GameObject& obj, const std::vector<Prop>& ps, const std::string& where,
                              bool is_template) {
    for (const Prop& p : ps) {
        if (apply_reserved(obj, p, where)) continue;
        if (p.name == "trigger" && !is_template) continue;  // plain colliders: read where they are made
        set_field(obj, p, where);
    }
}

void TiledLoader::apply_size(GameObject& obj, Vec2 size, bool ellipse) {
    Vec3 s = obj.transform().local_scale();
    Vec2 local{s.x != 0 ? size.x / std::fabs(s.x) : 0, s.y != 0 ? size.y / std::fabs(s.y) : 0};
    if (ellipse) {
        if (auto* c = obj.get_component<CircleCollider>()) c->set_radius(std::min(local.x, local.y) / 2);
    } else if (auto* b = obj.get_component<BoxCollider>()) {
        b->set_size(local);
    }
    if (auto* sr = obj.get_component<SpriteRenderer>(); sr && sr->tiled()) sr->set_size(local);
}

void TiledLoader::place(const json& o, Offset off, const std::string& layer_name) {
    std::string where = object_where(o) + " in layer '" + layer_name + "'";
    int id = o.value("id", 0);
    if (!ids_.insert(id).second) error(where, "a second object with this id");
    if (o.contains("template")) {
        error(where,
              "Tiled object templates (.tx) are not used: give the object the class of a template in " +
                  content_ + "/templates");
        return;
    }
    std::string name = o.value("name", std::string());
    std::string cls;
    for (const char* k : {"type", "class"}) {
        if (o.contains(k) && o[k].is_string() && !o[k].get<std::string>().empty())
            cls = o[k].get<std::string>();
    }
    std::vector<Prop> ps = props(o, where);
    uint32_t gid = o.contains("gid") && o["gid"].is_number_unsigned() ? o["gid"].get<uint32_t>() : 0;
    const TileInfo* tile = gid ? tile_of(tilesets_, gid) : nullptr;
    if (gid && !tile) error(where, "tile number " + std::to_string(gid & kGidMask) + " is in no tile set");
    if (tile) {
        // A tile's class and properties serve every object placed with it; the object's own win.
        if (cls.empty()) cls = tile->cls;
        std::vector<Prop> merged = tile->props;
        for (const Prop& p : ps) {
            auto it =
                std::find_if(merged.begin(), merged.end(), [&](const Prop& q) { return q.name == p.name; });
            if (it != merged.end())
                *it = p;
            else
                merged.push_back(p);
        }
        ps = std::move(merged);
    }
    float x = o.value("x", 0.0f) + off.x, y = o.value("y", 0.0f) + off.y;
    float w = o.value("width", 0.0f), h = o.value("height", 0.0f);
    float rot = o.value("rotation", 0.0f);  // degrees, clockwise on screen
    const float c = std::cos(rot * kDeg2Rad), s = std::sin(rot * kDeg2Rad);
    // Tiled rotates about the object's origin (the top-left corner, or bottom-left for tiles); y down.
    auto rotated = [&](float dx, float dy) { return Vec2(x + c * dx - s * dy, y + s * dx + c * dy); };
    bool is_point = o.value("point", false);
    bool ellipse = o.value("ellipse", false);
    const json* poly = o.contains("polyline")  ? &o["polyline"]
                       : o.contains("polygon") ? &o["polygon"]
                                               : nullptr;
    Vec2 center_px = gid ? rotated(w / 2, -h / 2) : rotated(w / 2, h / 2);
    if (is_point || poly || (w == 0 && h == 0)) center_px = {x, y};
    Vec3 pos = world(center_px.x, center_px.y);
    Vec2 size = world_size(w, h);
    Placed rec;
    rec.id = id;
    rec.name = name;
    std::vector<Vec2> local_points;  // polylines and polygons, in world units relative to `pos`
    if (poly) {
        if (!poly->is_array() || poly->size() < 2) {
            error(where, "expected at least two points");
            return;
        }
        for (const json& p : *poly) {
            Vec2 q = rotated(p.value("x", 0.0f), p.value("y", 0.0f));
            Vec3 wq = world(q.x, q.y);
            rec.path.push_back(wq);
            local_points.push_back({wq.x - pos.x, wq.y - pos.y});
        }
    }

    GameObject* obj = nullptr;
    if (!cls.empty()) {
        std::string err;
        TemplateRef t = ctx_.resolve_template(cls, err);
        if (!t) {
            error(where, "class '" + cls + "': " + err);
            return;
        }
        json j = {{"template", cls}, {"position", {pos.x, pos.y, t.proto->transform().local_position().z}}};
        if (!name.empty()) j["name"] = name;
        obj = ctx_.build_object(j, nullptr);
        if (!obj) return;
        if (rot != 0) {
            Vec3 e = obj->transform().local_euler_angles();
            obj->transform().set_local_euler_angles({e.x, e.y, e.z - rot});
        }
        if (gid & kFlipH) {
            Vec3 e = obj->transform().local_euler_angles();
            obj->transform().set_local_euler_angles({e.x, 180, e.z});
        }
        apply_props(*obj, ps, where, true);
        if (!is_point && !poly && !gid && (w > 0 || h > 0)) apply_size(*obj, size, ellipse);
        roots_.push_back(obj);
    } else {
        // No class: a base object moved here, or a marker, path, collider or sprite of its own.
        GameObject* base = nullptr;
        if (!name.empty()) {
            for (GameObject* b : ctx_.scene().roots()) {
                if (base_objects_.count(b) && b->name() == name) base = b;
            }
        }
        if (base) {
            Vec3 lp = base->transform().local_position();
            base->transform().set_local_position({pos.x, pos.y, lp.z});
            if (rot != 0) base->transform().set_local_euler_angles({0, 0, -rot});
            apply_props(*base, ps, where, true);
            if (!is_point && !poly && !gid && (w > 0 || h > 0)) apply_size(*base, size, ellipse);
            rec.obj = base;
            placed_[id] = rec;
            return;
        }
        if (name.empty() && (is_point || (w == 0 && h == 0 && !poly && !gid))) {
            error(where, "a point without a class or a name does nothing: name it or give it a class");
            return;
        }
        obj = &ctx_.scene().create_object(name.empty() ? (poly ? "path_" : "object_") + std::to_string(id)
                                                       : name);
        obj->transform().set_local_position(pos);
        if (rot != 0 && !poly) obj->transform().set_local_euler_angles({0, 0, -rot});
        bool trigger = false;
        for (const Prop& p : ps) {
            if (p.name == "trigger") {
                if (p.value.is_boolean())
                    trigger = p.value.get<bool>();
                else
                    error(where, "'trigger': expected true or false");
            }
        }
        bool solid_shape = !is_point && !gid && (o.contains("polygon") || (!poly && (w > 0 || h > 0)));
        if (solid_shape && !trigger)
            ctx_.apply_object_keys(json{{"tag", "ground"}, {"layer", "ground"}}, *obj);
        Collider* col = nullptr;
        if (o.contains("polyline")) {
            // A path: one marker child per point, in order.
            for (size_t i = 0; i < rec.path.size(); ++i) {
                GameObject& m = ctx_.scene().create_object("p" + std::to_string(i), obj);
                m.transform().set_local_position({local_points[i].x, local_points[i].y, 0});
                rec.points.push_back(&m);
            }
        } else if (o.contains("polygon")) {
            auto* pc = obj->add_component<PolygonCollider>();
            pc->set_points(local_points);
            col = pc;
        } else if (gid) {
            auto* sr = obj->add_component<SpriteRenderer>();
            if (tile) sr->set_sprite(SpriteRef{tile->sprite});
            sr->set_size(size);
            if (gid & kFlipH) sr->set_flip_x(true);
        } else if (ellipse && !is_point) {
            auto* cc = obj->add_component<CircleCollider>();
            cc->set_radius(std::min(size.x, size.y) / 2);
            col = cc;
        } else if (!is_point && (w > 0 || h > 0)) {
            auto* bc = obj->add_component<BoxCollider>();
            bc->set_size(size);
            col = bc;
        }
        if (col) col->set_trigger(trigger);
        for (const Prop& p : ps) {
            if (p.name == "trigger") continue;
            if (p.name == "order" && gid) {
                if (auto* sr = obj->get_component<SpriteRenderer>(); sr && p.value.is_number_integer())
                    sr->set_sorting_order(p.value.get<int>());
                continue;
            }
            if (!apply_reserved(*obj, p, where))
                error(where, "property '" + p.name +
                                 "': an object without a class has no fields (it knows tag, "
                                 "layer, active, z, mirrored, scale, parent, trigger" +
                                 std::string(gid ? ", order" : "") + ")");
        }
        roots_.push_back(obj);
    }
    rec.obj = obj;
    placed_[id] = rec;
}

void TiledLoader::resolve_object_props() {
    for (const ObjectProp& op : object_props_) {
        const Prop& p = op.prop;
        GameObject* root = op.root;
        size_t dot = p.name.find('.');
        std::string cls = p.name.substr(0, dot), field = p.name.substr(dot + 1);
        Behaviour* b = nullptr;
        for (const auto& c : root->components()) {
            Behaviour* cb = c->as_behaviour();
            if (cb && cb->type_name() == cls && cb->class_info().find_field(field)) {
                b = cb;
                break;
            }
        }
        if (!b) continue;
        const FieldInfo* f = b->class_info().find_field(field);
        int id = p.value.is_number_integer() ? p.value.get<int>() : -1;
        std::string where = op.where + " property '" + field + "'";
        if (id == 0) continue;  // an empty reference
        auto it = placed_.find(id);
        if (it == placed_.end() || !it->second.obj) {
            error(where, "refers to object id " + std::to_string(id) + ", which is not in the map");
            continue;
        }
        const Placed& target = it->second;
        void* addr = f->address(*b);
        const bool is_path = !target.points.empty();
        switch (f->kind) {
            case FieldKind::Object:
                if (f->is_array) {
                    std::vector<GameObject*> objs =
                        is_path ? target.points : std::vector<GameObject*>{target.obj};
                    f->array.resize(addr, objs.size());
                    for (size_t i = 0; i < objs.size(); ++i)
                        *static_cast<ObjRef*>(f->array.at(addr, i)) = objs[i]->ref();
                } else {
                    *static_cast<ObjRef*>(addr) = target.obj->ref();
                }
                break;
            case FieldKind::Vec2:
            case FieldKind::Vec3: {
                std::vector<Vec3> pts =
                    is_path ? target.path : std::vector<Vec3>{target.obj->transform().position()};
                if (f->is_array) {
                    f->array.resize(addr, pts.size());
                    for (size_t i = 0; i < pts.size(); ++i) {
                        void* e = f->array.at(addr, i);
                        if (f->kind == FieldKind::Vec2)
                            *static_cast<Vec2*>(e) = {pts[i].x, pts[i].y};
                        else
                            *static_cast<Vec3*>(e) = pts[i];
                    }
                } else if (f->kind == FieldKind::Vec2) {
                    *static_cast<Vec2*>(addr) = {pts[0].x, pts[0].y};
                } else {
                    *static_cast<Vec3*>(addr) = pts[0];
                }
                break;
            }
            case FieldKind::Component:
                if (f->is_array || (f->has_component && !f->has_component(*target.obj, 0))) {
                    error(where, "object '" + target.obj->path() + "' has no such component");
                } else {
                    *static_cast<CompRef<Component>*>(addr) = CompRef<Component>(target.obj->ref(), 0);
                }
                break;
            default:
                error(where, std::string("an object reference cannot set a field of kind ") +
                                 field_kind_name(f->kind));
        }
    }
}

std::vector<GameObject*> TiledLoader::load() {
    json map;
    if (!read_json_file(path_, map, ctx_.report())) return {};
    if (!map.is_object() || map.value("type", std::string()) != "map") {
        error("map", "expected a Tiled map (JSON, \"type\": \"map\")");
        return {};
    }
    if (!map.contains("version"))
        error("version", "expected Tiled's format \"version\" (saved by Tiled 1.10)");
    if (map.value("orientation", std::string()) != "orthogonal")
        error("map", "expected an orthogonal map, got '" + map.value("orientation", std::string()) + "'");
    if (map.value("infinite", false)) {
        error("map", "infinite maps are not used: untick Map > Map Properties > Infinite");
        return {};
    }
    map_w_ = map.value("width", 0);
    map_h_ = map.value("height", 0);
    tile_w_ = static_cast<float>(map.value("tilewidth", 0));
    tile_h_ = static_cast<float>(map.value("tileheight", 0));
    if (map_w_ <= 0 || map_h_ <= 0 || tile_w_ <= 0 || tile_h_ <= 0 || map_w_ > TileMap::kMaxSide ||
        map_h_ > TileMap::kMaxSide) {
        error("map", "expected a width, height, tilewidth and tileheight above 0");
        return {};
    }
    map_h_px_ = static_cast<float>(map_h_) * tile_h_;
    std::string base;
    for (const Prop& p : props(map, "map")) {
        if (p.name == "base" && p.value.is_string()) {
            base = p.value.get<std::string>();
        } else if (p.name == "tile_size" && p.value.is_number() && p.value.get<float>() > 0) {
            tile_size_ = p.value.get<float>();
        } else if (p.name == "origin_x" && p.value.is_number()) {
            origin_.x = p.value.get<float>();
        } else if (p.name == "origin_y" && p.value.is_number()) {
            origin_.y = p.value.get<float>();
        } else {
            error("map property '" + p.name + "'",
                  "unknown or mistyped (maps know base: template, tile_size, origin_x, origin_y: numbers)");
        }
    }
    if (!load_tilesets(map)) return {};
    // Decoration layers draw below the ground layer when they come before it in Tiled, above when after.
    if (map.contains("layers") && map["layers"].is_array()) {
        int i = 0;
        std::function<void(const json&)> find_ground = [&](const json& list) {
            for (const json& l : list) {
                if (!l.is_object() || ground_index_ >= 0) continue;
                std::string type = l.value("type", std::string());
                if (type == "group" && l.contains("layers") && l["layers"].is_array())
                    find_ground(l["layers"]);
                if (type != "tilelayer") continue;
                bool coll = l.value("name", std::string()) == "ground";
                if (l.contains("properties") && l["properties"].is_array()) {
                    for (const json& p : l["properties"]) {
                        if (p.is_object() && p.value("name", std::string()) == "collision" &&
                            p.contains("value") && p["value"].is_boolean())
                            coll = p["value"].get<bool>();
                    }
                }
                if (coll) ground_index_ = i;
                ++i;
            }
        };
        find_ground(map["layers"]);
    }
    if (!base.empty()) build_base(base);
    if (map.contains("layers")) layers(map["layers"], {});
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

}  // namespace starhop::platform
