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

STARHOP_REGISTER(Sc_levels_point) {
    r.field("objPoint", &Sc_levels_point::objPoint);
    r.field("objHero", &Sc_levels_point::objHero);
    r.field("p_atas", &Sc_levels_point::p_atas);
    r.field("p_bawah", &Sc_levels_point::p_bawah);
    r.field("p_kiri", &Sc_levels_point::p_kiri);
    r.field("p_kanan", &Sc_levels_point::p_kanan);
    r.field("statPoint", &Sc_levels_point::statPoint);
    r.field("masukLevel", &Sc_levels_point::masukLevel);
    r.method(vocab::msg::hapus_selesai_level, &Sc_levels_point::hapus_selesai_level);
    r.method(vocab::msg::isi_selesai_level2, &Sc_levels_point::isi_selesai_level2);
}

}  // namespace starhop::menus
