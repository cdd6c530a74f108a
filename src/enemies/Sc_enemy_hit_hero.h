// Contact damage of an enemy or an enemy projectile: when the hero touches it, the relative position
// decides between a side hit (the hero is knocked away from the enemy) and a hit from above (the
// hero is knocked down), sent to the hero with the damage. A hero landing on a land enemy is not
// hurt here: the hero's own stomp ray decides that.
//
// It also carries the shell enemy's kick: a resting shell walked into is kicked away instead of
// hurting, and a spinning shell that hurts the hero is told so it can stop.
#pragma once

#include "platform/anim/animator.h"
#include "platform/behaviour.h"
#include "platform/value.h"

namespace starhop::enemies {

class Sc_enemy_hit_hero : public platform::Behaviour {
  public:
    // --- Fields, in the game's order. (scene) marks values a scene may set.
    int hitEfc = 1;                              // (scene) health points the hero loses per hit
    bool isEnemyBun = false;                     // (scene) on the shell enemy
    platform::CompRef<platform::Animator> anim;  // own, taken only for the shell enemy
    bool destroyAfterHit = false;                // (scene) projectiles: gone after their hit

    void on_first_frame() override;
    void on_contact_begin(const platform::Collision& c) override;
    void on_overlap_begin(platform::Collider& other) override;

    // The hit test against the hero object (also callable by an enemy that decides touches itself).
    void hit_test(platform::GameObject& heroObj);
    // The after-hit step.
    void heroKena();

  private:
    void side_hit(platform::GameObject& heroObj, float dx);
    bool resting_shell() const;
};

}  // namespace starhop::enemies
