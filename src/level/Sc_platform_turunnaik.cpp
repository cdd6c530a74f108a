/*
 * Moves the platform a step each frame and flips a direction flag once a limit is passed,
 * separately for height and sway. The limits are measured from the start recorded on the first
 * frame, so overshoot does not add up. Contacts hand the hero to the shared carry and release
 * helpers.
 */
#include "level/Sc_platform_turunnaik.h"

#include "frame/vocabulary.h"
#include "level/platform_common.h"
#include "platform/physics/collision.h"
#include "platform/reflection.h"

namespace starhop::level {

using namespace starhop::platform;
namespace vocab = starhop::frame;

namespace {
constexpr float kSinkShare = 0.5f;  // of the rising speed

bool is_hero(const Collision& c) {
    return c.other && c.other->name() == vocab::obj::hero;
}
}  // namespace

void Sc_platform_turunnaik::on_first_frame() {
    Vec3 p = transform().position();
    posAwal = {p.x, p.y};
}

void Sc_platform_turunnaik::on_update() {
    Vec3 p = transform().position();
    // The step that crosses a limit is taken; the turn comes with it.
    if (isTurun) {
        // With the defaults it sinks at 1 unit per second and rises at 2, so the 4.4 units between
        // the limits take about 4.4 s down and 2.2 s up.
        p.y -= speed * kSinkShare * dt();
        // Each direction tests its own limit only. After overshooting the top, the slower first
        // sinking step may still end above it, and that must not turn the platform back.
        if (p.y < posAwal.y - jarakTurunNaik) isTurun = false;
    } else {
        p.y += speed * dt();
        if (p.y > posAwal.y + jarakTurunNaik) isTurun = true;
    }
    if (gerakKananKiri) {
        if (isKanan) {
            p.x += speed * dt();
            if (p.x > posAwal.x + jarakKiriKanan) isKanan = false;
        } else {
            p.x -= speed * dt();
            if (p.x < posAwal.x - jarakKiriKanan) isKanan = true;
        }
    }
    transform().set_position({p.x, p.y, 0});
}

void Sc_platform_turunnaik::on_contact_begin(const Collision& c) {
    if (is_hero(c)) carry_hero(*c.other, object());
}

void Sc_platform_turunnaik::on_contact_end(const Collision& c) {
    if (is_hero(c)) release_hero(*c.other, object());
}

}  // namespace starhop::level

using starhop::level::Sc_platform_turunnaik;

STARHOP_BEHAVIOUR(Sc_platform_turunnaik,
                  fields(isTurun, posAwal, jarakTurunNaik, speed, gerakKananKiri, jarakKiriKanan, isKanan));
