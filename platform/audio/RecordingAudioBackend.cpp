/*
 * Stands in for a real mixer by keeping two records: a log of starts and stops in order, and a map
 * of voices with their current state. play adds to both, while stop, setVolume and finish change
 * the voice in the map. Voices stay in the map after they end, so their volume can still be read,
 * and clearing the log does not touch them.
 */
#include "platform/audio/RecordingAudioBackend.h"

namespace platform::audio {

VoiceId RecordingAudioBackend::play(const PlayRequest& request) {
    // An empty set accepts every clip. A refused clip leaves no log entry and uses up no id.
    if (!known.empty() && !known.count(request.clip)) return 0;
    log.push_back({Action::Play, request.clip, request.volume, request.loop});
    const VoiceId id = nextVoice++;
    voices[id] = Voice{request, true};
    return id;
}

void RecordingAudioBackend::stop(VoiceId voice) {
    const auto it = voices.find(voice);
    if (it == voices.end() || !it->second.playing) return;
    // Logs the volume as last set: a clip started at 1 and turned down to 0.5 has 1 in its Play
    // entry and 0.5 in its Stop entry.
    log.push_back({Action::Stop, it->second.request.clip, it->second.request.volume, it->second.request.loop});
    it->second.playing = false;
}

bool RecordingAudioBackend::isPlaying(VoiceId voice) const {
    const auto it = voices.find(voice);
    return it != voices.end() && it->second.playing;
}

void RecordingAudioBackend::setVolume(VoiceId voice, float volume) {
    const auto it = voices.find(voice);
    if (it != voices.end()) it->second.request.volume = volume;
}

std::vector<std::string> RecordingAudioBackend::played() const {
    std::vector<std::string> names;
    for (const Entry& e : log)
        if (e.action == Action::Play) names.push_back(e.clip);
    return names;
}

std::vector<std::string> RecordingAudioBackend::stopped() const {
    std::vector<std::string> names;
    for (const Entry& e : log)
        if (e.action == Action::Stop) names.push_back(e.clip);
    return names;
}

bool RecordingAudioBackend::isClipPlaying(const std::string& clip) const {
    for (const auto& [id, voice] : voices)
        if (voice.playing && voice.request.clip == clip) return true;
    return false;
}

float RecordingAudioBackend::volumeOf(VoiceId voice) const {
    const auto it = voices.find(voice);
    return it == voices.end() ? 0 : it->second.request.volume;
}

void RecordingAudioBackend::finish(const std::string& clip) {
    // Adds no Stop entry, so stopped() lists only clips ended through stop.
    for (auto& [id, voice] : voices)
        if (voice.request.clip == clip && !voice.request.loop) voice.playing = false;
}

}  // namespace platform::audio
