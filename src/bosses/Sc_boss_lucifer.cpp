/*
 * Drives the boss through BossLife with a walking and an attacking callback, and sends solid
 * contacts and trigger overlaps alike to the shared touch rule. The attack callback picks the
 * charge or the spell from the hit points, the lit river and the count of fire attacks left. Both
 * pieces are set up after the shared first frame and receive the boss on each call, so they can
 * use its helpers for the hero's height and side. A restart resets the shared part, then the
 * charge, then the spell.
 */
#include "bosses/Sc_boss_lucifer.h"

#include "frame/vocabulary.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/random.h"
#include "platform/reflection.h"
#include "platform/render/sprite_renderer.h"
#include "platform/transform.h"

namespace starhop::bosses {

using namespace starhop::platform;
namespace vocab = starhop::frame;
namespace anim_p = starhop::frame::anim;

namespace {

constexpr float kFacingDeadZone = 2;  // within this of the hero horizontally it keeps its facing
constexpr float kSpeedWalkAt2 = 4;
constexpr float kSpeedWalkAt1 = 5;

}  // namespace

// No touch flag is set, so the BossRules defaults stand for contacts and triggers, and both
// handlers below pass their touches on.
const BossRules Sc_boss_lucifer::kRules = [] {
    BossRules r;
    r.darahBoss = 3;
    r.delayMulai = 100;
    r.delaySerang = 50;
    r.delayPusing = 150;
    r.speedAttack = 10;
    r.delayPusingAfterDizzy = 150;
    r.ranGerakCount = 2;
    r.restState = anim_p::boss_lucifer_idle;
    r.animBools = {anim_p::isAttack, anim_p::isAttack2, anim_p::isPusing, anim_p::isPusing2};
    return r;
}();

Sc_boss_lucifer::Sc_boss_lucifer() : life(kRules) {}

// ---------------------------------------------------------------------------------------------
// First frame, the frame, touches

void Sc_boss_lucifer::on_first_frame() {
    life.first_frame(*this);
    // Read after the shared set-up has run. Without a sprite renderer tinggiBoss keeps the value
    // it had.
    if (SpriteRenderer* s = life.spr.get()) tinggiBoss = s->bounds().size().y;
    charge.first_frame(*this);
    spell.first_frame(*this);
}

void Sc_boss_lucifer::on_update() {
    life.run(*this, &Sc_boss_lucifer::walk_phase, &Sc_boss_lucifer::attack_phase);
}

void Sc_boss_lucifer::on_contact_begin(const Collision& c) {
    // The other object may be null in a collision, so it is tested before it is dereferenced; the
    // overlap handler gets a reference and needs no test.
    if (c.other) life.touch(*this, *c.other, BossTouch::Contact);
}

void Sc_boss_lucifer::on_overlap_begin(Collider& other) {
    life.touch(*this, other.object(), BossTouch::Trigger);
}

void Sc_boss_lucifer::mulai_fight() {
    life.mulai_fight(*this);
}

// ---------------------------------------------------------------------------------------------
// Walking and the choice of attack

float Sc_boss_lucifer::hero_y() const {
    const GameObject* h = life.hero.get();
    // Falls back on the boss's own height when there is no hero, which makes the difference
    // between the two 0.
    return h ? h->transform().position().y : transform().position().y;
}

bool Sc_boss_lucifer::hero_is_right() const {
    const GameObject* h = life.hero.get();
    // A boss at x = 5 and a hero at 8 give 5 - 8 = -3, so true. An equal x and a missing hero both
    // give false.
    return h && transform().position().x - h->transform().position().x < 0;
}

void Sc_boss_lucifer::pick_idle() {
    // The upper bound is exclusive, so the draw is 0 or 1.
    if (Animator* a = life.anim.get()) a->set_int(anim_p::idle, random().range(0, 2));
}

void Sc_boss_lucifer::hadap_lokasi_hero() {
    // The dead zone keeps it from flipping to and fro while the hero is nearly above or below: a
    // boss at x = 10 does not turn for a hero at 9 or 11.
    life.face_hero(*this, kFacingDeadZone);
}

void Sc_boss_lucifer::walk_phase() {
    // Both attack flags are lowered on each walking call, so an attack animation cannot carry on
    // into the walk.
    set_anim_bool(life.anim, anim_p::isAttack, false);
    set_anim_bool(life.anim, anim_p::isAttack2, false);
    // Drawn afresh on each call, so the idle variant can change from one walking frame to the
    // next.
    pick_idle();
    hadap_lokasi_hero();
    // Comes last, so the step is taken with the facing that was just settled.
    life.walk(*this);
}

void Sc_boss_lucifer::attack_phase() {
    switch (life.darahBoss) {
        case 3:
            charge.gerakkan1(*this);
            break;
        case 2:
            // Weakened, it opens with a spell, which lights the river.
            life.speedWalk = kSpeedWalkAt2;
            // The charge needs both conditions. With the river dark the spell runs even at a count
            // of 0; with the river lit, a count of 2 still means the spell and a count of 0 means
            // the charge.
            if (spell.listrikNyala && spell.jmlSerangFire <= 0) {
                charge.gerakkan1(*this);
            } else {
                spell.gerakkan2(*this);
            }
            break;
        case 1:
            life.speedWalk = kSpeedWalkAt1;
            // The river is not consulted here: the count alone decides, so 0 leads to the charge
            // whether the river is lit or dark.
            if (spell.jmlSerangFire <= 0) {
                charge.gerakkan1(*this);
            } else {
                spell.gerakkan2(*this);
            }
            break;
        // With any other count, 0 included, no attack is started.
        default:
            break;
    }
}

// ---------------------------------------------------------------------------------------------
// Dizzy, defeat, reset

void Sc_boss_lucifer::reset_boss_stat() {
    // The shared end of the spell runs first; then the second dizzy flag and both attack flags are
    // lowered, so the new idle variant is not hidden behind an old state.
    life.end_dizzy(*this);
    set_anim_bool(life.anim, anim_p::isPusing2, false);
    set_anim_bool(life.anim, anim_p::isAttack, false);
    set_anim_bool(life.anim, anim_p::isAttack2, false);
    pick_idle();
}

// The loop is stopped only if the shared call returns true; when it returns false the hum goes on.
void Sc_boss_lucifer::ledakkanBoss() {
    // The hum stops; the river itself stays lit.
    if (life.ledakkanBoss(*this)) BossLife::stop(spell.soSfxLoop);
}

void Sc_boss_lucifer::reset_boss() {
    life.reset(*this);
    charge.reset();
    spell.reset();
    // A fixed 0 in place of a draw from pick_idle(), so each restart begins with the same idle
    // variant.
    if (Animator* a = life.anim.get()) a->set_int(anim_p::idle, 0);
}

}  // namespace starhop::bosses

using starhop::bosses::Sc_boss_lucifer;

// The order mixes the boss's fields with those of its pieces; keep it when adding one. The spell's
// own steps are registered through piece(...), so they too can be called by name.
STARHOP_BEHAVIOUR(
    Sc_boss_lucifer,
    piece_fields(life, posAwal, anim, spr, stat_mulai_fight, delayMulai, delaySerang, lebarBoss),
    fields(tinggiBoss),
    piece_fields(life, fxInjak, statKenaInjakHero, statKebal, delayKebal, darahBoss, statMati, ledakkanMati,
                 starFinish, statPusing, delayPusing, speedAttack, speedWalk, panjangRay, groundMask,
                 veloInjakBoss, gerakkan2noStat, fxMentokTembok, ranGerak, hero),
    piece_fields(charge, batasAtasTerbang, statGerak1, flySpeed, gerak1Loop, gerak1BatasTerbangY),
    piece_fields(spell, senjataLightning, lightningRiver), piece_fields(life, soSfx, soSfx2),
    piece_fields(spell, soSfxLoop), piece_fields(life, clipNabrak, clipSerang, clipPusing, clipKenaInjak),
    piece_fields(spell, clipMagic, clipFire, clipListrik),
    piece_fields(life, statSfxSerang, statSfxPusing, objSoundManager),
    piece_fields(spell, listrikNyala, jmlSerangFire),
    methods(mulai_fight, reset_boss, kena_injak, mati_mental, ledakkanBoss, hadap_lokasi_hero,
            reset_boss_stat),
    piece(spell, set_on_lightning_river, gerak2_start_fire, selesai_gerakkan2));
