/*
 * Plays music and sound cues through a handful of audio channels, one clip at a time on each.
 * Nearly every cue method only picks a channel and a clip and leaves the rest to cue, which checks
 * the sound setting and restarts the channel. The choice of channel therefore decides which sounds
 * cut each other off and which can overlap. Music has its own channel and methods, which set clip
 * and volume together so that level and boss music can replace each other.
 */
#include "frame/Sc_sound_manager.h"

#include "frame/keys.h"
#include "platform/reflection.h"

namespace starhop::frame {

using platform::AudioSource;

bool Sc_sound_manager::sound_on() const {
    // The qualifier is needed: a plain sound_on would find this member, which takes no argument,
    // instead of the free function.
    return frame::sound_on(store());
}

// With sound off the channel is left untouched, so a clip already playing there is not stopped by
// a new cue.
void Sc_sound_manager::cue(const AudioChannel& channel, const AudioClipRef& clip) const {
    if (!sound_on()) return;
    if (AudioSource* so = channel.get()) {
        so->set_clip(clip);
        so->play();
    }
}

void Sc_sound_manager::on_first_frame() {
    AudioSource* music = soMusic.get();
    if (!music) return;
    // Clip and volume are set even when sound is off, so the source is ready for a later play.
    music->set_clip(clipMusic);
    music->set_volume(volumeMusic);
    if (sound_on()) {
        music->set_volume(volumeMusic);
        music->play();
    } else {
        music->stop();
    }
}

// Also the way back from music_boss: it restores both the level clip and volumeMusic, which the
// boss music had replaced.
void Sc_sound_manager::play_music() {
    AudioSource* music = soMusic.get();
    if (!music) return;
    music->set_clip(clipMusic);
    music->set_volume(volumeMusic);
    if (sound_on())
        music->play();
    else
        music->stop();
}

// Ignores the sound setting, since stopping is right either way. Clip and volume stay as they
// were.
void Sc_sound_manager::stop_music() {
    if (AudioSource* music = soMusic.get()) music->stop();
}

void Sc_sound_manager::music_boss() {
    // Returns before the clip is changed, so with sound off the source keeps the level music.
    if (!sound_on()) return;
    AudioSource* music = soMusic.get();
    if (!music) return;
    music->set_clip(clipMusicBoss);
    music->set_volume(kVolumeMusicBoss);
    music->play();
}

// Does not go through cue, which would call play on every press.
void Sc_sound_manager::sfx_jump() {
    // Jump presses come faster than the clip: a jump already sounding is not restarted.
    if (!sound_on()) return;
    if (AudioSource* so = soSfxHero.get()) {
        so->set_clip(clipJump);
        if (!so->is_playing()) so->play();
    }
}

// Shares the hero channel with the jump, fire, swim, hit and door cues, so whichever of these
// comes later through cue replaces the one sounding.
void Sc_sound_manager::sfx_sliding() {
    cue(soSfxHero, clipSliding);
}
void Sc_sound_manager::sfx_fire() {
    cue(soSfxHero, clipFire);
}
void Sc_sound_manager::sfx_fire_empty() {
    cue(soSfxHero, clipFireEmpty);
}
void Sc_sound_manager::sfx_swim() {
    cue(soSfxHero, clipSwim);
}
void Sc_sound_manager::sfx_swimUp() {
    cue(soSfxHero, clipSwimUp);
}
void Sc_sound_manager::sfx_kenaMusuh() {
    cue(soSfxHero, clipKenaMusuh);
}
// The voice goes on the items channel so that it sounds together with the hit on the hero's.
void Sc_sound_manager::sfx_voiceKenaMusuh() {
    cue(soSfxItems, clipVoiceKenaMusuh);
}
void Sc_sound_manager::sfx_masukPintu() {
    cue(soSfxHero, clipMasukPintu);
}
// The death sound has a channel field to itself, so no other cue here replaces it.
void Sc_sound_manager::sfx_heroMati() {
    cue(soSfxHeroDie, clipHeroMati);
}
// Pickups share the items channel: coins taken in quick succession restart the clip instead of
// piling up.
void Sc_sound_manager::sfx_coinsGet() {
    cue(soSfxItems, clipCoinsGet);
}
void Sc_sound_manager::sfx_coinsBigGet() {
    cue(soSfxItems, clipCoinsBigGet);
}
void Sc_sound_manager::sfx_heartGet() {
    cue(soSfxItems, clipHeartGet);
}
void Sc_sound_manager::sfx_diamondGet() {
    cue(soSfxItems, clipDiamondGet);
}
// On the object channel, so that the coin that completed the hundred is still heard.
void Sc_sound_manager::sfx_lifeGet() {
    cue(soSfxObject, clipLifeGet);
}
// The three enemy hit cues share one channel, so the latest hit is the one heard.
void Sc_sound_manager::sfx_musuhKenaInjak() {
    cue(soSfxMusuh, clipMusuhKenaInjak);
}
void Sc_sound_manager::sfx_musuhKenaSeruduk() {
    cue(soSfxMusuh, clipMusuhKenaSeruduk);
}
void Sc_sound_manager::sfx_musuhKenaTembok() {
    cue(soSfxMusuh, clipMusuhKenaTembok);
}
// World sounds share the object channel with sfx_lifeGet, so a spring or an explosion right after
// an extra life cuts its sound short.
void Sc_sound_manager::sfx_springPer() {
    cue(soSfxObject, clipSpringPer);
}
void Sc_sound_manager::sfx_starFinish() {
    cue(soSfxObject, clipStarFinish);
}
void Sc_sound_manager::sfx_cipratanAir() {
    cue(soSfxObject, clipCipratanAir);
}
void Sc_sound_manager::sfx_bossLedakan() {
    cue(soSfxObject, clipBossLedakan);
}
void Sc_sound_manager::sfx_smokeBomb() {
    cue(soSfxObject, clipSmokeBomb);
}
void Sc_sound_manager::sfx_ledakkanMeteor() {
    cue(soSfxObject, clipLedakkanMeteor);
}

STARHOP_BEHAVIOUR(Sc_sound_manager,
                  fields(soMusic, clipMusic, clipMusicBoss, volumeMusic, soSfxHero, clipJump, clipSliding,
                         clipFire, clipSwimUp, clipFireEmpty, clipKenaMusuh, clipVoiceKenaMusuh,
                         clipMasukPintu, clipHeroMati, soSfxItems, clipCoinsGet, clipCoinsBigGet,
                         clipDiamondGet, clipHeartGet, clipLifeGet, soSfxMusuh, clipMusuhKenaInjak,
                         clipMusuhKenaSeruduk, clipMusuhKenaTembok, soSfxObject, clipSpringPer,
                         clipStarFinish, clipCipratanAir, clipBossLedakan, clipSmokeBomb, clipLedakkanMeteor,
                         soSfxHeroLoop, clipSwim, soSfxHeroDie),
                  methods(play_music, stop_music, music_boss, sfx_jump, sfx_sliding, sfx_fire, sfx_fire_empty,
                          sfx_swim, sfx_swimUp, sfx_kenaMusuh, sfx_voiceKenaMusuh, sfx_masukPintu,
                          sfx_heroMati, sfx_coinsGet, sfx_coinsBigGet, sfx_heartGet, sfx_diamondGet,
                          sfx_lifeGet, sfx_musuhKenaInjak, sfx_musuhKenaSeruduk, sfx_musuhKenaTembok,
                          sfx_springPer, sfx_starFinish, sfx_cipratanAir, sfx_bossLedakan, sfx_smokeBomb,
                          sfx_ledakkanMeteor));

}  // namespace starhop::frame
