#pragma once

#include <cstdint>

namespace platform::engine {

// The game's one source of randomness. Tests seed it or put a scripted one in its place.
class Random {
public:
    virtual ~Random() = default;
    // A whole number in [lo, hi): hi is excluded. When hi <= lo the result is lo.
    virtual int range(int lo, int hi) = 0;
    // A number in [lo, hi], both ends included. When hi <= lo the result is lo.
    virtual float range(float lo, float hi) = 0;
    // A number in [0, 1].
    virtual float value() { return range(0.0f, 1.0f); }
    virtual void seed(uint32_t value) = 0;
};

}  // namespace platform::engine
