/*
 * Tests the two one-page steps first, so the nearest page is searched only when neither fits.
 */
#include "frontend/PageSnap.h"

#include <algorithm>

namespace tallowmir {

std::optional<float> PageSnap::target(float partition, float currentSnap, float released, int pageCount) {
    const float p = partition;
    const float s = currentSnap;
    const float b = std::clamp(released, 0.0f, 1.0f);
    if (!(p > 0)) return 0.0f;
    if (s + 0.01f * p <= b && b <= s + p) return s + p;
    if (s - p <= b && b <= s - 0.01f * p) return s - p;
    // With p 0.5, s 0 and b 0.6, k 2 fits and 3 / 2 is 1, so the target is 0.5.
    for (int k = 0; k <= pageCount; ++k)
        if (p * k / 2 <= b && b <= p * (k + 1) / 2) return p * static_cast<float>((k + 1) / 2);
    return std::nullopt;
}

}  // namespace tallowmir
