/*
 * Slides its object sideways each frame along world x, and flips the direction when a contact with
 * a ground-tagged object begins.
 */
#include "level/Sc_batu_gerak.h"

#include "frame/vocabulary.h"
#include "platform/physics/collision.h"
#include "platform/reflection.h"

namespace starhop::level {

using namespace starhop::platform;
namespace vocab = starhop::frame;

void Sc_batu_gerak::on_update() {
    float step = kecepatan * dt();
    // World space keeps the slide horizontal even on a tilted stone. At speed 5, a 0.02 s frame
    // moves it 0.1.
    transform().translate({gerakkanan ? step : -step, 0, 0}, Space::World);
}

void Sc_batu_gerak::on_contact_begin(const Collision& c) {
    if (c.other && c.other->compare_tag(vocab::tag::ground)) gerakkanan = !gerakkanan;
}

void Sc_batu_gerak::platform_zigzag_jalan() {}

}  // namespace starhop::level

using starhop::level::Sc_batu_gerak;

STARHOP_BEHAVIOUR(Sc_batu_gerak, fields(gerakkanan, kecepatan), methods(platform_zigzag_jalan));
