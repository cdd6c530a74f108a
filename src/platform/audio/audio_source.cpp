/*
 * Tracks one playing clip by the engine clock and mirrors each change to the audio device if there
 * is one. Position and end of clip are computed from started_at_ and the clip length, so they work
 * the same in a silent run. playing_ therefore means started and not stopped; is_playing() also
 * checks whether the clip has run out.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/audio_system.h"
#include "platform/engine.h"
#include "platform/game_object.h"

namespace starhop::platform {

// The playing state and start position are left out, so a copy begins silent and without a voice
// of its own.
AudioSource::AudioSource(const AudioSource& o)
    : Component(o), clip_(o.clip_), volume_(o.volume_), loop_(o.loop_), play_on_awake_(o.play_on_awake_) {
    voice_.value = -1;
}

AudioSource::~AudioSource() = default;

void AudioSource::set_clip(const AudioClipRef& c) {
    if (c == clip_) return;
    stop();
    clip_ = c;
}

void AudioSource::set_volume(float v) {
    volume_ = clamp01(v);
    if (playing_ && engine().audio().device()) engine().audio().device()->set_volume(*this, volume_);
}

void AudioSource::play() {
    if (clip_.empty() || !is_live()) return;
    AudioSystem& audio = engine().audio();
    if (playing_ && audio.device()) audio.device()->stop(*this);
    playing_ = true;
    // Backdating the start makes elapsed time equal the clip position: started at time 10 from
    // second 2, started_at_ is 8, and at time 11 the position is 3.
    started_at_ = engine().time().time - pending_time_;
    float from = pending_time_;
    pending_time_ = 0;
    audio.record_play(*this);
    if (audio.device()) audio.device()->play(*this, from);
}

void AudioSource::stop() {
    // Also when the object is going away or switched off: the device must let go of the voice.
    if (playing_ && engine().audio().device()) engine().audio().device()->stop(*this);
    playing_ = false;
    pending_time_ = 0;
}

bool AudioSource::is_playing() const {
    if (!playing_) return false;
    if (loop_) return true;
    double elapsed = engine().time().time - started_at_;
    return elapsed < engine().audio().clip_length(clip_.name);
}

float AudioSource::time() const {
    if (!playing_) return pending_time_;
    double elapsed = engine().time().time - started_at_;
    float len = engine().audio().clip_length(clip_.name);
    // A looping position wraps: 5 seconds into a 2 second clip gives 1. The len > 0 test keeps
    // fmod from dividing by zero.
    if (loop_ && len > 0) return static_cast<float>(std::fmod(elapsed, static_cast<double>(len)));
    return static_cast<float>(std::min<double>(elapsed, len));
}

void AudioSource::set_time(float seconds) {
    if (playing_) {
        started_at_ = engine().time().time - seconds;
        // The device has no seek, so the clip is played again from the new position; this is not
        // recorded as another play.
        if (engine().audio().device()) engine().audio().device()->play(*this, seconds);
    } else {
        pending_time_ = seconds;
    }
}

void AudioSource::on_attach() {
    if (play_on_awake_ && is_live()) play();
}

void AudioSource::on_detach() {
    stop();
}

void AudioSource::on_live_changed() {
    if (!is_live() && playing_) stop();
}

}  // namespace starhop::platform
