#pragma once

namespace tallowmir {

// The board theme lists.
enum class UIVisualCategoryType : int { NONE = 0, GRID = 1, FONT = 2, TABLE = 3 };

}  // namespace tallowmir
