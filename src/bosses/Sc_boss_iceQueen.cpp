/*
 * Hands BossLife three callbacks, for walking, attacking and dizzy frames, and keeps here what is
 * particular to this boss: facing, aura, tint, rising and the choice of attack. That choice reads
 * the hit points and the spike count, then gives the call to the charge or to the spikes, passing
 * the boss itself along. The first frame records the start position and finds the aura child,
 * which the helpers below depend on. The end of a dizzy spell and a full reset are separate paths,
 * and both light the aura again.
 */
#include "bosses/Sc_boss_iceQueen.h"

#include "frame/vocabulary.h"
#include "platform/physics/collider.h"
#include "platform/random.h"
#include "platform/reflection.h"
#include "platform/render/sprite_renderer.h"
#include "platform/transform.h"

namespace starhop::bosses {

using namespace starhop::platform;
namespace vocab = starhop::frame;
namespace anim_p = starhop::frame::anim;

namespace {

// Height over posAwalBoss.y at which rise_to_start() reports arrival: a start at y = 2 gives a
// threshold of 3.
constexpr float kRiseAboveStart = 1;
constexpr float kSpeedWalkAt3And2 = 4;
constexpr float kSpeedWalkAt1 = 5;

}  // namespace

// Half of each colour channel at full alpha, so the sprite darkens without turning transparent.
const Color Sc_boss_iceQueen::kRamTint{0.5f, 0.5f, 0.5f, 1};

// A lambda called on the spot lets the object be const although it is filled field by field; a
// field not named here keeps its BossRules default.
const BossRules Sc_boss_iceQueen::kRules = [] {
    BossRules r;
    r.darahBoss = 3;
    r.delayMulai = 200;
    r.delaySerang = 100;
    r.delayPusing = 150;
    r.speedAttack = 10;
    r.delayPusingAfterDizzy = 150;
    r.ranGerakCount = 2;
    // Matches the handlers below: on_overlap_begin() is overridden and passes BossTouch::Trigger,
    // and there is no contact handler.
    r.touchByContact = false;
    r.restState = anim_p::boss_iceQueen_idle;
    r.animBools = {anim_p::isWalk, anim_p::isAttack, anim_p::isAttack2, anim_p::isDie, anim_p::isPusing};
    return r;
}();

// Before her first fight she starts sooner than after a restart (100 and 50 frames, not 200 and 100).
Sc_boss_iceQueen::Sc_boss_iceQueen() : life(kRules) {
    // Runs after life(kRules) has been built, so these two values win for the first fight while
    // kRules itself keeps 200 and 100.
    life.delayMulai = 100;
    life.delaySerang = 50;
}

// ---------------------------------------------------------------------------------------------
// First frame, the frame, touches

void Sc_boss_iceQueen::on_first_frame() {
    life.first_frame(*this);
    Vec3 p = transform().position();
    posAwalBoss = {p.x, p.y};
    // A reference that is already set wins; the search by name is only for an empty one. If no
    // such child exists, parAura stays empty and aura() does nothing.
    if (!parAura) {
        if (GameObject* a = object().find_child(vocab::obj::par_aura)) parAura = a->ref();
    }
    aura(true);
    set_anim_bool(life.anim, anim_p::isWalk, true);
}

void Sc_boss_iceQueen::on_update() {
    life.run(*this, &Sc_boss_iceQueen::walk_phase, &Sc_boss_iceQueen::attack_phase,
             &Sc_boss_iceQueen::dizzy_frame);
}

void Sc_boss_iceQueen::on_overlap_begin(Collider& other) {
    life.touch(*this, other.object(), BossTouch::Trigger);
}

void Sc_boss_iceQueen::mulai_fight() {
    life.mulai_fight(*this);
}

// ---------------------------------------------------------------------------------------------
// Helpers for the pieces

float Sc_boss_iceQueen::hero_y() const {
    // With no hero her own height is the answer, so code steering towards this height sees a
    // difference of 0 and does not drift.
    const GameObject* h = life.hero.get();
    return h ? h->transform().position().y : transform().position().y;
}

void Sc_boss_iceQueen::aura(bool on) {
    if (GameObject* a = parAura.get()) a->set_active(on);
}

void Sc_boss_iceQueen::tint(Color c) {
    if (SpriteRenderer* s = life.spr.get()) s->set_color(c);
}

bool Sc_boss_iceQueen::rise_to_start(float speed) {
    Vec3 p = transform().position();
    // Tested before the move, so the last step may overshoot. With a start at y = 0, speed 5 and
    // dt 0.02, she goes from 0.95 to 1.05, and the next call returns false without moving her.
    if (p.y >= posAwalBoss.y + kRiseAboveStart) return false;
    BossLife::stop(life.soSfx);
    life.statSfxPusing = false;
    // Only the height changes; z is written as 0 whatever it was. Multiplying by dt() makes
    // `speed` units per second, independent of the frame rate.
    transform().set_position({p.x, p.y + speed * dt(), 0});
    return true;
}

// ---------------------------------------------------------------------------------------------
// Walking (in place) and the choice of attack

void Sc_boss_iceQueen::walk_phase() {
    set_anim_bool(life.anim, anim_p::isWalk, true);
    const GameObject* h = life.hero.get();
    // True when the hero stands at the greater x; at exactly the same x she gets false, as if he
    // were on the left. There is no life.walk() here, so this phase turns her without moving her.
    if (h) life.face(transform().position().x < h->transform().position().x);
}

void Sc_boss_iceQueen::attack_phase() {
    // Nothing remembers the choice: it is worked out again on each call. With 2 hit points and
    // jmlSerangEs at 3 the spikes run; once the count is 0 the next call goes to the charge.
    switch (life.darahBoss) {
        case 3:
            life.speedWalk = kSpeedWalkAt3And2;
            charge.gerakkan2(*this);
            break;
        case 2:
        case 1:
            // Written before the piece is called, so the piece already sees the speed for the
            // present hit points.
            life.speedWalk = life.darahBoss == 1 ? kSpeedWalkAt1 : kSpeedWalkAt3And2;
            if (spikes.jmlSerangEs <= 0) {
                charge.gerakkan2(*this);
            } else {
                spikes.gerakkan1(*this);
            }
            break;
        // Any other count, 0 included, starts no attack.
        default:
            break;
    }
}

// ---------------------------------------------------------------------------------------------
// Dizzy, defeat, reset

void Sc_boss_iceQueen::dizzy_frame() {
    // Out while she can be stomped; a stomp leaves it out until her stomped count ends.
    if (!life.statKenaInjakHero) aura(false);
}

void Sc_boss_iceQueen::reset_boss_stat() {
    // The shared end of the spell comes first, so the lines after it have the last word on
    // animation, tint and aura.
    life.end_dizzy(*this);
    set_anim_bool(life.anim, anim_p::isAttack, false);
    spikes.iceSpikeShow = false;
    // White leaves the sprite's own colours unchanged, which undoes kRamTint.
    tint(Color::white());
    aura(true);
}

void Sc_boss_iceQueen::ledakkanBoss() {
    life.ledakkanBoss(*this);
}

// The shared reset comes first, then the state held by the two pieces, and the aura last.
void Sc_boss_iceQueen::reset_boss() {
    life.reset(*this);
    spikes.iceSpikeShow = false;
    charge.reset();
    // Before the fight her aura shows: a reset during a dizzy spell must not leave it out, or the
    // player would take her for one that can be stomped.
    aura(true);
}

}  // namespace starhop::bosses

using starhop::bosses::Sc_boss_iceQueen;

// Fields are listed in an order that moves back and forth between the pieces and the boss, so keep
// it when adding one. methods(...) and piece(...) make the messages, the delayed call and the
// spike steps reachable by name.
STARHOP_BEHAVIOUR(Sc_boss_iceQueen,
                  piece_fields(life, posAwal, anim, spr, stat_mulai_fight, delayMulai, delaySerang, lebarBoss,
                               fxInjak, statKenaInjakHero, statKebal, delayKebal, darahBoss, statMati,
                               ledakkanMati, starFinish, statPusing, delayPusing, speedAttack, speedWalk,
                               panjangRay, groundMask, veloInjakBoss, gerakkan2noStat, fxMentokTembok,
                               ranGerak, hero),
                  piece_fields(spikes, locationPointAtk, iceSpike, iceSpikeShow),
                  piece_fields(charge, statTerjangGerakkan2), fields(posAwalBoss),
                  piece_fields(charge, statReposition), fields(parAura), piece_fields(life, soSfx, soSfx2),
                  piece_fields(life, clipNabrak, clipSerang, clipPusing, clipKenaInjak),
                  piece_fields(spikes, clipEsTerbentuk),
                  piece_fields(life, statSfxSerang, statSfxPusing, objSoundManager),
                  piece_fields(spikes, jmlSerangEs),
                  methods(mulai_fight, reset_boss, kena_injak, mati_mental, ledakkanBoss, reset_boss_stat),
                  piece(spikes, create_spike, selesai_gerakkan1));
