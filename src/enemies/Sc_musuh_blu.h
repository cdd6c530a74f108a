// The ice shooter: it walks (or, with `bluStay`, stands) and looks ahead along a ray for the hero.
// Once it sees the hero it stops, turns to the hero and shoots an ice bullet (its fire animation
// calls Fireee, then selesai_fire), again 100 to 199 frames after each shot, while the hero stays
// within 15 units; farther off it goes back to its patrol. It takes `darahMusuh` stomps (a hit
// blinks it for 20 frames, during which stomps do nothing, and turns it to shooting), and comes
// back at its start with `darahDef` hit points. A shot flings it for good. With `darahDef` at 2
// or less it is drawn yellow; a standing one shoots yellow bullets.
//
// Its step is the late update, after the ordinary updates (its wall sensor) of the frame.
#pragma once

#include <string>

#include "enemies/enemy_common.h"
#include "platform/anim/animator.h"
#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/render/sprite_renderer.h"
#include "platform/value.h"

namespace starhop::enemies {

class Sc_musuh_blu : public platform::Behaviour {
  public:
    using Vec3 = platform::Vec3;

    // --- Fields, in the game's order. (scene) marks values a scene may set.
    float speed = 1;                                       // (scene) walking speed
    platform::CompRef<platform::Animator> anim;            // own: "isWalk", "isFire", "isDie"
    float arahRay = 1;                                     // probe direction: its sign follows the facing
    platform::LayerMask groundMask;                        // (scene) ledge probe
    platform::LayerMask heroMask;                          // (scene) sight ray
    int delayFire = 1;                                     // frames until the next shot
    std::string stat = "patrol";                           // "patrol" or "fire"
    platform::ObjRef hero;                                 // always the object named "hero"
    platform::TemplateRef bulletIce;                       // (scene) the ice bullet
    int darahDef = 3;                                      // (scene) hit points after a revive
    int darahMusuh = 3;                                    // (scene) hit points left
    int delayInjak = 100;                                  // blink frames left
    platform::CompRef<platform::SpriteRenderer> spRender;  // own
    bool matiMental = false;                               // shot
    bool bluStay = false;                                  // (scene) stands; yellow bullets
    Vec3 posAwalMusuh{0, 0, 0};                            // start position, first frame
    Vec3 rotAwalMusuh{0, 0, 0};                            // start local Euler angles, first frame
    float jarakHidupKembali = 31;                          // (scene) revive distance from the start x

    void on_first_frame() override;
    void on_late_update() override;
    void on_contact_begin(const platform::Collision& c) override;

    // Messages and animation events.
    void kena_injak();
    void mati_mental();
    void sentuh_tembok();
    void Fireee();
    void selesai_fire();
    // Operations by name and delayed calls.
    void putarArah(float sizeY);
    void resetMusuh();
    void musuh_mati();

    bool is_dead() const;

  private:
    void patrol();
    void fire();
    void turn();
    bool can_turn() const;

    EnemyBody parts_;
    PendingHides hides_;
    platform::ObjRef mouth_;
};

}  // namespace starhop::enemies
