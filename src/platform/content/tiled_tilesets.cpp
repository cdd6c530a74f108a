// Tiled tile sets, embedded in a map or in a .tsj file: the sprite of each tile, its class and
// properties, and the tile numbers each set covers.
#include "platform/content/tiled_loader.h"

#include <algorithm>

#include "platform/content/json_file.h"
#include "platform/engine.h"

namespace starhop::platform::tiled {

// Reads a map's tile sets, embedded or from .tsj files, and finds the tile that a map-wide number
// stands for. load_tilesets checks each entry and has read_tileset fill one TileInfo per tile,
// with sheet_of_image turning image files into sprite names. The sets end up in tilesets_ ordered
// by first number, the order tile_of expects as it searches from the back. total_tiles_ runs
// across the sets to limit the whole map. Paths are compared by inside in canonical form, so ".."
// and links are resolved before the test.
bool inside(const fs::path& root, const fs::path& p) {
    std::error_code ec;
    fs::path r = fs::weakly_canonical(root, ec);
    fs::path q = fs::weakly_canonical(p, ec);
    // Compares whole path components, so "art2/a.png" is not inside "art". The root lies above p,
    // or equals it, when all its components were matched.
    auto [a, b] = std::mismatch(r.begin(), r.end(), q.begin(), q.end());
    return a == r.end();
}

// A tile object's class and properties, with its own ones first.
const TileInfo* tile_of(const std::vector<Tileset>& sets, uint32_t gid) {
    // Tiled keeps flip flags in the top bits of a tile number, and they must go before the number
    // is compared.
    gid &= kGidMask;
    for (auto it = sets.rbegin(); it != sets.rend(); ++it) {
        // The first test keeps the unsigned subtraction from wrapping. With sets of 4 tiles
        // starting at 1 and 10, number 11 is tile 1 of the second set, while 7 falls in the gap
        // and gives null, as does 0. The pointer leads into the set's own list, so it lasts only
        // as long as that list is unchanged.
        if (gid >= it->firstgid && gid - it->firstgid < it->count) return &it->tiles[gid - it->firstgid];
    }
    return nullptr;
}

// Gives the image's path below the art folder without its extension, with forward slashes:
// "art/tiles/ground.png" becomes "tiles/ground". An empty result means the error has been
// reported. The extension test is case-sensitive, so ".PNG" is refused.
std::string TiledLoader::sheet_of_image(const fs::path& image, const std::string& where) {
    fs::path art = fs::path(content_) / "art";
    if (!inside(art, image) || image.extension() != ".png") {
        error(where, "image '" + clip(image.string()) + "': expected a PNG sprite sheet in " + art.string());
        return {};
    }
    std::error_code ec;
    fs::path rel = fs::relative(fs::weakly_canonical(image, ec), fs::weakly_canonical(art, ec), ec);
    rel.replace_extension();
    return rel.generic_string();
}

// Expects out.firstgid to be set already. A fault in the set as a whole returns false, while a
// tile with a bad id is only reported and skipped.
bool TiledLoader::read_tileset(const json& ts, const fs::path& dir, const std::string& where, Tileset& out) {
    if (!ts.is_object()) {
        error(where, "expected a tile set");
        return false;
    }
    out.name = ts.contains("name") && ts["name"].is_string() ? ts["name"].get<std::string>() : "";
    int64_t count = 0;
    if (!ts.contains("tilecount") || !integer_in(ts["tilecount"], 0, kMaxTilesPerSet, count)) {
        error(where, "expected \"tilecount\": 0.." + std::to_string(kMaxTilesPerSet));
        return false;
    }
    out.count = static_cast<uint32_t>(count);
    // Keeps firstgid + count within kGidMask, because tile_of masks its input and could not reach
    // a tile numbered above that.
    if (out.firstgid > kGidMask - out.count) {
        error(where, "'firstgid': tile numbers up to " + std::to_string(kGidMask) + ", got " +
                         std::to_string(out.firstgid) + " + " + std::to_string(out.count) + " tiles");
        return false;
    }
    // Checked before the resize below, so an oversized map is turned down before memory is taken
    // for its tiles.
    if (total_tiles_ + out.count > kMaxTiles) {
        error(where, "more than " + std::to_string(kMaxTiles) + " tiles in the map's tile sets");
        return false;
    }
    total_tiles_ += out.count;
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
            int64_t id = 0;
            // The count is widened to a signed type before 1 is taken off. For an empty set the
            // upper limit is then -1 and no id fits, where unsigned arithmetic would wrap to a
            // huge limit.
            if (!t.is_object() || !t.contains("id") || !integer_in(t["id"], 0, int64_t(out.count) - 1, id)) {
                error(where,
                      "a tile without a valid \"id\" (0.." + std::to_string(int64_t(out.count) - 1) + ")");
                continue;
            }
            TileInfo& info = out.tiles[static_cast<size_t>(id)];
            std::string tw = where + " tile " + std::to_string(id);
            if (t.contains("image") && t["image"].is_string()) {
                // An image-collection tile set: each tile is a whole image.
                info.sprite = sheet_of_image(dir / t["image"].get<std::string>(), tw);
            }
            // "class" is read second, so it wins when a tile has both keys.
            for (const char* k : {"type", "class"}) {
                if (t.contains(k) && t[k].is_string()) info.cls = t[k].get<std::string>();
            }
            for (Prop& p : props(t, tw)) {
                // Read after the sheet and image names, so it overrides both. It is used up here
                // and does not join the tile's other properties.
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

// A map without tile sets is fine and gives true. A bad entry turns the result false but the loop
// goes on, so one load reports the problems of all the sets.
bool TiledLoader::load_tilesets(const json& map) {
    if (!map.contains("tilesets")) return true;
    if (!map["tilesets"].is_array()) {
        error("tilesets", "expected a list");
        return false;
    }
    if (map["tilesets"].size() > kMaxTilesets) {
        error("tilesets", "more than " + std::to_string(kMaxTilesets) + " tile sets");
        return false;
    }
    fs::path dir = fs::path(path_).parent_path();
    bool ok = true;
    for (size_t i = 0; i < map["tilesets"].size(); ++i) {
        const json& ref = map["tilesets"][i];
        std::string where = "tilesets[" + std::to_string(i) + "]";
        int64_t firstgid = 0;
        if (!ref.is_object() || !ref.contains("firstgid") ||
            !integer_in(ref["firstgid"], 1, kGidMask, firstgid)) {
            error(where, "expected {\"firstgid\": 1.." + std::to_string(kGidMask) + ", ...}");
            ok = false;
            continue;
        }
        Tileset ts;
        ts.firstgid = static_cast<uint32_t>(firstgid);
        if (ref.contains("source")) {
            if (!ref["source"].is_string()) {
                error(where, "'source': expected a file name");
                ok = false;
                continue;
            }
            fs::path src = dir / ref["source"].get<std::string>();
            if (!inside(content_, src) || src.extension() != ".tsj") {
                error(where, "'source': '" + clip(ref["source"].get<std::string>()) +
                                 "': expected a .tsj tile set inside the content folder (a .tsx one can be "
                                 "exported as JSON from Tiled)");
                ok = false;
                continue;
            }
            json j;
            LoadReport sub;
            // Errors are gathered in a report of their own so that each can be passed on with the
            // tile set's position in the map.
            if (!read_json_file(src.string(), j, sub)) {
                for (const auto& e : sub.errors())
                    error(where, e);
                ok = false;
                continue;
            }
            // A missing version is reported, but the set is still read and ok is left alone.
            if (!j.contains("version")) error(where, src.string() + ": expected Tiled's \"version\"");
            // Image names in a .tsj file are relative to that file, not to the map, hence its own
            // folder. The call stands to the left of && so that it runs even after an earlier set
            // has failed.
            ok = read_tileset(j, src.parent_path(), where + " (" + src.filename().string() + ")", ts) && ok;
        } else {
            ok = read_tileset(ref, dir, where, ts) && ok;
        }
        tilesets_.push_back(std::move(ts));
    }
    // The map's own order is not relied on. Should ranges overlap, tile_of picks the set that
    // starts later: with 20 tiles from 1 and 5 from 10, number 12 is tile 2 of the second set.
    std::sort(tilesets_.begin(), tilesets_.end(),
              [](const Tileset& a, const Tileset& b) { return a.firstgid < b.firstgid; });
    return ok;
}

}  // namespace starhop::platform::tiled
