#pragma once

#include <array>
#include <string>
#include <vector>

namespace platform::anim {

enum class TrackProperty { Position, Scale, Rotation, Colour, Alpha };

// Position, scale and rotation (Euler degrees) use three components, colour four (r, g, b, a), alpha one.
int componentCount(TrackProperty property);
const char* propertyName(TrackProperty property);

using TrackValue = std::array<float, 4>;

struct Keyframe {
    float time = 0;
    TrackValue value{};
};

// One animated property of one object, sampled by linear interpolation between keys.
class KeyframeTrack {
public:
    KeyframeTrack(std::string target, TrackProperty property, std::vector<Keyframe> keys);

    // Path of the animated object below the animator's object; empty for the animator's object itself.
    const std::string& target() const { return target_; }
    TrackProperty property() const { return property_; }
    const std::vector<Keyframe>& keys() const { return keys_; }

    // Holds the first key before it and the last key after it.
    TrackValue sample(float time) const;

private:
    std::string target_;
    TrackProperty property_;
    std::vector<Keyframe> keys_;
};

}  // namespace platform::anim
