// Audio channels as the game sees them: the silent recording (headless runs) and what a device is
// asked to do.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "support/engine_fixture.h"
#include "support/scratch.h"

namespace starhop::platform {
namespace {

using test::EngineTest;
namespace fs = std::filesystem;

// Records the calls a real device would get.
class FakeDevice : public AudioDevice {
  public:
    // The vector belongs to the test, so it has to outlive this device.
    std::vector<std::string>* log;
    explicit FakeDevice(std::vector<std::string>* l) : log(l) {}
    void play(AudioSource& s, float from) override {
        // std::to_string writes six decimals, and the first four characters of "1.500000" leave
        // "1.50". A start from 0 is logged without a position.
        log->push_back("play " + s.clip().name +
                       (from > 0 ? " from " + std::to_string(from).substr(0, 4) : ""));
        // stop() takes a voice of 0 or more to mean that the source is held, and logs nothing for
        // a source without one.
        s.set_voice(1);
    }
    void stop(AudioSource& s) override {
        if (s.voice() >= 0) log->push_back("stop " + s.clip().name);
        s.set_voice(-1);
    }
    void set_volume(AudioSource&, float v) override {
        log->push_back("volume " + std::to_string(v).substr(0, 4));
    }
    void pause_all(bool) override {}
};

class AudioTest : public EngineTest {
  protected:
    // Adds a new AudioSource on each call, so two calls with one name put two channels on the same
    // object. An object created here is also started; one already in the scene is left as it is.
    AudioSource* channel(const std::string& object = "sound_manager") {
        GameObject* o = scene().find(object);
        if (!o) {
            o = &scene().create_object(object);
            scene().start_running(*o);
        }
        auto* a = o->add_component<AudioSource>();
        return a;
    }
    std::vector<std::string> clips() const {
        std::vector<std::string> out;
        for (const auto& p : engine->audio().played())
            out.push_back(p.clip);
        return out;
    }
};

TEST_F(AudioTest, SettingTheSameClipChangesNothingAndADifferentOneStops) {
    engine->audio().set_clip_length("sfx_jump", 1.0f);
    engine->audio().set_clip_length("sfx_fire", 1.0f);
    AudioSource* a = channel();
    a->set_clip({"sfx_jump"});
    a->play();
    // Ten frames are 1/6 s at 60 frames a second, well inside the one-second clip, so the sound
    // cannot have ended by itself before the clip is set again.
    frames(10);
    a->set_clip({"sfx_jump"});
    EXPECT_TRUE(a->is_playing()) << "the same clip again: it plays on";
    EXPECT_NEAR(a->time(), 10 / 60.0f, 1e-4f);
    a->set_clip({"sfx_fire"});
    EXPECT_FALSE(a->is_playing()) << "a different clip cuts the jump off";
    EXPECT_EQ(a->clip().name, "sfx_fire");
    EXPECT_EQ(clips(), (std::vector<std::string>{"sfx_jump"})) << "setting a clip plays nothing";
}

TEST_F(AudioTest, PlayRestartsFromTheBeginningAndEachPlayIsRecorded) {
    engine->audio().set_clip_length("coin", 0.5f);
    AudioSource* a = channel();
    AudioSource* b = channel();
    a->set_clip({"coin"});
    b->set_clip({"coin"});
    a->play();
    // The restart makes the half second (30 frames) count from frame 12: 20 frames on, the first
    // channel still plays although 32 frames have passed since its first start, and 15 more bring
    // it to 35, past the end.
    frames(12);
    a->play();
    EXPECT_EQ(a->time(), 0) << "from the start";
    b->play();
    frames(20);
    EXPECT_TRUE(a->is_playing());
    frames(15);
    EXPECT_FALSE(a->is_playing()) << "half a second after its last start";
    ASSERT_EQ(engine->audio().played().size(), 3u);
    const PlayedSound& last = engine->audio().played().back();
    EXPECT_EQ(last.object, "sound_manager");
    EXPECT_EQ(last.channel, 1) << "the second channel on the object";
    EXPECT_EQ(last.frame, 12u);
}

TEST_F(AudioTest, LoopingPositionsAndChannelsThatCannotPlay) {
    engine->audio().set_clip_length("music", 2.0f);
    AudioSource* a = channel();
    a->set_clip({"music"});
    a->set_loop(true);
    a->play();
    frames(150);
    EXPECT_TRUE(a->is_playing());
    EXPECT_NEAR(a->time(), 0.5f, 1e-3f) << "2.5 s into a 2 s loop";

    AudioSource* shark = channel("shark");
    shark->set_clip({"music"});
    shark->set_time(0.05f);
    EXPECT_FALSE(shark->is_playing()) << "setting the position does not start it";
    EXPECT_NEAR(shark->time(), 0.05f, 1e-6f);

    AudioSource* none = channel("quiet");
    none->play();
    EXPECT_FALSE(none->is_playing()) << "no clip, nothing plays";
    // The clip is set now so that the inactive object is the one reason left for play() to do
    // nothing.
    none->set_clip({"music"});
    none->object().set_active(false);
    none->play();
    EXPECT_FALSE(none->is_playing()) << "an inactive object stays quiet";
}

TEST_F(AudioTest, TheDeviceLetsGoWhenAChannelStopsIsSwitchedOffOrGoes) {
    std::vector<std::string> log;
    engine->audio().set_device(std::make_unique<FakeDevice>(&log));
    engine->audio().set_clip_length("waterfall", 3.0f);
    AudioSource* a = channel("waterfall");
    a->set_clip({"waterfall"});
    a->play();
    a->set_volume(0.5f);
    a->object().set_active(false);
    EXPECT_EQ(log, (std::vector<std::string>{"play waterfall", "volume 0.50", "stop waterfall"}));

    log.clear();
    a->object().set_active(true);
    // A position set on a stopped channel is kept and handed to the device by play(), while play()
    // on a sounding channel goes back to 0.
    a->set_time(1.5f);
    a->play();
    scene().destroy(a->object());
    scene().flush_destroyed();
    EXPECT_EQ(log, (std::vector<std::string>{"play waterfall from 1.50", "stop waterfall"}));
    // The device writes to a local vector, while the engine belongs to the fixture and outlives
    // this function, so the device is dropped before the vector goes.
    engine->audio().set_device(nullptr);
}

TEST_F(AudioTest, ClipLengthsComeFromTheFilesAndNamesStayInTheSoundFolder) {
    test::ScratchDir scratch("sounds");
    const fs::path& dir = scratch.path();
    fs::create_directories(dir / "sounds");
    // One second of 8 kHz mono 16-bit PCM.
    {
        std::ofstream w(dir / "sounds" / "beep.wav", std::ios::binary);
        auto u32 = [&](uint32_t v) { w.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](uint16_t v) { w.write(reinterpret_cast<const char*>(&v), 2); };
        w.write("RIFF", 4);
        u32(36 + 16000);
        w.write("WAVEfmt ", 8);
        u32(16);
        u16(1);
        u16(1);
        u32(8000);
        // 8000 samples a second of 2 bytes make 16000 bytes a second, so 16000 bytes of data last
        // one second.
        u32(16000);
        u16(2);
        u16(16);
        w.write("data", 4);
        u32(16000);
        std::string silence(16000, '\0');
        w.write(silence.data(), static_cast<std::streamsize>(silence.size()));
    }
    // The bones of an Ogg Vorbis file: the identification header (22050 Hz) on the first page and
    // a last page at sample 44100, two seconds in.
    {
        // Parts holding zero bytes are given an explicit length, because a plain C string would
        // end at the first zero. The rate is little-endian: 0x5622 is 22050.
        std::string first = std::string("OggS") + std::string(24, '\0') + "\x01vorbis" +
                            std::string(4, '\0') + "\x01" + std::string("\x22\x56\x00\x00", 4) +
                            std::string(16, '\0');
        std::string last = std::string("OggS") + std::string("\0\x04", 2);
        uint64_t granule = 44100;
        // The position starts at byte 6 of the page, and 44100 / 22050 gives the two seconds.
        last.append(reinterpret_cast<const char*>(&granule), 8);
        last += std::string(16, '\0');
        // The filler keeps the last page away from the first. The unnamed stream closes at the end
        // of the statement, so the file is complete before the engine reads it.
        std::ofstream(dir / "sounds" / "loop.ogg", std::ios::binary)
            << first << std::string(5000, 'x') << last;
    }
    // This file exists one level above the sound folder, so an empty path for "../outside" cannot
    // be put down to a missing file.
    std::ofstream(dir / "outside.wav") << "RIFF";

    platform::EngineConfig cfg;
    cfg.content_root = dir.string();
    Engine e(cfg);
    EXPECT_NEAR(e.audio().clip_length("beep"), 1.0f, 1e-4f);
    EXPECT_NEAR(e.audio().clip_length("loop"), 2.0f, 1e-4f);
    EXPECT_EQ(e.audio().clip_length("missing"), 0.5f) << "unknown clips count as half a second";
    EXPECT_FALSE(e.audio().clip_path("beep").empty());
    for (const char* bad : {"../outside", "/etc/passwd", "sounds/../../outside", ""})
        EXPECT_TRUE(e.audio().clip_path(bad).empty()) << bad;
}

}  // namespace
}  // namespace starhop::platform
