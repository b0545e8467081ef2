#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform::sdl {

// The game's sounds, made here rather than shipped: each cue the game names (by the last part of its clip
// name, "Audio/btnClick" -> "btnClick") has short tones of its own, and any other clip name gets a tone
// picked from its name, so that no two cues sound alike. Mono 16-bit samples.
class ToneSynth {
public:
    static constexpr int kSampleRate = 22050;

    static std::vector<int16_t> synthesise(std::string_view clipName);
    // A RIFF/WAVE file of the samples, as SDL_mixer loads it.
    static std::vector<uint8_t> toWav(const std::vector<int16_t>& samples, int sampleRate = kSampleRate);
    static std::string_view cueOf(std::string_view clipName);
};

}  // namespace platform::sdl
