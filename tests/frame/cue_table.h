// The sound manager's channels and cue table as the tests check them.
#pragma once

#include "frame/vocabulary.h"
#include "platform/name.h"

namespace starhop::frame::cue_table {

// The channels in the order they sit on the object.
enum Channel { kMusic, kHero, kItems, kMusuh, kObject, kHeroLoop, kHeroDie, kChannels };
// Indexed by Channel, so the order has to match the enum: entry 3, "soSfxMusuh", belongs to
// kMusuh. The sound manager test points field i at the i-th AudioSource on the object.
const char* const kChannelFields[kChannels] = {"soMusic",     "soSfxHero",     "soSfxItems",  "soSfxMusuh",
                                               "soSfxObject", "soSfxHeroLoop", "soSfxHeroDie"};

// Each of these fields is filled with a clip that carries the field's own name, so a check can
// tell clips apart by name. clipMusic and clipMusicBoss have no row in kCues, because separate
// music messages start them.
const char* const kClipFields[] = {
    "clipMusic",           "clipMusicBoss",      "clipJump",
    "clipSliding",         "clipFire",           "clipSwimUp",
    "clipFireEmpty",       "clipKenaMusuh",      "clipVoiceKenaMusuh",
    "clipMasukPintu",      "clipHeroMati",       "clipCoinsGet",
    "clipCoinsBigGet",     "clipDiamondGet",     "clipHeartGet",
    "clipLifeGet",         "clipMusuhKenaInjak", "clipMusuhKenaSeruduk",
    "clipMusuhKenaTembok", "clipSpringPer",      "clipStarFinish",
    "clipCipratanAir",     "clipBossLedakan",    "clipSmokeBomb",
    "clipLedakkanMeteor",  "clipSwim",
};

struct Cue {
    // A reference, so the name it refers to must outlive the table.
    const Name& message;
    const char* clip;  // the clip field; its clip is named after it
    Channel channel;
};
// One row per sound-effect message, giving the clip and channel expected after it is sent. Cues on
// one channel replace each other, while cues on different channels can overlap: the voice row uses
// kItems, so it does not cut clipKenaMusuh on kHero. No row uses kHeroLoop; even the swim cue goes
// to kHero.
const Cue kCues[] = {
    {msg::sfx_jump, "clipJump", kHero},
    {msg::sfx_sliding, "clipSliding", kHero},
    {msg::sfx_fire, "clipFire", kHero},
    {msg::sfx_fire_empty, "clipFireEmpty", kHero},
    {msg::sfx_swim, "clipSwim", kHero},
    {msg::sfx_swimUp, "clipSwimUp", kHero},
    {msg::sfx_kenaMusuh, "clipKenaMusuh", kHero},
    {msg::sfx_voiceKenaMusuh, "clipVoiceKenaMusuh", kItems},
    {msg::sfx_masukPintu, "clipMasukPintu", kHero},
    {msg::sfx_heroMati, "clipHeroMati", kHeroDie},
    {msg::sfx_coinsGet, "clipCoinsGet", kItems},
    {msg::sfx_coinsBigGet, "clipCoinsBigGet", kItems},
    {msg::sfx_heartGet, "clipHeartGet", kItems},
    {msg::sfx_diamondGet, "clipDiamondGet", kItems},
    {msg::sfx_lifeGet, "clipLifeGet", kObject},
    {msg::sfx_musuhKenaInjak, "clipMusuhKenaInjak", kMusuh},
    {msg::sfx_musuhKenaSeruduk, "clipMusuhKenaSeruduk", kMusuh},
    {msg::sfx_musuhKenaTembok, "clipMusuhKenaTembok", kMusuh},
    {msg::sfx_springPer, "clipSpringPer", kObject},
    {msg::sfx_starFinish, "clipStarFinish", kObject},
    {msg::sfx_cipratanAir, "clipCipratanAir", kObject},
    {msg::sfx_bossLedakan, "clipBossLedakan", kObject},
    {msg::sfx_smokeBomb, "clipSmokeBomb", kObject},
    {msg::sfx_ledakkanMeteor, "clipLedakkanMeteor", kObject},
};

}  // namespace starhop::frame::cue_table
