/*
 * Holds the keys of one animated property and blends between them. The constructor puts the keys
 * in time order once, which the binary search in sample depends on.
 */
#include "platform/anim/KeyframeTrack.h"

#include <algorithm>

namespace platform::anim {

int componentCount(TrackProperty property) {
    switch (property) {
        case TrackProperty::Position:
        case TrackProperty::Scale:
        case TrackProperty::Rotation: return 3;
        case TrackProperty::Colour: return 4;
        case TrackProperty::Alpha: return 1;
    }
    return 0;
}

const char* propertyName(TrackProperty property) {
    switch (property) {
        case TrackProperty::Position: return "position";
        case TrackProperty::Scale: return "scale";
        case TrackProperty::Rotation: return "rotation";
        case TrackProperty::Colour: return "colour";
        case TrackProperty::Alpha: return "alpha";
    }
    return "";
}

KeyframeTrack::KeyframeTrack(std::string target, TrackProperty property, std::vector<Keyframe> keys)
    : target_(std::move(target)), property_(property), keys_(std::move(keys)) {
    // Stable, so keys sharing a time keep their given order. Such a pair makes a sudden jump: the
    // first ends one stretch and the last begins the next.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

TrackValue KeyframeTrack::sample(float time) const {
    if (keys_.empty()) return {};
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // Finds the first key after time; the checks above ensure that it and a key before it exist.
    // Between 0 at time 0 and 10 at time 2, a sample at 0.5 has f = 0.25 and gives 2.5.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    const float span = b.time - a.time;
    const float f = span > 0 ? (time - a.time) / span : 1.0f;
    TrackValue out{};
    // Components blend separately, so a rotation from 350 to 10 degrees passes through 180.
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = a.value[i] + (b.value[i] - a.value[i]) * f;
    return out;
}

}  // namespace platform::anim
