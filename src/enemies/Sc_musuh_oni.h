// The exploder. It stands until the hero comes within 30, turns to face the hero and patrols; when
// it sees the hero straight ahead within 7 it charges at 2.5, lights its blast (the child
// "ledakkan", whose animation sets it off and then removes blast and exploder) and reddens while it
// is within 3 of the hero. A stomp stops it, turns it red and lights the blast too; a shot flings it
// away. It never comes back.
//
// Its step is the ordinary update.
#pragma once

#include <string>

#include "enemies/enemy_common.h"
#include "platform/anim/animator.h"
#include "platform/behaviour.h"
#include "platform/render/sprite_renderer.h"
#include "platform/value.h"

namespace starhop::enemies {

class Sc_musuh_oni : public platform::Behaviour {
  public:
    // --- Fields, in the game's order. (scene) marks values a scene may set.
    float speed = 1;                                       // (scene) walking speed; 2.5 once charging
    platform::CompRef<platform::Animator> anim;            // own
    float arahRay = 1;                                     // probes: the sign follows the facing
    platform::LayerMask groundMask;                        // (scene) what counts as ground for the probe
    platform::LayerMask heroMask;                          // (scene) what its sight sees: the hero's layer
    std::string stat = "patrol";                           // "patrol" or "serang" (charging)
    platform::ObjRef hero;                                 // "hero"
    platform::CompRef<platform::SpriteRenderer> spRender;  // own
    bool matiMental = false;                               // shot: flung, gone 2 s later
    platform::ObjRef objLedakkan;                          // the child "ledakkan", its blast
    bool mulaiGerak = false;                               // activated: the hero is near
    float jarakMulaiGerak = 30;                            // (scene) activation distance, horizontal
    bool bisaJatuh = false;                                // (scene) walks off ledges
    bool onGround = false;                                 // standing on something tagged "ground"
    platform::ObjRef objSoundManager;                      // "sound_manager"

    void on_first_frame() override;
    void on_update() override;
    void on_contact_begin(const platform::Collision& c) override;
    void on_contact_end(const platform::Collision& c) override;

    // Messages.
    void kena_injak();
    void mati_mental();
    void sentuh_tembok();
    void oni_explode();  // from its blast, as it goes off
    // Operations by name.
    void putarArah(float sizeY);
    void cek_jarak_hero();

    bool is_dead() const;

  private:
    void turn();
    void patrol();
    void charge();
    void light_blast();

    EnemyBody parts_;
    GroundContacts ground_;
};

}  // namespace starhop::enemies
