/*
 * Plays the scene's audio sources through SDL_mixer. open_mixer_device starts the audio subsystem
 * and opens the device, then hands both to a MixerDevice, which closes them in its destructor.
 * Each playing source gets a free mixing channel, and its number is kept in the source as the
 * voice. Channels are reused once their sound ends, so a voice counts only while owners_ still
 * names that source for the channel.
 */
#include "platform/audio/mixer_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/engine.h"

namespace starhop::platform {

namespace {

constexpr int kStartChannels = 32;
constexpr int kMaxChannels = 256;

struct FreeChunk {
    void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
};
using ChunkPtr = std::unique_ptr<Mix_Chunk, FreeChunk>;

// owners_ and offset_chunks_ are both indexed by channel number and must keep the same size as the
// number of allocated channels. Whole clips live in chunks_ until the device is destroyed.
class MixerDevice : public AudioDevice {
  public:
    explicit MixerDevice(Engine& engine) : engine_(engine) {
        Mix_AllocateChannels(kStartChannels);
        owners_.assign(kStartChannels, nullptr);
        offset_chunks_.resize(kStartChannels);
        // Reads back the format actually opened; play() needs it to turn seconds into bytes.
        Mix_QuerySpec(&freq_, &format_, &channels_);
    }

    ~MixerDevice() override {
        // Order matters: playback stops before any samples are freed, the offset chunks go before
        // the clips whose samples they borrow, and the mixer closes before its SDL subsystem.
        Mix_HaltChannel(-1);
        offset_chunks_.clear();
        for (auto& [name, chunk] : chunks_) {
            if (chunk) Mix_FreeChunk(chunk);
        }
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void play(AudioSource& source, float from_seconds) override {
        stop(source);
        Mix_Chunk* chunk = load(source.clip().name);
        if (!chunk) return;
        ChunkPtr partial;
        Mix_Chunk* play_chunk = chunk;
        if (from_seconds > 0) {
            // A chunk over the tail of the sound (it borrows the samples).
            int frame_bytes = (SDL_AUDIO_BITSIZE(format_) / 8) * channels_;
            // Rounding down to a whole frame keeps samples and stereo sides aligned. At 44100 Hz,
            // 16-bit stereo, 1.5 seconds is 66150 frames of 4 bytes, an offset of 264600.
            double frames = std::floor(static_cast<double>(from_seconds) * freq_);
            double offset = frames * frame_bytes;
            // A start at or past the end plays nothing; the voice is already -1 from the stop
            // above.
            if (offset >= chunk->alen) return;
            partial.reset(Mix_QuickLoad_RAW(chunk->abuf + static_cast<size_t>(offset),
                                            chunk->alen - static_cast<Uint32>(offset)));
            if (!partial) return;
            play_chunk = partial.get();
        }
        int ch = Mix_PlayChannel(-1, play_chunk, source.loop() ? -1 : 0);
        // The first try fails when all channels are busy, so the pool is enlarged and the sound
        // tried once more.
        if (ch < 0 && grow()) ch = Mix_PlayChannel(-1, play_chunk, source.loop() ? -1 : 0);
        if (ch < 0 || ch >= static_cast<int>(owners_.size())) {
            if (ch >= 0) Mix_HaltChannel(ch);
            return;
        }
        // Channel volume outlives the sound, so it has to be set on each play or the previous
        // user's level would remain.
        Mix_Volume(ch, volume(source.volume()));
        owners_[static_cast<size_t>(ch)] = &source;
        // The partial chunk must live as long as the channel plays it. Storing it here also frees
        // one left by an earlier sound that finished by itself.
        offset_chunks_[static_cast<size_t>(ch)] = std::move(partial);
        source.set_voice(ch);
    }

    void stop(AudioSource& source) override {
        int ch = source.voice();
        source.set_voice(-1);
        if (ch < 0 || ch >= static_cast<int>(owners_.size())) return;
        // A channel that finished may already play another source's sound.
        if (owners_[static_cast<size_t>(ch)] != &source) return;
        Mix_HaltChannel(ch);
        owners_[static_cast<size_t>(ch)] = nullptr;
        offset_chunks_[static_cast<size_t>(ch)].reset();
    }

    void set_volume(AudioSource& source, float v) override {
        int ch = source.voice();
        if (ch >= 0 && ch < static_cast<int>(owners_.size()) && owners_[static_cast<size_t>(ch)] == &source)
            Mix_Volume(ch, volume(v));
    }

    void pause_all(bool paused) override {
        if (paused)
            Mix_Pause(-1);
        else
            Mix_Resume(-1);
    }

  private:
    static int volume(float v) { return static_cast<int>(std::lround(clamp01(v) * MIX_MAX_VOLUME)); }

    // Doubles the channels from 32 through 64 and 128 to 256, then returns false, and play() drops
    // the sound.
    bool grow() {
        int n = static_cast<int>(owners_.size());
        if (n >= kMaxChannels) return false;
        n = std::min(kMaxChannels, n * 2);
        Mix_AllocateChannels(n);
        owners_.resize(static_cast<size_t>(n), nullptr);
        offset_chunks_.resize(static_cast<size_t>(n));
        return true;
    }

    Mix_Chunk* load(const std::string& clip) {
        auto it = chunks_.find(clip);
        if (it != chunks_.end()) return it->second;
        Mix_Chunk* chunk = nullptr;
        std::string path = engine_.audio().clip_path(clip);
        if (!path.empty()) {
            chunk = Mix_LoadWAV(path.c_str());
            if (!chunk) engine_.debug("sound '" + clip + "': " + Mix_GetError());
        } else if (!clip.empty()) {
            engine_.debug("sound '" + clip + "': no such clip in the sounds folder");
        }
        // A failed load is stored as null, so a bad clip is reported once and not read again on
        // every play.
        chunks_.emplace(clip, chunk);
        return chunk;
    }

    Engine& engine_;
    int freq_ = 44100;
    Uint16 format_ = AUDIO_S16SYS;
    int channels_ = 2;
    std::vector<AudioSource*> owners_;  // compared only, never followed
    std::vector<ChunkPtr> offset_chunks_;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
};

}  // namespace

std::unique_ptr<AudioDevice> open_mixer_device(Engine& engine, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no sound system: ") + SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = std::string("no sound device: ") + Mix_GetError();
        // Undoes the subsystem start above, since no MixerDevice exists yet to do it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::make_unique<MixerDevice>(engine);
}

}  // namespace starhop::platform
