#pragma once

#include <vector>

#include "platform/engine/Random.h"

namespace tests {

// Gives back the listed whole numbers in turn, from the start again after the last.
class ScriptedRandom : public platform::engine::Random {
public:
    explicit ScriptedRandom(std::vector<int> draws) : draws(std::move(draws)) {}

    int range(int lo, int hi) override {
        const int value = draws[next++ % draws.size()];
        return hi <= lo ? lo : value;
    }
    float range(float lo, float) override { return lo; }
    void seed(uint32_t) override { next = 0; }

private:
    std::vector<int> draws;
    size_t next = 0;
};

}  // namespace tests
