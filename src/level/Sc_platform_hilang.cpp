/*
 * Counts down in physics steps and switches the sprite and the box collider together, so the
 * platform is never drawn without being solid through this code. The component references are
 * taken on the first frame and must come before the first show there.
 */
#include "level/Sc_platform_hilang.h"

#include "platform/reflection.h"

namespace starhop::level {

using namespace starhop::platform;

namespace {
constexpr float kWindow = 1;  // seconds
bool within(float t, int from) {
    // Both ends belong to the window: 14 gives 14 to 15, so with the defaults the platform appears
    // on the first step.
    return static_cast<float>(from) <= t && t <= static_cast<float>(from) + kWindow;
}
}  // namespace

void Sc_platform_hilang::on_first_frame() {
    spr = CompRef<SpriteRenderer>(self());
    col = CompRef<BoxCollider>(self());
    show(false);
    countWaktu = static_cast<float>(waktuDef);
}

void Sc_platform_hilang::on_physics_step() {
    countWaktu -= fixed_dt();
    // Where the two windows overlap, appearing wins.
    if (within(countWaktu, waktuMuncul)) {
        show(true);
    } else if (within(countWaktu, waktuHilang)) {
        show(false);
    } else if (countWaktu <= 0) {
        countWaktu = static_cast<float>(waktuDef);
    }
}

void Sc_platform_hilang::show(bool on) {
    if (SpriteRenderer* s = spr.get()) s->set_enabled(on);
    if (BoxCollider* c = col.get()) c->set_enabled(on);
}

}  // namespace starhop::level

using starhop::level::Sc_platform_hilang;

STARHOP_BEHAVIOUR(Sc_platform_hilang, fields(waktuDef, waktuMuncul, waktuHilang, countWaktu, spr, col));
