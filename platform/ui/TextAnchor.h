#pragma once

namespace platform::ui {

// Where text sits in its box (scene data gives the number).
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

}  // namespace platform::ui
