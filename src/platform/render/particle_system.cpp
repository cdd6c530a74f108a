/*
 * Moves, ages and emits particles. play() only arms the effect; the next simulate() advances the
 * living particles, removes the expired ones, then emits the burst and the steady stream through
 * emit_one(), which varies each particle with random01(). Attaching sets the serial that seeds
 * those random numbers.
 */
#include "platform/render/particle_system.h"

#include <cmath>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/render/render_services.h"

namespace starhop::platform {

// Particles draw their own random numbers: the look of an effect must never change the game's
// seeded sequence.
float ParticleSystem::random01() {
    uint32_t& x = rng_.value;
    // Seeded on first use from the serial, so effects differ from each other. The shifts below
    // would turn a state of 0 into 0 for good, hence the fallback to 1.
    if (x == 0) x = 0x9e3779b9u ^ static_cast<uint32_t>(serial_.value * 2654435761u);
    if (x == 0) x = 1;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    // The top 24 bits fit a float exactly, so the result is at least 0 and stays below 1.
    return static_cast<float>(x >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::emit_one() {
    auto& ps = particles_.value;
    if (static_cast<int>(ps.size()) >= std::max(0, max_particles)) return;
    const Transform& t = object().transform();
    float angle = (direction + (random01() - 0.5f) * spread) * kDeg2Rad;
    Vec3 dir = t.rotation() * Vec3(std::cos(angle), std::sin(angle), 0);
    Particle p;
    p.position = t.position();
    p.velocity = dir * speed * (0.5f + 0.5f * random01());
    p.lifetime = std::max(0.01f, lifetime * (0.75f + 0.5f * random01()));
    ps.push_back(p);
}

void ParticleSystem::simulate(float dt) {
    if (dt < 0 || !std::isfinite(dt)) return;
    auto& ps = particles_.value;
    for (Particle& p : ps) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
    }
    ps.erase(std::remove_if(ps.begin(), ps.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
             ps.end());
    if (!playing_) return;
    if (burst_due_) {
        burst_due_ = false;
        for (int i = 0; i < std::min(burst, std::max(0, max_particles)); ++i)
            emit_one();
    }
    float emit_time = dt;
    elapsed_ += dt;
    if (!loop && elapsed_ >= duration) {
        // Only the part of the step before the end emits: with duration 1, dt 0.1 and elapsed_ now
        // 1.04, that is 0.06 seconds.
        emit_time = std::max(0.0f, dt - (elapsed_ - duration));
        playing_ = false;
    }
    if (rate > 0 && std::isfinite(rate)) {
        // Fractions carry over between frames: at rate 20 and dt 0.02 the debt grows by 0.4, so
        // the third frame reaches 1.2, emits one particle and keeps 0.2.
        emit_debt_ += rate * emit_time;
        int n = static_cast<int>(emit_debt_);
        emit_debt_ -= static_cast<float>(n);
        n = std::min(n, std::max(0, max_particles));
        for (int i = 0; i < n; ++i)
            emit_one();
    }
}

void ParticleSystem::on_attach() {
    serial_.value = engine().render().next_serial();
    engine().render().particles().add(this);
    if (play_on_awake && is_live()) play();
}

void ParticleSystem::on_detach() {
    engine().render().particles().remove(this);
    particles_.value.clear();
}

void ParticleSystem::on_live_changed() {
    // Switched off: the effect and its particles go; switched on again, a play-on-awake effect
    // starts afresh.
    if (!is_live()) {
        playing_ = false;
        particles_.value.clear();
    } else if (play_on_awake) {
        play();
    }
}

}  // namespace starhop::platform
