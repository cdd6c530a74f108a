/*
 * Gives a map point its picture once, on the first frame, and tells a walker which neighbour comes
 * next. A stored finished mark for this level in the hero's world overrides the scene's statPoint;
 * without one, statPoint itself chooses the picture.
 */
#include "menus/Sc_levels_point.h"

#include "frame/keys.h"
#include "frame/vocabulary.h"
#include "menus/Sc_hero_maps.h"
#include "platform/reflection.h"
#include "platform/render/sprite_renderer.h"
#include "platform/store.h"

namespace starhop::menus {

using namespace starhop::platform;
namespace vocab = starhop::frame;
namespace key = starhop::frame::key;

void Sc_levels_point::on_first_frame() {
    if (!objHero) objHero = find(vocab::obj::hero_maps);
    // The world is the map hero's; a map without one counts as world 1, the hero's default.
    int world = 1;
    if (GameObject* h = objHero.get()) {
        if (auto* walker = h->get_component<Sc_hero_maps>()) world = walker->worldActive;
    }
    // The key's presence is the mark and its value is not read, so un-finishing a level means
    // deleting the key, not writing 0.
    if (store().has_key(key::selesai_w(world, masukLevel))) {
        statPoint = kLevelDone;
        show_look(1);
    } else if (statPoint == kLevelOpen) {
        show_look(3);
    } else if (statPoint == kLevelDone) {
        show_look(1);
    } else {
        show_look(statPoint);
    }
}

int Sc_levels_point::next_point_from(int from) const {
    // With up 4, down -1 and left 6, coming from 4 gives 6. Point 0 is a real neighbour here, so a
    // result of 0 can mean that point or a dead end.
    for (int n : {p_atas, p_bawah, p_kiri, p_kanan}) {
        if (n >= 0 && n != from) return n;
    }
    return 0;
}

void Sc_levels_point::hapus_selesai_level() {
    store().delete_key(key::selesai_w(1, 1));
    store().delete_key(key::selesai_w(1, 2));
}

void Sc_levels_point::isi_selesai_level2() {
    store().set_int(key::selesai_w(1, 2), 1);
}

void Sc_levels_point::show_look(int index) {
    // A look the scene did not provide leaves the sprite as it is.
    if (index < 0 || static_cast<size_t>(index) >= objPoint.size()) return;
    if (auto* sprite = object().get_component<SpriteRenderer>())
        sprite->set_sprite(objPoint[static_cast<size_t>(index)]);
}

STARHOP_BEHAVIOUR(Sc_levels_point,
                  fields(objPoint, objHero, p_atas, p_bawah, p_kiri, p_kanan, statPoint, masukLevel),
                  methods(hapus_selesai_level, isi_selesai_level2));

}  // namespace starhop::menus
