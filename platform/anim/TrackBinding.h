#pragma once

#include "platform/anim/KeyframeTrack.h"

namespace platform::engine {
class ComponentRegistry;
class GameObject;
}  // namespace platform::engine

namespace platform::anim {

// Puts one sampled track value on an object. Position, scale and rotation go to its transform's local values
// (a UI element's rectangle follows its transform). Colour goes to the "color" field of its first component that has one
// (an image, a text); alpha to an alpha group's "alpha", or else to that colour's alpha. Fields are written
// through the component registry, so the animator needs no knowledge of the UI's types.
class TrackBinding {
public:
    static void apply(engine::GameObject& target, TrackProperty property, const TrackValue& value,
                      const engine::ComponentRegistry& registry);
};

}  // namespace platform::anim
