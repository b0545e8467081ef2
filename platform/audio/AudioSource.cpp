/*
 * Starts, stops and adjusts one sound through the engine's shared AudioOutput. A voice id means
 * something only to the backend that issued it, so play stores the output's generation beside the
 * id, and the other operations reach the backend through voiceBackend, which compares the two.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace platform::audio {

void AudioSource::registerType(engine::ComponentRegistry& registry) {
    registry.add<AudioSource>("AudioSource")
        .field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .method("play", &AudioSource::play)
        .method("stop", &AudioSource::stop);
}

void AudioSource::awake() {
    // awake also runs on a disabled behaviour, hence the check; enabling it later does not start
    // the clip.
    if (playOnAwake && enabled()) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() { stop(); }

AudioBackend* AudioSource::voiceBackend() const {
    if (voice == 0) return nullptr;
    AudioOutput& output = AudioOutput::of(engine());
    // If voice 5 came from generation 1 and the output is now at 2, this gives null, so a new
    // backend's own voice 5 is left alone.
    return output.generation() == voiceGeneration ? &output.backend() : nullptr;
}

void AudioSource::play() {
    // Ends the old voice before its id is overwritten; otherwise it would play on with nothing
    // able to stop it.
    stop();
    if (clip.empty()) {
        engine::Log::warning("audio source on '" + gameObject().path() + "' has no clip to play");
        return;
    }
    AudioOutput& output = AudioOutput::of(engine());
    voice = output.backend().play(PlayRequest{clip, std::clamp(volume, 0.0f, 1.0f), loop});
    voiceGeneration = output.generation();
    // Without a sound device the app has said so once; each clip it cannot play is no news.
    if (voice == 0 && !output.backend().silent()) engine::Log::warning("audio clip '" + clip + "' could not be played");
}

void AudioSource::stop() {
    if (AudioBackend* b = voiceBackend()) b->stop(voice);
    voice = 0;
}

bool AudioSource::isPlaying() const {
    const AudioBackend* b = voiceBackend();
    return b && b->isPlaying(voice);
}

void AudioSource::setVolume(float value) {
    // Stored even when nothing is playing, so the next play uses it.
    volume = std::clamp(value, 0.0f, 1.0f);
    if (AudioBackend* b = voiceBackend()) b->setVolume(voice, volume);
}

}  // namespace platform::audio
