#pragma once

#include <cstdint>
#include <random>

#include "match/BotRandom.h"

namespace tallowmir {

// A seeded generator whose sequence is the same on every platform, for tests, benchmarks and the
// rebuild's own generator.
class SeededBotRandom : public BotRandom {
public:
    explicit SeededBotRandom(std::uint32_t seed) : engine(seed) {}

    int range(int lo, int hi) override;
    float range(float lo, float hi) override;

private:
    std::mt19937 engine;
};

}  // namespace tallowmir
