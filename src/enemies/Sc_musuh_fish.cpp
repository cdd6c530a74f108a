#include "enemies/Sc_musuh_fish.h"

#include <cmath>

#include "enemies/enemy_common.h"
#include "frame/vocabulary.h"
#include "platform/physics/collider.h"
#include "platform/random.h"
#include "platform/reflection.h"
#include "platform/transform.h"

namespace starhop::enemies {

using namespace starhop::platform;
namespace vocab = starhop::frame;
namespace anim_p = starhop::frame::anim;

namespace {

// The counter runs only while the hero is this near.
constexpr float kNear = 31;
// The wait under water before the next leap, frames (the upper bound is not drawn).
constexpr int kWaitFrom = 80;
constexpr int kWaitTo = 150;
// Falling, it turns nose down at this rate (per second of the gap that is left).
constexpr float kNoseDownRate = 3;
const Vec2 kShotFling{0, 8};
constexpr float kGoneAfterShot = 2;

}  // namespace

void Sc_musuh_fish::on_created() {
    if (!soSfx) soSfx = CompRef<AudioSource>(self());
}

void Sc_musuh_fish::on_first_frame() {
    rb = CompRef<RigidBody>(self());
    anim = CompRef<Animator>(self());
    hero = find(vocab::obj::hero);
    posYawal = transform().position().y;
}

void Sc_musuh_fish::on_update() {
    if (matiMental) {
        spin_shot(transform());
        return;
    }
    GameObject* h = hero.get();
    if (h && std::fabs(transform().position().x - h->transform().position().x) < kNear) delayLompat -= 1;

    RigidBody* body = rb.get();
    if (delayLompat == 0) {
        // While the counter stands at 0 (the hero went away mid-leap) the leap goes on being applied.
        transform().set_rotation(quat_identity());
        if (body) body->set_velocity({0, powerJump});
        set_anim_bool(anim, anim_p::isJump, true);
        if (!statSuaraKelauarAir) {
            play(clipKeluarAir);
            statSuaraKelauarAir = true;
            statSuaraMasukAir = false;
        }
    }

    float vy = body ? body->velocity().y : 0;
    if (vy <= 0) {
        const Quat nose_down = quat_from_euler({0, 0, -180});
        transform().set_rotation(quat_slerp(transform().rotation(), nose_down, kNoseDownRate * dt()));
        set_anim_bool(anim, anim_p::isJump, false);
        if (transform().position().y <= posYawal && !statSuaraMasukAir) {
            delayLompat = random().range(kWaitFrom, kWaitTo);
            play(clipMasukAir);
            statSuaraMasukAir = true;
            statSuaraKelauarAir = false;
        }
    }
}

void Sc_musuh_fish::play(const AudioClipRef& clip) {
    if (AudioSource* s = soSfx.get()) {
        s->set_clip(clip);
        s->play();
    }
}

void Sc_musuh_fish::kena_injak() {
    log("jumping fish kena injak");
}

void Sc_musuh_fish::mati_mental() {
    if (matiMental) return;
    log("Fish Mati Mental");
    if (RigidBody* body = rb.get()) {
        body->set_velocity(kShotFling);
        body->set_freeze_rotation(false);
    }
    if (auto* capsule = object().get_component<CapsuleCollider>()) destroy(*capsule);
    matiMental = true;
    set_alpha(object().get_component<SpriteRenderer>(), kAlphaShot);
    destroy(self(), kGoneAfterShot);
}

}  // namespace starhop::enemies

using starhop::enemies::Sc_musuh_fish;

STARHOP_BEHAVIOUR(Sc_musuh_fish,
                  fields(delayLompat, rb, powerJump, anim, matiMental, hero, posYawal, soSfx, clipKeluarAir,
                         clipMasukAir, statSuaraMasukAir, statSuaraKelauarAir),
                  methods(kena_injak, mati_mental));
