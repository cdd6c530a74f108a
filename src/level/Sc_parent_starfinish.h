// The parent of the finish star. On a boss level the star waits 20 units above its place and eases
// down once the boss is beaten ("turunin_star_finish"); a boss reset stops it ("naikkin_star_finish")
// and puts it back up itself. It also plays the victory sound half a second after the finish.
#pragma once

#include "platform/audio/audio_source.h"
#include "platform/behaviour.h"
#include "platform/value.h"

namespace starhop::level {

class Sc_parent_starfinish : public platform::Behaviour {
  public:
    bool starInBossFight = false;  // (scene) the star belongs to a boss arena
    platform::Vec2 posAwal{0, 0};  // its place, recorded on the first frame
    bool starTurunInFightBoss = false;
    platform::CompRef<platform::AudioSource> soSfx;
    platform::AudioClipRef clipBintangTurun;
    platform::AudioClipRef clipVictorySound;

    void on_created() override;
    void on_first_frame() override;
    void on_update() override;

    void turunin_star_finish();
    void naikkin_star_finish();
    void sound_victory();
    void sound_victory_delay();
};

}  // namespace starhop::level
