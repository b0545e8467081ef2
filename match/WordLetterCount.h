#pragma once

namespace tallowmir {

// The word length credited to a row or column. A fresh array holds 0, which counts as NONE.
enum class WordLetterCount : int { NONE = -1, THREE = 3, FOUR = 4, FIVE = 5 };

enum class WordOrientation : int { HORIZONTAL = 0, VERTICAL = 1, NONE = -1 };

}  // namespace tallowmir
