/*
 * Switches on the phase that BossLife returns instead of handing it callbacks, because an attack
 * under way must go on outside the Ready phase. approach() walks up to the hero and raises
 * statBossInAction once he is near; while it is up, attack_phase() runs the jump or the punch.
 * attack_done() closes an attack: it lowers the flag, draws again and counts batasSerang down. At
 * 0 the boss turns dizzy, and reset_boss_stat() opens the next round with a new count.
 */
#include "bosses/Sc_boss_punchbox.h"

#include <cmath>

#include "bosses/punchbox_jump.h"
#include "bosses/punchbox_punch.h"
#include "frame/vocabulary.h"
#include "platform/physics/collision.h"
#include "platform/random.h"
#include "platform/reflection.h"
#include "platform/transform.h"

namespace starhop::bosses {

using namespace starhop::platform;
namespace vocab = starhop::frame;
namespace anim_p = starhop::frame::anim;

namespace {

constexpr int kAttackEndWalk = 150;  // frames from the end of an attack to the next draw of the distance
constexpr float kJarakNear = 3;      // the approach distance after a draw of 0 ...
constexpr float kJarakFar = 4;       // ... and after any other
constexpr float kSpeedWalkAt2 = 4;
constexpr float kSpeedWalkAt1 = 5;
// With 3, 2 and 1 hit points this gives 6 - 3 = 3, then 4, then 5 attacks; 3 comes up again when a
// dizzy spell passes without a hit point lost.
constexpr int kAttacksPlus = 6;  // after a dizzy spell: this minus the hit points left
const Color kGrey{0.5f, 0.5f, 0.5f, 1};

}  // namespace

const BossRules Sc_boss_punchbox::kRules = [] {
    BossRules r;
    r.darahBoss = 3;
    r.delayMulai = 200;
    r.delaySerang = 50;
    r.delayPusing = 200;
    // Agrees with the registration at the end, which leaves speedAttack out of the shared fields.
    r.hasSpeedAttack = false;
    r.resetsVeloInjak = true;
    r.delaySerangAfterDizzyMin = 50;
    r.delaySerangAfterDizzyMax = 70;
    r.delayPusingAfterDizzy = 300;
    r.turnsAfterDizzy = false;
    // Possible draws are 0, 1 and 2. The code only asks whether the draw is 0, so the two outcomes
    // are not equally likely.
    r.ranGerakCount = 3;
    // Touches reach the shared rule from on_contact_begin() alone; there is no overlap handler
    // here.
    r.touchByTrigger = false;
    r.stompSoundOnContact = true;
    r.bounceWhileKebal = false;
    r.heroHitTint = Color{1, 0, 0, 1};
    r.restState = anim_p::boss_punchBox_idle;
    r.animBools = {anim_p::isWalk, anim_p::isAttack, anim_p::isDie, anim_p::isJump, anim_p::isPusing};
    r.dizzyOnSecondChannel = true;
    r.dizzyLoops = true;
    r.soundWhateverTheSetting = true;
    return r;
}();

Sc_boss_punchbox::Sc_boss_punchbox() : life(kRules) {
    life.darahBoss = kRules.darahBoss;
    life.delayMulai = kRules.delayMulai;
    life.delaySerang = kRules.delaySerang;
    life.delayPusing = kRules.delayPusingAfterDizzy;  // a reset writes 200, creation 300
}

// ---------------------------------------------------------------------------------------------
// First frame, the frame, touches

void Sc_boss_punchbox::on_first_frame() {
    life.first_frame(*this);
    if (GameObject* h = object().find_child(vocab::obj::handcollider)) {
        handCollider = h->ref();
        // Built from the reference stored one line earlier, so handCollider has to be set first.
        coliderHandBoss = CompRef<BoxCollider>(handCollider);
    }
    // Stands outside the test because fist_on() ignores an empty reference. It turns the box off
    // even if the scene left it enabled.
    fist_on(false);
    if (GameObject* p = object().find_child(vocab::obj::par_listrik)) {
        par_listrik = p->ref();
        p->set_active(true);
    }
}

void Sc_boss_punchbox::on_update() {
    // Waiting, Dizzy and DizzyEnded return from inside the switch, so no attack can run in those
    // phases. Ready and the start delay go on to the test below it.
    switch (life.step_until_ready(*this)) {
        case BossPhase::Waiting:
            return;
        case BossPhase::Dizzy:
            // Applied again on each dizzy frame until the stomp; after it, the colour and the
            // flame-out look are no longer rewritten from here.
            if (!life.statKenaInjakHero) dizzy_extras();
            return;
        case BossPhase::DizzyEnded:
            reset_boss_stat();
            return;
        case BossPhase::Ready:
            approach();
            break;
        default:  // the start delay: an attack under way still runs
            break;
    }
    // Tested after approach(), so a boss that has just come within reach begins its attack in the
    // same frame.
    if (statBossInAction) attack_phase();
}

void Sc_boss_punchbox::on_contact_begin(const Collision& c) {
    if (!c.other) return;
    // A ground contact goes to the jump as well as to the shared rule, which still receives the
    // contact afterwards.
    if (c.other->compare_tag(vocab::tag::ground)) punchbox_touch_ground(*this);
    life.touch(*this, *c.other, BossTouch::Contact);
}

void Sc_boss_punchbox::mulai_fight() {
    life.mulai_fight(*this);
    // Started by a fight trigger, which brings no music.
    send(life.objSoundManager, vocab::msg::music_boss);
}

// ---------------------------------------------------------------------------------------------
// Approaching and the choice of attack

void Sc_boss_punchbox::approach() {
    life.delaySerang--;
    // An equality, so the draw happens once per countdown: from 150 the counter reaches 0, draws,
    // and goes on to -1 and below without drawing again. If an attack is under way on that very
    // frame, the draw is skipped and the old distance stays.
    if (life.delaySerang == 0 && !statBossInAction) {
        // Replaces the draw made by attack_done(), so the choice of attack and the distance come
        // from the same number.
        life.ranGerak = random().range(0, life.rules().ranGerakCount);
        jarakBatasBossAction = life.ranGerak == 0 ? kJarakNear : kJarakFar;
    }
    const GameObject* h = life.hero.get();
    if (!h) return;
    float x = transform().position().x;
    float heroX = h->transform().position().x;
    life.statSfxPusing = false;
    // After a draw of 0, a boss at x = 10 stops for a hero at 13; after a draw of 1 or 2, already
    // for one at 14. Before the first draw the distance is 3.3.
    if (std::fabs(x - heroX) <= jarakBatasBossAction) {
        delayAtk++;
        set_anim_bool(life.anim, anim_p::isWalk, false);
        statBossInAction = true;
        return;
    }
    set_anim_bool(life.anim, anim_p::isWalk, true);
    set_anim_bool(life.anim, anim_p::isAttack, false);
    life.face(x < heroX);
    // In the jump or dizzy animation the boss does not walk, though the line above still turns it
    // towards the hero.
    if (!anim_bool(life.anim, anim_p::isJump) && !anim_bool(life.anim, anim_p::isPusing)) life.walk(*this);
    // Counted in both branches, so the punch's wait also runs during the walk: 50 frames of
    // approach fill it before arrival.
    delayAtk++;
}

void Sc_boss_punchbox::attack_phase() {
    switch (life.darahBoss) {
        // At full hit points the draw affects only the approach distance, not the attack.
        case 3:
            punchbox_jump(*this);
            break;
        case 2:
            life.speedWalk = kSpeedWalkAt2;
            // One draw in three punches here; draws 1 and 2 jump.
            if (life.ranGerak == 0) {
                punchbox_punch(*this);
            } else {
                punchbox_jump(*this);
            }
            break;
        case 1:
            life.speedWalk = kSpeedWalkAt1;
            // The test is turned round from the case above: draws 1 and 2 punch and 0 jumps, so
            // the punch becomes the likelier attack.
            if (life.ranGerak != 0) {
                punchbox_punch(*this);
            } else {
                punchbox_jump(*this);
            }
            break;
        default:
            break;
    }
}

void Sc_boss_punchbox::attack_done() {
    life.delaySerang = kAttackEndWalk;
    life.ranGerak = random().range(0, life.rules().ranGerakCount);
    // Must come before the check: starting at 3, the count goes 2, 1, 0, and the third attack is
    // the one that brings on the dizzy spell.
    batasSerang--;
    cek_batas_serang();
    statBossInAction = false;
}

void Sc_boss_punchbox::cek_batas_serang() {
    // A test for more than 0, so a count that has gone below 0 also ends in dizziness.
    if (batasSerang > 0) return;
    set_anim_bool(life.anim, anim_p::isPusing, true);
    // This flag belongs to BossLife, which runs the dizzy spell from here on.
    life.statPusing = true;
}

void Sc_boss_punchbox::fist_on(bool on) {
    if (BoxCollider* c = coliderHandBoss.get()) c->set_enabled(on);
}

// ---------------------------------------------------------------------------------------------
// Animation events: each attack's own piece

void Sc_boss_punchbox::enabled_handcollider_boss() {
    fist_on(true);
}

// Animation events call by method name, so these stay members and pass the boss to the free
// functions of each attack.
void Sc_boss_punchbox::selesai_atk_gerakan1() {
    punchbox_punch_done(*this);
}

void Sc_boss_punchbox::mendarat_selesai_lompat() {
    punchbox_jump_landed(*this);
}

// ---------------------------------------------------------------------------------------------
// Dizzy, defeat, reset

// Grey, without its electricity or its fist: the player's cue that it can be landed on.
void Sc_boss_punchbox::dizzy_extras() {
    if (GameObject* p = par_listrik.get()) p->set_active(false);
    if (SpriteRenderer* s = life.spr.get()) s->set_color(kGrey);
    fist_on(false);
}

void Sc_boss_punchbox::reset_boss_stat() {
    life.end_dizzy(*this);
    // Both counters start over, so the first punch after a spell needs its full wait.
    delayAtk = 0;
    delayJump = 0;
    set_anim_bool(life.anim, anim_p::isAttack, false);
    // The fist stays off here, unlike the electricity and the colour, because the punch
    // animation's event is what switches it on.
    fist_on(false);
    // One more attack before each dizzy spell as it weakens.
    batasSerang = kAttacksPlus - life.darahBoss;
    if (GameObject* p = par_listrik.get()) p->set_active(true);
    if (SpriteRenderer* s = life.spr.get()) s->set_color(Color::white());
    // Sends the boss back to approaching, so an attack begun before the spell is not resumed.
    statBossInAction = false;
}

void Sc_boss_punchbox::ledakkanBoss() {
    life.ledakkanBoss(*this);
}

void Sc_boss_punchbox::reset_boss() {
    life.reset(*this);
    delayAtk = 0;
    // The same constants initialise the fields, so a restart and a new boss agree. batasSerang
    // returns to 3 here, whereas reset_boss_stat() derives it from the hit points.
    powerJump = kPowerJump;
    delayJump = 0;
    jarakBatasBossAction = kJarakBatasBossAction;
    batasSerang = kBatasSerang;
    statBossInAction = false;
    // Clears the value a jump cut short by the restart may have left in the animator.
    if (Animator* a = life.anim.get()) a->set_float(anim_p::velojump, 0);
    // As before the fight: crackling, and no fist left out from a punch the restart cut short (it
    // would hurt the hero where nothing shows).
    if (GameObject* p = par_listrik.get()) p->set_active(true);
    fist_on(false);
}

}  // namespace starhop::bosses

using starhop::bosses::Sc_boss_punchbox;

// The shared fields are split up so that the boss's own clips and counters sit between them; keep
// this order when adding one.
STARHOP_BEHAVIOUR(Sc_boss_punchbox,
                  piece_fields(life, posAwal, anim, spr, stat_mulai_fight, delayMulai, delaySerang, lebarBoss,
                               fxInjak, statKenaInjakHero, statKebal, delayKebal, darahBoss, statMati,
                               ledakkanMati, starFinish, statPusing, delayPusing, speedWalk, panjangRay,
                               groundMask, veloInjakBoss, gerakkan2noStat, fxMentokTembok, ranGerak, hero),
                  fields(delayAtk, handCollider, coliderHandBoss, powerJump, delayJump, jarakBatasBossAction,
                         batasSerang, par_listrik, targetHeroPos, statBossInAction),
                  piece_fields(life, objSoundManager, soSfx, soSfx2), fields(clipSfxJalan, clipSfxLompat),
                  piece_fields(life, clipPusing), fields(clipSfxMendarat, clipSfxPukul),
                  piece_fields(life, clipKenaInjak, statSfxPusing),
                  methods(mulai_fight, reset_boss, kena_injak, mati_mental, enabled_handcollider_boss,
                          selesai_atk_gerakan1, mendarat_selesai_lompat, ledakkanBoss, cek_batas_serang,
                          reset_boss_stat));
