// An audio channel: one clip at a time, with volume, loop, play, stop, is-playing and position.
#pragma once

#include "platform/component.h"
#include "platform/value.h"

namespace starhop::platform {

class AudioSource : public Component {
  public:
    STARHOP_COMPONENT(AudioSource)
    AudioSource() = default;
    AudioSource(const AudioSource& o);
    ~AudioSource() override;

    const AudioClipRef& clip() const { return clip_; }
    // A different clip stops the channel; setting the clip it already has changes nothing.
    void set_clip(const AudioClipRef& c);
    float volume() const { return volume_; }
    void set_volume(float v);
    bool loop() const { return loop_; }
    void set_loop(bool l) { loop_ = l; }
    bool play_on_awake() const { return play_on_awake_; }
    void set_play_on_awake(bool p) { play_on_awake_ = p; }

    // Starts the clip from the beginning (or from a position set since the last stop), cutting off
    // whatever the channel played.
    void play();
    void stop();
    bool is_playing() const;
    // Seconds into the clip.
    float time() const;
    void set_time(float seconds);

    void on_attach() override;
    void on_detach() override;
    void on_live_changed() override;

    // Backend voice handle (-1: none).
    int voice() const { return voice_.value; }
    void set_voice(int v) { voice_.value = v; }

  private:
    AudioClipRef clip_;
    float volume_ = 1;
    bool loop_ = false;
    bool play_on_awake_ = false;
    bool playing_ = false;
    double started_at_ = 0;  // engine time when play() was called, minus the start position
    float pending_time_ = 0;
    NotCopied<int> voice_{};
};

}  // namespace starhop::platform
