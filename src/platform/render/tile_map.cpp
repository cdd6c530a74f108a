#include "platform/render/tile_map.h"

#include <cmath>

#include "platform/game_object.h"

namespace starhop::platform {

void TileMap::resize(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    cells_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0);
    ++version_;
}

int TileMap::tile(Cell c) const {
    if (c.x < 0 || c.y < 0 || c.x >= width_ || c.y >= height_) return 0;
    return cells_[static_cast<size_t>(c.y) * static_cast<size_t>(width_) + static_cast<size_t>(c.x)];
}

void TileMap::set_tile(Cell c, int id) {
    if (c.x < 0 || c.y < 0 || c.x >= width_ || c.y >= height_) return;
    int& cell = cells_[static_cast<size_t>(c.y) * static_cast<size_t>(width_) + static_cast<size_t>(c.x)];
    if (cell == id) return;
    cell = id;
    ++version_;
}

Cell TileMap::world_to_cell(Vec3 world) const {
    Vec3 local = object().transform().inverse_transform_point(world);
    return {static_cast<int>(std::floor(local.x / cell_size_)),
            static_cast<int>(std::floor(local.y / cell_size_))};
}

Vec3 TileMap::cell_center(Cell c) const {
    return object().transform().transform_point(
        {(static_cast<float>(c.x) + 0.5f) * cell_size_, (static_cast<float>(c.y) + 0.5f) * cell_size_, 0});
}

}  // namespace starhop::platform
