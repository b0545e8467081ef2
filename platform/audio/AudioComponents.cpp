/*
 * Passes the registry on to AudioSource, which adds its own type.
 */
#include "platform/audio/AudioComponents.h"

#include "platform/audio/AudioSource.h"

namespace platform::audio {

void registerComponents(engine::ComponentRegistry& registry) { AudioSource::registerType(registry); }

}  // namespace platform::audio
