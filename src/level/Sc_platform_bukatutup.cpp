/*
 * Turns a board about z by a fixed number of degrees per frame, keeping the angle in putaran.
 * Nothing happens until the hero is near enough horizontally; after that the distance is not
 * checked again. A looping board alternates between open_step and shut_step, with delayBukaTutup
 * counting the frames of each phase.
 */
#include "level/Sc_platform_bukatutup.h"

#include <cmath>

#include "frame/vocabulary.h"
#include "platform/reflection.h"

namespace starhop::level {

using namespace starhop::platform;
namespace vocab = starhop::frame;

namespace {
constexpr float kOpen = 90;  // degrees, either way
}  // namespace

void Sc_platform_bukatutup::on_first_frame() {
    hero = find(vocab::obj::hero);
}

void Sc_platform_bukatutup::on_update() {
    if (!mulaiPutar) {
        GameObject* h = hero.get();
        if (!h || std::fabs(h->transform().position().x - transform().position().x) > jarakMulaiPutar) return;
        mulaiPutar = true;
    }
    if (!loop) {
        open_step();
        apply_turn();
        return;
    }
    if (isBuka) {
        shut_step();
    } else {
        open_step();
    }
    apply_turn();
    // The old value is tested, so a start of 100 gives exactly 100 opening frames before the
    // switch.
    if (delayBukaTutup-- == 1) {
        isBuka = !isBuka;
        delayBukaTutup = defDelayBukaTutup;
    }
}

void Sc_platform_bukatutup::open_step() {
    if (Arah == arahBukaTutup::atas) {
        // The limit is checked before the step: speed 10 stops at -90, while 40 goes -40, -80,
        // -120.
        if (putaran > -kOpen) putaran -= speedPutar;
    } else {
        if (putaran < kOpen) putaran += speedPutar;
    }
}

void Sc_platform_bukatutup::shut_step() {
    if (Arah == arahBukaTutup::atas) {
        if (putaran < 0) putaran += speedPutar;
    } else {
        if (putaran > 0) putaran -= speedPutar;
    }
}

void Sc_platform_bukatutup::apply_turn() {
    Vec3 e = transform().local_euler_angles();
    // The z angle comes from putaran, not from the transform, so other changes to z are
    // overwritten.
    transform().set_local_euler_angles({e.x, e.y, putaran});
}

}  // namespace starhop::level

using starhop::level::Sc_platform_bukatutup;

STARHOP_BEHAVIOUR(Sc_platform_bukatutup, fields(Arah, putaran, hero, mulaiPutar, jarakMulaiPutar, speedPutar,
                                                loop, isBuka, delayBukaTutup, defDelayBukaTutup));
