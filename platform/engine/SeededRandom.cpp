/*
 * Draws integers and floats from one shared generator, so each draw moves on the sequence that the
 * next one sees.
 */
#include "platform/engine/SeededRandom.h"

#include <chrono>

namespace platform::engine {

int SeededRandom::range(int lo, int hi) {
    if (hi <= lo) return lo;
    // Two's complement width so that the full int span does not overflow.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - static_cast<int64_t>(lo));
    // Both bounds are inclusive, so hi itself is never drawn: range(3, 6) has span 3, draws 0 to 2
    // and returns 3 to 5.
    std::uniform_int_distribution<uint64_t> distribution(0, span - 1);
    return static_cast<int>(static_cast<int64_t>(lo) + static_cast<int64_t>(distribution(generator)));
}

float SeededRandom::range(float lo, float hi) {
    // Written as a negation so that a NaN bound also returns lo.
    if (!(hi > lo)) return lo;
    // Dividing by the full width lets unit reach exactly 1, so hi can be returned.
    const double unit = static_cast<double>(generator() - std::mt19937::min()) /
                        static_cast<double>(std::mt19937::max() - std::mt19937::min());
    const float result = static_cast<float>(lo + (static_cast<double>(hi) - lo) * unit);
    return result > hi ? hi : result;
}

uint32_t SeededRandom::seedFromDevice() {
    std::random_device device;
    const auto ticks = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return device() ^ static_cast<uint32_t>(ticks) ^ static_cast<uint32_t>(ticks >> 32);
}

}  // namespace platform::engine
