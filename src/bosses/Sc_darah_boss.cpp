/*
 * Shows a boss's hit points as a row of up to five pips. Each update carries the current hit
 * points, and the highest value since the last hide sets how many pips appear; hiding clears that
 * maximum for the next fight.
 */
#include "bosses/Sc_darah_boss.h"

#include <algorithm>
#include <string>

#include "platform/reflection.h"
#include "platform/ui/ui.h"

namespace starhop::bosses {

using namespace starhop::platform;

namespace {
constexpr const char* kPanel = "hpBoss";
constexpr const char* kPip = "icoBoss";  // + 1..5
const Color kLit = Color::white();
const Color kLost{0.2f, 0.2f, 0.28f, 0.85f};
}  // namespace

void Sc_darah_boss::on_first_frame() {
    resolve();
    // An update that came before the first frame has already set the maximum, and its panel must
    // stay visible.
    if (darahBossMax == 0) hide_darah_boss();
}

void Sc_darah_boss::resolve() {
    if (panel) return;
    GameObject* p = object().find_child(kPanel);
    if (!p) return;
    panel = p->ref();
    for (int i = 0; i < kPips; ++i) {
        if (GameObject* pip = p->find_child(kPip + std::to_string(i + 1)))
            icoBoss[static_cast<size_t>(i)] = pip->ref();
    }
}

void Sc_darah_boss::update_darah_boss(int darah) {
    resolve();
    darahBoss = std::max(darah, 0);
    darahBossMax = std::max(darahBossMax, darahBoss);
    if (GameObject* p = panel.get()) p->set_active(true);
    // Told 5 and then 3, it shows five pips with the first three lit.
    int shown = std::min(darahBossMax, kPips);
    for (int i = 0; i < kPips; ++i) {
        GameObject* pip = icoBoss[static_cast<size_t>(i)].get();
        if (!pip) continue;
        pip->set_active(i < shown);
        if (auto* img = pip->get_component<Image>()) img->color = i < darahBoss ? kLit : kLost;
    }
}

void Sc_darah_boss::hide_darah_boss() {
    resolve();
    // Without this, a boss with 3 points after one with 5 would show two lost pips.
    darahBossMax = 0;
    darahBoss = 0;
    if (GameObject* p = panel.get()) p->set_active(false);
}

}  // namespace starhop::bosses

using starhop::bosses::Sc_darah_boss;

STARHOP_BEHAVIOUR(Sc_darah_boss, fields(panel, darahBossMax, darahBoss),
                  methods(update_darah_boss, hide_darah_boss));
