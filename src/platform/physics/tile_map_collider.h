// The ground of a tile map as static colliders: the outlines of its solid cells (every cell with a
// tile) merged into closed chains, so a body sliding along a floor of many tiles meets one smooth
// edge and never catches on a seam. Rebuilt before the next step or query whenever a cell changes.
#pragma once

#include <vector>

#include "platform/math.h"
#include "platform/physics/collider.h"

namespace starhop::platform {

class TileMap;

class TileMapCollider : public Collider {
  public:
    STARHOP_COMPONENT(TileMapCollider)
    TileMapCollider() = default;
    ColliderKind kind() const override { return ColliderKind::TileMap; }

    // The TileMap on the same object (nullptr when there is none).
    TileMap* tile_map() const;
};

// The outlines of the solid cells of `map`, in the map's local frame (cell size applied). Each loop
// runs counter-clockwise around solid ground (clockwise around holes), so the solid side is on
// its left; collinear runs are merged, so a loop has a vertex only at corners.
std::vector<std::vector<Vec2>> tile_map_loops(const TileMap& map);

}  // namespace starhop::platform
