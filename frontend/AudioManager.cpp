/*
 * Gives each authored sound an AudioSource of its own and plays or stops those sources by cue
 * name. awake settles which instance is the live one and builds the sources, so play finds nothing
 * to start before it has run. playCue and stopCue forward to the live instance and do nothing
 * without one. The codec at the end reads and writes the authored part of a Sound as JSON.
 */
#include "frontend/AudioManager.h"

#include <nlohmann/json.hpp>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FieldReadContext.h"
#include "platform/engine/Log.h"
#include "startup/GlobalVars.h"

namespace tallowmir {

// Built at the first call and kept from then on, so the returned reference stays valid for later
// use.
const std::vector<std::string>& AudioManager::cueNames() {
    static const std::vector<std::string> names = {
        BUTTON_CLICK,  SWOOSH,      YOU_WIN,     YOU_LOSE,       DRAW,       WORD_DISCOVERED,
        LETTER_CONFIRMED, RANK_UP,  RANK_DOWN,   STAR_UP,        STAR_DOWN,  TIMER_7_SEC,
        OPPONENT_FOUND, MONEY_UP,   MONEY_DOWN,  GRID_CELL_DOWN, SCORE_CHANGE};
    return names;
}

void AudioManager::awake() {
    // A duplicate leaves before it registers itself or adds any sources.
    if (isntance && isntance.get() != this) {
        gameObject().destroy();
        return;
    }
    isntance = this;
    engine().dontDestroyOnLoad(gameObject());
    // Iterates by reference because the new source is stored back into the entry; a copy would
    // lose it. Separate sources let different cues overlap, each with its own volume and loop
    // setting.
    for (Sound& sound : sounds) {
        auto& source = gameObject().addComponent<platform::audio::AudioSource>();
        source.clip = sound.clip;
        source.volume = sound.volume;
        source.loop = sound.loop;
        sound.source = &source;
    }
}

void AudioManager::onDestroy() {
    // A duplicate is destroyed too, and this test keeps it from clearing the reference to the live
    // instance.
    if (isntance.get() == this) isntance.reset();
}

void AudioManager::play(const std::string& name) {
    // This comes before the search, so an unknown name is not logged while sound is off.
    if (!GlobalVars::isSoundActivated) return;
    bool found = false;
    for (Sound& sound : sounds)
        if (sound.name == name) {
            found = true;
            // An entry without a source still counts as found, so it stays silent and logs no
            // error.
            if (sound.source) sound.source->play();
        }
    if (!found) platform::engine::Log::error("sound " + name + " was not found!");
}

void AudioManager::stop(const std::string& name) {
    if (!GlobalVars::isSoundActivated) return;
    bool found = false;
    for (Sound& sound : sounds)
        if (sound.name == name) {
            found = true;
            if (sound.source) sound.source->stop();
        }
    if (!found) platform::engine::Log::error("sound " + name + " was not found!");
}

void AudioManager::playCue(const std::string& name) {
    if (isntance) isntance->play(name);
}

void AudioManager::stopCue(const std::string& name) {
    if (isntance) isntance->stop(name);
}

void AudioManager::registerType(platform::engine::ComponentRegistry& registry) {
    registry.add<AudioManager>("AudioManager")
        .field("sounds", &AudioManager::sounds)
        .method("play", &AudioManager::play)
        .method("stop", &AudioManager::stop);
}

}  // namespace tallowmir

// Missing keys keep whatever out already holds: {"name": "swoosh"} read into a fresh Sound leaves
// volume at 1 and loop at false. A field that fails to read ends the call with the earlier fields
// already stored in out.
bool platform::engine::FieldCodec<tallowmir::AudioManager::Sound>::read(const nlohmann::json& value,
                                                                         tallowmir::AudioManager::Sound& out,
                                                                         FieldReadContext& context) {
    if (!value.is_object()) return context.fail("a sound must be a JSON object");
    // Rejecting unknown keys turns a misspelt field into an error instead of a silent default.
    // "source" is refused as well, since awake fills it at run time.
    for (const auto& [key, item] : value.items())
        if (key != "name" && key != "clip" && key != "volume" && key != "loop")
            return context.fail("a sound has no field '" + key + "'");
    if (value.contains("name") && !FieldCodec<std::string>::read(value["name"], out.name, context)) return false;
    if (value.contains("clip") && !FieldCodec<std::string>::read(value["clip"], out.clip, context)) return false;
    if (value.contains("volume") && !FieldCodec<float>::read(value["volume"], out.volume, context)) return false;
    if (value.contains("loop") && !FieldCodec<bool>::read(value["loop"], out.loop, context)) return false;
    return true;
}

// Leaves out source, so the result holds just the keys that read accepts.
nlohmann::json platform::engine::FieldCodec<tallowmir::AudioManager::Sound>::write(
    const tallowmir::AudioManager::Sound& value) {
    return {{"name", value.name}, {"clip", value.clip}, {"volume", value.volume}, {"loop", value.loop}};
}
