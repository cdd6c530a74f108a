// Sound synthesis for placeholder effects and music: oscillators, noise, envelopes, a step sequencer
// and a 16-bit mono WAV encoder. Everything is deterministic (seeded noise, no clock).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gen {

constexpr int kRate = 22050;

enum class Wave { Sine, Square, Triangle, Saw, Noise };

struct Sound {
    std::vector<float> s;  // samples, -1..1
    explicit Sound(float seconds = 0) : s(static_cast<size_t>(seconds * kRate + 0.5f), 0.0f) {}
    float seconds() const { return static_cast<float>(s.size()) / kRate; }
};

// A tone from `f0` to `f1` Hz (exponential glide) starting at `start` seconds, with an attack/decay
// envelope; `duty` shapes square waves; `vibrato` wobbles the pitch (Hz of wobble, depth in semitones).
struct Tone {
    Wave wave = Wave::Square;
    float start = 0, length = 0.1f;
    float f0 = 440, f1 = 440;
    float volume = 0.5f;
    float attack = 0.005f, release = 0.05f;
    float duty = 0.5f;
    float vibrato_hz = 0, vibrato_depth = 0;
    uint32_t seed = 1;
};

void add(Sound& snd, const Tone& t);
// A low-pass (one pole) over a range of the sound, for softer noise.
void lowpass(Sound& snd, float cutoff_hz);
void normalize(Sound& snd, float peak = 0.8f);
// Short fade in and out so loops and one-shots never click.
void fade_edges(Sound& snd, float seconds = 0.004f);

std::vector<uint8_t> encode_wav(const Sound& snd);

float note_hz(int midi);

}  // namespace gen
