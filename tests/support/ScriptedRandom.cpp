/*
 * Hands out queued numbers in the order they were pushed, then the seeded generator's.
 */
#include "tests/support/ScriptedRandom.h"

#include <algorithm>

namespace tests {

int ScriptedRandom::range(int lo, int hi) {
    // An empty range uses up no queued value.
    if (hi <= lo) return lo;
    if (ints.empty()) return fallback.range(lo, hi);
    const int v = ints.front();
    ints.pop_front();
    // hi itself is excluded here: a queued 9 asked for in 0 to 5 gives 4.
    return std::clamp(v, lo, hi - 1);
}

float ScriptedRandom::range(float lo, float hi) {
    if (!(hi > lo)) return lo;
    if (floats.empty()) return fallback.range(lo, hi);
    const float v = floats.front();
    floats.pop_front();
    return std::clamp(v, lo, hi);
}

}  // namespace tests
