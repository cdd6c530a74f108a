/*
 * Mixes tones into a sample buffer, shapes the result and writes it as WAV bytes. add() sums into
 * what is already there, so layered tones may pass 1 until normalize() rescales them. Filters
 * belong before normalize() and edge fades after it; encode_wav() clamps whatever is still out of
 * range.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>

#include "canvas.h"

namespace gen {

namespace {
constexpr double kTau = 6.283185307179586;
}

float note_hz(int midi) {
    return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f);
}

// A negative start is moved to 0, and samples beyond the end of the sound are dropped, so the
// buffer keeps its size.
void add(Sound& snd, const Tone& t) {
    const size_t begin = static_cast<size_t>(std::max(0.0f, t.start) * kRate);
    const size_t count = static_cast<size_t>(t.length * kRate);
    double phase = 0;
    uint32_t noise_state = t.seed * 2654435761u + 1;
    float noise_hold = 0;
    double noise_phase = 0;
    for (size_t i = 0; i < count && begin + i < snd.s.size(); ++i) {
        const float time = static_cast<float>(i) / kRate;
        const float u = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0;
        // Equal times give equal pitch ratios: 200 to 800 Hz passes 400 halfway. Both frequencies
        // must be above zero, even for noise.
        float f = t.f0 * std::pow(t.f1 / t.f0, u);
        if (t.vibrato_depth > 0)
            f *= std::pow(2.0f,
                          t.vibrato_depth / 12.0f * std::sin(static_cast<float>(kTau) * t.vibrato_hz * time));
        // Summing the phase keeps the wave continuous while the pitch moves; computing it from f
        // and time would make it jump.
        phase += f / kRate;
        phase -= std::floor(phase);
        float v = 0;
        switch (t.wave) {
            case Wave::Sine:
                v = static_cast<float>(std::sin(kTau * phase));
                break;
            case Wave::Square:
                v = phase < t.duty ? 1.0f : -1.0f;
                break;
            case Wave::Triangle:
                v = static_cast<float>(phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase);
                break;
            case Wave::Saw:
                v = static_cast<float>(2 * phase - 1);
                break;
            case Wave::Noise:
                // Sample-and-hold noise: its "pitch" is how often it picks a new value.
                noise_phase += f / kRate;
                // The first sample has to draw a value, or the tone would open with silence.
                if (noise_phase >= 1 || i == 0) {
                    noise_phase -= std::floor(noise_phase);
                    noise_state = hash32(noise_state);
                    noise_hold = static_cast<float>(noise_state & 0xffff) / 32767.5f - 1;
                }
                v = noise_hold;
                break;
        }
        float env = 1;
        if (time < t.attack) env = time / t.attack;
        float left = t.length - time;
        // Multiplies with the attack where they overlap. With length 0.1 and release 0.05, the
        // factor at 0.075 s is 0.5.
        if (left < t.release) env *= std::max(0.0f, left / t.release);
        snd.s[begin + i] += v * env * t.volume;
    }
}

void lowpass(Sound& snd, float cutoff) {
    float rc = 1.0f / (static_cast<float>(kTau) * cutoff);
    // The share of the new input taken per sample, between 0 and 1: a cutoff of 1800 Hz gives
    // about 0.34.
    float a = (1.0f / kRate) / (rc + 1.0f / kRate);
    float y = 0;
    for (float& x : snd.s) {
        y += a * (x - y);
        x = y;
    }
}

void normalize(Sound& snd, float peak) {
    float m = 0;
    for (float x : snd.s)
        m = std::max(m, std::fabs(x));
    // Silence stays silent instead of being divided by zero.
    if (m <= 0) return;
    for (float& x : snd.s)
        x *= peak / m;
}

void fade_edges(Sound& snd, float seconds) {
    // Capped at half the sound so that the two fades never overlap in a very short clip.
    size_t n = std::min(snd.s.size() / 2, static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < n; ++i) {
        float k = static_cast<float>(i) / static_cast<float>(n);
        snd.s[i] *= k;
        snd.s[snd.s.size() - 1 - i] *= k;
    }
}

std::vector<uint8_t> encode_wav(const Sound& snd) {
    std::vector<uint8_t> out;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<uint8_t>(t[i]));
    };
    const uint32_t data_bytes = static_cast<uint32_t>(snd.s.size() * 2);
    tag("RIFF");
    // Bytes following this field: 4 for WAVE, 24 for the fmt chunk, 8 for the data header, then
    // the samples.
    u32(36 + data_bytes);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    tag("data");
    u32(data_bytes);
    for (float x : snd.s) {
        // Clamping first makes loud samples saturate at 32767 instead of wrapping to the opposite
        // sign.
        auto v = static_cast<int16_t>(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f));
        u16(static_cast<uint16_t>(v));
    }
    return out;
}

}  // namespace gen
