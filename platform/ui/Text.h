#pragma once

#include <string>
#include <vector>

#include "platform/ui/Graphic.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TextAnchor.h"

namespace platform::ui {

// A label. With richText on, <color=...>, <size=...>, <b> and <i> tags style parts of it; runs() gives
// the styled stretches the renderer draws, shownText() the characters a reader sees. With bestFit on, the
// label keeps to one line of its box: too wide, it is drawn smaller, down to bestFitMinSize, and what still
// does not fit is cut with an ellipsis.
class Text : public Graphic {
public:
    std::u16string text;
    std::string font = "DejaVuSans";
    int fontSize = 40;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    float lineSpacing = 1;
    bool bestFit = false;
    int bestFitMinSize = 10;
    // Set by a text field being edited: the caret before shown character caretIndex (-1: none) and the
    // selected characters [selectionBegin, selectionEnd), which the renderer draws over the text.
    int caretIndex = -1;
    int selectionBegin = 0;
    int selectionEnd = 0;

    std::vector<TextRun> runs() const;
    std::u16string shownText() const;
};

}  // namespace platform::ui
