/*
 * Compares the hero's x with its own on each update and writes the result to the water's
 * pasangSurut.
 */
#include "level/Sc_batas_pasang.h"

#include "frame/vocabulary.h"
#include "level/Sc_water_maker.h"
#include "platform/reflection.h"

namespace starhop::level {

using namespace starhop::platform;
namespace vocab = starhop::frame;

void Sc_batas_pasang::on_first_frame() {
    if (!waterGroup) waterGroup = find(vocab::obj::water_group);
    if (!hero) hero = find(vocab::obj::hero);
    // Taken after the search above, so the fallback water is used too.
    scWater = CompRef<Sc_water_maker>(waterGroup);
    if (Sc_water_maker* w = scWater.get()) w->pasangSurut = false;
}

void Sc_batas_pasang::on_update() {
    Sc_water_maker* w = scWater.get();
    GameObject* h = hero.get();
    if (!w || !h) return;
    // Strictly greater: with the marker at 10, a hero at 10 gives false.
    w->pasangSurut = h->transform().position().x > transform().position().x;
}

}  // namespace starhop::level

using starhop::level::Sc_batas_pasang;

STARHOP_BEHAVIOUR(Sc_batas_pasang, fields(waterGroup, scWater, hero));
