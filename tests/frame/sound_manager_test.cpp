/*
 * Sends the sound manager its messages and checks which clip starts on which audio channel, and
 * when it stays silent. build() assembles the object and fills its fields by name, run() starts it
 * and plays one frame, and messages follow. The stored sound setting decides the outcome of nearly
 * every message, so a test sets it before run() if the first frame should play music. Results are
 * read from the channels themselves and from the audio system's list of started sounds, which
 * keeps growing until a test clears it.
 */
#include "frame/Sc_sound_manager.h"

#include <gtest/gtest.h>

#include "frame/cue_table.h"
#include "frame/keys.h"
#include "frame/vocabulary.h"
#include "platform/audio/audio_system.h"
#include "support/engine_fixture.h"

namespace starhop::frame {
namespace {

using platform::AudioClipRef;
using platform::AudioSource;
using platform::CompRef;
using platform::GameObject;
using platform::Name;
using namespace cue_table;

class SoundManagerTest : public test::EngineTest {
  protected:
    // "sound_manager" with seven channels, every channel and clip field set through the field table
    // the scene files use. Not yet running, so a test can set the store first.
    GameObject& build(bool wire = true) {
        GameObject& o = scene().create_object(obj::sound_manager);
        // The sources are added in one run, so the i-th AudioSource on the object is Channel i.
        // The references set below and channel() both count on this.
        for (int i = 0; i < kChannels; ++i)
            o.add_component<AudioSource>();
        auto* b = static_cast<Sc_sound_manager*>(
            o.attach_component(platform::ClassRegistry::instance().create("Sc_sound_manager")));
        // Must be set before the wiring below, because field() looks names up through this
        // pointer.
        sm = b;
        if (!wire) return o;
        // address() gives an untyped pointer to the field inside this component. The cast is right
        // only while each name in kChannelFields belongs to a field of type CompRef<AudioSource>;
        // the clip loop needs AudioClipRef in the same way.
        for (int i = 0; i < kChannels; ++i)
            *static_cast<CompRef<AudioSource>*>(field(kChannelFields[i])->address(*b)) =
                CompRef<AudioSource>(o.ref(), i);
        for (const char* clip : kClipFields)
            *static_cast<AudioClipRef*>(field(clip)->address(*b)) = AudioClipRef{clip};
        return o;
    }
    // The first frame starts the level music when sound is on, so the list of played sounds may
    // already have an entry when this returns.
    void run(GameObject& o) {
        scene().start_running(o);
        frames(1);
    }
    // An unknown name is reported with its text, which points at the entry in the cue table that
    // no longer matches the class.
    const platform::FieldInfo* field(const char* name) {
        const platform::FieldInfo* f = sm->class_info().find_field(name);
        EXPECT_NE(f, nullptr) << name;
        return f;
    }
    AudioSource* channel(GameObject& o, int i) { return o.get_component<AudioSource>(i); }
    const std::vector<platform::PlayedSound>& played() { return engine->audio().played(); }
    void sound(int v) { engine->store().set_int(key::sound, v); }

    Sc_sound_manager* sm = nullptr;
};

TEST_F(SoundManagerTest, FieldsInTheGamesOrder) {
    build();
    std::vector<std::string> names;
    for (const auto& f : sm->class_info().fields)
        names.push_back(f.name);
    // The whole list is compared, so a renamed, added, removed or merely moved field fails the
    // test. Channels stand among the clips here, unlike in the cue table, where they form a list
    // of their own.
    const std::vector<std::string> expected = {
        "soMusic",         "clipMusic",          "clipMusicBoss",        "volumeMusic",
        "soSfxHero",       "clipJump",           "clipSliding",          "clipFire",
        "clipSwimUp",      "clipFireEmpty",      "clipKenaMusuh",        "clipVoiceKenaMusuh",
        "clipMasukPintu",  "clipHeroMati",       "soSfxItems",           "clipCoinsGet",
        "clipCoinsBigGet", "clipDiamondGet",     "clipHeartGet",         "clipLifeGet",
        "soSfxMusuh",      "clipMusuhKenaInjak", "clipMusuhKenaSeruduk", "clipMusuhKenaTembok",
        "soSfxObject",     "clipSpringPer",      "clipStarFinish",       "clipCipratanAir",
        "clipBossLedakan", "clipSmokeBomb",      "clipLedakkanMeteor",   "soSfxHeroLoop",
        "clipSwim",        "soSfxHeroDie"};
    EXPECT_EQ(names, expected);
    EXPECT_EQ(sm->volumeMusic, 1.0f);
}

TEST_F(SoundManagerTest, EveryCuePlaysItsClipOnItsChannel) {
    sound(1);
    GameObject& o = build();
    run(o);
    for (const Cue& cue : kCues) {
        SCOPED_TRACE(cue.message.str());
        // Cleared before the waiting frames, not after, so that any sound starting by itself
        // during the wait would also break the count of one. In the first round this also drops
        // the level music.
        engine->audio().clear_played();
        frames(60);  // let the previous cue on the channel end
        engine->send(o.ref(), cue.message, {});
        AudioSource* ch = channel(o, cue.channel);
        EXPECT_EQ(ch->clip().name, cue.clip);
        EXPECT_TRUE(ch->is_playing());
        // Stops the test on a mismatch, since the lines below read the first entry.
        ASSERT_EQ(played().size(), 1u) << "one cue starts one channel";
        EXPECT_EQ(played()[0].object, obj::sound_manager);
        EXPECT_EQ(played()[0].channel, cue.channel);
        EXPECT_EQ(played()[0].clip, cue.clip);
    }
    // The swim cue plays on the hero channel, so after all the cues the loop channel has neither
    // played nor been given a clip.
    EXPECT_FALSE(channel(o, kHeroLoop)->is_playing());
    EXPECT_TRUE(channel(o, kHeroLoop)->clip().empty());
}

TEST_F(SoundManagerTest, AnyValueButOneIsSilent) {
    for (int setting : {-1, 0, 2}) {  // -1: the key missing
        SCOPED_TRACE(setting);
        // Every case gets a new scene and an empty store, and the setting is in place before
        // run(), so the music of the first frame is covered too.
        ASSERT_TRUE(engine->load_scene_now("empty").is_ok());
        engine->store().delete_all();
        if (setting >= 0) sound(setting);
        engine->audio().clear_played();
        GameObject& o = build();
        run(o);
        for (const Cue& cue : kCues)
            engine->send(o.ref(), cue.message, {});
        engine->send(o.ref(), msg::play_music, {});
        engine->send(o.ref(), msg::music_boss, {});
        EXPECT_TRUE(played().empty());
        // The list shows that nothing was started; this loop also makes sure that no channel is
        // playing for another reason.
        for (int i = 0; i < kChannels; ++i)
            EXPECT_FALSE(channel(o, i)->is_playing()) << i;
    }
}

// The same running object is used throughout. The count goes from 0 with the key missing to 1
// after switching on, and stays at 1 after switching off, so the setting cannot have been kept
// from the start.
TEST_F(SoundManagerTest, SettingIsReadAtEveryCue) {
    GameObject& o = build();
    run(o);
    engine->send(o.ref(), msg::sfx_coinsGet, {});
    EXPECT_TRUE(played().empty());
    sound(1);  // switched on in the menu: no reload needed
    engine->send(o.ref(), msg::sfx_coinsGet, {});
    EXPECT_EQ(played().size(), 1u);
    sound(0);
    frames(60);
    engine->send(o.ref(), msg::sfx_coinsGet, {});
    EXPECT_EQ(played().size(), 1u);
}

TEST_F(SoundManagerTest, JumpDoesNotRestartItselfButOtherHeroCuesCutIt) {
    sound(1);
    GameObject& o = build();
    run(o);
    // One second is 60 frames, so the jump is half played after 30 frames and over after 61. The
    // test needs both states.
    engine->audio().set_clip_length("clipJump", 1.0f);
    engine->audio().clear_played();  // the level music
    AudioSource* hero = channel(o, kHero);
    engine->send(o.ref(), msg::sfx_jump, {});
    frames(30);
    float into = hero->time();
    engine->send(o.ref(), msg::sfx_jump, {});
    EXPECT_EQ(played().size(), 1u) << "a second jump while the first sounds does not restart it";
    // The count shows that no new sound began, and the unchanged time shows that the running one
    // was not wound back.
    EXPECT_FLOAT_EQ(hero->time(), into);

    // All hero cues share one channel. The jump is skipped only while that channel is playing the
    // jump clip itself, so the fire sound replaces the jump, and the next jump replaces the fire
    // sound at once.
    engine->send(o.ref(), msg::sfx_fire, {});
    EXPECT_EQ(hero->clip().name, "clipFire");
    EXPECT_EQ(played().size(), 2u);
    // The channel plays the fire sound: a jump now replaces it and starts.
    engine->send(o.ref(), msg::sfx_jump, {});
    EXPECT_EQ(hero->clip().name, "clipJump");
    EXPECT_TRUE(hero->is_playing());
    EXPECT_EQ(played().size(), 3u);
    // Once the jump has ended, the next one plays again.
    frames(61);
    engine->send(o.ref(), msg::sfx_jump, {});
    EXPECT_EQ(played().size(), 4u);
}

// The counterpart to the jump: the coin clip is also half played after 30 frames, but a second
// message starts it again, so the count is 2 and the time is back at 0.
TEST_F(SoundManagerTest, OtherCuesRestartFromTheBeginning) {
    sound(1);
    GameObject& o = build();
    run(o);
    engine->audio().set_clip_length("clipCoinsGet", 1.0f);
    engine->audio().clear_played();
    engine->send(o.ref(), msg::sfx_coinsGet, {});
    frames(30);
    engine->send(o.ref(), msg::sfx_coinsGet, {});
    EXPECT_EQ(played().size(), 2u);
    EXPECT_FLOAT_EQ(channel(o, kItems)->time(), 0.0f);
}

TEST_F(SoundManagerTest, MusicFollowsTheSetting) {
    sound(1);
    GameObject& o = build();
    // Set before run(), because the first frame puts this volume on the music channel.
    sm->volumeMusic = 0.6f;
    run(o);
    AudioSource* music = channel(o, kMusic);
    EXPECT_EQ(music->clip().name, "clipMusic");
    EXPECT_FLOAT_EQ(music->volume(), 0.6f);
    EXPECT_TRUE(music->is_playing()) << "the first frame starts the level music";

    engine->send(o.ref(), msg::music_boss, {});
    EXPECT_EQ(music->clip().name, "clipMusicBoss");
    // Boss music is louder than the level volume of 0.6, so play_music has to restore the volume
    // as well as the clip.
    EXPECT_FLOAT_EQ(music->volume(), 0.9f);
    EXPECT_TRUE(music->is_playing());

    engine->send(o.ref(), msg::play_music, {});  // a respawn brings the level music back
    EXPECT_EQ(music->clip().name, "clipMusic");
    EXPECT_FLOAT_EQ(music->volume(), 0.6f);
    EXPECT_TRUE(music->is_playing());

    // With sound off, play_music still puts the level clip on the channel but stops playback, so
    // the boss clip does not linger.
    sound(0);
    engine->send(o.ref(), msg::play_music, {});
    EXPECT_FALSE(music->is_playing()) << "after a respawn with sound off the music stays silent";
    EXPECT_EQ(music->clip().name, "clipMusic");

    // The music is started with sound on and the setting switched off afterwards. Otherwise the
    // channel would be silent already and the stop message would prove nothing.
    sound(1);
    engine->send(o.ref(), msg::play_music, {});
    sound(0);
    engine->send(o.ref(), msg::stop_music, {});
    EXPECT_FALSE(music->is_playing()) << "stop works whatever the setting";

    size_t before = played().size();
    // Unlike play_music, this message changes neither clip nor playback when sound is off, so the
    // level clip is still there.
    engine->send(o.ref(), msg::music_boss, {});
    EXPECT_EQ(music->clip().name, "clipMusic") << "boss music with sound off leaves the channel alone";
    EXPECT_FALSE(music->is_playing());
    EXPECT_EQ(played().size(), before);
}

TEST_F(SoundManagerTest, FirstFrameWithSoundOffStopsTheMusic) {
    GameObject& o = build();
    // A channel the scene set to play by itself is silenced too.
    channel(o, kMusic)->set_clip(AudioClipRef{"clipMusic"});
    // Without this the channel would be silent anyway. With it, the test shows that the first
    // frame stops a source that starts itself, while the clip and the volume of 0.3 are still
    // applied.
    channel(o, kMusic)->set_play_on_awake(true);
    sm->volumeMusic = 0.3f;
    run(o);
    AudioSource* music = channel(o, kMusic);
    EXPECT_FALSE(music->is_playing());
    EXPECT_EQ(music->clip().name, "clipMusic");
    EXPECT_FLOAT_EQ(music->volume(), 0.3f);
}

TEST_F(SoundManagerTest, UnsetChannelsAreSkipped) {
    // Sound is on, so the silence can only come from the channel references that were left unset,
    // not from the setting.
    sound(1);
    GameObject& o = build(/*wire=*/false);
    run(o);
    for (const Cue& cue : kCues)
        engine->send(o.ref(), cue.message, {});
    // The stop message is included because it acts whatever the setting and so also meets the
    // unset music channel.
    for (const Name* m : {&msg::play_music, &msg::stop_music, &msg::music_boss})
        engine->send(o.ref(), *m, {});
    EXPECT_TRUE(played().empty());
}

}  // namespace
}  // namespace starhop::frame
