// A door that takes the hero to its partner door elsewhere in the level (a cave's way in and out,
// the way into a boss room). Standing in its area the hero pushes up (more than 0.7) and walks in:
// the door opens, the hero is held still and cannot be hurt, after 49 frames the transition screen
// covers the view, and 149 frames after entering the hero and the view are at the partner door,
// with the controls back. Half a second later the screen goes and the pair can be used again; a
// one-way pair vanishes in smoke instead. A boss door stops the level music on arrival.
//
// Both doors of a pair are inactive from the push until half a second after arrival: pushing up
// there does nothing.
#pragma once

#include <vector>

#include "platform/behaviour.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/ui.h"
#include "platform/value.h"

namespace starhop::level {

class Sc_pintu_cave : public platform::Behaviour {
  public:
    using ObjRef = platform::ObjRef;
    using TemplateRef = platform::TemplateRef;

    // --- Fields, in the game's order. (scene) marks values a scene may set.
    bool statDekatPintu = false;             // the hero stands in the door's area
    ObjRef objHero;                          // the hero while it stands there
    ObjRef pintuTujuan;                      // (scene) the partner door (it carries Sc_pintu_cave too)
    int delayMasuk = -1;                     // frames left of the entering sequence
    ObjRef hero;                             // (scene) "hero" unless set
    TemplateRef cvsTransisi;                 // (scene) the transition screen
    ObjRef objTransisi;                      // the screen while it shows
    int jenisPintu = 1;                      // (scene) the kind: which pair of pintu it shows
    std::vector<platform::SpriteRef> pintu;  // (scene) looks: [2 x kind] shut, [2 x kind + 1] open
    platform::CompRef<platform::SpriteRenderer> spr;  // its own sprite
    bool destroyAfterIn = false;                      // (scene) one-way: both doors vanish after use
    TemplateRef preSmoke;                             // (scene) the smoke they vanish in
    bool statPintuActive = true;                      // the door can be used now
    platform::CompRef<platform::Joystick>
        varJoystick;         // (scene) the on-screen joystick under "cvs_ui" unless set
    bool pintuBoss = false;  // (scene) the door leads to a boss fight
    ObjRef objSoundManager;

    // A push up must be stronger than this.
    static constexpr float kPushUp = 0.7f;
    // The entering sequence, in frames: its length, and when the transition screen comes.
    static constexpr int kEnterFrames = 150;
    static constexpr int kScreenAt = 101;  // the countdown's value before the step

    void on_first_frame() override;
    void on_update() override;
    void on_overlap_begin(platform::Collider& other) override;
    void on_overlap_end(platform::Collider& other) override;

    // Delayed call: half a second after arrival.
    void selesai_transisi();

    // How far up the player pushes this frame: the "Vertical" axis (up arrow, W, a gamepad on the
    // desktop), and in the touch layout also the on-screen joystick, which the arrow keys and the
    // gamepad feed; the stronger of the two.
    float push_up() const;

  private:
    void enter();
    void count_down();
    void show_screen();
    void arrive();
    void show(int index);
    Sc_pintu_cave* partner() const;
    void set_active_pair(bool on);
    // Smoke, its sound, and the door is gone.
    void vanish(platform::GameObject& door);
    void hero_anim_masuk(bool on);
};

}  // namespace starhop::level
