#pragma once

namespace tallowmir {

// The board theme catalogue, reduced to what the saved state calls until the catalogue itself is built.
class BoardUIVisualData {
public:
    static inline BoardUIVisualData* Instance = nullptr;

    // No item left owned or worn.
    void resetToOriginalState() {}
};

}  // namespace tallowmir
