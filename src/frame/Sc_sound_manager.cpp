#include "frame/Sc_sound_manager.h"

#include "frame/keys.h"
#include "frame/vocabulary.h"
#include "platform/reflection.h"

namespace starhop::frame {

using platform::AudioSource;

bool Sc_sound_manager::sound_on() const {
    return frame::sound_on(store());
}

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
    music->set_clip(clipMusic);
    music->set_volume(volumeMusic);
    if (sound_on()) {
        music->set_volume(volumeMusic);
        music->play();
    } else {
        music->stop();
    }
}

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

void Sc_sound_manager::stop_music() {
    if (AudioSource* music = soMusic.get()) music->stop();
}

void Sc_sound_manager::music_boss() {
    if (!sound_on()) return;
    AudioSource* music = soMusic.get();
    if (!music) return;
    music->set_clip(clipMusicBoss);
    music->set_volume(kVolumeMusicBoss);
    music->play();
}

void Sc_sound_manager::sfx_jump() {
    // Jump presses come faster than the clip: a jump already sounding is not restarted.
    if (!sound_on()) return;
    if (AudioSource* so = soSfxHero.get()) {
        so->set_clip(clipJump);
        if (!so->is_playing()) so->play();
    }
}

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
void Sc_sound_manager::sfx_heroMati() {
    cue(soSfxHeroDie, clipHeroMati);
}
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
void Sc_sound_manager::sfx_musuhKenaInjak() {
    cue(soSfxMusuh, clipMusuhKenaInjak);
}
void Sc_sound_manager::sfx_musuhKenaSeruduk() {
    cue(soSfxMusuh, clipMusuhKenaSeruduk);
}
void Sc_sound_manager::sfx_musuhKenaTembok() {
    cue(soSfxMusuh, clipMusuhKenaTembok);
}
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

STARHOP_REGISTER(Sc_sound_manager) {
    using S = Sc_sound_manager;
    r.field("soMusic", &S::soMusic);
    r.field("clipMusic", &S::clipMusic);
    r.field("clipMusicBoss", &S::clipMusicBoss);
    r.field("volumeMusic", &S::volumeMusic);
    r.field("soSfxHero", &S::soSfxHero);
    r.field("clipJump", &S::clipJump);
    r.field("clipSliding", &S::clipSliding);
    r.field("clipFire", &S::clipFire);
    r.field("clipSwimUp", &S::clipSwimUp);
    r.field("clipFireEmpty", &S::clipFireEmpty);
    r.field("clipKenaMusuh", &S::clipKenaMusuh);
    r.field("clipVoiceKenaMusuh", &S::clipVoiceKenaMusuh);
    r.field("clipMasukPintu", &S::clipMasukPintu);
    r.field("clipHeroMati", &S::clipHeroMati);
    r.field("soSfxItems", &S::soSfxItems);
    r.field("clipCoinsGet", &S::clipCoinsGet);
    r.field("clipCoinsBigGet", &S::clipCoinsBigGet);
    r.field("clipDiamondGet", &S::clipDiamondGet);
    r.field("clipHeartGet", &S::clipHeartGet);
    r.field("clipLifeGet", &S::clipLifeGet);
    r.field("soSfxMusuh", &S::soSfxMusuh);
    r.field("clipMusuhKenaInjak", &S::clipMusuhKenaInjak);
    r.field("clipMusuhKenaSeruduk", &S::clipMusuhKenaSeruduk);
    r.field("clipMusuhKenaTembok", &S::clipMusuhKenaTembok);
    r.field("soSfxObject", &S::soSfxObject);
    r.field("clipSpringPer", &S::clipSpringPer);
    r.field("clipStarFinish", &S::clipStarFinish);
    r.field("clipCipratanAir", &S::clipCipratanAir);
    r.field("clipBossLedakan", &S::clipBossLedakan);
    r.field("clipSmokeBomb", &S::clipSmokeBomb);
    r.field("clipLedakkanMeteor", &S::clipLedakkanMeteor);
    r.field("soSfxHeroLoop", &S::soSfxHeroLoop);
    r.field("clipSwim", &S::clipSwim);
    r.field("soSfxHeroDie", &S::soSfxHeroDie);

    r.method(msg::play_music, &S::play_music);
    r.method(msg::stop_music, &S::stop_music);
    r.method(msg::music_boss, &S::music_boss);

    r.method(msg::sfx_jump, &S::sfx_jump);
    r.method(msg::sfx_sliding, &S::sfx_sliding);
    r.method(msg::sfx_fire, &S::sfx_fire);
    r.method(msg::sfx_fire_empty, &S::sfx_fire_empty);
    r.method(msg::sfx_swim, &S::sfx_swim);
    r.method(msg::sfx_swimUp, &S::sfx_swimUp);
    r.method(msg::sfx_kenaMusuh, &S::sfx_kenaMusuh);
    r.method(msg::sfx_voiceKenaMusuh, &S::sfx_voiceKenaMusuh);
    r.method(msg::sfx_masukPintu, &S::sfx_masukPintu);
    r.method(msg::sfx_heroMati, &S::sfx_heroMati);
    r.method(msg::sfx_coinsGet, &S::sfx_coinsGet);
    r.method(msg::sfx_coinsBigGet, &S::sfx_coinsBigGet);
    r.method(msg::sfx_heartGet, &S::sfx_heartGet);
    r.method(msg::sfx_diamondGet, &S::sfx_diamondGet);
    r.method(msg::sfx_lifeGet, &S::sfx_lifeGet);
    r.method(msg::sfx_musuhKenaInjak, &S::sfx_musuhKenaInjak);
    r.method(msg::sfx_musuhKenaSeruduk, &S::sfx_musuhKenaSeruduk);
    r.method(msg::sfx_musuhKenaTembok, &S::sfx_musuhKenaTembok);
    r.method(msg::sfx_springPer, &S::sfx_springPer);
    r.method(msg::sfx_starFinish, &S::sfx_starFinish);
    r.method(msg::sfx_cipratanAir, &S::sfx_cipratanAir);
    r.method(msg::sfx_bossLedakan, &S::sfx_bossLedakan);
    r.method(msg::sfx_smokeBomb, &S::sfx_smokeBomb);
    r.method(msg::sfx_ledakkanMeteor, &S::sfx_ledakkanMeteor);
}

}  // namespace starhop::frame
