// Tiled layers: tile layers become tile maps (the ground collides), object layers place objects,
// group layers add their offset.
#include "platform/content/tiled_loader.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "platform/content/json_file.h"
#include "platform/engine.h"
#include "platform/render/tile_map.h"
#include "platform/scene.h"

namespace starhop::platform::tiled {

// Gathers six bits per character in `acc` and appends a byte to `out` whenever at least eight are
// waiting: "AQAAAA==" gives 1, 0, 0, 0. Padding, line breaks and spaces are skipped wherever they
// stand, and leftover bits at the end are dropped. Any other character outside the alphabet
// returns false, with the bytes decoded so far still in `out`.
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
        // Old bits may shift out of the top of `acc`; fewer than eight are ever pending from
        // before, so nothing unread is lost.
        acc = (acc << 6) | static_cast<uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<uint8_t>((acc >> bits) & 0xffu));
        }
    }
    return true;
}

// Numbers the tile layers depth first and stores the number of the first colliding one in
// ground_index_, which stays unchanged when none collides. tile_layer() subtracts it to get
// drawing orders, so the count here must follow the same walk as tile_layer_count_ in layers().
void TiledLoader::find_ground_layer(const json& map) {
    // Decoration layers draw below the ground layer when they come before it in Tiled, above when after.
    if (!map.contains("layers") || !map["layers"].is_array()) return;
    int i = 0;
    std::function<void(const json&)> find = [&](const json& list) {
        for (const json& l : list) {
            // Once the ground is found, all remaining layers are skipped, also in the enclosing
            // lists, so a second colliding layer can't replace it.
            if (!l.is_object() || ground_index_ >= 0 || !l.contains("type") || !l["type"].is_string())
                continue;
            const std::string& type = l["type"].get_ref<const std::string&>();
            // The recursion shares `i`, so tile layers inside a group continue the numbering of
            // those before it.
            if (type == "group" && l.contains("layers") && l["layers"].is_array()) find(l["layers"]);
            if (type != "tilelayer") continue;
            // The name sets the default and a boolean "collision" property overrides it either
            // way, the same rule tile_layer() applies.
            bool coll = l.contains("name") && l["name"] == "ground";
            if (l.contains("properties") && l["properties"].is_array()) {
                for (const json& p : l["properties"]) {
                    if (p.is_object() && p.contains("name") && p["name"] == "collision" &&
                        p.contains("value") && p["value"].is_boolean())
                        coll = p["value"].get<bool>();
                }
            }
            if (coll) ground_index_ = i;
            ++i;
        }
    };
    find(map["layers"]);
}

// Walks one list of layers and hands each to the function for its type. Offsets add up on the way
// down: a layer shifted by 8 in a group shifted by 16 ends up at 24. A bad layer is reported and
// the walk goes on with the next one.
void TiledLoader::layers(const json& list, Offset off, int depth) {
    if (!list.is_array()) {
        error("layers", "expected a list");
        return;
    }
    for (const json& layer : list) {
        if (!layer.is_object() || !layer.contains("type") || !layer["type"].is_string()) {
            error("layers", "a layer without a \"type\"");
            continue;
        }
        const std::string where = "layer '" + clip(text(layer, "name", "layers")) + "'";
        Offset o = off;
        o.x += number(layer, "offsetx", where, -kMaxPixels, kMaxPixels);
        o.y += number(layer, "offsety", where, -kMaxPixels, kMaxPixels);
        std::string type = layer["type"].get<std::string>();
        if (type == "tilelayer") {
            try {
                // The counter goes up before the call runs, so a layer that fails still uses up
                // its number and later layers keep the numbering of find_ground_layer().
                tile_layer(layer, o, tile_layer_count_++);
            } catch (const std::exception& e) {
                error(where, std::string("unexpected content: ") + e.what());
            }
        } else if (type == "objectgroup") {
            object_layer(layer, o);
        } else if (type == "group") {
            if (layer.contains("layers")) layers(layer["layers"], o, depth + 1);
        } else if (type != "imagelayer") {
            // Image layers are tracing references for the designer; nothing else is known.
            error(where, "unknown layer type '" + clip(type) + "'");
        }
    }
}

// Reads properties, then size, then tile numbers, and creates the scene object only after those
// checks pass, so a layer rejected by them leaves nothing in the scene.
void TiledLoader::tile_layer(const json& layer, Offset off, int index) {
    std::string name = text(layer, "name", "layers");
    std::string where = "layer '" + clip(name) + "'";
    std::vector<Prop> ps = props(layer, where);
    bool collision = name == "ground";
    // With the ground at index 1, layer 0 gets order -1, the ground 0 and layer 2 gets 1. Without
    // a ground layer the order is the plain index. An "order" property below replaces this value.
    int order = index - (ground_index_ < 0 ? 0 : ground_index_);
    float z = 0;
    // Must start as an object, not null, because keys.value() below throws on anything else.
    json keys = json::object();
    for (const Prop& p : ps) {
        int64_t i = 0;
        double d = 0;
        if (p.name == "collision" && p.value.is_boolean()) {
            collision = p.value.get<bool>();
        } else if (p.name == "order" && integer_in(p.value, -kMaxOrder, kMaxOrder, i)) {
            order = static_cast<int>(i);
        } else if (p.name == "z" && number_in(p.value, -kMaxOrigin, kMaxOrigin, d)) {
            z = static_cast<float>(d);
        } else if ((p.name == "tag" || p.name == "layer") && p.value.is_string()) {
            keys[p.name] = p.value;
        } else {
            error(where, "unknown, mistyped or out-of-range property '" + clip(p.name) +
                             "' (tile layers know collision: bool, order: int, z: float, tag, layer)");
        }
    }
    int w = static_cast<int>(integer(layer, "width", where, 0, TileMap::kMaxSide));
    int h = static_cast<int>(integer(layer, "height", where, 0, TileMap::kMaxSide));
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
    const std::string encoding = text(layer, "encoding", where);
    if (data.is_array()) {
        // Checked before copying, so a list of the wrong length is never expanded into `gids`.
        if (data.size() != static_cast<size_t>(w) * static_cast<size_t>(h)) {
            error(where, "expected " + std::to_string(static_cast<int64_t>(w) * h) + " tiles, found " +
                             std::to_string(data.size()));
            return;
        }
        // An entry that is not an unsigned 32-bit number becomes 0, an empty cell, which keeps the
        // later entries in their places.
        for (const json& g : data)
            gids.push_back(g.is_number_unsigned() && g.get<uint64_t>() <= UINT32_MAX ? g.get<uint32_t>() : 0);
    } else if (data.is_string() && encoding == "base64") {
        if (!text(layer, "compression", where).empty()) {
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
        // Four bytes make one tile number, lowest byte first: 1, 2, 0, 0 is 1 + 2 * 256 = 513. The
        // casts come before the shifts because a plain byte would be promoted to a signed int.
        for (size_t i = 0; i + 3 < bytes.size(); i += 4)
            gids.push_back(uint32_t(bytes[i]) | uint32_t(bytes[i + 1]) << 8 | uint32_t(bytes[i + 2]) << 16 |
                           uint32_t(bytes[i + 3]) << 24);
    } else {
        error(where, "expected \"data\" as a list of tile numbers");
        return;
    }
    // The base64 branch has not compared its count yet, and the row and column indexing below
    // relies on exactly w * h entries.
    if (gids.size() != static_cast<size_t>(w) * static_cast<size_t>(h)) {
        error(where, "expected " + std::to_string(static_cast<int64_t>(w) * h) + " tiles, found " +
                         std::to_string(gids.size()));
        return;
    }
    if (collision) {
        // A tag or layer given as a property wins; "ground" only fills in what is missing.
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
    // Each layer's table holds only the tiles it uses, so its size follows the layer, never the
    // tile numbers.
    std::map<uint32_t, int> ids;
    // A set, so a tile number used in many cells is reported once.
    std::set<uint32_t> unknown;
    for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) {
            // Bits outside kGidMask are removed first, so both the empty test and the tile set
            // lookup see the bare tile number.
            uint32_t gid =
                gids[static_cast<size_t>(row) * static_cast<size_t>(w) + static_cast<size_t>(col)] & kGidMask;
            if (gid == 0) continue;
            const TileInfo* tile = tile_of(tilesets_, gid);
            if (!tile) {
                unknown.insert(gid);
                continue;
            }
            // Cell values are positions in tm->tiles counted from 1, as the size is read after the
            // push. Tile numbers 7, 9, 7 become 1, 2, 1 with two sprites in the table.
            auto [it, fresh] = ids.emplace(gid, 0);
            if (fresh) {
                tm->tiles.push_back(tile->sprite);
                it->second = static_cast<int>(tm->tiles.size());
            }
            // The file lists rows from the top, while the map's origin is its bottom-left corner,
            // so rows are flipped: with h = 10, file row 0 goes to y = 9.
            tm->set_tile({col, h - 1 - row}, it->second);
        }
    }
    size_t told = 0;
    for (uint32_t g : unknown) {
        // At most five numbers are listed, lowest first. With eight unknown numbers, the sixth
        // pass reports "and 3 more" and stops.
        if (++told > 5) {
            error(where, "and " + std::to_string(unknown.size() - 5) + " more tile numbers in no tile set");
            break;
        }
        error(where, "tile number " + std::to_string(g) + " is in no tile set");
    }
    // Hiding a layer in Tiled disables its tile map only if it doesn't collide; a hidden ground
    // layer stays enabled.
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

// Passes each object to place() with the layer's summed offset and name. Properties on the layer
// are reported but don't stop its objects from being placed, and a layer without "objects" counts
// as empty.
void TiledLoader::object_layer(const json& layer, Offset off) {
    std::string name = text(layer, "name", "layers");
    std::string where = "layer '" + clip(name) + "'";
    for (const Prop& p : props(layer, where))
        error(where,
              "unknown property '" + clip(p.name) + "' (object layers take none; set them on the objects)");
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
            // The try block covers a single object, so one that throws is reported and the rest of
            // the layer is still placed.
            place(o, off, name);
        } catch (const std::exception& e) {
            error(object_where(o) + " in layer '" + clip(name) + "'",
                  std::string("unexpected content: ") + e.what());
        }
    }
}

}  // namespace starhop::platform::tiled
