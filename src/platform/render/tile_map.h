// A grid of tiles (level ground and decoration). Drawn by the renderer; a TileMapCollider on the
// same object turns its solid cells into static colliders.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"

namespace starhop::platform {

struct Cell {
    int x = 0;
    int y = 0;
    bool operator==(const Cell&) const = default;
};

class TileMap : public Component {
  public:
    STARHOP_COMPONENT(TileMap)

    static constexpr int kMaxSide = 16384;
    static constexpr int64_t kMaxCells = 16 * 1024 * 1024;

    // Cell (0, 0) has its bottom-left corner at the object's position; x grows right, y grows up.
    // Sizes beyond kMaxSide are clamped; a map beyond kMaxCells is left empty.
    void resize(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    float cell_size() const { return cell_size_; }
    void set_cell_size(float s) { cell_size_ = s; }

    // Tile ids: 0 is no tile; other ids index `tiles` (id - 1) for the sprite to draw.
    int tile(Cell c) const;
    void set_tile(Cell c, int id);
    void clear_tile(Cell c) { set_tile(c, 0); }
    bool has_tile(Cell c) const { return tile(c) != 0; }
    std::vector<std::string> tiles;  // sprite names by tile id - 1
    int sorting_order = 0;
    Color color = Color::white();  // multiplies every tile's colour

    Cell world_to_cell(Vec3 world) const;
    Vec3 cell_center(Cell c) const;

    // Counts changes of the cells, so the collider knows when to rebuild.
    uint64_t version() const { return version_; }

    uint64_t serial() const { return serial_.value; }
    void on_attach() override;
    void on_detach() override;

  private:
    int width_ = 0;
    int height_ = 0;
    float cell_size_ = 1;
    std::vector<int> cells_;
    uint64_t version_ = 1;
    NotCopied<uint64_t> serial_;
};

}  // namespace starhop::platform
