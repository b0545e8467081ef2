#pragma once

namespace tallowmir {

// The hero lists, as the hero screen's categories and the model pieces name them.
enum class HeroVisualCategoryType : int { NONE = 0, HEAD = 1, FACE = 2, UPPER = 3, BOTTOM = 4 };

}  // namespace tallowmir
