#include "bosses/lucifer_charge.h"

#include <cmath>

#include "bosses/Sc_boss_lucifer.h"
#include "frame/vocabulary.h"
#include "platform/random.h"
#include "platform/transform.h"

namespace starhop::bosses {

using namespace starhop::platform;
namespace anim_p = starhop::frame::anim;

namespace {

constexpr float kCeilingAboveStart = 2;
constexpr float kRiseSpeed = 4;       // the fly-up, units per second
constexpr float kAboveHero = 1;       // the dash's floor over the hero's height
constexpr float kDashFactor = 2;      // the dash runs at twice speedAttack
constexpr int kWalkAfterRamMin = 50;  // a ram draws the next walk from [50, 70)
constexpr int kWalkAfterRamMax = 70;
constexpr int kSpellsAfterRamMin = 2;  // and the spells before the next charge: 2 or 3
constexpr int kSpellsAfterRamMax = 4;
constexpr const char* kSerangLagi = "serang lagi";  // the wall check's bouncing condition
constexpr const char* kPusing = "pusing";           // its ramming one

}  // namespace

void LuciferCharge::first_frame(Sc_boss_lucifer& boss) {
    batasAtasTerbang = boss.transform().position().y + kCeilingAboveStart;
    gerak1BatasTerbangY = boss.hero_y() + kAboveHero;
}

void LuciferCharge::reset() {
    statGerak1 = kTerbangKeatas;
    flySpeed = kFlySpeed;
    gerak1Loop = kGerak1Loop;
    batasAtasTerbang = 0;
    gerak1BatasTerbangY = 0;
}

void LuciferCharge::gerakkan1(Sc_boss_lucifer& boss) {
    if (statGerak1 == kTerbangKeatas) {
        fly_up(boss);
    } else if (statGerak1 == kMajuSerang) {
        dash(boss);
    } else {
        // A scene that set another step starts the charge over after a walk.
        statGerak1 = kTerbangKeatas;
        boss.life.delaySerang = boss.random().range(kWalkAfterRamMin, kWalkAfterRamMax);
    }
}

void LuciferCharge::fly_up(Sc_boss_lucifer& boss) {
    Vec3 p = boss.transform().position();
    if (p.y < batasAtasTerbang) {
        boss.transform().set_position({p.x, p.y + kRiseSpeed * boss.dt(), p.z});
    } else {
        statGerak1 = kMajuSerang;
    }
}

void LuciferCharge::dash(Sc_boss_lucifer& boss) {
    BossLife& life = boss.life;
    set_anim_bool(life.anim, anim_p::isAttack, true);
    set_anim_bool(life.anim, anim_p::isAttack2, false);
    if (!life.statSfxSerang) {
        life.play(boss, life.soSfx, life.clipSerang);
        life.statSfxSerang = true;
        life.statSfxPusing = false;
    }
    life.speedAttack = life.faces_right() ? std::fabs(life.speedAttack) : -std::fabs(life.speedAttack);
    float vy = boss.transform().position().y > gerak1BatasTerbangY ? flySpeed : 0;
    float dt = boss.dt();
    boss.transform().translate({kDashFactor * life.speedAttack * dt, vy * dt, 0});
    wall_check(boss);
}

void LuciferCharge::aim(Sc_boss_lucifer& boss) {
    float heroY = boss.hero_y();
    flySpeed = heroY > boss.transform().position().y ? std::fabs(flySpeed) : -std::fabs(flySpeed);
    gerak1BatasTerbangY = heroY + kAboveHero;
}

void LuciferCharge::wall_check(Sc_boss_lucifer& boss) {
    BossLife& life = boss.life;
    // This boss keeps no count of its bounces: the shared check's count stays as it was.
    int bounces = life.gerakkan2noStat;
    WallHit hit = life.detect_wall(boss, gerak1Loop != 0 ? kSerangLagi : kPusing, boss.tinggiBoss / 2);
    life.gerakkan2noStat = bounces;
    if (hit == WallHit::Turned) {
        life.statSfxSerang = false;
        aim(boss);
        gerak1Loop--;
    } else if (hit == WallHit::Rammed) {
        gerak1Loop = kGerak1Loop;
        statGerak1 = kTerbangKeatas;
        aim(boss);
        set_anim_bool(life.anim, anim_p::isAttack, false);
        set_anim_bool(life.anim, anim_p::isAttack2, false);
        boss.pick_idle();
        life.delaySerang = boss.random().range(kWalkAfterRamMin, kWalkAfterRamMax);
        life.ranGerak = boss.random().range(0, Sc_boss_lucifer::kRules.ranGerakCount);
        boss.spell.jmlSerangFire = boss.random().range(kSpellsAfterRamMin, kSpellsAfterRamMax);
    }
}

}  // namespace starhop::bosses
