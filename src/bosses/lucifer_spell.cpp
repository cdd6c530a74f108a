#include "bosses/lucifer_spell.h"

#include "bosses/Sc_boss_lucifer.h"
#include "frame/vocabulary.h"
#include "platform/random.h"
#include "platform/transform.h"

namespace starhop::bosses {

using namespace starhop::platform;
namespace vocab = starhop::frame;
namespace anim_p = starhop::frame::anim;

namespace {

constexpr float kScatterX = 1;  // each bolt starts up to 1 before or behind the boss
constexpr float kRowMin = 2;    // the outer bolts fly this far above and below the hero's height
constexpr float kRowMax = 3.2f;
constexpr int kWalkAfterMin = 100;  // the walk after a spell: [100, 150) frames
constexpr int kWalkAfterMax = 150;

}  // namespace

void LuciferSpell::first_frame(Sc_boss_lucifer& boss) {
    // Found while the river is still on (a switched-off object is not found), then switched off.
    if (!lightningRiver) lightningRiver = boss.find(vocab::obj::lightning_river);
    switch_river(false);
}

void LuciferSpell::reset() {
    listrikNyala = false;
    jmlSerangFire = kJmlSerangFire;
    switch_river(false);
    BossLife::stop(soSfxLoop);
}

void LuciferSpell::switch_river(bool on) {
    if (GameObject* river = lightningRiver.get()) river->set_active(on);
}

void LuciferSpell::gerakkan2(Sc_boss_lucifer& boss) {
    BossLife& life = boss.life;
    if (!anim_bool(life.anim, anim_p::isAttack2)) {
        set_anim_bool(life.anim, anim_p::isAttack2, true);
        set_anim_bool(life.anim, anim_p::isAttack, false);
        life.play(boss, life.soSfx, clipMagic);
    }
    boss.hadap_lokasi_hero();
}

void LuciferSpell::set_on_lightning_river(Sc_boss_lucifer& boss) {
    switch_river(true);
    listrikNyala = true;
    boss.life.play(boss, soSfxLoop, clipListrik, true);
}

void LuciferSpell::gerak2_start_fire(Sc_boss_lucifer& boss) {
    BossLife& life = boss.life;
    Vec3 p = boss.transform().position();
    float heroY = boss.hero_y();
    // Turned half about y, a bolt flies right: towards a hero on that side.
    Vec3 e = boss.transform().euler_angles();
    e.y = boss.hero_is_right() ? 180.0f : 0.0f;
    Quat rot = quat_from_euler(e);
    for (int i = -1; i <= 1; ++i) {
        float x = p.x + boss.random().range(-kScatterX, kScatterX);
        float r = boss.random().range(kRowMin, kRowMax);
        boss.spawn(senjataLightning, {x, heroY + r * static_cast<float>(i), p.z}, rot);
    }
    life.play(boss, life.soSfx2, clipFire);
    jmlSerangFire--;
    set_anim_bool(life.anim, anim_p::isAttack2, false);
    life.delaySerang = boss.random().range(kWalkAfterMin, kWalkAfterMax);
    boss.pick_idle();
}

}  // namespace starhop::bosses
