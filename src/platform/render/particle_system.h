// A simple particle effect: play, stop, is playing. Playing an effect that already plays does not
// restart it; stop ends the emission (live particles fade out).
#pragma once

#include "platform/component.h"
#include "platform/math.h"

namespace starhop::platform {

class ParticleSystem : public Component {
public:
    STARHOP_COMPONENT(ParticleSystem)

    void play() {
        if (!playing_) {
            playing_ = true;
            play_count_++;
        }
    }
    void stop() { playing_ = false; }
    bool is_playing() const { return playing_; }
    // How many times the effect was started (for tests and the dump).
    int play_count() const { return play_count_; }

    bool play_on_awake = false;
    bool loop = true;
    float rate = 20;        // particles per second
    float lifetime = 0.5f;  // seconds
    float speed = 1;        // units per second
    float size = 0.15f;     // world units
    Color color{1, 1, 1, 0.8f};

private:
    bool playing_ = false;
    int play_count_ = 0;
};

}  // namespace starhop::platform
