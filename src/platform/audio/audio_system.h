// Audio service: clip lengths, the record of what played (the headless dump's "sounds"), and an
// optional device backend that actually makes sound.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace starhop::platform {

class AudioSource;
class Engine;

struct PlayedSound {
    uint64_t frame = 0;
    std::string object;  // path of the channel's object
    int channel = 0;     // index among the audio sources on that object
    std::string clip;
};

// What a real device does with a channel. The silent build has none.
class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    virtual void play(AudioSource& source, float from_seconds) = 0;
    virtual void stop(AudioSource& source) = 0;
    virtual void set_volume(AudioSource& source, float volume) = 0;
    virtual void pause_all(bool paused) = 0;
};

class AudioSystem {
  public:
    explicit AudioSystem(Engine& engine);
    ~AudioSystem();

    void set_device(std::unique_ptr<AudioDevice> device);
    AudioDevice* device() const { return device_.get(); }

    // Length in seconds of a clip in the content's sound folder (WAV or Ogg Vorbis header); 0.5 s
    // when unknown.
    float clip_length(const std::string& clip);
    // content/sounds/<clip>.wav or .ogg; empty when missing or when the name could leave the folder.
    std::string clip_path(const std::string& clip) const;
    void set_clip_length(const std::string& clip, float seconds) { lengths_[clip] = seconds; }

    void record_play(AudioSource& source);
    const std::vector<PlayedSound>& played() const { return played_; }
    void clear_played() { played_.clear(); }

  private:
    Engine& engine_;
    std::unique_ptr<AudioDevice> device_;
    std::map<std::string, float> lengths_;
    std::vector<PlayedSound> played_;
};

}  // namespace starhop::platform
