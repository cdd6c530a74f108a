/*
 * Counts the hits down and, on the last one, notifies the parent before destroying its own object.
 */
#include "level/Sc_ice_water_chain.h"

#include "frame/vocabulary.h"
#include "platform/reflection.h"

namespace starhop::level {

using namespace starhop::platform;
namespace vocab = starhop::frame;

void Sc_ice_water_chain::mati_mental() {
    // Further hits on a spent chain stop here, so the block is freed once.
    if (darahrantai <= 0) return;
    darahrantai -= 1;
    if (darahrantai > 0) return;
    send(object().parent(), vocab::msg::rantai_hancur);
    destroy(self());
}

}  // namespace starhop::level

using starhop::level::Sc_ice_water_chain;

STARHOP_BEHAVIOUR(Sc_ice_water_chain, fields(darahrantai), methods(mati_mental));
