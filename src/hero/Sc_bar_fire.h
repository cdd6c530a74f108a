// The HUD's star magazine ("cvs_ui/Panel/barFire"): one slot icon per shot, loaded or empty, and
// the reload bar. The hero reads `jmlMaxFire` and `statReload` before a shot and reports each shot
// with "update_fire"; the last one starts the reload, which fills the bar over 5 s and then loads
// the whole magazine again. The magazine's size is the saved "jumlah_max_fire" (3 on a first run).
// `force_reload` (for a HUD button) reloads a magazine that is not full.
#pragma once

#include <array>
#include <vector>

#include "platform/behaviour.h"
#include "platform/value.h"

namespace starhop::hero {

class Sc_bar_fire : public platform::Behaviour {
  public:
    static constexpr int kSlots = 5;  // "optFire1" .. "optFire5" under the bar

    std::vector<platform::SpriteRef> optFire;  // (scene) slot looks: [0] empty, [1] loaded
    int jmlMaxFire = 3;                        // shots left; the saved magazine size on the first frame
    int maxFireCanHave = 5;                    // slot icons on the bar
    bool statReload = false;                   // reloading: the hero cannot fire
    float speedReload = 0.2f;                  // (scene) reload bar fill per second
    int delayFire = 60;                        // not read

    void on_first_frame() override;
    void on_update() override;

    // From the hero after each shot: n shots are left.
    void update_fire(int n);
    // Reloads a magazine that is not full (nothing while reloading).
    void force_reload();

    // How far the reload bar is filled, 0 to 1.
    float reload_fill() const { return fill_; }

  private:
    int magazine_size() const;
    void start_reload();
    void show_reload_bar(bool shown);
    void show_fill();
    void set_slot_sprite(int slot, bool loaded);
    void set_slot_shown(int slot, bool shown);
    platform::GameObject* slot(int n) const;  // 1-based; nullptr beyond the bar's icons

    float fill_ = 0;
    std::array<platform::ObjRef, kSlots> slots_;
    platform::ObjRef frame_;  // "bar_bingkai"
    platform::ObjRef bar_;    // "barloading", a fill image
    platform::ObjRef label_;  // "txtReload"
};

}  // namespace starhop::hero
