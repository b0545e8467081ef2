#pragma once

#include "platform/ui/EnumCodec.h"

namespace platform::ui {

// Where text sits in its box (scene data gives the number).
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

}  // namespace platform::ui

// Scene data names the members ("MiddleCenter") or gives their numbers.
namespace platform::ui {
inline constexpr std::array<std::pair<TextAnchor, std::string_view>, 9> kTextAnchorNames = {{
    {TextAnchor::UpperLeft, "UpperLeft"}, {TextAnchor::UpperCenter, "UpperCenter"}, {TextAnchor::UpperRight, "UpperRight"},
    {TextAnchor::MiddleLeft, "MiddleLeft"}, {TextAnchor::MiddleCenter, "MiddleCenter"}, {TextAnchor::MiddleRight, "MiddleRight"},
    {TextAnchor::LowerLeft, "LowerLeft"}, {TextAnchor::LowerCenter, "LowerCenter"}, {TextAnchor::LowerRight, "LowerRight"}}};
}  // namespace platform::ui
TALLOWMIR_UI_ENUM_CODEC(platform::ui::TextAnchor, platform::ui::kTextAnchorNames)
