// An extra-life coin. The behaviour sits on a child of the coin's root object (whose sprite is the
// coin's picture). It lies dormant for `timerAktif` frames with its collider off, so a coin thrown
// from a chest cannot be taken in the throw; then touching it gives a life, fades the coin, starts
// its star particles and removes the root a second later. Until then it can be taken again.
#pragma once

#include "platform/behaviour.h"
#include "platform/physics/collider.h"
#include "platform/render/particle_system.h"
#include "platform/value.h"

namespace starhop::level {

class Sc_life_coins : public platform::Behaviour {
  public:
    platform::ObjRef objPar;  // "Star_B"/"Star_B"
    platform::CompRef<platform::ParticleSystem> parStar;
    platform::CompRef<platform::BoxCollider> colBodyCoins;
    int timerAktif = 100;  // frames before it can be collected
    platform::ObjRef objSoundManager;

    void on_first_frame() override;
    void on_update() override;
    void on_overlap_begin(platform::Collider& other) override;

    void collect();

    // The coin's root: the object that carries its picture and body.
    platform::GameObject& coin_root() const;

  private:
    platform::ObjRef cvs_ui_;
};

}  // namespace starhop::level
