#pragma once

#include <vector>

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
