// The finish star ("star_finish", child of "parent_star_finish"). On the first frame it shows the
// level's big-coin record on the HUD. The hero's touch draws the hero in: for 5 s it is pulled
// towards the star, spun around it and shrunk while the screen fades; then the big coins, the
// level's completion and the HUD totals are saved, a boss level opens the next world, and the next
// scene loads (through an interstitial when the device is online).
#pragma once

#include <string>

#include "platform/behaviour.h"
#include "platform/value.h"

namespace starhop::level {

class Sc_star_finish : public platform::Behaviour {
  public:
    platform::ObjRef hero;
    bool levelFinished = false;  // finishing in progress
    platform::ObjRef panel_transition;
    int worldActive = 1;
    int levelActive = 1;
    std::string starOnLevel;  // the level's big-coin record as it was when the level started
    platform::ObjRef objSoundManager;
    bool statSfxStar = false;  // the finish sounds have played

    void on_first_frame() override;
    void on_update() override;
    void on_overlap_begin(platform::Collider& other) override;

    void star_touched();
    void selesai_level();

  private:
    void show_record_on_hud();
    bool starInBossFight() const;

    platform::ObjRef cvs_ui_;
    // The save runs once: a second one would count the new big coins into the total again.
    bool saved_ = false;
};

}  // namespace starhop::level
