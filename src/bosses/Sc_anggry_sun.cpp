/*
 * Drives a hazard as a state machine advanced once per frame. While isAttack is false, follow()
 * tracks the hero and counts delayAttack down; at zero it sets isAttack, and swoop() then runs the
 * step named by statSerang until balik() hands control back. Each step picks its successor, which
 * first runs on the next frame. Sensor messages only flip timeToAttack and timeToFollow, which the
 * steps read when they need them.
 */
#include "bosses/Sc_anggry_sun.h"

#include <cmath>

#include "frame/vocabulary.h"
#include "platform/app_services.h"
#include "platform/physics/collider.h"
#include "platform/random.h"
#include "platform/reflection.h"
#include "platform/render/camera.h"
#include "platform/transform.h"

namespace starhop::bosses {

using namespace starhop::platform;
namespace vocab = starhop::frame;
namespace anim_p = starhop::frame::anim;

namespace {

// Used as a lerp factor times dt, so the sun slows as it nears: at 60 frames per second it covers
// about 1/30 of the remaining distance each frame.
constexpr float kFollowRate = 2;    // the share of the way to its place above the hero, per second
constexpr float kSideOffset = 10;   // where it takes position beside the hero
constexpr float kSiapSpeed = 10;    // taking position
// Must stay below kSideOffset: beside a hero standing still the sun settles 10 units away, and a
// larger threshold would never be met.
constexpr float kSiapReady = 9;     // this far from the hero horizontally, it dives
constexpr float kDiveSpeedX = 8;    // the dive keeps closing in on the hero ...
constexpr float kDiveSpeedY = 10;   // ... while it drops to his height
constexpr float kDiveReach = 0.3f;  // at his height within this, it sweeps
constexpr float kSweepSpeed = 10;
constexpr float kBackSpeedX = 10;
constexpr float kBackSpeedY = 8;
constexpr float kBackReach = 0.5f;  // back at its rest height within this

}  // namespace

void Sc_anggry_sun::on_first_frame() {
    // The order matters: posTopCam must be computed before it places the sun and becomes the rest
    // height.
    hero = find(vocab::obj::hero);
    update_top_of_view();
    set_xy(posDefault.x, posTopCam);
    posDefault = {posDefault.x, posTopCam};
    anim = CompRef<Animator>(self());
}

// The world height of the middle of the screen's top edge.
void Sc_anggry_sun::update_top_of_view() {
    const Camera* cam = main_camera();
    // Without a camera the last known height stays in use.
    if (!cam) return;
    const AppServices& a = app();
    Vec3 top{static_cast<float>(a.screen_width() / 2), static_cast<float>(a.screen_height()), 0};
    posTopCam = cam->screen_to_world(top).y;
}

void Sc_anggry_sun::on_update() {
    update_top_of_view();
    if (!hero.get()) return;
    // Tested before timeToFollow, so a swoop under way carries on when following is switched off.
    if (isAttack) {
        swoop();
    } else if (timeToFollow) {
        follow();
    }
}

void Sc_anggry_sun::follow() {
    Vec3 p = transform().position();
    Vec2 to = lerp(Vec2{p.x, p.y}, Vec2{hero_position().x, posTopCam}, kFollowRate * dt());
    set_xy(to.x, to.y);
    // The countdown pauses while swoops are disallowed and resumes from the same value. The full
    // 300 frames last five seconds at 60 frames per second.
    if (!timeToAttack) return;
    delayAttack--;
    if (delayAttack <= 0) {
        isAttack = true;
        set_anim_bool(anim, anim_p::isAttack, true);
    }
}

void Sc_anggry_sun::swoop() {
    if (statSerang == kRandomArah) {
        random_arah();
    } else if (statSerang == kSiap) {
        siap();
    } else if (statSerang == kSerang) {
        serang();
    } else if (statSerang == kKejar) {
        kejar();
    } else if (statSerang == kBalik) {
        balik();
    }
}

void Sc_anggry_sun::random_arah() {
    // A swoop that a sensor has switched off waits here, not halfway through.
    if (!timeToAttack) return;
    // This choice holds for the whole swoop: it sets the starting side, the sweep direction and
    // the side to climb back on.
    siapKiri = random().coin();
    statSerang = kSiap;
}

void Sc_anggry_sun::siap() {
    Vec3 h = hero_position();
    Vec3 p = transform().position();
    Vec2 at{siapKiri ? h.x - kSideOffset : h.x + kSideOffset, posTopCam};
    Vec2 to = approach(Vec2{p.x, p.y}, at, kSiapSpeed * dt());
    set_xy(to.x, to.y);
    if (std::fabs(h.x - to.x) >= kSiapReady) statSerang = kSerang;
}

void Sc_anggry_sun::serang() {
    Vec3 h = hero_position();
    Vec3 p = transform().position();
    float y = approach(p.y, h.y, kDiveSpeedY * dt());
    set_xy(approach(p.x, h.x, kDiveSpeedX * dt()), y);
    // Only height ends the dive. Whatever horizontal gap is left is where the sweep starts.
    if (std::fabs(h.y - y) <= kDiveReach) statSerang = kKejar;
}

void Sc_anggry_sun::kejar() {
    Vec3 p = transform().position();
    float step = kSweepSpeed * dt();
    set_xy(siapKiri ? p.x + step : p.x - step, p.y);
    // Counted in frames while the speed is per second, so the length depends on frame rate: 100
    // frames at 60 per second cover about 16.7 units.
    limitKejar--;
    if (limitKejar <= 0) {
        limitKejar = kLimitKejar;
        statSerang = kBalik;
    }
}

void Sc_anggry_sun::balik() {
    Vec3 h = hero_position();
    Vec3 p = transform().position();
    // Heads for the side opposite the start, the way the sweep was already going.
    float x = approach(p.x, siapKiri ? h.x + kSideOffset : h.x - kSideOffset, kBackSpeedX * dt());
    float y = approach(p.y, posDefault.y, kBackSpeedY * dt());
    set_xy(x, y);
    // Height alone decides the finish; x may still be short of its target.
    if (std::fabs(posDefault.y - y) > kBackReach) return;
    delayAttack = kDelayAttack;
    statSerang = kRandomArah;
    isAttack = false;
    set_anim_bool(anim, anim_p::isAttack, false);
}

void Sc_anggry_sun::on_overlap_begin(Collider& other) {
    if (other.object().name() == vocab::obj::hero) send(&other.object(), vocab::msg::hero_get_hit, 1);
}

Vec3 Sc_anggry_sun::hero_position() const {
    const GameObject* h = hero.get();
    // The fallback to its own position avoids dereferencing a missing hero.
    return h ? h->transform().position() : transform().position();
}

void Sc_anggry_sun::set_xy(float x, float y) {
    transform().set_position({x, y, 0});
}

}  // namespace starhop::bosses

using starhop::bosses::Sc_anggry_sun;

STARHOP_BEHAVIOUR(Sc_anggry_sun,
                  fields(hero, isAttack, posDefault, delayAttack, anim, statSerang, limitKejar, siapKiri,
                         timeToAttack, timeToFollow, posTopCam),
                  methods(attackActive, followActive));
