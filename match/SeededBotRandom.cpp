#include "match/SeededBotRandom.h"

namespace tallowmir {

int SeededBotRandom::range(int lo, int hi) {
    if (hi <= lo) return lo;
    // Multiply-shift instead of a library distribution, whose output differs between standard libraries.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
    const std::uint64_t draw = (static_cast<std::uint64_t>(engine()) * span) >> 32;
    return static_cast<int>(lo + static_cast<std::int64_t>(draw));
}

float SeededBotRandom::range(float lo, float hi) {
    if (!(hi > lo)) return lo;
    const float unit = static_cast<float>(engine()) / 4294967295.0f;
    const float value = lo + (hi - lo) * unit;
    return value > hi ? hi : value;
}

}  // namespace tallowmir
