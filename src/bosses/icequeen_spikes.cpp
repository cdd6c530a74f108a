#include "bosses/icequeen_spikes.h"

#include "bosses/Sc_boss_iceQueen.h"
#include "frame/vocabulary.h"
#include "platform/random.h"
#include "platform/transform.h"

namespace starhop::bosses {

using namespace starhop::platform;
namespace vocab = starhop::frame;
namespace anim_p = starhop::frame::anim;

namespace {

constexpr float kRiseSpeed = 5;
constexpr float kSpikeLife = 3;   // seconds
constexpr float kAttackTime = 2;  // seconds from a pattern to the end of the attack
constexpr int kWalkAfterMin = 100;
constexpr int kWalkAfterMax = 150;

}  // namespace

void IceQueenSpikes::gerakkan1(Sc_boss_iceQueen& queen) {
    BossLife& life = queen.life;
    if (queen.rise_to_start(kRiseSpeed)) return;
    if (iceSpikeShow) return;
    set_anim_bool(life.anim, anim_p::isAttack, true);
    set_anim_bool(life.anim, anim_p::isAttack2, false);
    const auto& pattern =
        kPatterns[static_cast<size_t>(queen.random().range(0, static_cast<int>(kPatterns.size())))];
    for (int spot : pattern)
        if (spot >= 0) create_spike(queen, spot);
    iceSpikeShow = true;
    queen.invoke(vocab::msg::selesai_gerakkan1, kAttackTime);
}

void IceQueenSpikes::create_spike(Sc_boss_iceQueen& queen, int spot) {
    queen.life.play(queen, queen.life.soSfx2, clipEsTerbentuk);
    // A spot the arena does not have grows nothing.
    if (spot < 0 || static_cast<size_t>(spot) >= locationPointAtk.size()) return;
    const GameObject* at = locationPointAtk[static_cast<size_t>(spot)].get();
    if (!at) return;
    ObjRef s = queen.spawn(iceSpike, at->transform().position(), quat_identity());
    queen.destroy(s, kSpikeLife);
}

void IceQueenSpikes::selesai_gerakkan1(Sc_boss_iceQueen& queen) {
    // A reset (a restart from the boss checkpoint) while the spikes were out has ended the attack
    // already: its end, still on its way, must not redraw the fresh boss's first walk nor count off
    // one of her spike attacks.
    if (!iceSpikeShow) return;
    set_anim_bool(queen.life.anim, anim_p::isAttack, false);
    iceSpikeShow = false;
    queen.life.delaySerang = queen.random().range(kWalkAfterMin, kWalkAfterMax);
    queen.aura(true);
    jmlSerangEs--;
}

}  // namespace starhop::bosses
