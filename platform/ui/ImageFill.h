#pragma once

#include <vector>
#include "platform/ui/EnumCodec.h"

#include "platform/engine/Vector2.h"

namespace platform::ui {

using engine::Vector2;

enum class FillMethod { Horizontal, Vertical, Radial360 };

// Where a fill starts. Horizontal: Left or Right; vertical: Bottom or Top; radial: the edge the sweep
// starts from (Bottom, Right, Top, Left), turning clockwise or not.
enum class FillOrigin { Left, Right, Bottom, Top };

// The part of an image a fill amount shows, as an outline in the image's normalised coordinates ((0, 0)
// lower left, (1, 1) upper right). Every point of the shown part can be seen from the first point of the
// outline, so the renderer can draw it as a triangle fan from there. Horizontal and vertical fills give a
// rectangle; a radial fill gives the centre followed by the edge of the slice swept from the origin. An
// amount of 0 or less shows nothing (no points); 1 or more shows the whole image.
class ImageFill {
public:
    static std::vector<Vector2> outline(FillMethod method, FillOrigin origin, float amount, bool clockwise);
    // Whether a normalised point lies in the shown part (edges included).
    static bool shows(FillMethod method, FillOrigin origin, float amount, bool clockwise, Vector2 point);
};

}  // namespace platform::ui

namespace platform::ui {
inline constexpr std::array<std::pair<FillMethod, std::string_view>, 3> kFillMethodNames = {{
    {FillMethod::Horizontal, "Horizontal"}, {FillMethod::Vertical, "Vertical"}, {FillMethod::Radial360, "Radial360"}}};
inline constexpr std::array<std::pair<FillOrigin, std::string_view>, 4> kFillOriginNames = {{
    {FillOrigin::Left, "Left"}, {FillOrigin::Right, "Right"}, {FillOrigin::Bottom, "Bottom"}, {FillOrigin::Top, "Top"}}};
}  // namespace platform::ui
TALLOWMIR_UI_ENUM_CODEC(platform::ui::FillMethod, platform::ui::kFillMethodNames)
TALLOWMIR_UI_ENUM_CODEC(platform::ui::FillOrigin, platform::ui::kFillOriginNames)
