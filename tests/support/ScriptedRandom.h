#pragma once

#include <deque>

#include "platform/engine/Random.h"
#include "platform/engine/SeededRandom.h"

namespace tests {

// Answers from queued values first (clamped into the asked range), then from a seeded generator.
class ScriptedRandom : public platform::engine::Random {
public:
    void pushInt(int value) { ints.push_back(value); }
    void pushFloat(float value) { floats.push_back(value); }

    int range(int lo, int hi) override;
    float range(float lo, float hi) override;
    void seed(uint32_t value) override { fallback.seed(value); }

private:
    std::deque<int> ints;
    std::deque<float> floats;
    platform::engine::SeededRandom fallback{1};
};

}  // namespace tests
