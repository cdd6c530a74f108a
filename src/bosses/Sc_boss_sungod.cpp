/*
 * Runs the sun god's fight on top of the shared BossLife, which is handed walk_phase and
 * attack_phase on each frame. attack_phase picks an attack from the hit points; the attack brings
 * the boss into position and raises an animator flag. The animation's events then spawn the shots,
 * lower the flag and use up one attack of that kind. attack_done turns what is left into a short
 * walk or a dizzy spell, and the three counters are refilled when the spell ends or the fight is
 * reset.
 */
#include "bosses/Sc_boss_sungod.h"

#include <cmath>

#include "frame/vocabulary.h"
#include "level/Sc_fireball_vector_luci.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/reflection.h"
#include "platform/transform.h"

namespace starhop::bosses {

using namespace starhop::platform;
namespace vocab = starhop::frame;
namespace anim_p = starhop::frame::anim;

namespace {

constexpr float kFacingDeadZone = 1;    // within this of the hero horizontally it keeps its facing
constexpr float kFireBulletSpeed = 20;  // set on the fire bullet's template
constexpr float kTrackSpeed = 3;        // the slash's climb or dive to the hero's height
// Wide compared with one tracking step: at 60 frames a second the boss moves 3 / 60 = 0.05 a
// frame, so it cannot jump across this window.
constexpr float kSlashReach = 0.5f;     // the slash starts this close to the hero's height
constexpr float kRiseSpeed = 2;         // up to the rain height
constexpr float kSlashFlashAhead = 3;
constexpr float kShotAhead = 3.5f;  // where the flying slash and the fire bullet start
constexpr float kFireBulletBelow = 1;
constexpr float kRainSpacing = 4;
// Half of kRainSpacing: change the two together, or the second row no longer falls midway between
// the first row's fireballs.
constexpr float kSecondRowShift = 2;
constexpr float kSecondRowAfter = 1;  // seconds
constexpr int kNextAttackWalk = 50;   // frames of walking between two attacks of one kind
constexpr float kSpeedWalkAt3 = 4;
constexpr float kSpeedWalkAt2 = 5;

}  // namespace

const BossRules Sc_boss_sungod::kRules = [] {
    BossRules r;
    r.darahBoss = 5;
    r.delayMulai = 100;
    r.delaySerang = 50;
    r.delayPusing = 250;
    r.speedAttack = 10;
    r.resetsPanjangRay = true;
    r.delayPusingAfterDizzy = 250;
    r.ranGerakCount = 3;
    r.restState = anim_p::boss_sungod_walk;
    r.animBools = {anim_p::isAttack1, anim_p::isAttack2, anim_p::isAttack3, anim_p::isAttack4,
                   anim_p::isPusing};
    return r;
}();

// The live fields start from the rules. attack_phase reads life.darahBoss, so a start at 5 makes
// the slash the first attack.
Sc_boss_sungod::Sc_boss_sungod() : life(kRules) {
    life.darahBoss = kRules.darahBoss;
    life.delayPusing = kRules.delayPusing;
}

// ---------------------------------------------------------------------------------------------
// First frame, the frame, touches

void Sc_boss_sungod::on_first_frame() {
    life.first_frame(*this);
    // Every fire bullet flies at the boss's speed, not the launcher shot's.
    if (GameObject* t = fireBullet.proto.get()) {
        // Set once on the template, so selesai_attack2 only has to aim the copies it spawns.
        if (auto* shot = t->get_component<level::Sc_fireball_vector_luci>()) shot->speed = kFireBulletSpeed;
    }
    // Without this marker posMunculBolaApi keeps the value it already had, and the rain starts
    // from there.
    if (GameObject* p = find(vocab::obj::pos_bola_api).get()) posMunculBolaApi = p->transform().position();
    if (GameObject* f = object().find_child(vocab::obj::body_fire)) bodyFire = f->ref();
}

void Sc_boss_sungod::on_update() {
    life.run(*this, &Sc_boss_sungod::walk_phase, &Sc_boss_sungod::attack_phase);
}

void Sc_boss_sungod::on_contact_begin(const Collision& c) {
    // Contacts and triggers both go to life.touch, each with its own tag, so that the shared
    // damage rule can tell them apart.
    if (c.other) life.touch(*this, *c.other, BossTouch::Contact);
}

void Sc_boss_sungod::on_overlap_begin(Collider& other) {
    life.touch(*this, other.object(), BossTouch::Trigger);
}

void Sc_boss_sungod::mulai_fight() {
    life.mulai_fight(*this);
}

// ---------------------------------------------------------------------------------------------
// Walking and the choice of attack

void Sc_boss_sungod::cek_lokasi_hadap_hero() {
    life.face_hero(*this, kFacingDeadZone);
}

void Sc_boss_sungod::walk_phase() {
    cek_lokasi_hadap_hero();
    // Walking re-arms the slash sound, which mulai_slash plays once and then blocks.
    life.statSfxSerang = false;
    life.walk(*this);
}

// At 3 hit points and below two kinds can mix, and each kind has its own counter. Two slashes and
// two fire bullets leave one of each, so the fifth attack brings the dizzy spell whichever it is.
// At 0 hit points nothing is started.
void Sc_boss_sungod::attack_phase() {
    switch (life.darahBoss) {
        case 5:
            gerakkan1();
            break;
        case 4:
            gerakkan2();
            break;
        case 3:
            life.speedWalk = kSpeedWalkAt3;
            if (life.ranGerak == 0) {
                gerakkan1();
            } else {
                gerakkan2();
            }
            break;
        case 2:
        case 1:
            life.speedWalk = kSpeedWalkAt2;
            if (life.ranGerak != 0) {
                gerakkan3();
            } else {
                gerakkan2();
            }
            break;
        default:
            break;
    }
}

// One attack of a kind is over: dizzy once they are used up, else a short walk and the next.
void Sc_boss_sungod::attack_done(int left) {
    if (left <= 0) {
        boss_pusing();
    } else {
        life.delaySerang = kNextAttackWalk;
    }
}

// ---------------------------------------------------------------------------------------------
// The slash

void Sc_boss_sungod::gerakkan1() {
    // Unlike the other two attacks this one has no early return while its flag is up, so the boss
    // goes on turning and following the hero's height during the slash animation.
    cek_lokasi_hadap_hero();
    const GameObject* h = life.hero.get();
    if (!h) return;
    float heroY = h->transform().position().y;
    Vec3 p = transform().position();
    // A dizzy boss must not drift after the hero, so its height is tracked only outside the spell.
    if (!life.statPusing) {
        float step = kTrackSpeed * dt();
        float y = p.y > heroY ? p.y - step : p.y + step;
        transform().set_position({p.x, y, 0});
        p.y = y;
    }
    // The check uses the height just reached. With the hero at y = 2, a boss at 2.4 starts the
    // slash and one at 2.6 keeps sinking first.
    if (std::fabs(p.y - heroY) < kSlashReach && !anim_bool(life.anim, anim_p::isAttack1))
        set_anim_bool(life.anim, anim_p::isAttack1, true);
}

void Sc_boss_sungod::mulai_slash() {
    // The sound plays for the first slash after a walk frame; the flash below is spawned at every
    // call.
    if (!life.statSfxSerang) {
        life.play(*this, life.soSfx, life.clipSerang);
        life.statSfxSerang = true;
        life.statSfxPusing = false;
    }
    Vec3 p = transform().position();
    spawn(fxSlash, {life.ahead(p.x, kSlashFlashAhead), p.y, 0}, life.copy_rotation(transform()));
}

void Sc_boss_sungod::selesai_slash() {
    // The flag has to drop here, or gerakkan1 would find it still up and never raise it for the
    // next slash.
    set_anim_bool(life.anim, anim_p::isAttack1, false);
    Vec3 p = transform().position();
    spawn(objSlashPeluru, {life.ahead(p.x, kShotAhead), p.y, 0}, life.copy_rotation(transform()));
    banyakSlash--;
    attack_done(banyakSlash);
}

// ---------------------------------------------------------------------------------------------
// The fire bullet

void Sc_boss_sungod::gerakkan2() {
    // While the animation runs nothing more is done, so this attack turns the boss only once, just
    // before the flag goes up.
    if (anim_bool(life.anim, anim_p::isAttack2)) return;
    cek_lokasi_hadap_hero();
    set_anim_bool(life.anim, anim_p::isAttack2, true);
}

void Sc_boss_sungod::selesai_attack2() {
    set_anim_bool(life.anim, anim_p::isAttack2, false);
    Vec3 p = transform().position();
    Vec3 at{life.ahead(p.x, kShotAhead), p.y - kFireBulletBelow, 0};
    ObjRef shot = spawn(fireBullet, at, life.copy_rotation(transform()));
    // The bullet flies along minus its right axis: turned so that axis points from the hero to it,
    // it flies straight at where the hero is now.
    if (GameObject* s = shot.get()) {
        if (const GameObject* h = life.hero.get()) {
            Vec3 hp = h->transform().position();
            // Example: a bullet at (5, 5) and the hero at (2, 2) give atan2(3, 3), 45 degrees. The
            // right axis then points up and away from the hero, and flight against it leads down
            // to him. With no hero the bullet keeps the rotation copied from the boss.
            float deg = std::atan2(at.y - hp.y, at.x - hp.x) * kRad2Deg;
            s->transform().set_rotation(quat_angle_axis(deg, {0, 0, 1}));
        }
    }
    banyakFireBullet--;
    attack_done(banyakFireBullet);
    play_fire();
}

void Sc_boss_sungod::play_fire() {
    life.play(*this, life.soSfx, clipFire);
    life.statSfxPusing = false;
}

// ---------------------------------------------------------------------------------------------
// The fireball rain

void Sc_boss_sungod::gerakkan3() {
    if (anim_bool(life.anim, anim_p::isAttack3)) return;
    cek_lokasi_hadap_hero();
    const GameObject* top = posAtas.get();
    // Without a posAtas marker the boss's own height is the target, so the rain starts at once
    // where it is.
    float atasY = top ? top->transform().position().y : transform().position().y;
    Vec3 p = transform().position();
    // The boss climbs 2 units a second over as many frames as it needs, and the flag goes up only
    // on a later frame that finds it at the height or above.
    if (p.y < atasY) {
        transform().set_position({p.x, p.y + kRiseSpeed * dt(), 0});
        return;
    }
    set_anim_bool(life.anim, anim_p::isAttack3, true);
}

// Fireballs go from left to right. With the left end at x = 10, the first row starts at 10, 14 and
// so on up to 38; the second, with dx = 2, at 12 up to 40.
void Sc_boss_sungod::rain_row(float dx) {
    for (int i = 0; i < kRainRow; ++i) {
        spawn(bolaApi,
              {posMunculBolaApi.x + kRainSpacing * static_cast<float>(i) + dx, posMunculBolaApi.y, 0},
              quat_identity());
        play_fire();
    }
}

void Sc_boss_sungod::hujan_bola_api() {
    rain_row(0);
    invoke(vocab::msg::hujan_bola_api2, kSecondRowAfter);
}

void Sc_boss_sungod::hujan_bola_api2() {
    // Between the first row's fireballs.
    rain_row(kSecondRowShift);
    // One rain is both rows, so it is counted here and not in hujan_bola_api. Of two rains the
    // first leaves 1 and a walk, the second 0 and the dizzy spell.
    banyakBolaApi--;
    attack_done(banyakBolaApi);
}

// Only ends the animation and sets the walk delay, whatever the count; using up the rain is left
// to hujan_bola_api2.
void Sc_boss_sungod::selesai_hujan_bola_api() {
    set_anim_bool(life.anim, anim_p::isAttack3, false);
    life.delaySerang = kNextAttackWalk;
}

// ---------------------------------------------------------------------------------------------
// Dizzy, defeat, reset

void Sc_boss_sungod::boss_pusing() {
    // A second call during the same spell changes nothing.
    if (life.statPusing) return;
    life.statPusing = true;
    if (GameObject* f = bodyFire.get()) f->set_active(false);
}

void Sc_boss_sungod::reset_boss_stat() {
    life.end_dizzy(*this);
    // All three are refilled whichever ran out. A counter left at 0 would drop to -1 at the next
    // attack, and attack_done would make the boss dizzy after that single one.
    banyakSlash = kBanyakSlash;
    banyakFireBullet = kBanyakFireBullet;
    banyakBolaApi = kBanyakBolaApi;
    if (GameObject* f = bodyFire.get()) f->set_active(true);
    set_anim_bool(life.anim, anim_p::isAttack1, false);
}

void Sc_boss_sungod::ledakkanBoss() {
    // The looping sound is stopped only when the shared step returns true.
    if (life.ledakkanBoss(*this)) BossLife::stop(soSfxLoop);
}

void Sc_boss_sungod::reset_boss() {
    life.reset(*this);
    banyakSlash = kBanyakSlash;
    banyakFireBullet = kBanyakFireBullet;
    banyakBolaApi = kBanyakBolaApi;
    BossLife::stop(soSfxLoop);
    // Before the fight its flame burns: a reset during a dizzy spell must not leave it out, or the
    // player would take the boss for one that can be stomped.
    if (GameObject* f = bodyFire.get()) f->set_active(true);
}

}  // namespace starhop::bosses

using starhop::bosses::Sc_boss_sungod;

// hujan_bola_api2 is invoked by name, so it has to stay in the methods list; steps such as
// gerakkan1 are called directly and need no entry.
STARHOP_BEHAVIOUR(Sc_boss_sungod,
                  piece_fields(life, posAwal, anim, spr, stat_mulai_fight, delayMulai, delaySerang, lebarBoss,
                               fxInjak, statKenaInjakHero, statKebal, delayKebal, darahBoss, statMati,
                               ledakkanMati, starFinish, statPusing, delayPusing, speedAttack, speedWalk,
                               panjangRay, groundMask, veloInjakBoss, gerakkan2noStat, fxMentokTembok,
                               ranGerak, hero),
                  fields(fxSlash, posBawah, posAtas, objSlashPeluru, fireBullet, bolaApi, posMunculBolaApi,
                         banyakSlash, banyakFireBullet, banyakBolaApi, bodyFire),
                  piece_fields(life, soSfx, soSfx2), fields(soSfxLoop),
                  piece_fields(life, clipNabrak, clipSerang, clipPusing, clipKenaInjak),
                  fields(clipMagic, clipFire),
                  piece_fields(life, statSfxSerang, statSfxPusing, objSoundManager),
                  methods(mulai_fight, reset_boss, kena_injak, mati_mental, mulai_slash, selesai_slash,
                          selesai_attack2, hujan_bola_api, selesai_hujan_bola_api, hujan_bola_api2,
                          ledakkanBoss, cek_lokasi_hadap_hero, boss_pusing, reset_boss_stat));
