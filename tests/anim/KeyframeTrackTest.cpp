/*
 * Checks how a keyframe track turns a time into a value: linear between keys, held at the first
 * and last key outside their span, and jumping where two keys share a time.
 */
#include "platform/anim/KeyframeTrack.h"

#include <gtest/gtest.h>

namespace {

using platform::anim::KeyframeTrack;
using platform::anim::TrackProperty;

TEST(KeyframeTrack, SamplesBetweenAndBeyondKeys) {
    // Keys given out of order: the track sorts them.
    const KeyframeTrack track("", TrackProperty::Position,
                              {{1.0f, {10, 20, -4, 0}}, {0.0f, {0, 0, 0, 0}}, {2.0f, {10, 20, -4, 0}}});
    struct Case {
        float time;
        float x, y, z;
    };
    const Case cases[] = {
        {-1.0f, 0, 0, 0}, {0.0f, 0, 0, 0}, {0.25f, 2.5f, 5, -1}, {1.0f, 10, 20, -4}, {1.5f, 10, 20, -4}, {9.0f, 10, 20, -4},
    };
    // At 0.25 the value is a quarter of the way to the key at 1: 10, 20 and -4 give 2.5, 5 and -1.
    for (const Case& c : cases) {
        const auto v = track.sample(c.time);
        EXPECT_FLOAT_EQ(v[0], c.x) << c.time;
        EXPECT_FLOAT_EQ(v[1], c.y) << c.time;
        EXPECT_FLOAT_EQ(v[2], c.z) << c.time;
    }
}

TEST(KeyframeTrack, KeysAtTheSameTimeStepAtOnce) {
    const KeyframeTrack track("", TrackProperty::Alpha, {{0.0f, {0}}, {0.5f, {0}}, {0.5f, {1}}, {1.0f, {1}}});
    EXPECT_FLOAT_EQ(track.sample(0.49f)[0], 0.0f);
    EXPECT_FLOAT_EQ(track.sample(0.51f)[0], 1.0f);
}

}  // namespace
