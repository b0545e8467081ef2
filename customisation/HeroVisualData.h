#pragma once

namespace tallowmir {

// The hero cosmetic catalogue, reduced to what the saved state calls until the catalogue itself is built.
class HeroVisualData {
public:
    static inline HeroVisualData* Instance = nullptr;

    // No item left owned or worn.
    void resetToOriginalState() {}
};

}  // namespace tallowmir
