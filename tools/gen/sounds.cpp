// Every clip the game's content names, synthesized: short effects from tones and noise, and music
// loops from a small step sequencer (bass, chords, lead, drums) that loop without a seam.
#include "sounds.h"

#include <cmath>
#include <initializer_list>

#include "canvas.h"

namespace gen {

namespace {

// Caps the release at 40% of the length so short blips keep some body: 0.06 s gives a 0.024 s
// release, while 0.125 s and longer get the full 0.05 s. Fields not set here keep the defaults of
// Tone, and callers adjust them afterwards.
Tone tone(Wave w, float start, float len, float f0, float f1, float vol) {
    Tone t;
    t.wave = w;
    t.start = start;
    t.length = len;
    t.f0 = f0;
    t.f1 = f1;
    t.volume = vol;
    t.release = std::min(0.05f, len * 0.4f);
    return t;
}

Tone noise(float start, float len, float pitch0, float pitch1, float vol, uint32_t seed) {
    Tone t = tone(Wave::Noise, start, len, pitch0, pitch1, vol);
    t.seed = seed;
    t.release = len * 0.8f;
    return t;
}

// Notes one after another: midi numbers, each `step` seconds long.
void arpeggio(Sound& s, Wave w, float start, float step, std::initializer_list<int> notes, float vol,
              float hold = 1) {
    float t = start;
    for (int n : notes) {
        // `hold` stretches the note without moving the next one, so values above 1 make neighbours
        // overlap: a step of 0.06 with hold 1.6 gives notes of 0.096 s.
        Tone k = tone(w, t, step * hold, note_hz(n), note_hz(n), vol);
        k.duty = 0.25f;
        add(s, k);
        t += step;
    }
}

// Last step for one-shot clips. Filters have to run before it, since they change the level that
// normalize() sets; the fade comes after and can only lower samples, so the peak is not exceeded.
Sound finish(Sound s, float peak = 0.8f) {
    normalize(s, peak);
    fade_edges(s);
    return s;
}

// A looping clip: the fade at the ends is tiny, and content starts and ends near zero.
Sound loop(Sound s, float peak = 0.6f) {
    // The 0.002 s fade is 44 samples at each end, half of what finish() uses, to keep the dip at
    // the loop point short.
    normalize(s, peak);
    fade_edges(s, 0.002f);
    return s;
}

// Layers a noise burst falling from 3000 to 200 Hz over a sine boom gliding from twice `low` to
// 0.6 of it, 120 to 36 Hz at the default. The boom lasts 60% of the clip, so the end is noise
// alone. The low-pass then dulls both layers before the level is set.
Sound explosion(float len, uint32_t seed, float low = 60) {
    Sound s(len);
    add(s, noise(0, len, 3000, 200, 0.9f, seed));
    Tone boom = tone(Wave::Sine, 0, len * 0.6f, low * 2, low * 0.6f, 0.9f);
    boom.release = len * 0.5f;
    add(s, boom);
    lowpass(s, 1800);
    return finish(s, 0.9f);
}

Sound whoosh(float len, float f0, float f1, uint32_t seed) {
    Sound s(len);
    Tone n = noise(0, len, f0, f1, 0.8f, seed);
    // The slow attack overlaps the long release from noise(), and add() multiplies the two. The
    // swell therefore tops out 30% of the way through, at 0.7 / 0.8 = 0.875 of the tone's volume,
    // before finish() rescales it.
    n.attack = len * 0.3f;
    add(s, n);
    lowpass(s, 2500);
    return finish(s);
}

// --- Music.

struct Song {
    int root;  // midi note of the key
    bool minor;
    float bpm;
    // Should be a multiple of 4: music() fills whole bars, so leftover beats would stay silent.
    int beats;  // length of the loop in beats
    uint32_t seed;
    // Must not be empty, because music() takes the bar number modulo its size; a short list
    // repeats.
    std::vector<int> progression;  // chord roots as scale degrees, one per bar (4 beats)
    // Scales the loudness of snare and hats; the number of hits and the kick do not depend on it.
    float drive;                   // drum density 0..1
};

// Turns a scale degree into a midi note. Degrees count from 0, so 7 is the root an octave up, and
// negative degrees go below the root.
int degree(const Song& s, int d) {
    static const int major[] = {0, 2, 4, 5, 7, 9, 11};
    static const int minor[] = {0, 2, 3, 5, 7, 8, 10};
    // Rounds the octave down for negative degrees, where plain division would round towards zero.
    // For d = -1 this gives octave -1 and index 6, so in major the note is root - 12 + 11, one
    // semitone under the root.
    int oct = d >= 0 ? d / 7 : -((-d + 6) / 7);
    int idx = ((d % 7) + 7) % 7;
    return s.root + oct * 12 + (s.minor ? minor[idx] : major[idx]);
}

// Renders the whole loop bar by bar, with each layer mixed into the same buffer by add(). The
// length follows from tempo and beats: 16 beats at 120 bpm make 8 s. Notes that would run past the
// end are cut there, not wrapped to the start.
Sound music(const Song& song) {
    const float beat = 60.0f / song.bpm;
    Sound s(beat * song.beats);
    const int bars = song.beats / 4;
    for (int bar = 0; bar < bars; ++bar) {
        int chord = song.progression[static_cast<size_t>(bar) % song.progression.size()];
        float t0 = bar * 4 * beat;
        // Bass: root on every beat, the fifth on the off-beats.
        for (int b = 0; b < 4; ++b) {
            // Two octaves below the chord root, with 7 semitones added on the second and fourth
            // beats. For root 60 and chord 0 the notes alternate between 36 and 43.
            int n = degree(song, chord - 14) + (b % 2 ? 7 : 0);
            Tone k = tone(Wave::Triangle, t0 + b * beat, beat * 0.9f, note_hz(n), note_hz(n), 0.45f);
            add(s, k);
        }
        // Chord pad: three notes held softly.
        for (int c = 0; c < 3; ++c) {
            // Steps of two degrees stack a triad within the scale, so major or minor chords come
            // out by themselves; -7 puts it an octave down. Root 60, chord 0 in major gives 48,
            // 52, 55.
            int n = degree(song, chord + c * 2 - 7);
            Tone k = tone(Wave::Square, t0, beat * 3.9f, note_hz(n), note_hz(n), 0.06f);
            k.duty = 0.5f;
            k.attack = 0.05f;
            k.release = 0.2f;
            add(s, k);
        }
        // Lead: eighth notes picked from the chord and its neighbours by a seeded hash; some rests.
        for (int e = 0; e < 8; ++e) {
            // Hashing the position gives the same melody on each run. The multiplier keeps songs
            // with neighbouring seeds from sharing hash inputs, as long as a loop has fewer than
            // 977 eighths.
            uint32_t h = hash32(song.seed * 977u + static_cast<uint32_t>(bar * 8 + e));
            // A rest for about one eighth in five.
            if (h % 5 == 0) continue;
            // Gives -1 to 4 degrees from the chord root. The next line takes higher bits of the
            // hash to lift about a third of the notes by two more degrees, so the lead stays
            // within -1 to 6.
            int step = static_cast<int>(h % 6) - 1;
            int n = degree(song, chord + step + ((h >> 8) % 3 == 0 ? 2 : 0));
            // About one note in four lasts a full beat and rings over the following eighth; the
            // others stop just short of it.
            float len = (h >> 12) % 4 == 0 ? beat : beat * 0.45f;
            Tone k = tone(Wave::Square, t0 + e * beat * 0.5f, len, note_hz(n), note_hz(n), 0.16f);
            k.duty = 0.25f;
            k.vibrato_hz = 5;
            k.vibrato_depth = 0.08f;
            add(s, k);
        }
        // Drums: kick on 1 and 3, snare on 2 and 4, hats on eighths.
        for (int b = 0; b < 4; ++b) {
            float t = t0 + b * beat;
            if (b % 2 == 0) {
                // The fast drop from 150 to 45 Hz gives the thump, and the release takes up most
                // of the 0.16 s.
                Tone kick = tone(Wave::Sine, t, 0.16f, 150, 45, 0.8f);
                kick.release = 0.12f;
                add(s, kick);
            } else {
                // The constant 0.1 keeps the snare audible at low drive: 0.5 gives a volume of
                // 0.25. Its seed changes with bar and beat, so successive hits differ.
                add(s, noise(t, 0.14f, 6000, 3000, 0.3f * song.drive + 0.1f,
                             song.seed + static_cast<uint32_t>(bar * 4 + b)));
            }
            // One hat on the beat and one halfway to the next. The seed depends on the beat alone,
            // so the pattern of hat noise repeats from bar to bar.
            for (int hh = 0; hh < 2; ++hh)
                add(s, noise(t + hh * beat * 0.5f, 0.04f, 12000, 12000, 0.08f * song.drive,
                             77 + static_cast<uint32_t>(b)));
        }
    }
    return loop(s, 0.7f);
}

}  // namespace

// Appends the clips to `out` without clearing it. Effects built from a few tones go through sfx(),
// while those needing arpeggios, loops or altered envelopes fill a Sound in a block of their own.
// The aliases near the end copy finished clips, so they must come after the clips they name.
void make_sounds(std::vector<NamedSound>& out) {
    auto put = [&](const char* name, Sound s) { out.push_back({name, std::move(s)}); };
    // `len` is the length of the clip, not of its tones: it is usually a little longer to leave a
    // silent tail, and tones reaching past it are cut. A cutoff of 0 skips the filter.
    auto sfx = [](float len, std::initializer_list<Tone> tones, float cutoff = 0) {
        Sound s(len);
        for (const Tone& t : tones)
            add(s, t);
        if (cutoff > 0) lowpass(s, cutoff);
        return finish(s);
    };
    const Wave Sq = Wave::Square, Tri = Wave::Triangle, Sin = Wave::Sine, Saw = Wave::Saw;

    // The hero's own channel (sound manager).
    put("jump", sfx(0.2f, {tone(Sq, 0, 0.18f, 300, 720, 0.5f)}));
    put("sliding", whoosh(0.45f, 900, 500, 3));
    put("fire", sfx(0.16f, {tone(Sq, 0, 0.14f, 1200, 400, 0.5f), noise(0, 0.06f, 8000, 4000, 0.3f, 5)}));
    put("fire_empty", sfx(0.09f, {tone(Sq, 0, 0.06f, 180, 140, 0.5f)}));
    put("swim",
        sfx(0.3f, {tone(Sin, 0, 0.25f, 420, 280, 0.5f), noise(0.05f, 0.2f, 1200, 600, 0.2f, 7)}, 2500));
    put("swim_up", sfx(0.25f, {tone(Sin, 0, 0.22f, 300, 650, 0.5f)}));
    put("hero_hit", sfx(0.3f, {tone(Sq, 0, 0.26f, 420, 140, 0.5f), noise(0, 0.08f, 3000, 1000, 0.3f, 9)}));
    {
        Sound s(0.45f);
        arpeggio(s, Tri, 0, 0.1f, {60, 64, 67, 72}, 0.5f);
        put("door_enter", finish(s));
    }
    // Items (sound manager).
    put("voice_hit", sfx(0.32f, {[] {
                             // Built in a lambda called on the spot, because tone() has no vibrato
                             // parameters and the list needs a finished Tone.
                             Tone t = tone(Wave::Triangle, 0, 0.3f, 640, 300, 0.6f);
                             t.vibrato_hz = 18;
                             t.vibrato_depth = 1.2f;
                             return t;
                         }()}));
    {
        Sound s(0.22f);
        // The second note starts at 0.06 s while the first still sounds until 0.096 s, and ends at
        // 0.156 s, inside the 0.22 s clip.
        arpeggio(s, Sq, 0, 0.06f, {83, 88}, 0.45f, 1.6f);
        put("coin", finish(s));
    }
    {
        Sound s(0.5f);
        arpeggio(s, Sq, 0, 0.08f, {84, 88, 91, 96}, 0.45f, 1.5f);
        put("big_coin", finish(s));
    }
    {
        Sound s(0.4f);
        arpeggio(s, Sin, 0, 0.08f, {72, 76, 79, 84}, 0.55f, 1.5f);
        put("heart", finish(s));
    }
    {
        Sound s(0.35f);
        arpeggio(s, Tri, 0, 0.05f, {96, 100, 103, 108, 103, 108}, 0.45f, 1.4f);
        put("gem", finish(s));
    }
    // Enemies (sound manager).
    put("enemy_stomped",
        sfx(0.18f, {tone(Sq, 0, 0.15f, 240, 70, 0.5f), noise(0, 0.08f, 2000, 600, 0.3f, 11)}));
    put("enemy_kicked",
        sfx(0.22f, {tone(Sq, 0, 0.2f, 700, 200, 0.4f), noise(0, 0.12f, 5000, 1500, 0.4f, 13)}));
    put("enemy_wall",
        sfx(0.12f, {tone(Sin, 0, 0.1f, 160, 60, 0.7f), noise(0, 0.05f, 1500, 500, 0.3f, 15)}, 2500));
    // Objects (sound manager).
    {
        Sound s(0.7f);
        arpeggio(s, Sq, 0, 0.09f, {76, 79, 88, 84, 86, 91}, 0.45f);
        put("life", finish(s));
    }
    put("spring", sfx(0.35f, {[] {
                          Tone t = tone(Wave::Sine, 0, 0.32f, 200, 820, 0.6f);
                          t.vibrato_hz = 22;
                          t.vibrato_depth = 1.5f;
                          return t;
                      }()}));
    {
        Sound s(1.1f);
        // Eight notes, each two semitones above the last (84 to 98). They start 0.11 s apart but
        // last 0.3 s, so up to three ring together; the last ends at 1.07 s.
        for (int i = 0; i < 8; ++i)
            add(s, tone(Tri, i * 0.11f, 0.3f, note_hz(84 + i * 2), note_hz(84 + i * 2), 0.35f));
        put("star_finish", finish(s));
    }
    put("splash", whoosh(0.5f, 2500, 600, 17));
    put("boss_explosion", explosion(1.3f, 19, 50));
    put("smoke_bomb", whoosh(0.6f, 1500, 300, 21));
    put("meteor_explosion", explosion(0.8f, 23, 70));
    {
        Sound s(1.1f);
        arpeggio(s, Sq, 0, 0.14f, {72, 71, 70, 69, 64, 60}, 0.45f, 1.1f);
        put("hero_die", finish(s));
    }
    // Clips of objects that play on their own channels.
    put("open_chest",
        sfx(0.55f, {tone(Saw, 0, 0.25f, 140, 220, 0.3f), tone(Tri, 0.25f, 0.3f, 1400, 2100, 0.4f)}, 6000));
    {
        Sound s(0.45f);
        arpeggio(s, Sq, 0, 0.09f, {72, 76, 79, 84}, 0.45f, 1.4f);
        put("checkpoint", finish(s));
    }
    {
        Sound s(0.9f);
        // The reverse motion: seven notes falling by three semitones, from 100 to 82.
        for (int i = 0; i < 7; ++i)
            add(s, tone(Tri, i * 0.11f, 0.25f, note_hz(100 - i * 3), note_hz(100 - i * 3), 0.35f));
        put("star_descend", finish(s));
    }
    {
        Sound s(2.2f);
        // The phrases join end to end: four quick notes until 0.6 s, three slower ones until 1.5
        // s, then one held to the end. The triangle line below runs under them for 2.1 s, so
        // changing a step means shifting the start times after it.
        arpeggio(s, Sq, 0, 0.15f, {67, 72, 76, 79}, 0.4f);
        arpeggio(s, Sq, 0.6f, 0.3f, {84, 83, 84}, 0.4f, 0.9f);
        add(s, tone(Sq, 1.5f, 0.7f, note_hz(88), note_hz(88), 0.4f));
        arpeggio(s, Tri, 0, 0.3f, {48, 52, 55, 60, 55, 60, 64}, 0.5f);
        put("victory", finish(s));
    }
    put("mine_explosion", explosion(0.9f, 25, 60));
    {
        Sound s(2);
        add(s, noise(0, 2, 4000, 4000, 0.6f, 27));
        lowpass(s, 1200);
        put("waterfall", loop(s, 0.5f));
    }
    {
        Sound s(1);
        Tone t = tone(Saw, 0, 1, 110, 110, 0.5f);
        // The 0.05 s release from tone() would be heard as a gap at each repeat; 0.001 s holds the
        // level almost to the edges and leaves the fade to loop(). At 30 Hz the wobble also
        // completes whole cycles in the one-second clip, so it ends where it began.
        t.attack = 0.001f;
        t.release = 0.001f;
        t.vibrato_hz = 30;
        t.vibrato_depth = 0.6f;
        add(s, t);
        add(s, noise(0, 1, 3000, 3000, 0.15f, 29));
        put("drill", loop(s, 0.5f));
    }
    put("drill_hit", sfx(0.22f, {tone(Sq, 0, 0.2f, 900, 850, 0.3f), tone(Sq, 0, 0.2f, 1330, 1300, 0.2f),
                                 noise(0, 0.05f, 8000, 3000, 0.3f, 31)}));
    put("crusher_land",
        sfx(0.4f, {tone(Sin, 0, 0.35f, 120, 40, 0.8f), noise(0, 0.2f, 1200, 300, 0.5f, 33)}, 1500));
    put("ice_form", sfx(0.45f, {noise(0, 0.4f, 9000, 5000, 0.4f, 35), tone(Tri, 0, 0.3f, 2000, 3200, 0.2f)}));
    put("bouncy_platform", sfx(0.28f, {[] {
                                   Tone t = tone(Wave::Sine, 0, 0.25f, 260, 520, 0.6f);
                                   t.vibrato_hz = 16;
                                   t.vibrato_depth = 1;
                                   return t;
                               }()}));
    put("fireball", whoosh(0.45f, 1800, 700, 37));
    put("meteor_fall",
        sfx(0.9f, {tone(Sin, 0, 0.85f, 1800, 300, 0.4f), noise(0, 0.85f, 2000, 800, 0.2f, 39)}, 4000));
    put("enemy_hop", sfx(0.16f, {tone(Sq, 0, 0.14f, 220, 480, 0.4f)}));
    put("cannon_shot", explosion(0.4f, 41, 90));
    // The enemies' shots, played by the shot itself as it appears.
    put("ice_shot",
        sfx(0.22f, {tone(Tri, 0, 0.2f, 2400, 1600, 0.35f), noise(0, 0.1f, 9000, 6000, 0.25f, 201)}));
    put("worm_spit",
        sfx(0.18f, {tone(Sin, 0, 0.16f, 500, 180, 0.5f), noise(0, 0.08f, 2500, 1200, 0.3f, 203)}));
    put("weapon_throw", whoosh(0.3f, 1400, 600, 205));
    put("weapon_hit",
        sfx(0.2f, {tone(Sq, 0, 0.12f, 180, 90, 0.4f), noise(0, 0.15f, 2200, 500, 0.5f, 207)}, 3000));
    {
        Sound s(1);
        Tone t = tone(Saw, 0, 1, 70, 70, 0.5f);
        t.attack = 0.001f;
        t.release = 0.001f;
        // Six whole wobbles fit the one-second clip, so the pitch swing meets itself at the loop
        // point.
        t.vibrato_hz = 6;
        t.vibrato_depth = 1;
        add(s, t);
        lowpass(s, 600);
        put("shark_attack", loop(s, 0.5f));
    }
    put("fish_out", whoosh(0.3f, 3000, 1200, 43));
    put("fish_in",
        sfx(0.25f, {tone(Sin, 0, 0.12f, 500, 900, 0.5f), noise(0.05f, 0.18f, 2000, 800, 0.3f, 45)}, 3000));
    {
        Sound s(1);
        add(s, noise(0, 1, 300, 300, 0.7f, 47));
        // Thumps of 0.2 s every 0.25 s leave the same 0.05 s pause after the last as between the
        // others, so the rhythm carries on across the loop.
        for (int i = 0; i < 4; ++i)
            add(s, tone(Sin, i * 0.25f, 0.2f, 60, 50, 0.4f));
        lowpass(s, 500);
        put("rock_rolling", loop(s, 0.5f));
    }
    put("gate_close", sfx(0.35f,
                          {tone(Sq, 0, 0.3f, 200, 180, 0.3f), tone(Sq, 0, 0.3f, 300, 280, 0.2f),
                           noise(0, 0.1f, 4000, 1000, 0.4f, 49)},
                          5000));
    // Bosses.
    put("boss_attack",
        sfx(0.55f, {tone(Saw, 0, 0.5f, 180, 120, 0.5f), noise(0, 0.3f, 2000, 600, 0.3f, 51)}, 3000));
    {
        Sound s(1);
        // Alternates a glide from 84 to 81 with one from 79 to 76. An even count keeps the
        // alternation going when the clip repeats.
        for (int i = 0; i < 4; ++i)
            add(s, tone(Tri, i * 0.25f, 0.22f, note_hz(i % 2 ? 79 : 84), note_hz(i % 2 ? 76 : 81), 0.4f));
        put("boss_dizzy", loop(s, 0.5f));
    }
    put("boss_fire", whoosh(0.55f, 2200, 500, 53));
    put("boss_stomped", sfx(0.32f, {tone(Sq, 0, 0.3f, 300, 90, 0.5f), noise(0, 0.12f, 3000, 800, 0.4f, 55)}));
    put("boss_crash",
        sfx(0.45f, {tone(Sin, 0, 0.4f, 100, 40, 0.8f), noise(0, 0.3f, 3000, 500, 0.6f, 57)}, 2500));
    {
        Sound s(0.8f);
        // Stepping by 5 modulo 12 scatters the notes over an octave without repeating one: offsets
        // 0, 5, 10, 3, 8, 1, 6, 11, 4, 9. Each glides up two semitones.
        for (int i = 0; i < 10; ++i)
            add(s, tone(Sin, i * 0.06f, 0.2f, note_hz(90 + (i * 5) % 12), note_hz(92 + (i * 5) % 12), 0.3f));
        put("boss_magic", finish(s));
    }
    {
        Sound s(1);
        Tone t = tone(Sq, 0, 1, 60, 60, 0.4f);
        t.attack = 0.001f;
        t.release = 0.001f;
        add(s, t);
        add(s, noise(0, 1, 8000, 8000, 0.2f, 59));
        lowpass(s, 2500);
        put("electric_loop", loop(s, 0.5f));
    }
    put("boss_jump", sfx(0.32f, {tone(Sq, 0, 0.3f, 150, 420, 0.5f)}));
    put("boss_step", sfx(0.16f, {tone(Sin, 0, 0.15f, 90, 40, 0.8f)}, 1500));
    put("boss_punch",
        sfx(0.22f, {noise(0, 0.15f, 3000, 800, 0.6f, 61), tone(Sin, 0, 0.12f, 140, 60, 0.6f)}, 3000));
    put("boss_land",
        sfx(0.35f, {tone(Sin, 0, 0.32f, 110, 35, 0.9f), noise(0, 0.2f, 1500, 300, 0.5f, 63)}, 1500));
    {
        Sound s(1);
        // The pitch creeps from 55 to 58 Hz and falls back at each repeat, while the three wobbles
        // complete within the clip.
        Tone t = tone(Saw, 0, 1, 55, 58, 0.4f);
        t.attack = 0.001f;
        t.release = 0.001f;
        t.vibrato_hz = 3;
        t.vibrato_depth = 2;
        add(s, t);
        lowpass(s, 900);
        put("shadow_attack", loop(s, 0.5f));
    }
    // Menus and maps.
    put("button", sfx(0.07f, {tone(Sq, 0, 0.05f, 1000, 1000, 0.4f)}));
    // The two squares stay 8 Hz apart from start (160 and 168) to end (150 and 158), which makes
    // them beat against each other as a rough buzz.
    put("button_blocked", sfx(0.22f, {tone(Sq, 0, 0.2f, 160, 150, 0.4f), tone(Sq, 0, 0.2f, 168, 158, 0.3f)}));
    {
        Sound s(0.65f);
        arpeggio(s, Tri, 0, 0.08f, {72, 79, 84, 88, 91, 96}, 0.45f, 1.3f);
        put("unlock", finish(s));
    }
    {
        Sound s(0.55f);
        arpeggio(s, Sq, 0, 0.1f, {67, 72, 76, 79, 84}, 0.4f, 1.2f);
        put("map_enter", finish(s));
    }
    put("map_step", sfx(0.08f, {tone(Tri, 0, 0.06f, 700, 500, 0.4f)}));
    {
        Sound s(1.6f);
        // Four notes falling by semitones fill the first second; the low tone below starts exactly
        // where they stop.
        arpeggio(s, Sq, 0, 0.25f, {67, 66, 65, 64}, 0.4f, 0.9f);
        add(s, tone(Tri, 1.0f, 0.55f, note_hz(48), note_hz(47), 0.6f));
        put("gameover", finish(s));
    }
    // Names the collectibles' content uses for four of the clips above.
    for (const auto& [alias, clip] : {std::pair<const char*, const char*>{"sfx_checkpoint", "checkpoint"},
                                      {"sfx_openChest", "open_chest"},
                                      {"sfx_starDown", "star_descend"},
                                      {"sfx_victory", "victory"}}) {
        for (size_t i = 0; i < out.size(); ++i) {
            if (out[i].name == clip) {
                // Copies the clip before put() appends to `out`, since growing the vector may move
                // its elements. The scan stops at the first match, and a name that is not found
                // adds nothing.
                Sound copy = out[i].sound;
                put(alias, std::move(copy));
                break;
            }
        }
    }
    // Music loops: 8 to 10 seconds each.
    put("music_menu", music({60, false, 112, 16, 101, {0, 5, 3, 4}, 0.6f}));
    // Values follow the field order of Song. Sixteen beats make four bars, one for each chord
    // listed; at 104 bpm that is about 9.2 s.
    put("music_select", music({62, false, 104, 16, 103, {0, 3, 4, 0}, 0.4f}));
    put("music_map", music({65, false, 118, 16, 107, {0, 4, 5, 3}, 0.5f}));
    put("music_w1", music({60, false, 128, 16, 109, {0, 3, 4, 4}, 0.8f}));
    put("music_w2", music({62, false, 120, 16, 113, {0, 5, 1, 4}, 0.7f}));
    // In minor the same degrees pick other intervals: 0, 5, 3, 4 become chord roots 0, 8, 5 and 7
    // semitones above the key.
    put("music_w3", music({64, true, 110, 16, 127, {0, 5, 3, 4}, 0.5f}));
    put("music_w4", music({57, true, 124, 16, 131, {0, 6, 5, 4}, 0.8f}));
    put("music_w5", music({55, true, 136, 16, 137, {0, 1, 0, 4}, 1.0f}));
    // The fastest tempo, so the shortest loop: 16 beats at 150 bpm last 6.4 s.
    put("music_boss", music({52, true, 150, 16, 139, {0, 0, 1, 4}, 1.0f}));
}

}  // namespace gen
