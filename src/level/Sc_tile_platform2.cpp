#include "level/Sc_tile_platform2.h"

#include "frame/vocabulary.h"
#include "platform/physics/collision.h"
#include "platform/reflection.h"

namespace starhop::level {

using namespace starhop::platform;
namespace vocab = starhop::frame;

void Sc_tile_platform2::on_first_frame() {
    tilemap = CompRef<TileMap>(self());
}

void Sc_tile_platform2::on_contact_begin(const Collision& c) {
    TileMap* map = tilemap.get();
    if (!map || !c.other || !c.other->compare_tag(vocab::tag::meteor)) return;
    // The normal points out of the map towards the meteor, so half a cell against it from the
    // contact point is the middle of the cell that was struck. (A whole cell would land on that
    // cell's far edge, and in the cell behind it whenever the meteor sinks in a little.)
    float half = 0.5f * map->cell_size();
    for (const ContactPoint& p : c.contacts) {
        Vec2 inside = p.point - p.normal * half;
        map->clear_tile(map->world_to_cell({inside.x, inside.y, 0}));
    }
}

}  // namespace starhop::level

using starhop::level::Sc_tile_platform2;

STARHOP_BEHAVIOUR(Sc_tile_platform2, fields(tilemap));
