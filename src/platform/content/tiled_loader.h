// The Tiled map loader's pieces, shared by its files: tile sets (tiled_tilesets.cpp), layers
// (tiled_layers.cpp), object placement (tiled_objects.cpp), properties (tiled_properties.cpp) and
// the map itself (tiled_loader.cpp). Not for use outside the loader.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/content/scene_loader.h"
#include "platform/engine.h"
#include "platform/math.h"

namespace starhop::platform::tiled {

using nlohmann::json;
namespace fs = std::filesystem;

constexpr uint32_t kGidMask = 0x0fffffffu;
constexpr uint32_t kFlipH = 0x80000000u;
constexpr uint32_t kMaxTilesPerSet = 65536;
constexpr uint32_t kMaxTiles = 1u << 18;  // over all tile sets of a map
constexpr size_t kMaxTilesets = 64;
// A map's cells: far beyond any level, small enough to build and collide at once.
constexpr int64_t kMaxCells = 1 << 20;
// Pixel coordinates and sizes of objects and layer offsets.
constexpr double kMaxPixels = 1e6;
constexpr double kMaxTileSize = 100;     // world units per tile
constexpr double kMaxOrigin = 1e6;       // world units
constexpr double kMaxTilePixels = 4096;  // tilewidth, tileheight
constexpr size_t kMaxPoints = 4096;      // of a polyline or polygon
constexpr int64_t kMaxOrder = 1000000;   // drawing orders

// A Tiled custom property: name, type and value.
struct Prop {
    std::string name;
    std::string type;  // string, int, float, bool, color, file, object, class
    json value;
};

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

// The tile of `gid` (flip flags ignored), or nullptr when no tile set holds it.
const TileInfo* tile_of(const std::vector<Tileset>& sets, uint32_t gid);
// Whether `p` lies inside the folder `root`.
bool inside(const fs::path& root, const fs::path& p);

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
    static std::string object_where(const json& o);

    // Typed reads of o[key]: a missing key gives `def`; a value of another type or out of range is
    // reported at `where` and gives `def` too.
    std::string text(const json& o, const char* key, const std::string& where);
    bool flag(const json& o, const char* key, const std::string& where, bool def = false);
    float number(const json& o, const char* key, const std::string& where, double lo, double hi,
                 float def = 0);
    int64_t integer(const json& o, const char* key, const std::string& where, int64_t lo, int64_t hi,
                    int64_t def = 0);

    // tiled_properties.cpp
    std::vector<Prop> props(const json& j, const std::string& where);
    void apply_props(GameObject& obj, const std::vector<Prop>& ps, const std::string& where,
                     bool is_template);
    bool apply_reserved(GameObject& obj, const Prop& p, const std::string& where);
    void set_field(GameObject& root, const Prop& p, const std::string& where);
    void resolve_object_props();

    // tiled_tilesets.cpp
    bool load_tilesets(const json& map);
    bool read_tileset(const json& ts, const fs::path& dir, const std::string& where, Tileset& out);
    std::string sheet_of_image(const fs::path& image, const std::string& where);

    // tiled_layers.cpp
    void find_ground_layer(const json& map);
    void layers(const json& list, Offset off, int depth);
    void tile_layer(const json& layer, Offset off, int index);
    void object_layer(const json& layer, Offset off);

    // tiled_objects.cpp
    void place(const json& o, Offset off, const std::string& layer_name);
    void apply_size(GameObject& obj, Vec2 size, bool ellipse);

    // tiled_loader.cpp
    void build_base(const std::string& name);
    void resolve_parents();

    Vec3 world(float px, float py) const {
        return {origin_.x + px / tile_w_ * tile_size_, origin_.y + (map_h_px_ - py) / tile_h_ * tile_size_,
                0};
    }
    Vec2 world_size(float w, float h) const { return {w / tile_w_ * tile_size_, h / tile_h_ * tile_size_}; }

    const std::string& path_;
    LoadContext& ctx_;
    std::string content_;
    std::vector<Tileset> tilesets_;
    uint32_t total_tiles_ = 0;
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

}  // namespace starhop::platform::tiled
