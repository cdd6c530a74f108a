#include "enemies/Sc_musuh_bun.h"

#include "frame/vocabulary.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigid_body.h"
#include "platform/reflection.h"
#include "platform/transform.h"

namespace starhop::enemies {

using namespace starhop::platform;
namespace vocab = starhop::frame;
namespace anim_p = starhop::frame::anim;

namespace {

constexpr float kLedgeProbeLength = 3;
constexpr float kLedgeProbeDown = -1;
// A kick sets the speed to 2; the shell runs at 6 times the speed: 12 units per second.
constexpr float kKickSpeed = 2;
constexpr float kSpinFactor = 6;
const Vec2 kShellHop{0, 40};

// The hero faces left at 180 degrees about the vertical axis (the other way round from enemies).
bool hero_faces_left(const GameObject& h) {
    return faces_right(h.transform());
}

}  // namespace

void Sc_musuh_bun::on_first_frame() {
    anim = CompRef<Animator>(self());
    parts_ = EnemyBody::of(object());
    if (GameObject* ball = object().find_child(vocab::obj::ball_bun))
        ball_ = CompRef<SpriteRenderer>(ball->ref());
    set_anim_bool(anim, anim_p::isWalk, true);
    hero = find(vocab::obj::hero);
    objSoundManager = find(vocab::obj::sound_manager);
    record_start(transform(), posAwalMusuh, rotAwalMusuh);
    walkSpeed_ = speed;
    spinTurn_ = rotateSpin;
    if (Collider* c = parts_.collider.get()) walkOffset_ = c->offset();
}

void Sc_musuh_bun::on_late_update() {
    if (!is_dead() && !bunSpin && !matiMental) {
        walk(transform(), speed, dt());
        arahRay = arah_ray_from_facing(arahRay, transform());
        if (!ground_ahead(*this, transform().position(), arahRay, kLedgeProbeDown, kLedgeProbeLength,
                          groundMask))
            turn();
    }
    if (bunSpin) {
        walk(transform(), kSpinFactor * speed, dt());
        if (GameObject* ball = ball_.object().get())
            ball->transform().rotate({0, 0, arahSpin == vocab::arah::kiri ? rotateSpin : -rotateSpin});
    }
    if (matiMental) {
        // Flung, it is gone in a moment; putting it back at its start meanwhile would only show a
        // spinning corpse there.
        spin_shot(transform());
        return;
    }
    // From where it is now, in every form: a walker far from the hero waits at its start, and a
    // shell that has run far from the hero is put back there as a walker.
    if (hero_far_from_start(transform().position(), hero, jarakHidupKembali)) resetMusuh();
}

bool Sc_musuh_bun::is_dead() const {
    return anim_bool(anim, anim_p::isDie);
}

bool Sc_musuh_bun::is_shell() const {
    const SpriteRenderer* s = ball_.get();
    return s && s->enabled();
}

void Sc_musuh_bun::show_shell(bool shell) const {
    parts_.show(!shell);
    if (SpriteRenderer* s = ball_.get()) s->set_enabled(shell);
}

void Sc_musuh_bun::sound(Name cue) const {
    send(objSoundManager, cue);
}

// ---------------------------------------------------------------------------------------------
// Stomp, kick and stop

void Sc_musuh_bun::kena_injak() {
    if (matiMental) return;
    set_anim_bool(anim, anim_p::isDie, true);
    if (is_shell()) {
        if (bunSpin) {
            // Stopped: a resting shell again.
            rotateSpin = 0;
            speed = 0;
            bunSpin = false;
        } else {
            GameObject* h = hero.get();
            bun_spin(h && hero_faces_left(*h) ? vocab::arah::kanan : vocab::arah::kiri);
        }
    } else {
        // The walker pulls into its shell with a little hop.
        parts_.add_force(kShellHop);
        if (Collider* c = parts_.collider.get()) c->set_offset({0, 0});
        show_shell(true);
    }
    spawn_stomp_fx(*this, fxKenaInjak);
}

void Sc_musuh_bun::bun_spin(std::string arah) {
    sound(vocab::msg::sfx_musuhKenaSeruduk);
    bunSpin = true;
    rotateSpin = spinTurn_;
    arahSpin = arah;
    speed = kKickSpeed;
    // The run is its own 12 a second: what shoved it (the hero walking into it) is left behind.
    if (RigidBody* b = parts_.body.get()) b->set_velocity({0, b->velocity().y});
    // Spinning, it hurts the hero again.
    set_anim_bool(anim, anim_p::isDie, false);
    // Kicked from the left it runs right.
    set_facing(transform(), arah == vocab::arah::kiri);
}

void Sc_musuh_bun::hero_hit_bun_spin() {
    if (bunSpin) kena_injak();
}

void Sc_musuh_bun::mati_mental() {
    if (matiMental) return;
    matiMental = true;
    fling_for_good(*this, parts_, kAlphaShot);
}

// ---------------------------------------------------------------------------------------------
// Reset

void Sc_musuh_bun::resetMusuh() {
    parts_.set_alpha(kAlphaNormal);
    // Facing as it was placed, not turned by the start angles: it is put back on every frame while
    // the hero is far, and a turn would flip one placed facing right on each of them.
    transform().set_position(posAwalMusuh);
    transform().set_local_euler_angles(rotAwalMusuh);
    show_shell(false);
    bunSpin = false;
    arahSpin.clear();
    // A stop left the speed and the spin at 0 and the shell's collider centred: the walker gets
    // its own back.
    speed = walkSpeed_;
    rotateSpin = spinTurn_;
    if (Collider* c = parts_.collider.get()) c->set_offset(walkOffset_);
    set_anim_bool(anim, anim_p::isWalk, true);
    set_anim_bool(anim, anim_p::isDie, false);
}

// ---------------------------------------------------------------------------------------------
// Turning and what it runs into

void Sc_musuh_bun::putarArah(float sizeY) {
    putar_arah(transform(), sizeY);
}

void Sc_musuh_bun::turn() {
    putarArah(facing_angle(transform()));
}

void Sc_musuh_bun::sentuh_tembok() {
    if (matiMental) return;
    if (bunSpin) sound(vocab::msg::sfx_musuhKenaTembok);
    turn();
}

void Sc_musuh_bun::on_contact_begin(const Collision& c) {
    if (!is_enemy(c.other) || matiMental) return;
    if (bunSpin) {
        // It runs on through what it knocks away.
        sound(vocab::msg::sfx_musuhKenaInjak);
        log("kena musuh saat spin" + c.other->name());
        send(c.other, vocab::msg::mati_mental);
    } else {
        turn();
    }
}

}  // namespace starhop::enemies

using starhop::enemies::Sc_musuh_bun;

STARHOP_BEHAVIOUR(Sc_musuh_bun,
                  fields(speed, anim, arahRay, groundMask, bunSpin, arahSpin, rotateSpin, hero, matiMental,
                         posAwalMusuh, rotAwalMusuh, jarakHidupKembali, fxKenaInjak, objSoundManager),
                  methods(kena_injak, bun_spin, hero_hit_bun_spin, mati_mental, sentuh_tembok, putarArah,
                          resetMusuh));
