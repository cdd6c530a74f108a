/*
 * Lets BossLife choose between a straight walk and an attack, which is one of two dashes kept as
 * free functions. run_ahead() moves the boss along its facing, and boss_detect_collision() turns a
 * rammed wall into the dizzy look. Flame and colour change together: burning and red while it is
 * dangerous, flame out and white once it has rammed. The end of the spell and a restart both light
 * the flame again.
 */
#include "bosses/Sc_boss_shadow.h"

#include <cmath>

#include "bosses/shadow_bounce_dash.h"
#include "bosses/shadow_dash.h"
#include "frame/vocabulary.h"
#include "platform/physics/collision.h"
#include "platform/reflection.h"
#include "platform/transform.h"

namespace starhop::bosses {

using namespace starhop::platform;
namespace vocab = starhop::frame;
namespace anim_p = starhop::frame::anim;

namespace {

const Color kRed{1, 0, 0, 1};         // dangerous
const Color kWhite = Color::white();  // dizzy: open to a stomp

}  // namespace

const BossRules Sc_boss_shadow::kRules = [] {
    BossRules r;
    r.darahBoss = 3;
    r.delayMulai = 200;
    r.delaySerang = 100;
    r.delayPusing = 150;
    r.speedAttack = 15;
    r.delayPusingAfterDizzy = 150;
    // Draws run from 0 to 3 and attack_phase() asks only for 0, so one draw in four is the fast
    // dash and three are the bounce dash.
    r.ranGerakCount = 4;
    // Touches come from on_contact_begin() alone; there is no overlap handler here.
    r.touchByTrigger = false;
    r.stompSoundOnContact = true;
    r.dizzyLoops = true;
    r.restTint = kRed;
    r.restState = anim_p::boss_shadow_idle;
    r.animBools = {anim_p::isWalk, anim_p::isAttack, anim_p::isPusing};
    // A restart right after a stomp keeps the stomp: the next dizzy spell is the stomped count.
    r.resetKeepsStompState = true;
    // Walking, dashing and the choice of attack below use the facing, the hit points and the draw,
    // not the hero's position. The registration leaves `hero` out as well.
    r.findsHero = false;
    return r;
}();

Sc_boss_shadow::Sc_boss_shadow() : life(kRules) {
    life.delayMulai = kRules.delayMulai;
    life.delaySerang = kRules.delaySerang;
    life.speedAttack = kRules.speedAttack;
}

void Sc_boss_shadow::on_first_frame() {
    life.first_frame(*this);
    // Kept as a reference so that the later switches need no search. Without the child it stays
    // empty, and those switches test for that.
    if (GameObject* f = object().find_child(vocab::obj::FireBall3)) {
        parFire = f->ref();
        f->set_active(true);
    }
    if (SpriteRenderer* s = life.spr.get()) s->set_color(kRed);
}

void Sc_boss_shadow::on_update() {
    life.run(*this, &Sc_boss_shadow::walk_phase, &Sc_boss_shadow::attack_phase);
}

void Sc_boss_shadow::on_contact_begin(const Collision& c) {
    // The other object may be null, in which case there is nothing to hand to the touch rule.
    if (c.other) life.touch(*this, *c.other, BossTouch::Contact);
}

void Sc_boss_shadow::mulai_fight() {
    life.mulai_fight(*this);
}

// Straight ahead, whatever the hero does.
void Sc_boss_shadow::walk_phase() {
    set_anim_bool(life.anim, anim_p::isWalk, true);
    // Repeated on each walking call, so a sound on this channel does not last into the walk.
    BossLife::stop(life.soSfx);
    life.walk(*this);
}

void Sc_boss_shadow::attack_phase() {
    switch (life.darahBoss) {
        // At full hit points the draw is ignored and the dash keeps the current speedAttack.
        case 3:
            shadow_dash(*this);
            break;
        case 2:
        case 1:
            if (life.ranGerak != 0) {
                shadow_bounce_dash(*this);
            } else {
                // Set before the dash, because run_ahead() takes its speed from this field and
                // gives it the sign of the facing.
                life.speedAttack = kFastDash;
                shadow_dash(*this);
            }
            break;
        default:
            break;
    }
}

void Sc_boss_shadow::run_ahead(float factor) {
    // The size is kept and the sign comes from the facing: 15 becomes -15 facing left and 15 again
    // facing right. Without fabs, a second call facing left would negate -15 and send the boss
    // right.
    life.speedAttack = life.faces_right() ? std::fabs(life.speedAttack) : -std::fabs(life.speedAttack);
    // With factor 0.5, speed 15 and dt 0.02 the step is 0.15 units to the right.
    transform().translate({factor * life.speedAttack * dt(), 0, 0});
}

void Sc_boss_shadow::boss_detect_collision(const char* condition) {
    // Any result other than Rammed leaves the flame and the colour as they are; `condition` is
    // passed straight on to the shared wall test.
    if (life.detect_wall(*this, condition) != WallHit::Rammed) return;
    if (GameObject* f = parFire.get()) f->set_active(false);
    if (SpriteRenderer* s = life.spr.get()) s->set_color(kWhite);
}

// Reverses what a ram did: after the shared end of the spell the attack animation is lowered, the
// flame is lit and the colour goes back to red.
void Sc_boss_shadow::reset_boss_stat() {
    life.end_dizzy(*this);
    set_anim_bool(life.anim, anim_p::isAttack, false);
    if (GameObject* f = parFire.get()) f->set_active(true);
    if (SpriteRenderer* s = life.spr.get()) s->set_color(kRed);
}

void Sc_boss_shadow::ledakkanBoss() {
    life.ledakkanBoss(*this);
}

void Sc_boss_shadow::reset_boss() {
    // The shared reset comes first, so the flame has its final state from the line below.
    life.reset(*this);
    // Before the fight it burns: a restart during a dizzy spell must not leave the flame out, or
    // the player would take the boss for one that can be stomped.
    if (GameObject* f = parFire.get()) f->set_active(true);
}

}  // namespace starhop::bosses

using starhop::bosses::Sc_boss_shadow;

// parFire and clipMeledak are the boss's own fields and sit between shared ones; keep this order
// when adding to the list.
STARHOP_BEHAVIOUR(Sc_boss_shadow,
                  piece_fields(life, posAwal, anim, spr, stat_mulai_fight, delayMulai, delaySerang, lebarBoss,
                               fxInjak, statKenaInjakHero, statKebal, delayKebal, darahBoss, statMati,
                               ledakkanMati, starFinish, statPusing, delayPusing, speedAttack, speedWalk,
                               panjangRay, groundMask),
                  fields(parFire),
                  piece_fields(life, veloInjakBoss, gerakkan2noStat, fxMentokTembok, ranGerak, soSfx, soSfx2,
                               clipNabrak, clipSerang, clipPusing),
                  fields(clipMeledak),
                  piece_fields(life, clipKenaInjak, statSfxSerang, statSfxPusing, objSoundManager),
                  methods(mulai_fight, reset_boss, kena_injak, mati_mental, ledakkanBoss, reset_boss_stat));
