#pragma once

#include <cstdint>
#include <random>

#include "platform/engine/Random.h"

namespace platform::engine {

// A Mersenne twister: the same seed gives the same sequence on every run.
class SeededRandom : public Random {
public:
    explicit SeededRandom(uint32_t seedValue = 5489u) : generator(seedValue) {}

    int range(int lo, int hi) override;
    float range(float lo, float hi) override;
    void seed(uint32_t value) override { generator.seed(value); }

    // A seed that differs from run to run, for the app.
    static uint32_t seedFromDevice();

private:
    std::mt19937 generator;
};

}  // namespace platform::engine
