// Ground that meteors break: each contact point of a meteor (an object tagged "meteor") knocks out
// the tile it struck. Knocked-out tiles never come back.
#pragma once

#include "platform/behaviour.h"
#include "platform/render/tile_map.h"

namespace starhop::level {

class Sc_tile_platform2 : public platform::Behaviour {
  public:
    platform::CompRef<platform::TileMap> tilemap;  // own

    void on_first_frame() override;
    void on_contact_begin(const platform::Collision& c) override;
};

}  // namespace starhop::level
