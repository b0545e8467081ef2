/*
 * Plays clips on SDL_mixer channels and hands out voice numbers for them. A play request takes its
 * chunk from a cache filled on first use with a synthesised WAV, starts it on a free channel and
 * records a new voice number for that channel. Later calls look the voice up in that table, so a
 * voice that has ended or lost its channel is ignored.
 */
#include "platform/sdl/SdlMixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/sdl/ToneSynth.h"

namespace platform::sdl {

using engine::Log;

namespace {
constexpr int kChannels = 32;

// Clamping comes first, so the result stays within 0 to MIX_MAX_VOLUME (128): 0.5 gives 64, and
// 1.7 gives 128.
int mixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

std::unique_ptr<SdlMixerAudioBackend> SdlMixerAudioBackend::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::info(std::string("no sound device, playing silently: ") + SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::info(std::string("no sound device, playing silently: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlMixerAudioBackend> backend(new SdlMixerAudioBackend());
    // The table is as long as the number of channels really allocated; 0 marks a channel that has
    // had no voice yet, which is why voices count from 1.
    backend->channelVoices.assign(static_cast<size_t>(Mix_AllocateChannels(kChannels)), 0);
    return backend;
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    // Channels stop before their chunks are freed, because the mixer reads chunk memory while
    // playing, and chunks go before the device closes.
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : chunks) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixerAudioBackend::chunkFor(const std::string& clip) {
    if (auto found = chunks.find(clip); found != chunks.end()) return found->second;
    const std::vector<uint8_t> wav = ToneSynth::toWav(ToneSynth::synthesise(clip));
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    if (!chunk) Log::warning("clip '" + clip + "' could not be made: " + Mix_GetError());
    // A failed clip is stored as null too, so it is warned about once and not synthesised again.
    chunks[clip] = chunk;
    return chunk;
}

int SdlMixerAudioBackend::channelOf(audio::VoiceId voice) const {
    if (voice == 0) return -1;
    // A finished channel keeps its last voice number, so a match counts only while the mixer still
    // plays that channel.
    for (size_t c = 0; c < channelVoices.size(); ++c)
        if (channelVoices[c] == voice) return Mix_Playing(static_cast<int>(c)) ? static_cast<int>(c) : -1;
    return -1;
}

audio::VoiceId SdlMixerAudioBackend::play(const audio::PlayRequest& request) {
    Mix_Chunk* chunk = chunkFor(request.clip);
    if (!chunk) return 0;
    // Channel -1 asks for the first free one, and a loop count of -1 repeats without end. With no
    // channel free the call fails and the caller gets voice 0.
    const int channel = Mix_PlayChannel(-1, chunk, request.loop ? -1 : 0);
    if (channel < 0 || static_cast<size_t>(channel) >= channelVoices.size()) return 0;
    Mix_Volume(channel, mixVolume(request.volume));
    const audio::VoiceId voice = nextVoice++;
    // Overwriting the entry retires the channel's former voice: if voice 5 ended on channel 2 and
    // voice 9 now plays there, stop(5) finds nothing and leaves 9 alone.
    channelVoices[static_cast<size_t>(channel)] = voice;
    return voice;
}

void SdlMixerAudioBackend::stop(audio::VoiceId voice) {
    if (const int channel = channelOf(voice); channel >= 0) Mix_HaltChannel(channel);
}

bool SdlMixerAudioBackend::isPlaying(audio::VoiceId voice) const { return channelOf(voice) >= 0; }

void SdlMixerAudioBackend::setVolume(audio::VoiceId voice, float volume) {
    if (const int channel = channelOf(voice); channel >= 0) Mix_Volume(channel, mixVolume(volume));
}

}  // namespace platform::sdl
