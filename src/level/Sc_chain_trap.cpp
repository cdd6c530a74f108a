/*
 * Turns the pivot child each frame, either by a fixed step or by easing between two end angles.
 * The pivot is looked up once on the first frame, and without it on_update does nothing. In a
 * swing, isGoyangKiri picks the goal and flips once the pivot has come close to it.
 */
#include "level/Sc_chain_trap.h"

#include <cmath>

#include "frame/vocabulary.h"
#include "platform/reflection.h"

namespace starhop::level {

using namespace starhop::platform;
namespace vocab = starhop::frame;

namespace {
constexpr float kEndLeft = 270;
constexpr float kEndRight = 90;
// Close enough to the end to turn back: about 7 degrees from it.
constexpr float kTurnBack = 0.998f;
}  // namespace

void Sc_chain_trap::on_first_frame() {
    GameObject* pivot = object().find_child(vocab::obj::pusat_chain);
    pusat = pivot ? pivot->ref() : ObjRef();
}

void Sc_chain_trap::on_update() {
    GameObject* pivot = pusat.get();
    if (!pivot) return;
    Transform& t = pivot->transform();
    if (isRotate) {
        t.rotate({0, 0, speed});
        return;
    }
    targetPutar = {0, 0, isGoyangKiri ? kEndLeft : kEndRight};
    const Quat goal = quat_from_euler(targetPutar);
    // The blend is a share of the way left, so at speed 1.5 and a frame of 0.02 s it is 0.03. The
    // steps shrink near the goal, which is why the turn uses a threshold and not equality.
    t.set_rotation(quat_nlerp(t.rotation(), goal, std::fabs(speed) * dt()));
    // The dot product is the cosine of half the angle between the rotations: acos(0.998) is about
    // 3.6 degrees, so the turn comes about 7.2 degrees away. fabs is needed because q and -q are
    // the same rotation.
    if (std::fabs(quat_dot(t.rotation(), goal)) > kTurnBack) isGoyangKiri = !isGoyangKiri;
}

}  // namespace starhop::level

using starhop::level::Sc_chain_trap;

STARHOP_BEHAVIOUR(Sc_chain_trap, fields(pusat, targetPutar, isGoyangKiri, speed, isRotate));
