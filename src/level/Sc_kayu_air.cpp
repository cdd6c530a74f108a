#include "level/Sc_kayu_air.h"

#include "frame/vocabulary.h"
#include "level/platform_common.h"
#include "platform/reflection.h"

namespace starhop::level {

using namespace starhop::platform;
namespace vocab = starhop::frame;

namespace {
constexpr float kFadeIn = 0.5f;    // alpha per second while waiting at the start
constexpr float kFadeOut = 0.3f;   // alpha per second over the last stretch
constexpr float kFadeOutFrom = 8;  // units before the end
constexpr float kAlphaAtStart = 0.7f;
}  // namespace

void Sc_kayu_air::on_first_frame() {
    delayJatuh = defDelayJatuh;
    spriteRender = CompRef<SpriteRenderer>(self());
}

void Sc_kayu_air::on_update() {
    delayJatuh -= 1;
    if (delayJatuh > 0) {
        add_alpha(kFadeIn * dt());
        return;
    }
    GameObject* end = titikAkhir.get();
    if (!end) return;
    Vec3 goal = end->transform().position();
    float d = distance2d(transform().position(), goal);
    if (d <= kWaypointReached) {
        // The end of the trip: the rider is set down here, the log starts over.
        if (GameObject* area = object().find_child(vocab::obj::detect_hero))
            send(area, vocab::msg::ForceRemoveHero);
        if (GameObject* start = titikAwal.get()) {
            Vec3 p = start->transform().position();
            transform().set_position({p.x, p.y, 0});
        }
        delayJatuh = defDelayJatuh;
        set_alpha(kAlphaAtStart);
        return;
    }
    move_towards_waypoint(transform(), goal, kecJatuh * dt());
    if (d < kFadeOutFrom) add_alpha(-kFadeOut * dt());
}

// The fades stay within what a colour can show, so the fade-out near the end is seen from the
// first frame on rather than only once an overshoot above 1 has worn off.
void Sc_kayu_air::add_alpha(float delta) {
    if (SpriteRenderer* s = spriteRender.get()) set_alpha(s->color().a + delta);
}

void Sc_kayu_air::set_alpha(float a) {
    if (SpriteRenderer* s = spriteRender.get()) {
        Color c = s->color();
        c.a = clamp01(a);
        s->set_color(c);
    }
}

void Sc_kayu_air::platform_zigzag_jalan() {}

}  // namespace starhop::level

using starhop::level::Sc_kayu_air;

STARHOP_BEHAVIOUR(Sc_kayu_air,
                  fields(titikAwal, titikAkhir, kecJatuh, delayJatuh, defDelayJatuh, spriteRender),
                  methods(platform_zigzag_jalan));
