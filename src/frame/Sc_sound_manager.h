// The level's sound manager, on the object "sound_manager": plays the level music and every sound
// cue other behaviours send it by name. Each cue reads the "sound" setting when it arrives, so a
// switch in the menu holds at the next cue without a reload.
#pragma once

#include "platform/audio/audio_source.h"
#include "platform/behaviour.h"
#include "platform/value.h"

namespace starhop::frame {

class Sc_sound_manager : public platform::Behaviour {
  public:
    using AudioChannel = platform::CompRef<platform::AudioSource>;
    using AudioClipRef = platform::AudioClipRef;

    // --- Fields, in the game's order; the scene sets the channels and clips.
    AudioChannel soMusic;
    AudioClipRef clipMusic;
    AudioClipRef clipMusicBoss;
    float volumeMusic = 1;  // (scene) level music volume, 0..1
    AudioChannel soSfxHero;
    AudioClipRef clipJump;
    AudioClipRef clipSliding;
    AudioClipRef clipFire;
    AudioClipRef clipSwimUp;
    AudioClipRef clipFireEmpty;
    AudioClipRef clipKenaMusuh;
    AudioClipRef clipVoiceKenaMusuh;
    AudioClipRef clipMasukPintu;
    AudioClipRef clipHeroMati;
    AudioChannel soSfxItems;
    AudioClipRef clipCoinsGet;
    AudioClipRef clipCoinsBigGet;
    AudioClipRef clipDiamondGet;
    AudioClipRef clipHeartGet;
    AudioClipRef clipLifeGet;
    AudioChannel soSfxMusuh;
    AudioClipRef clipMusuhKenaInjak;
    AudioClipRef clipMusuhKenaSeruduk;
    AudioClipRef clipMusuhKenaTembok;
    AudioChannel soSfxObject;
    AudioClipRef clipSpringPer;
    AudioClipRef clipStarFinish;
    AudioClipRef clipCipratanAir;
    AudioClipRef clipBossLedakan;
    AudioClipRef clipSmokeBomb;
    AudioClipRef clipLedakkanMeteor;
    AudioChannel soSfxHeroLoop;  // no cue plays on it; scenes may still set it
    AudioClipRef clipSwim;
    AudioChannel soSfxHeroDie;

    static constexpr float kVolumeMusicBoss = 0.9f;

    void on_first_frame() override;

    // --- Music.
    void play_music();
    void stop_music();
    void music_boss();

    // --- Sound cues.
    void sfx_jump();
    void sfx_sliding();
    void sfx_fire();
    void sfx_fire_empty();
    void sfx_swim();
    void sfx_swimUp();
    void sfx_kenaMusuh();
    void sfx_voiceKenaMusuh();
    void sfx_masukPintu();
    void sfx_heroMati();
    void sfx_coinsGet();
    void sfx_coinsBigGet();
    void sfx_heartGet();
    void sfx_diamondGet();
    void sfx_lifeGet();
    void sfx_musuhKenaInjak();
    void sfx_musuhKenaSeruduk();
    void sfx_musuhKenaTembok();
    void sfx_springPer();
    void sfx_starFinish();
    void sfx_cipratanAir();
    void sfx_bossLedakan();
    void sfx_smokeBomb();
    void sfx_ledakkanMeteor();

  private:
    bool sound_on() const;
    // Replaces whatever the channel plays with the clip, from the beginning, when sound is on.
    void cue(const AudioChannel& channel, const AudioClipRef& clip) const;
};

}  // namespace starhop::frame
