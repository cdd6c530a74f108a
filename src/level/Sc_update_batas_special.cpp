/*
 * Shifts two boundary objects when something enters the sensor. The first frame records where both
 * stand, and each overlap either restores those positions or moves both to the sensor's height.
 * Either way batasSpecial is then sent the height that now applies.
 */
#include "level/Sc_update_batas_special.h"

#include "frame/vocabulary.h"
#include "platform/game_object.h"
#include "platform/reflection.h"

namespace starhop::level {

using namespace starhop::platform;
namespace vocab = starhop::frame;

void Sc_update_batas_special::on_first_frame() {
    batasSpecial = find(vocab::obj::batas_special1);
    batasAtas = find(vocab::obj::batas_atas);
    if (GameObject* o = batasSpecial.get()) posDefBatasSpecial = o->transform().position();
    if (GameObject* o = batasAtas.get()) posDefBatasAtas = o->transform().position();
}

void Sc_update_batas_special::on_overlap_begin(Collider& /*other*/) {
    // Whoever enters: the sensors sit where only the hero can reach them.
    GameObject* special = batasSpecial.get();
    GameObject* atas = batasAtas.get();
    if (resetToDefault) {
        if (special) special->transform().set_position(posDefBatasSpecial);
        if (atas) atas->transform().set_position(posDefBatasAtas);
        // Carries the start height of batasAtas, not that of batasSpecial, which may differ.
        send(batasSpecial, vocab::msg::updatePosBatasAtas, posDefBatasAtas.y);
        return;
    }
    float y = transform().position().y;
    if (special) {
        Vec3 s = special->transform().position();
        // Only the height comes from the sensor. With the divider at (4, 2, 0) and the sensor at y
        // 9, both objects go to (4, 9, 0), so batasAtas also takes over the divider's x and z.
        Vec3 p{s.x, y, s.z};
        special->transform().set_position(p);
        if (atas) atas->transform().set_position(p);
    }
    send(batasSpecial, vocab::msg::updatePosBatasAtas, y);
}

STARHOP_BEHAVIOUR(Sc_update_batas_special,
                  fields(batasSpecial, batasAtas, posDefBatasSpecial, posDefBatasAtas, resetToDefault));

}  // namespace starhop::level
