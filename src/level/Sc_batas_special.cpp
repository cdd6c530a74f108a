/*
 * Switches the upper and lower bounds between two sets of heights, depending on whether the hero
 * is below this object. The first frame saves the normal positions, each update applies one set,
 * and the camera is then told.
 */
#include "level/Sc_batas_special.h"

#include "frame/vocabulary.h"
#include "platform/game_object.h"
#include "platform/reflection.h"

namespace starhop::level {

using namespace starhop::platform;
namespace vocab = starhop::frame;

void Sc_batas_special::on_first_frame() {
    hero = find(vocab::obj::hero);
    batasAtas = find(vocab::obj::batas_atas);
    batasBawah = find(vocab::obj::batas_bawah);
    // Saved before on_update moves the bounds; read later, these could be the raised heights.
    if (GameObject* o = batasAtas.get()) posBatasAtas = o->transform().position();
    if (GameObject* o = batasBawah.get()) posBatasBawah = o->transform().position();
    if (GameObject* o = find(vocab::obj::batas_atas_special1).get()) {
        batasAtasSpecial = o->transform().position();
    }
    maincam = find(vocab::obj::main_camera);
}

void Sc_batas_special::on_update() {
    GameObject* h = hero.get();
    if (!h) return;
    Vec3 own = transform().position();
    GameObject* atas = batasAtas.get();
    GameObject* bawah = batasBawah.get();
    // A hero exactly level with this object counts as above it.
    if (h->transform().position().y < own.y) {
        if (atas) atas->transform().set_position(posBatasAtas);
        if (bawah) bawah->transform().set_position(posBatasBawah);
    } else {
        // Only y changes: with this object at 12, the lower bound goes to 12 and keeps its x and
        // z.
        if (bawah) {
            Vec3 p = bawah->transform().position();
            bawah->transform().set_position({p.x, own.y, p.z});
        }
        if (atas) {
            Vec3 p = atas->transform().position();
            atas->transform().set_position({p.x, batasAtasSpecial.y, p.z});
        }
    }
    send(maincam, vocab::msg::update_batas);
}

// Changes only the saved height; the bound itself takes it on an update with the hero below.
void Sc_batas_special::updatePosBatasAtas(float y) {
    posBatasAtas.y = y;
}

STARHOP_BEHAVIOUR(Sc_batas_special,
                  fields(hero, batasAtas, batasBawah, posBatasAtas, posBatasBawah, maincam, batasAtasSpecial),
                  methods(updatePosBatasAtas));

}  // namespace starhop::level
