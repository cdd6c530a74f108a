/*
 * Runs a door's entering sequence as a frame countdown in delayMasuk. The overlap callbacks note
 * the hero's presence, and a push up calls enter, which freezes the hero and starts the count.
 * count_down then triggers show_screen and arrive at fixed values, and arrive schedules
 * selesai_transisi, which clears the screen and either reopens the pair or removes it. The door
 * that was entered drives all of this; the partner only supplies a position and shares the active
 * flag.
 */
#include "level/Sc_pintu_cave.h"

#include <algorithm>
#include <limits>

#include "frame/vocabulary.h"
#include "level/platform_common.h"
#include "platform/anim/animator.h"
#include "platform/app_services.h"
#include "platform/input.h"
#include "platform/physics/collider.h"
#include "platform/reflection.h"
#include "platform/render/camera.h"

namespace starhop::level {

using namespace starhop::platform;
namespace vocab = starhop::frame;
namespace anim_p = starhop::frame::anim;

namespace {
constexpr float kScreenGoesAfter = 0.5f;  // seconds after arrival
constexpr float kSmokeLifetime = 1;       // seconds
}  // namespace

// ---------------------------------------------------------------------------------------------
// Set-up

void Sc_pintu_cave::on_first_frame() {
    // 1.
    if (!hero) hero = find(vocab::obj::hero);
    spr = CompRef<SpriteRenderer>(self());
    // Each kind owns two neighbouring sprites: kind 1 uses index 2 shut and 3 open.
    show(2 * jenisPintu);
    // 2.
    if (!varJoystick) {
        if (GameObject* ui = find(vocab::obj::cvs_ui).get()) {
            if (Joystick* j = ui->get_component_in_children<Joystick>())
                varJoystick = CompRef<Joystick>(j->object().ref());
        }
    }
    objSoundManager = find(vocab::obj::sound_manager);
}

void Sc_pintu_cave::show(int index) {
    SpriteRenderer* s = spr.get();
    // An index outside the list leaves the current sprite in place.
    if (!s || index < 0 || index >= static_cast<int>(pintu.size())) return;
    s->set_sprite(pintu[static_cast<size_t>(index)]);
}

Sc_pintu_cave* Sc_pintu_cave::partner() const {
    GameObject* other = pintuTujuan.get();
    return other ? other->get_component<Sc_pintu_cave>() : nullptr;
}

void Sc_pintu_cave::set_active_pair(bool on) {
    statPintuActive = on;
    // The flag is written straight into the partner, so both doors lock and unlock together.
    // Without a partner only this door changes.
    if (Sc_pintu_cave* p = partner()) p->statPintuActive = on;
}

void Sc_pintu_cave::hero_anim_masuk(bool on) {
    GameObject* h = hero.get();
    if (auto* a = h ? h->get_component<Animator>() : nullptr) a->set_bool(anim_p::isMasuk, on);
}

// ---------------------------------------------------------------------------------------------
// The hero near the door

void Sc_pintu_cave::on_overlap_begin(Collider& other) {
    if (other.object().name() != vocab::obj::hero) return;
    objHero = other.object().ref();
    statDekatPintu = true;
}

void Sc_pintu_cave::on_overlap_end(Collider& other) {
    if (other.object().name() != vocab::obj::hero) return;
    // Leaving the area does not cancel a running sequence, since on_update tests the countdown
    // before it looks at objHero.
    objHero = {};
    statDekatPintu = false;
}

float Sc_pintu_cave::push_up() const {
    float u = input().axis(vocab::input::Vertical);
    if (app().platform() == Platform::Android) {
        if (const Joystick* j = varJoystick.get()) u = std::max(u, j->vertical());
    }
    return u;
}

// ---------------------------------------------------------------------------------------------
// Every frame

void Sc_pintu_cave::on_update() {
    // Once the hero has walked in, the sequence runs to its end, wherever the held-still hero is.
    if (delayMasuk > 0) {
        count_down();
        return;
    }
    if (!statDekatPintu || !objHero) return;
    // Entering sets the countdown to 150 and the call below takes its first step in the same
    // frame.
    if (push_up() > kPushUp && statPintuActive) enter();
    count_down();
}

void Sc_pintu_cave::enter() {
    send(objSoundManager, vocab::msg::sfx_masukPintu);
    // Locks the partner too, so the hero cannot be sent back by a push held while it arrives
    // there.
    set_active_pair(false);
    hero_anim_masuk(true);
    if (GameObject* h = hero.get()) {
        Vec3 p = h->transform().position();
        // Lines the hero up with the door horizontally; its height and depth stay.
        h->transform().set_position({transform().position().x, p.y, p.z});
    }
    delayMasuk = kEnterFrames;
    show(2 * jenisPintu + 1);
    send(hero, vocab::msg::hero_kebal_aktif);
    send(hero, vocab::msg::setAnimCinematic, true);
}

void Sc_pintu_cave::count_down() {
    const int before = delayMasuk;
    // This also runs while the hero merely stands at an idle door, taking the count further below
    // zero. Stopping at the lowest int avoids signed overflow.
    if (delayMasuk > std::numeric_limits<int>::min()) delayMasuk -= 1;
    // Tests the value before the step. The entering frame sees 150, so 101 comes 49 frames later
    // and 1 comes 149 frames later. Idle counts are below 1 and match neither.
    if (before == kScreenAt) {
        show_screen();
    } else if (before == 1) {
        arrive();
    }
}

void Sc_pintu_cave::show_screen() {
    // The reference is kept so that selesai_transisi can destroy this screen.
    objTransisi = spawn(cvsTransisi, {0, 0, 0}, quat_identity());
    send(hero, vocab::msg::setAnimCinematic, true);
    send(hero, vocab::msg::forceStopDust);
}

void Sc_pintu_cave::arrive() {
    hero_anim_masuk(false);
    GameObject* h = hero.get();
    GameObject* there = pintuTujuan.get();
    if (h && there) {
        // Off whatever carried it, so nothing moves it from the other door.
        drop_hero(*h);
        h->transform().set_position(there->transform().position());
    }
    // Cleared at once, without waiting for the overlap to end, so the next update returns before
    // it reads the controls.
    objHero = {};
    send(hero, vocab::msg::forceStopDust);
    if (pintuBoss) send(objSoundManager, vocab::msg::stop_music);
    // Placed after the hero has moved, so the view jumps to the partner door with it instead of
    // travelling across the level.
    if (Camera* cam = main_camera(); cam && h) {
        Vec3 p = h->transform().position();
        cam->transform().set_position({p.x, p.y, 0});
    }
    // Undoes the protection and the hold that enter put on the hero.
    send(hero, vocab::msg::hero_kebal_nonaktif);
    send(hero, vocab::msg::setAnimCinematic, false);
    // Both doors stay inactive until this delayed call runs.
    invoke(vocab::msg::selesai_transisi, kScreenGoesAfter);
}

// ---------------------------------------------------------------------------------------------
// Arrival done

void Sc_pintu_cave::selesai_transisi() {
    show(2 * jenisPintu);
    destroy(objTransisi);
    objTransisi = {};
    send(hero, vocab::msg::setAnimCinematic, false);
    // A two-way pair is unlocked here and kept; the lines after this block are for one-way pairs
    // only.
    if (!destroyAfterIn) {
        set_active_pair(true);
        return;
    }
    if (GameObject* other = pintuTujuan.get()) vanish(*other);
    // Its own door goes last, because this call destroys the object the method is running on.
    vanish(object());
}

void Sc_pintu_cave::vanish(GameObject& door) {
    // The smoke is a separate object with its own lifetime, so it outlasts the door destroyed
    // below.
    ObjRef smoke = spawn(preSmoke, door.transform().position(), quat_identity());
    destroy(smoke, kSmokeLifetime);
    send(objSoundManager, vocab::msg::sfx_smokeBomb);
    destroy(door.ref());
}

}  // namespace starhop::level

using starhop::level::Sc_pintu_cave;

STARHOP_BEHAVIOUR(Sc_pintu_cave,
                  fields(statDekatPintu, objHero, pintuTujuan, delayMasuk, hero, cvsTransisi, objTransisi,
                         jenisPintu, pintu, spr, destroyAfterIn, preSmoke, statPintuActive, varJoystick,
                         pintuBoss, objSoundManager),
                  methods(selesai_transisi));
