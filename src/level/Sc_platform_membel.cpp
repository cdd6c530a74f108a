/*
 * Answers each contact with a sound if the hero is near, a shake of the platform's scale and a
 * short sequence that launches the other body. The hero reference taken on the first frame serves
 * only to judge the distance; what is launched comes from the collision.
 */
#include "level/Sc_platform_membel.h"

#include <cmath>

#include "frame/vocabulary.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigid_body.h"
#include "platform/reflection.h"
#include "platform/tween/tween_system.h"

namespace starhop::level {

using namespace starhop::platform;
namespace vocab = starhop::frame;

namespace {
constexpr float kHearingDistance = 20;  // horizontal, from the hero
constexpr float kVolumeHero = 0.7f;
constexpr float kVolumeOther = 0.4f;
constexpr Vec3 kWobble{0.1f, 1, 0};
constexpr float kWobbleTime = 0.2f;
constexpr float kLaunchHold = 0.5f;  // seconds the launch sequence lasts
}  // namespace

void Sc_platform_membel::on_created() {
    if (!soSFX) soSFX = CompRef<AudioSource>(self());
}

void Sc_platform_membel::on_first_frame() {
    hero = find(vocab::obj::hero);
}

void Sc_platform_membel::on_contact_begin(const Collision& c) {
    GameObject* h = hero.get();
    // Only x counts, so a hero far above or below still hears the bounce. At exactly 20 units, or
    // with no hero, it is silent.
    if (h && std::fabs(transform().position().x - h->transform().position().x) < kHearingDistance) {
        if (AudioSource* s = soSFX.get()) {
            s->set_clip(clipSFX);
            s->set_volume(c.other && c.other->name() == vocab::obj::hero ? kVolumeHero : kVolumeOther);
            s->play();
        }
    }
    start_tween(Tween::shake_scale(self(), kWobble, kWobbleTime).with_ease(Ease::OutElastic));
    // A contact without a rigid body passes an empty reference: the platform still wobbles, but
    // nothing is launched.
    start_sequence(launch(c.other_body ? c.other_body->object().ref() : ObjRef()));
}

Sequence Sc_platform_membel::launch(ObjRef body) {
    // Straight up, whatever it was doing: a fall from any height bounces the same.
    if (GameObject* o = body.get()) {
        // Replaces the velocity, sideways part included; adding to it would let the fall speed eat
        // into the bounce.
        if (RigidBody* rb = o->get_component<RigidBody>()) rb->set_velocity({0, powerJump});
    }
    co_await wait_seconds(kLaunchHold);
}

}  // namespace starhop::level

using starhop::level::Sc_platform_membel;

STARHOP_BEHAVIOUR(Sc_platform_membel, fields(powerJump, soSFX, clipSFX, hero));
