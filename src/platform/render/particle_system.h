// A simple particle effect: play, stop, is playing. Playing an effect that already plays does not
// restart it; stop ends the emission (live particles fly on and fade out). A one-shot effect
// (loop off) emits for `duration` seconds and then stops by itself.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/value.h"

namespace starhop::platform {

struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age = 0;
    float lifetime = 1;
};

class ParticleSystem : public Component {
  public:
    STARHOP_COMPONENT(ParticleSystem)

    void play() {
        if (!playing_) {
            playing_ = true;
            play_count_++;
            elapsed_ = 0;
            emit_debt_ = 0;
            burst_due_ = true;
        }
    }
    void stop() { playing_ = false; }
    bool is_playing() const { return playing_; }
    // How many times the effect was started (for tests and the dump).
    int play_count() const { return play_count_; }

    bool play_on_awake = false;
    bool loop = true;
    float duration = 1;     // seconds of emission of a one-shot effect
    float rate = 20;        // particles per second
    int burst = 0;          // particles emitted at once when the effect starts
    float lifetime = 0.5f;  // seconds
    float speed = 1;        // units per second
    float direction = 90;   // degrees in the object's plane, 90 = its up axis
    float spread = 360;     // degrees of the cone around `direction`
    float gravity = 0;      // units per second squared, downwards
    float size = 0.15f;     // world units
    float end_size = -1;    // size at the end of a particle's life (negative: same as `size`)
    bool fade = true;       // alpha falls to 0 over a particle's life
    int max_particles = 200;
    Color color{1, 1, 1, 0.8f};
    SpriteRef sprite;  // empty: square particles
    int sorting_order = 0;

    // Advances the live particles and the emission by `dt` seconds (the engine calls this once a
    // frame for live effects).
    void simulate(float dt);
    const std::vector<Particle>& particles() const { return particles_.value; }
    void clear_particles() { particles_.value.clear(); }

    uint64_t serial() const { return serial_.value; }
    void on_attach() override;
    void on_detach() override;
    void on_live_changed() override;

  private:
    void emit_one();
    float random01();

    bool playing_ = false;
    int play_count_ = 0;
    float elapsed_ = 0;
    float emit_debt_ = 0;
    bool burst_due_ = false;
    NotCopied<std::vector<Particle>> particles_;
    NotCopied<uint64_t> serial_;
    NotCopied<uint32_t> rng_;
};

}  // namespace starhop::platform
