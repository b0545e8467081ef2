#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Vector2.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TextAnchor.h"

namespace platform::sdl {

using engine::Vector2;

// Where the styled runs of a label go in its box: words wrap at the box's width (a word wider than the box
// stands alone on its line), '\n' breaks a line, and the block is placed by the anchor. Pieces are
// stretches of one style on one line; positions are pixels from the box's upper-left corner, y down.
class TextLayout {
public:
    struct Piece {
        std::string utf8;
        ui::TextStyle style;
        int pixelSize = 0;
        Vector2 position;
        Vector2 size;  // width and line height
    };

    // Width of the text and the line height of its font, in pixels.
    using Measure = std::function<Vector2(const std::string& utf8, const ui::TextStyle& style, int pixelSize)>;

    // Makes the runs fit one line of boxWidth pixels: the sizes shrink together, the largest down to
    // minSize units at the least, and what is still too wide loses characters from its end for an ellipsis.
    static std::vector<ui::TextRun> fitOnOneLine(std::vector<ui::TextRun> runs, float pixelsPerUnit, float boxWidth,
                                                 float minSize, const Measure& measure);

    static std::vector<Piece> layOut(const std::vector<ui::TextRun>& runs, float pixelsPerUnit, Vector2 box,
                                     ui::TextAnchor anchor, float lineSpacing, const Measure& measure);
};

}  // namespace platform::sdl
