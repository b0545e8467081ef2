/*
 * Looks the output up before adding one, so an engine's sources share it, and puts a
 * NullAudioBackend in place of null so backend() has an object to return.
 */
#include "platform/audio/AudioOutput.h"

#include "platform/engine/Engine.h"

namespace platform::audio {

AudioOutput& AudioOutput::of(engine::Engine& engine) {
    if (AudioOutput* existing = engine.findSystem<AudioOutput>()) return *existing;
    return static_cast<AudioOutput&>(engine.addSystem(std::make_unique<AudioOutput>()));
}

AudioOutput::AudioOutput() : current(std::make_unique<NullAudioBackend>()) {}

void AudioOutput::setBackend(std::unique_ptr<AudioBackend> backend) {
    current = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    // Counts up even when null was passed, since older voice ids are stale either way.
    ++backendGeneration;
}

}  // namespace platform::audio
