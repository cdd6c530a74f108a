// The SDL2_mixer device on SDL's dummy sound driver: many channels at once, voices let go, and a
// machine without sound plays silently.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>

#include "platform/audio/audio_source.h"
#include "platform/audio/mixer_device.h"
#include "platform/engine.h"
#include "support/scratch.h"

namespace starhop::platform {
namespace {

namespace fs = std::filesystem;

// Half a second of quiet 22 kHz mono sound.
void write_wav(const fs::path& p) {
    std::ofstream w(p, std::ios::binary);
    auto u32 = [&](uint32_t v) { w.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { w.write(reinterpret_cast<const char*>(&v), 2); };
    // 22050 samples a second of 2 bytes are 44100 bytes a second, so this many bytes last half a
    // second.
    const uint32_t bytes = 22050;
    w.write("RIFF", 4);
    u32(36 + bytes);
    w.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(22050);
    u32(44100);
    u16(2);
    u16(16);
    w.write("data", 4);
    u32(bytes);
    std::string silence(bytes, '\0');
    w.write(silence.data(), bytes);
}

class MixerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(dir / "sounds");
        write_wav(dir / "sounds" / "tick.wav");
        EngineConfig cfg;
        cfg.content_root = dir.string();
        engine = std::make_unique<Engine>(cfg);
    }
    // Members are destroyed in reverse order, so without this reset the driver variable would be
    // put back while the engine still lived.
    void TearDown() override { engine.reset(); }
    AudioSource* channel(const std::string& name) {
        GameObject& o = engine->scene().create_object(name);
        auto* a = o.add_component<AudioSource>();
        a->set_clip({"tick"});
        engine->scene().start_running(o);
        return a;
    }
    // dir refers into scratch, so scratch has to be declared first.
    test::ScratchDir scratch{"mixer"};
    const fs::path& dir = scratch.path();
    std::unique_ptr<Engine> engine;
    // The tests choose SDL's audio driver; whatever was set before comes back after each.
    std::optional<test::ScopedEnv> driver;
};

TEST_F(MixerTest, ManyChannelsPlayAtOnceAndLetGoOfTheirVoices) {
    // SDL reads this variable when audio is opened, so it has to be set before
    // open_mixer_device().
    driver.emplace("SDL_AUDIODRIVER", "dummy");
    std::string error;
    auto device = open_mixer_device(*engine, error);
    ASSERT_TRUE(device) << error;
    engine->audio().set_device(std::move(device));

    std::vector<AudioSource*> sources;
    for (int i = 0; i < 40; ++i) {
        sources.push_back(channel("src" + std::to_string(i)));
        // Looping keeps the half-second clips from running out before the voices are counted.
        sources.back()->set_loop(true);
        sources.back()->play();
    }
    std::set<int> voices;
    for (AudioSource* s : sources) {
        EXPECT_GE(s->voice(), 0);
        voices.insert(s->voice());
    }
    EXPECT_EQ(voices.size(), 40u) << "more than the 32 channels it starts with, each its own";
    EXPECT_EQ(Mix_Playing(-1), 40);

    // The voice number is read first because stop() sets it to -1, and the mixer is then asked
    // about the old number.
    int v = sources[0]->voice();
    sources[0]->stop();
    EXPECT_EQ(sources[0]->voice(), -1);
    EXPECT_EQ(Mix_Playing(v), 0);
    sources[1]->object().set_active(false);
    // sources[2] has to be treated as gone after the flush. Of 40 voices, one was stopped, one
    // switched off and one destroyed, which leaves 37.
    engine->scene().destroy(sources[2]->object());
    engine->scene().flush_destroyed();
    EXPECT_EQ(Mix_Playing(-1), 37) << "switched off and destroyed channels fall silent";

    sources[3]->set_time(0.25f);  // plays on from a quarter of a second
    EXPECT_TRUE(sources[3]->is_playing());
    // The clip lasts half a second, so a position of 10 s gives up the voice even though the
    // channel loops.
    sources[3]->set_time(10);  // beyond the end: nothing to play
    EXPECT_EQ(sources[3]->voice(), -1);
    // The device was opened on this engine, so it is dropped while the engine still exists.
    engine->audio().set_device(nullptr);
}

TEST_F(MixerTest, NoSoundDeviceMeansSilenceNotFailure) {
    // SDL fails to open audio under a driver name it does not know. No device is set here, and the
    // engine still records the play and tracks the channel's state.
    driver.emplace("SDL_AUDIODRIVER", "no_such_driver");
    std::string error;
    auto device = open_mixer_device(*engine, error);
    EXPECT_FALSE(device);
    EXPECT_FALSE(error.empty());
    AudioSource* a = channel("quiet");
    engine->audio().set_clip_length("tick", 0.5f);
    a->play();
    EXPECT_TRUE(a->is_playing()) << "the channel's state goes on without sound";
    EXPECT_EQ(engine->audio().played().size(), 1u);
}

}  // namespace
}  // namespace starhop::platform
