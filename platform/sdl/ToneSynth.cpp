/*
 * Builds sound samples from short lists of notes and can wrap them as a WAV file in memory. A clip
 * name is cut down to its cue, the cue selects the notes, and each note is added into one float
 * buffer that is finally clamped and converted to 16-bit samples. Nothing is kept between calls,
 * and the noise generator starts from a fixed seed, so the same name gives the same samples each
 * time.
 */
#include "platform/sdl/ToneSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::sdl {

namespace {

enum class Wave { Sine, Square, Triangle, Noise };

// Member order matters: the cue lists below fill the fields by position and leave out the trailing
// ones that keep their defaults. Notes may overlap in time, in which case their waves add up.
struct Note {
    float frequency;  // Hz at the start
    float start;      // seconds
    float length;     // seconds
    float volume;     // 0 to 1
    Wave wave = Wave::Sine;
    float endFrequency = 0;  // 0: steady pitch
};

// The comparison is case-sensitive and expects a name already reduced by cueOf; a name not listed
// falls through to the hashed tone at the end.
std::vector<Note> notesOf(std::string_view cue) {
    // Equal-tempered pitches of the fourth and fifth octaves.
    constexpr float C5 = 523.25f, D5 = 587.33f, E5 = 659.25f, G5 = 783.99f, A5 = 880.0f, B5 = 987.77f;
    constexpr float C6 = 1046.5f, E6 = 1318.5f, G4 = 392.0f, E4 = 329.63f, C4 = 261.63f, A4 = 440.0f;
    if (cue == "btnClick") return {{1400, 0, 0.035f, 0.5f, Wave::Triangle}};
    if (cue == "swoosh") return {{2400, 0, 0.22f, 0.35f, Wave::Noise, 300}};
    // Each note starts 0.02 s before the previous one ends, so the run sounds joined. The last
    // ends at 0.36 + 0.45 = 0.81 s.
    if (cue == "youWin") return {{C5, 0, 0.14f, 0.5f}, {E5, 0.12f, 0.14f, 0.5f}, {G5, 0.24f, 0.14f, 0.5f}, {C6, 0.36f, 0.45f, 0.55f}};
    if (cue == "youLose") return {{G4, 0, 0.22f, 0.5f, Wave::Triangle}, {E4, 0.2f, 0.22f, 0.5f, Wave::Triangle}, {C4, 0.4f, 0.5f, 0.5f, Wave::Triangle, 240}};
    if (cue == "draw") return {{A4, 0, 0.2f, 0.45f, Wave::Triangle}, {A4, 0.25f, 0.3f, 0.45f, Wave::Triangle}};
    if (cue == "wordDiscovered") return {{E5, 0, 0.08f, 0.45f}, {A5, 0.07f, 0.08f, 0.45f}, {E6, 0.14f, 0.18f, 0.45f}};
    if (cue == "letterConfirmed") return {{330, 0, 0.09f, 0.6f, Wave::Sine, 180}};
    if (cue == "rankUp") return {{C5, 0, 0.1f, 0.5f, Wave::Square}, {E5, 0.1f, 0.1f, 0.5f, Wave::Square}, {G5, 0.2f, 0.1f, 0.5f, Wave::Square}, {C6, 0.3f, 0.4f, 0.5f, Wave::Square}};
    if (cue == "rankDown") return {{C5, 0, 0.12f, 0.45f, Wave::Square}, {G4, 0.12f, 0.12f, 0.45f, Wave::Square}, {E4, 0.24f, 0.4f, 0.45f, Wave::Square}};
    if (cue == "starUp") return {{B5, 0, 0.08f, 0.45f}, {E6, 0.08f, 0.25f, 0.45f}};
    // Halving a frequency lowers it by one octave, here to about 493.9 Hz.
    if (cue == "starDown") return {{E5, 0, 0.08f, 0.45f}, {B5 / 2, 0.08f, 0.25f, 0.45f}};
    if (cue == "timer7sec") {
        std::vector<Note> ticks;
        // One tick per second: four at 900 Hz at seconds 0 to 3, then three at 1200 Hz at 4 to 6,
        // ending at 6.06 s.
        for (int i = 0; i < 7; ++i) ticks.push_back({i < 4 ? 900.0f : 1200.0f, static_cast<float>(i), 0.06f, 0.5f, Wave::Square});
        return ticks;
    }
    if (cue == "opponentFound") return {{G5, 0, 0.15f, 0.5f}, {D5, 0.15f, 0.15f, 0.5f}, {G5, 0.3f, 0.3f, 0.5f}};
    if (cue == "moneyUp") return {{B5, 0, 0.07f, 0.45f, Wave::Square}, {E6, 0.07f, 0.3f, 0.45f, Wave::Square}};
    if (cue == "moneyDown") return {{E5, 0, 0.1f, 0.45f, Wave::Square}, {C5 / 2, 0.1f, 0.3f, 0.45f, Wave::Square}};
    if (cue == "gridCellGoingDown") return {{200, 0, 0.06f, 0.5f, Wave::Sine, 120}};
    if (cue == "scoreChange") return {{A5, 0, 0.05f, 0.4f, Wave::Triangle}, {C6, 0.05f, 0.08f, 0.4f, Wave::Triangle}};
    // Any other clip: a short tone between 300 and 1500 Hz picked from its name.
    std::uint32_t hash = 2166136261u;
    // A 32-bit FNV-1a hash, relying on unsigned wrap-around. The cast keeps bytes above 127 from
    // being sign-extended, which would make the pitch depend on whether char is signed.
    for (char c : cue) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return {{300.0f + static_cast<float>(hash % 1200), 0, 0.15f, 0.4f, Wave::Triangle}};
}

// Expects phase as a fraction of a cycle, from 0 up to but not including 1. Noise ignores the
// phase and instead advances the caller's generator by one step per sample.
float waveAt(Wave wave, float phase, std::uint32_t& noise) {
    switch (wave) {
        case Wave::Sine: return std::sin(2 * std::numbers::pi_v<float> * phase);
        // Held to 0.6 because a square wave at full height carries more energy than a sine of the
        // same peak.
        case Wave::Square: return phase < 0.5f ? 0.6f : -0.6f;
        // Runs from 1 at phase 0 down to -1 at 0.5 and back up.
        case Wave::Triangle: return 4 * std::abs(phase - 0.5f) - 1;
        case Wave::Noise:
            noise = noise * 1664525u + 1013904223u;
            // The shift leaves 24 bits, so the quotient lies from 0 to just under 2 and the result
            // from -1 to just under 1.
            return static_cast<float>(noise >> 8) / static_cast<float>(1u << 23) - 1;
    }
    return 0;
}

}  // namespace

// "Audio/btnClick.wav" gives "btnClick". The folder is cut first so that a dot in a folder name is
// not taken for the extension. The result is a view into the argument and lasts only as long as
// its characters do.
std::string_view ToneSynth::cueOf(std::string_view clipName) {
    const size_t slash = clipName.find_last_of('/');
    std::string_view cue = slash == std::string_view::npos ? clipName : clipName.substr(slash + 1);
    const size_t dot = cue.find_last_of('.');
    return dot == std::string_view::npos ? cue : cue.substr(0, dot);
}

std::vector<int16_t> ToneSynth::synthesise(std::string_view clipName) {
    const std::vector<Note> notes = notesOf(cueOf(clipName));
    float end = 0;
    for (const Note& n : notes) end = std::max(end, n.start + n.length);
    // Sized by the note that ends last, which need not be the last in the list. For btnClick,
    // 0.035 s is 771.75 samples, rounded up to 772 plus one, so 773.
    std::vector<float> mix(static_cast<size_t>(std::ceil(end * kSampleRate)) + 1, 0.0f);
    std::uint32_t noise = 12345;
    for (const Note& n : notes) {
        const size_t first = static_cast<size_t>(n.start * kSampleRate);
        const size_t count = static_cast<size_t>(n.length * kSampleRate);
        float phase = 0;
        for (size_t i = 0; i < count && first + i < mix.size(); ++i) {
            const float t = static_cast<float>(i) / kSampleRate;
            const float progress = static_cast<float>(i) / static_cast<float>(count);
            // Pitch glides linearly: letterConfirmed goes from 330 to 180 Hz and passes 255 Hz
            // halfway.
            const float frequency = n.endFrequency > 0 ? n.frequency + (n.endFrequency - n.frequency) * progress : n.frequency;
            // A 5 ms attack and a decay to silence at the note's end, so no note clicks.
            const float envelope = std::min(1.0f, t / 0.005f) * std::pow(1 - progress, 1.5f);
            mix[first + i] += n.volume * envelope * waveAt(n.wave, phase, noise);
            // Phase is accumulated step by step rather than computed from time, so a gliding pitch
            // keeps its wave continuous. Wrapping it back below 1 is what the square and triangle
            // formulas depend on.
            phase += frequency / kSampleRate;
            phase -= std::floor(phase);
        }
    }
    std::vector<int16_t> samples(mix.size());
    // Overlapping notes can sum beyond 1, and converting a float outside the int16_t range is
    // undefined, so the clamp must come before the cast.
    for (size_t i = 0; i < mix.size(); ++i)
        samples[i] = static_cast<int16_t>(std::clamp(mix[i], -1.0f, 1.0f) * 30000.0f);
    return samples;
}

// Writes a 44-byte header and then the samples. Bytes are shifted out lowest first, as WAV
// requires, whatever the byte order of the machine.
std::vector<uint8_t> ToneSynth::toWav(const std::vector<int16_t>& samples, int sampleRate) {
    std::vector<uint8_t> out;
    out.reserve(44 + samples.size() * 2);
    auto put32 = [&out](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto put16 = [&out](std::uint16_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    auto tag = [&out](const char* t) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(t[i]));
    };
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    tag("RIFF");
    // The RIFF size leaves out its own tag and length field, 44 - 8 = 36. Ten samples give 20 data
    // bytes, a size of 56 and a file of 64 bytes.
    put32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    // Length of the format block that follows, up to the "data" tag.
    put32(16);
    put16(1);  // PCM
    put16(1);  // mono
    put32(static_cast<std::uint32_t>(sampleRate));
    // Bytes per second, 44100 at the default rate; next come the bytes per sample frame and the
    // bits per sample. All three must change together if the sample format does.
    put32(static_cast<std::uint32_t>(sampleRate) * 2);
    put16(2);
    put16(16);
    tag("data");
    put32(dataBytes);
    for (int16_t s : samples) put16(static_cast<std::uint16_t>(s));
    return out;
}

}  // namespace platform::sdl
