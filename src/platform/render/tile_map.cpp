/*
 * Stores tile ids row by row in one flat array and converts between world points and cells through
 * the object's transform. Changes to the cells move the version on, which is how dependants notice
 * them.
 */
#include "platform/render/tile_map.h"

#include <cmath>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/render/render_services.h"

namespace starhop::platform {

void TileMap::resize(int width, int height) {
    width_ = std::clamp(width, 0, kMaxSide);
    height_ = std::clamp(height, 0, kMaxSide);
    // A bad map must not take all memory: beyond the cell budget the map is left empty.
    if (static_cast<int64_t>(width_) * height_ > kMaxCells) width_ = height_ = 0;
    // Old tiles are dropped, not carried over to the new size. A 16384 x 1024 map just fits the
    // budget; one more row empties it.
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
    // Writing the same id again keeps the version, so it causes no rebuild.
    if (cell == id) return;
    cell = id;
    ++version_;
}

Cell TileMap::world_to_cell(Vec3 world) const {
    Vec3 local = object().transform().inverse_transform_point(world);
    // Floor, not a plain cast: local x -0.5 with cell size 1 belongs to cell -1, while a cast
    // would give 0.
    return {static_cast<int>(std::floor(local.x / cell_size_)),
            static_cast<int>(std::floor(local.y / cell_size_))};
}

Vec3 TileMap::cell_center(Cell c) const {
    return object().transform().transform_point(
        {(static_cast<float>(c.x) + 0.5f) * cell_size_, (static_cast<float>(c.y) + 0.5f) * cell_size_, 0});
}

void TileMap::on_attach() {
    serial_.value = engine().render().next_serial();
    engine().render().tile_maps().add(this);
}

void TileMap::on_detach() {
    engine().render().tile_maps().remove(this);
}

}  // namespace starhop::platform
