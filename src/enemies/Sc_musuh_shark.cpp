/*
 * Moves a water enemy that sweeps around the hero and hunts while the hero swims. Each late update
 * keeps it near the hero, runs the hunt and the sweep, revives it if due, and last settles its
 * height. The hunt and the height step share targetPosYShark and the animator's isAttack flag: the
 * hunt fixes the aim as an attack starts, and the height step leaves that aim alone while the hero
 * swims. Death passes through a delayed hide before it can be undone.
 */
#include "enemies/Sc_musuh_shark.h"

#include <cmath>

#include "frame/vocabulary.h"
#include "platform/physics/collision.h"
#include "platform/reflection.h"
#include "platform/transform.h"

namespace starhop::enemies {

using namespace starhop::platform;
namespace vocab = starhop::frame;
namespace anim_p = starhop::frame::anim;

namespace {

// Left farther behind or ahead than this, it is put ahead of the hero by the second.
constexpr float kLeash = 30;
constexpr float kLeashAhead = 20;
constexpr float kAttackRange = 10;
constexpr int kHuntFrames = 100;
constexpr float kHuntFactor = 2;
// Its back rides this far below the top of the water (its centre half its height lower).
constexpr float kBelowSurface = 0.8f;
constexpr float kDeepest = -100;
constexpr float kSoundStart = 0.05f;  // seconds into the attack clip
constexpr float kSplashLife = 1;
constexpr int kHitPoints = 3;
constexpr float kAlphaHit = 0.6f;
constexpr float kAlphaDead = 0.4f;
constexpr float kHideAfterDeath = 3;

}  // namespace

void Sc_musuh_shark::on_created() {
    hero = find(vocab::obj::hero);
    // Built from `hero`, so the hero has to be found first.
    animHero = CompRef<Animator>(hero);
    if (!soSfx) soSfx = CompRef<AudioSource>(self());
}

void Sc_musuh_shark::on_first_frame() {
    anim = CompRef<Animator>(self());
    parts_ = EnemyBody::of<BoxCollider>(object());
    set_anim_bool(anim, anim_p::isWalk, true);
    // Taken before the late update can move it, since reviving returns it to this point.
    record_start(transform(), posAwalMusuh, rotAwalMusuh);
    waterGroup = find(vocab::obj::water_group);
    if (SpriteRenderer* s = parts_.sprite.get()) heightShark = s->bounds().size().y;
    if (AudioSource* s = soSfx.get()) {
        s->set_loop(true);
        s->set_clip(clipSharkAtk);
    }
    targetPosYShark = transform().position().y;
}

void Sc_musuh_shark::on_late_update() {
    leash();
    if (!is_dead() && !matiMental) hunt_and_sweep();
    // Waits until the delayed hide has run; otherwise that hide would strike the revived shark.
    // The hero is still far from the start then, so the next leash() may move it: start 0 and hero
    // 40 put it at 60.
    if (is_dead() && hides_.none() && hero_far_from_start(posAwalMusuh, hero, jarakHidupKembali))
        resetMusuh();
    follow_height();
}

bool Sc_musuh_shark::hero_swims() const {
    Animator* a = animHero.get();
    return a && a->get_bool(anim_p::isSwim);
}

void Sc_musuh_shark::leash() {
    GameObject* h = hero.get();
    if (!h) return;
    Vec3 p = transform().position();
    float hx = h->transform().position().x;
    // Works from either side: with the hero at 50, a shark at 15 or at 85 goes to 70. The sweep
    // then turns it back, as 20 is past its limit of 15.
    if (std::fabs(p.x - hx) > kLeash) transform().set_position({hx + kLeashAhead, p.y, p.z});
}

void Sc_musuh_shark::hunt_and_sweep() {
    GameObject* h = hero.get();
    AudioSource* sound = soSfx.get();
    if (hero_swims()) {
        delaySerang = kHuntFrames;
        // Starts the sound once per hunt; without the flag it would restart every frame.
        if (!suaraSfxAtk) {
            if (sound) {
                sound->set_loop(true);
                sound->set_time(kSoundStart);
                sound->play();
            }
            suaraSfxAtk = true;
        }
    } else {
        // Counts from 100 once the hero is out of the water, so the hunt goes on for 99 more
        // frames and stops on the 100th.
        delaySerang -= 1;
    }

    float factor = 1;
    if (delaySerang <= 0) {
        if (sound) sound->stop();
        suaraSfxAtk = false;
        set_anim_bool(anim, frame::anim::isAttack, false);
    } else if (h) {
        factor = kHuntFactor;
        Vec3 hp = h->transform().position();
        float dx = std::fabs(transform().position().x - hp.x);
        if (dx <= kAttackRange) {
            // The dive aims where the hero was when the attack began.
            if (!anim_bool(anim, frame::anim::isAttack)) targetPosYShark = hp.y;
            set_anim_bool(anim, frame::anim::isAttack, true);
            // Splashes on every frame whose whole distance is even: 4.7 counts as 4 and splashes,
            // 5.2 counts as 5 and does not.
            if (static_cast<int>(dx) % 2 == 0)
                spawn_effect(*this, waterSplash, transform().position(), kSplashLife);
        } else {
            // Clearing the flag lets the next approach take a fresh aim.
            set_anim_bool(anim, frame::anim::isAttack, false);
        }
    }
    walk(transform(), factor * speed, dt());

    if (!h) return;
    float x = transform().position().x;
    float hx = h->transform().position().x;
    // Facing is rewritten from sharkGerakKanan every frame, so a turn from a wall or an enemy
    // lasts only until here. With the hero at 50 and a limit of 15 it sweeps between 35 and 65.
    if (sharkGerakKanan) {
        set_facing(transform(), true);
        if (x >= hx + jarakMaxDariHero) sharkGerakKanan = false;
    } else {
        set_facing(transform(), false);
        if (x <= hx - jarakMaxDariHero) sharkGerakKanan = true;
    }
}

void Sc_musuh_shark::follow_height() {
    Vec3 p = transform().position();
    GameObject* water = waterGroup.get();
    float water_y = water ? water->transform().position().y : posAwalMusuh.y;
    // Water at height 0 and a sprite 2 high give 0 + 1 - 0.8 = 0.2.
    float top = water_y + heightShark * 0.5f - kBelowSurface;
    GameObject* h = hero.get();
    if (!hero_swims()) {
        targetPosYShark = top;
    } else if (h && !anim_bool(anim, frame::anim::isAttack)) {
        targetPosYShark = h->transform().position().y;
    }
    // Closes a share dt of the gap each frame: a gap of 10 at 0.02 s moves it 0.2. The clamp keeps
    // it from following the hero above the surface.
    float y = clamp(lerp(p.y, targetPosYShark, dt()), kDeepest, top);
    transform().set_position({p.x, y, 0});
}

bool Sc_musuh_shark::is_dead() const {
    return anim_bool(anim, anim_p::isDie);
}

void Sc_musuh_shark::kena_injak() {
    log("shark kena injak");
}

void Sc_musuh_shark::mati_mental() {
    if (is_dead()) return;
    darah -= 1;
    // From 3 hit points, the first two shots leave 2 and 1 and only fade it; the third goes on to
    // kill it.
    if (darah >= 1) {
        // Hurt, and it stays so until it dies or comes back.
        parts_.set_alpha(kAlphaHit);
        return;
    }
    log("Mati Mental");
    set_anim_bool(anim, anim_p::isDie, true);
    parts_.collider_on(false);
    matiMental = true;
    parts_.set_alpha(kAlphaDead);
    hides_.schedule(*this, kHideAfterDeath);
}

void Sc_musuh_shark::musuh_mati() {
    // Reports the hide as done, which the revival test in the late update waits for.
    hides_.landed();
    parts_.show(false);
}

// Undoes what mati_mental() and musuh_mati() change, so a new effect of dying needs its reverse
// here.
void Sc_musuh_shark::resetMusuh() {
    parts_.set_alpha(kAlphaNormal);
    parts_.show(true);
    back_to_start(transform(), posAwalMusuh, rotAwalMusuh);
    parts_.collider_on(true);
    parts_.set_white();
    darah = kHitPoints;
    set_anim_bool(anim, anim_p::isWalk, true);
    set_anim_bool(anim, anim_p::isDie, false);
    matiMental = false;
    log("hidupkan SHARK");
}

void Sc_musuh_shark::shark_attack_hero() {}

void Sc_musuh_shark::putarArah(float sizeY) {
    putar_arah(transform(), sizeY);
}

void Sc_musuh_shark::turn() {
    // Guards both callers, the wall message and the enemy contact.
    if (is_dead()) return;
    putarArah(facing_angle(transform()));
}

void Sc_musuh_shark::sentuh_tembok() {
    turn();
}

void Sc_musuh_shark::on_contact_begin(const Collision& c) {
    if (is_enemy(c.other)) turn();
}

}  // namespace starhop::enemies

using starhop::enemies::Sc_musuh_shark;

STARHOP_BEHAVIOUR(Sc_musuh_shark,
                  fields(speed, anim, matiMental, hero, posAwalMusuh, rotAwalMusuh, jarakHidupKembali,
                         waterGroup, heightShark, sharkGerakKanan, jarakMaxDariHero, waterSplash, animHero,
                         targetPosYShark, darah, delaySerang, soSfx, clipSharkAtk, suaraSfxAtk),
                  methods(kena_injak, mati_mental, sentuh_tembok, putarArah, resetMusuh, shark_attack_hero,
                          musuh_mati));
