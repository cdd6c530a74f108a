#include "bosses/icequeen_charge.h"

#include <cmath>

#include "bosses/Sc_boss_iceQueen.h"
#include "frame/vocabulary.h"
#include "platform/random.h"
#include "platform/transform.h"

namespace starhop::bosses {

using namespace starhop::platform;
namespace anim_p = starhop::frame::anim;

namespace {

constexpr float kRiseSpeed = 5;  // back up after a ram
constexpr float kSinkSpeed = 4;  // down to the rush height
constexpr float kAboveHero = 1.4f;
constexpr float kRushBase = 6;  // the rush runs at speedWalk × (6 − hit points)
constexpr int kWalkAfterMin = 100;
constexpr int kWalkAfterMax = 150;
constexpr const char* kPusing = "pusing";  // her wall check always rams

}  // namespace

void IceQueenCharge::reset() {
    statTerjangGerakkan2 = false;
    statReposition = false;
}

void IceQueenCharge::gerakkan2(Sc_boss_iceQueen& queen) {
    if (statReposition) {
        reposition(queen);
        return;
    }
    Vec3 p = queen.transform().position();
    if (p.y > queen.hero_y() + kAboveHero) {
        queen.transform().set_position({p.x, p.y - kSinkSpeed * queen.dt(), p.z});
        if (!statTerjangGerakkan2) return;
    } else {
        set_anim_bool(queen.life.anim, anim_p::isAttack2, true);
        set_anim_bool(queen.life.anim, anim_p::isAttack, false);
        statTerjangGerakkan2 = true;
    }
    rush(queen);
}

// Up to 1 above the start; there the charge is over, and a walk comes before the next.
void IceQueenCharge::reposition(Sc_boss_iceQueen& queen) {
    if (queen.rise_to_start(kRiseSpeed)) return;
    statReposition = false;
    statTerjangGerakkan2 = false;
    queen.life.delaySerang = queen.random().range(kWalkAfterMin, kWalkAfterMax);
    queen.tint(Color::white());
    queen.aura(true);
}

void IceQueenCharge::rush(Sc_boss_iceQueen& queen) {
    BossLife& life = queen.life;
    if (!life.statSfxSerang) {
        life.play(queen, life.soSfx, life.clipSerang);
        life.statSfxSerang = true;
        life.statSfxPusing = false;
    }
    life.speedWalk = life.faces_right() ? std::fabs(life.speedWalk) : -std::fabs(life.speedWalk);
    float speed = life.speedWalk * (kRushBase - static_cast<float>(life.darahBoss));
    queen.transform().translate({speed * queen.dt(), 0, 0});
    if (life.detect_wall(queen, kPusing) == WallHit::Rammed) ram(queen);
}

// Her own steps of a ram, after the shared ones (dizzy, the effect, the shake, the sound).
void IceQueenCharge::ram(Sc_boss_iceQueen& queen) {
    BossLife& life = queen.life;
    set_anim_bool(life.anim, anim_p::isPusing, true);
    set_anim_bool(life.anim, anim_p::isWalk, false);
    set_anim_bool(life.anim, anim_p::isAttack2, false);
    statReposition = true;
    queen.spikes.jmlSerangEs = IceQueenSpikes::kJmlSerangEs;
    queen.tint(Sc_boss_iceQueen::kRamTint);
}

}  // namespace starhop::bosses
